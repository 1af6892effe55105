// What every builtin handler (and the inset tables below them) reads and makes: element i of its argument as
// a flag, an integer, a float or a text, each with the default of a missing element; integers held in the int
// range (a macro number may be NaN, infinite or past 32 bits); error texts in the context's task memory; and
// result arrays.
#ifndef GRAPHICS_CORE_ARGS_H
#define GRAPHICS_CORE_ARGS_H

#include <initializer_list>

#include "gfx.h"

// Element i of an argument array; none when the argument is no array or the element is
// missing or the null value.
DataPtr grArg(DataPtr arg, long i);

// What a number outside the int range becomes: held at the nearer end of the range, or the
// default. NaN always takes the default.
enum class GrRange { Clamp, Default };

// A number as an int: integers and floats (a float truncated toward zero) and texts read as
// decimal numbers; any other value, or none, is def.
int grIntOf(DataPtr value, int def, GrRange range = GrRange::Clamp);
// A double as an int, truncated toward zero or rounded half away from zero.
int grIntFromDouble(double d, int def, GrRange range = GrRange::Clamp);
int grRoundToInt(double d, int def, GrRange range = GrRange::Clamp);

// A flag: true when present and its integer is non-zero, false when present and zero.
bool grArgFlag(DataPtr arg, long i, bool def = false);
int grArgInt(DataPtr arg, long i, int def, GrRange range = GrRange::Clamp);
// Integers and floats as they are (NaN and infinities too); any other value, or none, is def.
double grArgFloat(DataPtr arg, long i, double def);
// The element's own text (the argument keeps it); def for a missing or non-text element.
const char* grArgString(DataPtr arg, long i, const char* def);

// Error texts for a handler to return, each a new block of the context's task: the catalogue
// text of a message id; a text translated (XLT, XLT2 with its comment) and put in the host's
// one-argument message form (KvS). None when the task has no memory left.
char* grCatalogueError(GFX* gfx, int msgId);
char* grTextError(GFX* gfx, const char* text);
char* grTextError2(GFX* gfx, const char* comment, const char* text);
// A new text of the task: text, ":" and the catalogue text of code.
char* grErrorString(GFX* gfx, int code, const char* text);

// A new array of the integers given, in order (the caller frees it or hands it on).
DataPtr grIntArray(std::initializer_list<long> values);

// A result array filled in order; the value is freed unless taken. Booleans are -1 and 0.
class GrResult {
public:
    GrResult();
    ~GrResult();
    GrResult(const GrResult&) = delete;
    GrResult& operator=(const GrResult&) = delete;
    GrResult& add(long n);
    GrResult& addBool(bool b) { return add(b ? -1 : 0); }
    GrResult& addFloat(double d);
    GrResult& addStr(const char* text);
    // Takes the value over; none leaves the element missing.
    GrResult& addData(DataPtr value);
    long size() const { return n_; }
    // The array, now the caller's (for the result slot).
    DataPtr take();

private:
    DataPtr array_;
    long n_ = 0;
};

#endif
