// The stand-in text engine's redraw notices: counted, nothing is drawn.
#include "kv/textredraw.h"

#include "kvs_textredraw.h"
#include "kvstandin.h"
#include "textengine_internal.h"

namespace {
// Counts cleared-text and lifted-cursor notices until the reset hook zeroes both counters; the
// plain-record notices are also passed on to pageRedrawn.
int g_cleared = 0, g_lifted = 0;
void resetRedraw() {
    g_cleared = g_lifted = 0;
}
kvs::OnReset g_reset(resetRedraw);
}  // namespace

namespace kvs {
int textEditsCleared() {
    return g_cleared;
}
int outlineCursorsLifted() {
    return g_lifted;
}
}  // namespace kvs

extern "C" {
void kvtTextEditCleared(TextEdit* r) {
    ++g_cleared;
    kvs::te::pageRedrawn(r);
}
void kvtTextEditClearedI(OTextEdit*) {
    ++g_cleared;
}
// A null record is still counted and passed on; just the redraw flag needs a record.
void kvtClearOldText(TextEdit* r) {
    ++g_cleared;
    if (r) r->redraw = 1;
    kvs::te::pageRedrawn(r);
}
void kvtClearOldTextI(OTextEdit* r) {
    ++g_cleared;
    if (r) r->redraw = 1;
}
void kvtLiftTextCursorI(void*, OTextEdit*) {
    ++g_lifted;
}
}
