// Test controls of the stand-in text engine's redraw notices.
#ifndef KVS_TEXTREDRAW_H
#define KVS_TEXTREDRAW_H

namespace kvs {
// kvtTextEditCleared and kvtTextEditClearedI calls since reset.
int textEditsCleared();
// kvtLiftTextCursorI calls since reset.
int outlineCursorsLifted();
}  // namespace kvs

#endif
