// The kind table, with core's own rows: copying and freeing each kind's record, the extents of
// the kinds whose geometry core holds, and what a drawing copy gives back to its thing.
// The floors above add their rows when the library is loaded.
#include "core/kinds.h"

#include "core/copy.h"
#include "core/dispose.h"
#include "core/extents.h"

namespace {

// What a drawing copy shares with its thing: the image's colour map and the images made for
// the display, the inset's open state, the placeholder's sound flags.
void tossImage(GFX*, thing* c) {
    if (auto* d = static_cast<ImageData*>(c->data)) {
        d->cmap = 0;
        d->sysimages[0] = d->sysimages[1] = nullptr;
        d->javaimages[0] = d->javaimages[1] = nullptr;
    }
}
void tossInset(GFX*, thing* c) {
    if (auto* d = static_cast<InsetData*>(c->data)) d->iflags &= ~(7 << 6);
}
void tossPlaceholder(GFX*, thing* c) {
    if (auto* d = static_cast<PlaceholderData*>(c->data); d && d->build) d->build->audioFlags &= ~0x6;
}

}  // namespace

// Constant-initialised: the floors' static initialisers may fill rows before or after this file's.
constinit GeKindRow geKindRows[GE_KIND_ROWS] = {
    {},  // no type
    // TEXTBOX: pages fills its drawing, transform and extents.
    {.copy = tCopyTextBox, .dispose = tDisposeTextBox},
    {.copy = tCopyImage,
     .dispose = tDisposeImage,
     .toss = tossImage,
     .extent = tImageExtent,
     .expand = tPathExpand},
    // TEXT: measured and drawn by its text box.
    {.copy = tCopyText, .dispose = tDisposeText},
    {.extent = tPathExtent, .expand = tPathExpand},  // POLY
    {.extent = tPathExtent, .expand = tPathExpand},  // STROKE
    {.copy = tCopyGroup, .dispose = tDisposeGroup, .extent = tGroupExtent, .expand = tGroupExpand},
    {.extent = tPathExtent, .expand = tPathExpand},  // LINE
    {.copy = tCopyRect, .dispose = tDisposeRect, .extent = tPathExtent, .expand = tPathExpand},
    {.copy = tCopyEll, .dispose = tDisposeEll, .extent = tPathExtent, .expand = tPathExpand},  // ELL
    {.copy = tCopyEll, .dispose = tDisposeEll, .extent = tPathExtent, .expand = tPathExpand},  // ELL2
    {.copy = tCopyInset,
     .dispose = tDisposeInset,
     .toss = tossInset,
     .extent = tInsetExtent,
     .expand = tBoxExpand},
    {.copy = tCopyPlaceholder,
     .dispose = tDisposePlaceholder,
     .toss = tossPlaceholder,
     .extent = tPlaceholderExtent,
     .expand = tBoxExpand},
    {.expand = tBoxExpand},  // REGION
    {},                      // GE_KIND_CHART: chart/layout fills its transform
};
