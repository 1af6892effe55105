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
// when set, answers every call (status, result) in place of the table above.
struct MacroCall {
    std::string name;
    int argc;
    std::vector<void*> args;
};
const std::vector<MacroCall>& macroCalls();
void setMacroHook(std::function<int(const MacroCall&, DataPtr* result)> hook);

}  // namespace kvs

#endif
