// Test controls of the stand-in links calls. A file's links are its lines "LINK <path>";
// localizing replaces each such line by the linked file's contents.
#ifndef KVS_DOCLINKS_H
#define KVS_DOCLINKS_H

#include <string>
#include <vector>

#include "kv/doclinks.h"

namespace kvs {

// The paths of a links record, in file order; a test edits them as the links dialog would.
std::vector<std::string>& docLinkPaths(KvDocLinks* links);
// Links records not yet released.
int liveDocLinks();

// Every links call: its name, its path and its second text (out file or base), oldest first.
struct DocLinkCall {
    std::string name;
    std::string path;
    std::string other;
};
const std::vector<DocLinkCall>& docLinkCalls();

// The next KvChangeDocLinksInfo calls fail with code (0: they work again).
void setChangeLinksError(int code);
// KvAppendTemplateStr fails from now on (false: it works again).
void setTemplateStrFails(bool on);
// HEXFileToBuffer fails from now on (false: it reads again).
void setHexReadFails(bool on);

}  // namespace kvs

#endif
