// Test controls of the stand-in's macro calls by name (OrnCallByName): each call is recorded
// by name; a macro answers with the status and text set for it here, or, when none is set,
// with status 0 and no value.
#ifndef KVS_CALLBYNAME_H
#define KVS_CALLBYNAME_H

#include <string>
#include <vector>

namespace kvs {

// status 0: the call hands back a new string value of text.
void setMacroByName(const std::string& name, int status, const std::string& text);
const std::vector<std::string>& macrosCalledByName();

}  // namespace kvs

#endif
