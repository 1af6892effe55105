// The inset tables of a document (links, embedded objects and clip art) and the inset macros
// that load, refresh, dispose of, size and replace their contents.
#ifndef GRAPHICS_CORE_INSETTABLES_H
#define GRAPHICS_CORE_INSETTABLES_H

#include "gfx.h"

// Holds a context busy around a macro the library itself runs on it (the inset macros): a
// builtin that the macro calls on the context is refused with an error rather than waiting
// for itself. The flags are as before when it goes.
class GrOwnMacroBusy {
public:
    explicit GrOwnMacroBusy(GFX* gfx);
    ~GrOwnMacroBusy();
    GrOwnMacroBusy(const GrOwnMacroBusy&) = delete;
    GrOwnMacroBusy& operator=(const GrOwnMacroBusy&) = delete;

private:
    GFX* gfx_;
    uint32_t before_;
};

// Insets: the description's data value, cleared through the inset macro first when asked;
// loading an inset's document through the inset macro (none or an error text of the task);
// releasing a value through the inset macro; the area of an inset.
DataPtr grGetInsetData(GFX* gfx, InsetDesc* desc);
char* gLoadInset(GFX* gfx, const char* path, const char* text, int* sw, int* word, DataPtr* data);
void grDestroyInsetData(GFX* gfx, DataPtr value);
void grGetAreaFromInset(GFX* gfx, InsetData* inset);
// Inset reloads (none or an error text of the task) and the clip-art rebuild.
char* grReloadEmbed(GFX* gfx, const char* path, EmbedInfo* entry);
char* grReloadCart(GFX* gfx, const char* path, CartInfo* entry);
void grUpdateClipartObject(GFX* gfx, int entry, int slot);

// The link and embed table entries of a new inset, loaded through the inset macro (none or an
// error text of the task): a link from [path, first text, second text, icon flag, data value],
// *alreadyOpen set when a task holds the file open; an embed from [name, file (default: the
// name), first text, second text, icon flag, new flag, data value], *open set to the new flag.
char* grAddLinkInfo(GFX* gfx, DataPtr args, int* index, int* alreadyOpen);
char* grAddEmbedInfo(GFX* gfx, DataPtr args, int* index, int* open);

#endif
