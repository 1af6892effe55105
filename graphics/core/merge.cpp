// Bringing things from another graphics context into this one with every index remapped.
#include "core/merge.h"

#include <string.h>

#include "core/chartentries.h"
#include "core/children.h"
#include "core/colormaps.h"
#include "core/copy.h"
#include "core/extents.h"
#include "core/fills.h"
#include "core/groups.h"
#include "core/marks.h"
#include "core/memory.h"
#include "core/modified.h"
#include "core/pasterows.h"
#include "core/pathattr.h"
#include "core/redrawlist.h"
#include "core/status.h"
#include "core/textedit.h"
#include "core/undolist.h"
#include "core/viewport.h"
#include "kv/tasks.h"

namespace {

// Clears a word that has no meaning in the target.
void dropWord(Attr* a, int k) {
    *attrWord(a, k) = 0;
    // The presence bits are split over two masks: words 0 to 31 in mask0 and the rest in mask1.
    // Word 35, for example, clears bit 3 of mask1.
    if (k < 32)
        a->mask0 &= ~(1u << k);
    else
        a->mask1 &= ~(1u << (k - 32));
}

// Two null strings are equal, and null differs from every real string, including an empty one.
bool sameStr(const char* a, const char* b) {
    return a == b || (a && b && strcmp(a, b) == 0);
}

// Both the index taken and the index returned are 1-based. A target entry with the same macro name
// is reused with its own flags; otherwise one is appended. With 4 entries in the target, the new
// one goes to slot 4 and the result is 5.
int mergeCallback(GFX* source, GFX* target, int index) {
    const Callback& cb = source->callbacks[index - 1];
    for (int i = 0; target->callbacks && i < target->ncallbacks; i++)
        if (sameStr(target->callbacks[i].macro, cb.macro)) return i + 1;
    int n = target->ncallbacks;
    target->callbacks = static_cast<Callback*>(regloc(target, target->callbacks, sizeof(Callback) * (n + 1)));
    // The gestures the macro answers go with it.
    target->callbacks[n] = Callback{cb.cflags, geDupStr(target, cb.macro), 0, nullptr};
    target->ncallbacks = n + 1;
    return n + 1;
}

// The order of the tags matters: the same names in another order make a different list. A list
// without an array compares as a list of nulls.
bool sameTags(const TagList& a, const TagList& b) {
    if (a.count != b.count) return false;
    for (int i = 0; i < a.count; i++)
        if (!sameStr(a.tags ? a.tags[i] : nullptr, b.tags ? b.tags[i] : nullptr)) return false;
    return true;
}

// Works from 0, unlike the callbacks, so the slot number is returned as it is. An equal list in
// the target is shared, which keeps repeated merges from adding the same tags again.
int mergeTags(GFX* source, GFX* target, int index) {
    const TagList& tl = source->tags[index];
    for (int i = 0; target->tags && i < target->ntags; i++)
        if (sameTags(target->tags[i], tl)) return i;
    int n = target->ntags;
    target->tags = static_cast<TagList*>(regloc(target, target->tags, sizeof(TagList) * (n + 1)));
    // A count without an array is stored as 0, so nobody later reads through a null list.
    TagList copy{tl.count > 0 && tl.tags ? tl.count : 0, nullptr};
    if (copy.count) {
        copy.tags = static_cast<char**>(gloc(target, sizeof(char*) * copy.count));
        for (int i = 0; i < copy.count; i++) copy.tags[i] = geDupStr(target, tl.tags[i]);
    }
    target->tags[n] = copy;
    target->ntags = n + 1;
    return n;
}

// Colour words in attributes are positions in map 0, so this is the map that turns a source colour
// back into its values.
const Cmap* sourceMap0(GFX* source) {
    return source->ncmaps > 0 && source->cmaps ? &source->cmaps[0] : nullptr;
}

}  // namespace

// Returns a position in the target's map 0. A matching colour there is reused and only an
// unmatched one is added, under its source name. The target needs a map 0 by this point, which
// mergeThing sees to.
int mergeColor(GFX*, GFX* target, const CmapEntry* e) {
    int index = 0;
    if (geCheckForColorMatch(target, 0, nullptr, e->transparent, e->value, e->cyan, e->magenta, e->yellow,
                             e->black, &index))
        return index;
    return geAddColorToCmap(target, 0, e->name, e->transparent, e->value, e->cyan, e->magenta, e->yellow,
                            e->black);
}

// The new positions are dropped, so this only makes sure the target has the colours. A null map or
// one without entries does nothing.
void mergeCmap(GFX* source, GFX* target, const Cmap* map) {
    for (int i = 0; map && map->entries && i < map->count; i++) mergeColor(source, target, &map->entries[i]);
}

// The index is 0-based, and -1 says the source has no such fill. The caller must then clear its
// word, since the old number would pick an unrelated fill in the target.
int mergeFill(GFX* source, GFX* target, int i) {
    if (i < 0 || i >= source->nfills || !source->fills) return -1;
    const UDFill& f = source->fills[i];
    // Map 0 or an index out of range is passed on as no map; only a map of the fill's own, from 1
    // up, goes along.
    const Cmap* map = f.cmapIndex > 0 && f.cmapIndex < source->ncmaps ? &source->cmaps[f.cmapIndex] : nullptr;
    return getUDFill(target, &f, map);
}

int mergeGradient(GFX* source, GFX* target, int i) {
    if (i < 0 || i >= source->ngrads || !source->grads) return -1;
    return getUDGrad(target, &source->grads[i]);
}

// Appends an entry on each call without looking for an equal one, so two things that use the same
// source link get two entries in the target. Returns the 0-based slot, or -1 when the source has
// no such link.
int mergeLink(GFX* source, GFX* target, int i) {
    if (i < 0 || i >= source->nlinks || !source->links) return -1;
    const LinkInfo& src = source->links[i];
    int n = target->nlinks;
    target->links = static_cast<LinkInfo*>(regloc(target, target->links, sizeof(LinkInfo) * (n + 1)));
    LinkInfo& dst = target->links[n];
    // The grown block is not cleared, so the new slot is zeroed before any field is filled in.
    memset(&dst, 0, sizeof dst);
    dst.path = geDupStr(target, src.path);
    grCopyInsetObjectInfo(target, &dst.inset, &src.inset);
    target->nlinks = n + 1;
    return n;
}

int mergeEmbed(GFX* source, GFX* target, int i) {
    if (i < 0 || i >= source->nembeds || !source->embeds) return -1;
    const EmbedInfo& src = source->embeds[i];
    int n = target->nembeds;
    target->embeds = static_cast<EmbedInfo*>(regloc(target, target->embeds, sizeof(EmbedInfo) * (n + 1)));
    EmbedInfo& dst = target->embeds[n];
    memset(&dst, 0, sizeof dst);
    // A merged embedded document has no open edit: no edit-file path, no reload request.
    if (src.data && src.length > 0) {
        // The length word comes from the document: never read past the block.
        size_t have = KvSizeOfThisMemory(src.data);
        // The length is cut to the block's size and then to the first zero byte. A length of 100
        // on a block of 64 reads at most 64 bytes, and a zero at position 10 makes len 10. When
        // the host gives no size, the document's length is the limit.
        size_t len = strnlen(src.data, have && have < (size_t)src.length ? have : (size_t)src.length);
        dst.data = geDupBytes(target, src.data, len);
        // Counts the text alone; the block is one byte longer for the terminator that geDupBytes
        // adds.
        dst.length = (int32_t)len;
    }
    grCopyInsetObjectInfo(target, &dst.inset, &src.inset);
    target->nembeds = n + 1;
    return n;
}

// Rewrites the build settings in place, so they must belong to the copied thing. The sound word is
// 1-based while the merge functions count from 0: a word of 3 asks for entry 2, and if that lands
// in slot 5 the word becomes 6. A word of 0 asks for entry -1, fails and takes the branch that
// removes the sound by clearing bits 1 and 2 of the flags.
void mergeBuildInfo(GFX* source, GFX* target, BuildInfo* build) {
    if (!build) return;
    int32_t* w = buildWords(build);
    int kind = buildSoundKind(build);
    // Kind 1 is a linked sound and kind 2 an embedded one. Other kinds name no table entry, so
    // there is nothing to remap.
    if (kind != 1 && kind != 2) return;
    int n = kind == 1 ? mergeLink(source, target, w[BUILD_SOUND_WORD] - 1)
                      : mergeEmbed(source, target, w[BUILD_SOUND_WORD] - 1);
    if (n >= 0) {
        w[BUILD_SOUND_WORD] = n + 1;
    } else {
        // The sound names no entry of the source: the step has none.
        w[BUILD_FLAGS_WORD] &= ~6;
        w[BUILD_SOUND_WORD] = 0;
    }
}

// Replaces each source index in the attributes by the target's index for the same resource. It
// must run exactly once per copy: a second run would read target numbers as source numbers. Words
// that are not present are skipped, and an index that the source cannot resolve is cleared
// together with its presence bit.
void mergeAttr(GFX* source, GFX* target, Attr* a) {
    static const int colours[] = {AW_fillFg,     AW_fillBg,      AW_lineFillFg,
                                  AW_lineFillBg, AW_shadowColor, AW_bulletColor};
    const Cmap* map = sourceMap0(source);
    for (int k : colours) {
        if (!attrHas(a, k)) continue;
        int i = *attrWord(a, k);
        if (map && map->entries && i >= 0 && i < map->count)
            *attrWord(a, k) = mergeColor(source, target, &map->entries[i]);
        else
            dropWord(a, k);
    }
    static const int fonts[] = {AW_fontIndex, AW_bulletFace};
    for (int k : fonts) {
        if (!attrHas(a, k) || source->nfonts <= 0 || !source->fonts) continue;
        int i = *attrWord(a, k);
        // Fonts are carried over by name, so the target may give the same face a different number.
        if (i >= 0 && i < source->nfonts && source->fonts[i])
            *attrWord(a, k) = GetFontIndex(target, source->fonts[i]);
        else
            dropWord(a, k);
    }
    // A user fill (style 1) or gradient (style 6) index; the style decides, present or not.
    static const int styled[][2] = {{AW_fillStyle, AW_fillIndex}, {AW_lineFillStyle, AW_lineFillIndex}};
    static const int userStyles[] = {1, 6};
    for (int style : userStyles) {
        int count = style == 1 ? source->nfills : source->ngrads;
        for (const auto& sk : styled) {
            // The style word is not changed here, so a fill is handled in at most one of the two
            // passes: style 1 looks in the user fills and style 6 in the gradients. A style of 1
            // with index 2 asks for the third user fill of the source.
            if (!attrHas(a, sk[0]) || *attrWord(a, sk[0]) != style || count <= 0) continue;
            int i = *attrWord(a, sk[1]);
            int n = style == 1 ? mergeFill(source, target, i) : mergeGradient(source, target, i);
            if (n >= 0)
                *attrWord(a, sk[1]) = n;
            else
                dropWord(a, sk[1]);
        }
    }
    // Callback indices are 1-based; 0 is none.
    if (attrHas(a, AW_callbackIndex) && source->ncallbacks > 0 && source->callbacks) {
        int i = a->callbackIndex;
        if (i >= 1 && i <= source->ncallbacks)
            a->callbackIndex = mergeCallback(source, target, i);
        else if (i != 0)
            dropWord(a, AW_callbackIndex);
    }
    if (attrHas(a, AW_tagIndex) && source->ntags > 0 && source->tags) {
        int i = a->tagIndex;
        if (i >= 0 && i < source->ntags)
            a->tagIndex = mergeTags(source, target, i);
        else
            dropWord(a, AW_tagIndex);
    }
}

// t must already be a copy made in the target, because its indices are overwritten. Children are
// merged before the thing's own attributes, each through this same function.
void mergeThing(GFX* source, GFX* target, thing* t) {
    // Colours are merged into map 0, so a target without maps gets an empty one first. This
    // happens even for a null thing.
    if (target->ncmaps <= 0) {
        Cmap empty{0, nullptr};
        addCmap(target, &empty);
    }
    if (!t) return;
    if (t->data) {
        // The attached text's colours and fonts are indices too.
        geForEachChild(t, CHILDREN_GROUP | CHILDREN_TEXTBOX | CHILDREN_ATTACHED,
                       [&](thing* c) { mergeThing(source, target, c); });
        switch (t->type) {
            case PLACEHOLDER: {
                auto* d = static_cast<PlaceholderData*>(t->data);
                mergeBuildInfo(source, target, d->build);
                if (d->content) {
                    // The content has to be merged before its chart number is read below, so that
                    // the placeholder takes the target's number and not the source's.
                    mergeThing(source, target, d->content);
                    // Only a chart placeholder names a chart; a clip-art one keeps its entry.
                    if (d->kind == 4) d->pref = d->content->chart;
                }
                break;
            }
            case IMAGE: {
                auto* d = static_cast<ImageData*>(t->data);
                // Map 0 is left alone. An image with a map of its own gets that map copied as a
                // new one in the target, not merged colour by colour into map 0.
                if (d->cmap != 0) {
                    if (d->cmap > 0 && d->cmap < source->ncmaps && source->cmaps) {
                        Cmap copy{0, nullptr};
                        copyCmap(target, &source->cmaps[d->cmap], &copy);
                        d->cmap = addCmap(target, &copy);
                    } else {
                        d->cmap = 0;
                    }
                }
                break;
            }
            case INSET: {
                auto* d = static_cast<InsetData*>(t->data);
                int k = insetKind(d);
                if (k == INSET_LINKED || k == INSET_EMBEDDED) {
                    int n = k == INSET_LINKED ? mergeLink(source, target, d->index)
                                              : mergeEmbed(source, target, d->index);
                    // 0 is a valid entry number, so only a negative result means the source had no
                    // such document.
                    if (n >= 0) {
                        d->index = n;
                    } else {
                        // No such document in the source: the inset shows nothing.
                        d->iflags &= ~(7 << 6);
                        d->index = 0;
                    }
                }
                break;
            }
            default:
                break;
        }
    }
    mergeAttr(source, target, &t->attr);
    // Chart numbers are 1-based with 0 for none, so a number equal to ncharts is still valid.
    // mergeChart is called while t->chart still holds the source's number.
    if (t->chart != 0)
        t->chart = t->chart > 0 && t->chart <= source->ncharts ? mergeChart(source, target, t) : 0;
    // Layer numbers refer to the source page's own layers, which are not brought along, so the
    // copy goes to layer 0.
    if (t->layer != 0) t->layer = 0;
}

// Takes the target first, while the helpers above take the source first. The source's things are
// copied and the copies are remapped, so the originals keep their own indices. The shifts apply to
// every copy, and centre adds to them instead of replacing them.
void mergeGE(GFX* target, GFX* source, int yShift, int xShift, int centre, int noMark, int noUndo) {
    if (target->textAttr) {
        gfree(target, target->textAttr);
        target->textAttr = nullptr;
    }
    // Without a paint list of its own the target has nowhere to put the things.
    if (!target->rootGroup || target->rootGroup->type != GROUP || !target->rootGroup->data) return;
    thing* srcRoot = source->rootGroup;
    auto* sd = tData<GroupData>(srcRoot);
    if (centre && srcRoot) {
        int cx = 0, cy = 0;
        geGetCenter(target, &cx, &cy);
        calcExtents(source, srcRoot);
        const GRect& b = srcRoot->box;
        // Adds the distance between the two centres. With the target's centre at 500 and a source
        // box from 100 to 300, the box's centre is 200 and xShift grows by 300.
        xShift += cx - (b.x0 + (b.x1 - b.x0) / 2);
        yShift += cy - (b.y0 + (b.y1 - b.y0) / 2);
    }
    // While a text is being edited, the source's text goes into that text. The loop below then
    // skips the top text boxes, which would otherwise arrive twice.
    bool divert = geGetActiveText(target) != nullptr;
    if (divert) geXferInDivertText(target, source);
    thing* root = target->rootGroup;
    auto* td = tData<GroupData>(root);
    // Taken before anything is added, so that the marking at the end starts at the first new thing
    // and leaves the earlier ones as they were.
    int first = td ? td->nitems : 0;
    target->modeFlags |= MF_DEFER_REDRAW;
    // Counted once: merged into itself, the source grows with each copy and would be walked
    // without end; only what it held before is copied.
    const int count = sd ? sd->nitems : 0;
    for (int i = 0; sd && sd->items && i < count; i++) {
        thing* t = sd->items[i];
        if (!t || (divert && t->type == TEXTBOX)) continue;
        thing* copy = tCopy(target, t, 1, 0, 0, 0);
        // The target's mark counters know nothing of the source's marks.
        copy->flags &= ~MARKED;
        // Comes before the copy is put in the paint list and drawn, because until then its
        // colours, fonts and fills are numbers from the source.
        mergeThing(source, target, copy);
        if (xShift || yShift) shiftThing(target, copy, xShift, yShift);
        tAddToPaintList(target, copy, -1, 1);
        drawPart(target, copy, 0);
        if (!noUndo) addThingToUndoList(target, 1, nullptr);
    }
    if (target->rootGroup) calcExtents(target, target->rootGroup);
    doPicture(target, 0);
    gr_set_doc_modify_flag(target);
    // Read again, as the paint list has grown since the pointers were first taken.
    root = target->rootGroup;
    td = tData<GroupData>(root);
    // markPart toggles, so this relies on the copies having had MARKED cleared: one that still
    // carried the flag would be unmarked here. Going through markPart also lets the target's
    // selection counters follow.
    if (!noMark)
        for (int i = first; td && td->items && i < td->nitems; i++) markPart(target, td->items[i], 1, 1);
}
