// File notices for linked, embedded and clip-art documents.
#include "core/notices.h"

#include <cstring>

#include "core/extents.h"
#include "core/filelock.h"
#include "core/insettables.h"
#include "core/kernel.h"
#include "core/marks.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/redrawlist.h"
#include "core/xfertargets.h"
#include "kv/messages.h"

namespace {

// What a notice means for the things showing the file: NOTICE_LOCKED becomes Opened and
// NOTICE_UNLOCKED becomes Closed.
enum class Notice { Modified, Opened, Closed };

// The match list: kind codes and entry indices, grown one entry at a time.
struct Matches {
    // Stays the length of both arrays for the whole notice: a consumed entry gets kind 0 but is
    // not removed.
    int n = 0;
    int* kinds = nullptr;
    int* indices = nullptr;
};

// Each grown pointer is stored at once, because growing may move the block. If the second growth
// fails, n is unchanged and the spare slot in kinds is never read.
bool add(GFX* gfx, Matches& m, int kind, int index) {
    size_t size = static_cast<size_t>(m.n + 1) * sizeof(int);
    int* k = static_cast<int*>(regloc(gfx, m.kinds, size));
    if (!k) return false;
    m.kinds = k;
    int* i = static_cast<int*>(regloc(gfx, m.indices, size));
    if (!i) return false;
    m.indices = i;
    m.kinds[m.n] = kind;
    m.indices[m.n] = index;
    ++m.n;
    return true;
}

// p must already be expanded, since only the entry's path is expanded here. An entry without a
// path matches nothing, which covers embeds and clip art whose path an earlier unlock cleared.
bool samePath(GFX* gfx, const char* entryPath, const char* p) {
    if (!entryPath) return false;
    char* e = gExpandPath(gfx, entryPath);
    bool same = e && std::strcmp(e, p) == 0;
    gfree(gfx, e);
    return same;
}

int insetKind(const InsetData* d) {
    // The kind sits in bits 6 to 8: iflags 0x80 gives 2, MATCH_EMBED, and 0x1c0 gives 7,
    // MATCH_CART.
    return (d->iflags >> 6) & 7;
}

// The entry of the match list that names the inset or the clip-art placeholder; -1 for none.
int findMatch(thing* t, thing* target, int n, const int* kinds, const int* indices, bool* isCart) {
    *isCart = false;
    if (target->type == INSET && target->data) {
        const InsetData* d = static_cast<const InsetData*>(target->data);
        // The test of kinds[i] skips consumed entries; without it an inset whose own kind bits are
        // 0 could match one.
        for (int i = 0; i < n; ++i)
            if (kinds[i] && insetKind(d) == kinds[i] && d->index == indices[i]) return i;
        return -1;
    }
    // Clip art is recognised by the placeholder t and not by its content, which is an ordinary
    // group; pref holds the index of the clip-art entry.
    if (t->type == PLACEHOLDER && t->data && target->type == GROUP) {
        const PlaceholderData* p = static_cast<const PlaceholderData*>(t->data);
        if (p->kind != PLACEHOLDER_CLIPART) return -1;
        *isCart = true;
        for (int i = 0; i < n; ++i)
            if (kinds[i] == MATCH_CART && indices[i] == p->pref) return i;
    }
    return -1;
}

// Returns how many entries this tree consumed. The thing must match before anything is changed, so
// a tree without a match is left as it was.
int walk(GFX* gfx, thing* t, int n, int* kinds, int* indices, int redraw, Notice what) {
    if (!t) return 0;
    if (t->type == GROUP) {
        GroupData* g = static_cast<GroupData*>(t->data);
        int sum = 0;
        // Children get redraw 0, so a group with several hits is drawn once, as a whole, after the
        // loop.
        for (int i = 0; g && g->items && i < g->nitems; ++i)
            sum += walk(gfx, g->items[i], n, kinds, indices, 0, what);
        if (sum > 0 && redraw) drawPart(gfx, t, 0);
        return sum;
    }
    // For a filled placeholder the content is matched, while the selection flags and the drawing
    // stay with the placeholder t itself.
    thing* target = t;
    if (t->type == PLACEHOLDER && t->data) {
        PlaceholderData* p = static_cast<PlaceholderData*>(t->data);
        if (p->content) target = p->content;
    }
    bool cart = false;
    int i = findMatch(t, target, n, kinds, indices, &cart);
    if (i < 0) return 0;
    // Exactly one of the two pointers is set, and it is not null, because findMatch reports a
    // match only for a thing that has data.
    PlaceholderData* ph = cart ? static_cast<PlaceholderData*>(t->data) : nullptr;
    InsetData* inset = cart ? nullptr : static_cast<InsetData*>(target->data);
    switch (what) {
        case Notice::Modified:
            if (cart) {
                // Hidden before the update, while the extents still describe the area it occupies;
                // calcExtents then replaces them.
                if (redraw) hidePart(gfx, t, 0);
                grUpdateClipartObject(gfx, ph->pref, ph->slot);
                calcExtents(gfx, t);
            } else if (inset->iflags & INSET_REFETCH_SIZE) {
                if (redraw) hidePart(gfx, t, 0);
                grGetAreaFromInset(gfx, inset);
                calcExtents(gfx, target);
                // Cleared once the size is fetched, so later notices only redraw the inset until
                // the flag is set again.
                inset->iflags &= ~INSET_REFETCH_SIZE;
            }
            break;
        case Notice::Opened:
            // Deselected while its document is open elsewhere; the selection is remembered.
            if (t->flags & MARKED) {
                markPart(gfx, t, 1, 1);
                // The record that the Closed case uses to select an inset again.
                t->flags |= SUBMARKED;
            }
            if (cart)
                ph->pflags |= PLACEHOLDER_PROTECTED;
            else
                inset->iflags |= INSET_NOT_SELECTABLE;
            break;
        case Notice::Closed:
            if (cart) {
                if (t->flags & MARKED) {
                    markPart(gfx, t, 1, 1);
                    t->flags |= SUBMARKED;
                }
                ph->pflags &= ~PLACEHOLDER_PROTECTED;
            } else {
                // The inset is made selectable before its remembered selection is restored, and
                // the record is then dropped so that it is used once.
                inset->iflags &= ~INSET_NOT_SELECTABLE;
                if (t->flags & SUBMARKED) {
                    markPart(gfx, t, 1, 0);
                    t->flags &= ~SUBMARKED;
                }
            }
            break;
    }
    if (redraw) drawPart(gfx, t, 0);
    // Consumes the entry: later things in this pass that name the same one no longer match.
    kinds[i] = 0;
    return 1;
}

// consumed is what earlier lists already used up. The loop stops when nothing is left to match:
// with two entries and consumed 1, it ends after the child that brings one more match.
int walkList(GFX* gfx, thing* root, Matches& m, int consumed, Notice what, int redraw) {
    GroupData* g = tData<GroupData>(root);
    int used = 0;
    for (int i = 0; g && g->items && i < g->nitems && consumed + used < m.n; ++i)
        used += walk(gfx, g->items[i], m.n, m.kinds, m.indices, redraw, what);
    return used;
}

// Finds the link, embed and clip-art entries that name the file, updates them, then walks the
// pages to apply the notice to the things showing them.
void handleNotice(GFX* gfx, int kind, const char* noticePath) {
    char own[KV_ABS_PATH_SIZE];
    MakeAbsolutePathname(own, gfx->docInfo.path, 1);
    char* p = noticePath ? gExpandPath(gfx, noticePath) : nullptr;
    if (!p) return;
    // A notice about this document's own file is dropped.
    if (std::strcmp(p, own) == 0) {
        gfree(gfx, p);
        return;
    }
    const bool modified = kind == NOTICE_MODIFIED, unlocked = kind == NOTICE_UNLOCKED;
    Matches m;
    for (int i = 0; i < gfx->nlinks && gfx->links; ++i) {
        LinkInfo& l = gfx->links[i];
        if (!samePath(gfx, l.path, p)) continue;
        if (modified) l.inset.iflags |= 0x4;
        add(gfx, m, MATCH_LINK, i);
    }
    for (int i = 0; i < gfx->nembeds && gfx->embeds; ++i) {
        EmbedInfo& e = gfx->embeds[i];
        if (!samePath(gfx, e.editPath, p)) continue;
        if (modified) {
            e.inset.iflags |= 0x4;
            // Set before the reload call, which receives the entry. A string it returns is freed
            // without being shown, and the entry joins the match list either way.
            e.reload = 1;
            if (char* err = grReloadEmbed(gfx, p, &e)) gfree(gfx, err);
        } else if (unlocked) {
            // The file is deleted while its path is still there to name it. The entry is matched
            // all the same, so its insets become selectable again.
            KvDeleteTempfile(e.editPath);
            gfree(gfx, e.editPath);
            e.editPath = nullptr;
        }
        add(gfx, m, MATCH_EMBED, i);
    }
    for (int i = 0; i < gfx->ncarts && gfx->carts; ++i) {
        CartInfo& c = gfx->carts[i];
        if (!samePath(gfx, c.path, p)) continue;
        if (modified) {
            c.info.iflags |= 0x4;
            c.changed = 1;
            if (char* err = grReloadCart(gfx, p, &c)) gfree(gfx, err);
        } else if (unlocked) {
            // Same order as for embeds: delete by path, free the path, then null it so that
            // samePath skips the entry from now on.
            KvDeleteTempfile(c.path);
            gfree(gfx, c.path);
            c.path = nullptr;
        }
        add(gfx, m, MATCH_CART, i);
    }
    if (m.n > 0) {
        const Notice what = modified ? Notice::Modified : unlocked ? Notice::Closed : Notice::Opened;
        if (modified) gr_set_doc_modify_flag(gfx);
        gfx->modeFlags |= MF_DEFER_REDRAW;
        int consumed = walkList(gfx, gfx->rootGroup, m, 0, what, 1);
        // Taken before the other pages add to consumed, so matches found only there cause no
        // repaint.
        const bool redraw = consumed > 0;
        // Only opening and closing visit the other pages.
        if (!modified)
            for (int k = 0; k < gfx->pageCount && gfx->pages && consumed < m.n; ++k)
                if (k != gfx->curPage) consumed += walkList(gfx, &gfx->pages[k].root, m, consumed, what, 0);
        if (redraw) {
            // A modified notice keeps an erase area that is already recorded; otherwise the whole
            // drawRect becomes the single area to erase.
            if (!modified || gfx->eraseCount == 0) {
                gfx->eraseRect = gfx->drawRect;
                gfx->eraseCount = 1;
            }
            doPicture(gfx, 0);
        } else {
            // Nothing on the paint list changed and doPicture is not run, so the deferral set
            // above is withdrawn here.
            gfx->modeFlags &= ~MF_DEFER_REDRAW;
        }
    }
    gfree(gfx, m.kinds);
    gfree(gfx, m.indices);
    gfree(gfx, p);
}

}  // namespace

// Other notice kinds change no entry, but the filter reset, the mark notification and the mouse
// state below still happen.
void doSCKC(GFX* gfx, GeEvent* ev) {
    filterReset(gfx, ev);
    int kind = 0;
    char* path = nullptr;
    KCgetEvent(&kind, &path);
    if (kind == NOTICE_MODIFIED || kind == NOTICE_UNLOCKED || kind == NOTICE_LOCKED)
        handleNotice(gfx, kind, path);
    GEnotifyOnNewMark(gfx);
    // With this state geMouseHandler runs no phase handler for the event.
    geSetMouseState(ev, MOUSE_NONE);
}

// kinds is written to, since matched entries become 0; a caller needing the list again must keep a
// copy. Both arrays must hold n entries.
int tModInset(GFX* gfx, thing* t, int n, int* kinds, int* indices, int redraw) {
    return walk(gfx, t, n, kinds, indices, redraw, Notice::Modified);
}
int tOpenInset(GFX* gfx, thing* t, int n, int* kinds, int* indices, int redraw) {
    return walk(gfx, t, n, kinds, indices, redraw, Notice::Opened);
}
int tCloseInset(GFX* gfx, thing* t, int n, int* kinds, int* indices, int redraw) {
    return walk(gfx, t, n, kinds, indices, redraw, Notice::Closed);
}
