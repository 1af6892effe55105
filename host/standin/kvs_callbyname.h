// Test controls of the stand-in's macro calls by name (OrnCallByName): each call is recorded
// by name; a macro answers with the status and text set for it here, or, when none is set,
// with status 0 and no value. Reset clears both.
#ifndef KVS_CALLBYNAME_H
#define KVS_CALLBYNAME_H

#include <functional>
#include <string>
#include <vector>

#include "kv/kvdefs.h"

namespace kvs {

// status 0: the call hands back a new string value of text.
void setMacroByName(const std::string& name, int status, const std::string& text);
const std::vector<std::string>& macrosCalledByName();

// Every call with its arguments (macro values or widget pointers, at most 16 kept); a hook,
// when set, answers every call (status, result) in place of the table above. The arguments of
// the inset macros are macro values, also kept as texts (shown) since the caller frees them:
// an integer as its digits, a string in double quotes, none as "null", an array as "[...]".
struct MacroCall {
    std::string name;
    int argc;
    std::vector<void*> args;
    std::vector<std::string> shown;
};
const std::vector<MacroCall>& macroCalls();
void setMacroHook(std::function<int(const MacroCall&, DataPtr* result)> hook);

// The graphics library's inset macros, when neither a hook nor an answer is set for them:
// "gr_ins$" (uid, path, text, icon, data) loads a readable file with [the string "inset:" and
// the path, the next inset number from 1, the icon argument] and fails with ["The inset file
// cannot be read."] otherwise; "gr_clear_ins$" answers a copy of its value; "gr_kill_ins$" and
// "gr_replace_cart$" answer nothing; "gr_get_ins_size$" answers [width, height] when set here
// and fails when not (reset: not set).
void setInsetSize(long width, long height);
void clearInsetSize();

}  // namespace kvs

#endif
