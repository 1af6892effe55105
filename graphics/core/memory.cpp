// Memory of a document under one ownership rule, the hand-over of a whole document to another
// task and the release of a context.
#include "core/memory.h"

#include <cstring>

#include "core/chartrecord.h"
#include "core/cleardoc.h"
#include "core/filelock.h"
#include "core/kinds.h"
#include "core/pixedstate.h"
#include "core/registry.h"
#include "core/textedit.h"
#include "core/undolist.h"
#include "core/xfertargets.h"
#include "kv/data.h"
#include "kv/images.h"
#include "kv/tasks.h"
#include "kv/textoutline.h"

// Allocates, resizes and frees blocks for the task in gfx->pid, hands a whole document to another
// task and tears a document down. The hand-over is a walk that starts in assignGE and goes through
// the template, the resource tables, pages, undo nodes and editing state. Containers hand over
// what their entries point to along with the array itself, and things recurse into the things they
// hold. The context's pid changes only after the walk, because steps on the way still read the old
// one. The release in grFreeGraphic likewise frees the context last, since gfree takes the pid
// from it.
void* gloc(GFX* gfx, size_t size) {
    return TaskAlloc(gfx->pid, size);
}

// A size of 0 from the host counts as unknown, and then n is taken at its word. With n 10 and a
// block of 6, six bytes are copied and four are zeroed; with a block of 64, all ten are copied.
// dst must have room for n bytes in either case.
void geCopyBounded(void* dst, const void* src, size_t n) {
    size_t have = KvSizeOfThisMemory(const_cast<void*>(src));
    size_t take = have && have < n ? have : n;
    std::memcpy(dst, src, take);
    if (take < n) std::memset(static_cast<char*>(dst) + take, 0, n - take);
}

// The extra byte holds the terminator, so callers pass the length without it. A zero byte inside
// the n bytes is copied like any other, which makes the result usable for data that is not a plain
// string. Null means the allocation failed.
char* geDupBytes(GFX* gfx, const char* s, size_t n) {
    char* d = static_cast<char*>(gloc(gfx, n + 1));
    if (!d) return nullptr;
    geCopyBounded(d, s, n);
    d[n] = 0;
    return d;
}

// s must be terminated, as its length is measured with strlen. An empty string still gets a block
// of one byte, so null and empty stay different in the copy.
char* geDupStr(GFX* gfx, const char* s) {
    return s ? geDupBytes(gfx, s, std::strlen(s)) : nullptr;
}

// The result can be at another address even when the size shrinks, so a caller must store it back.
// On null the block passed in has not been freed here, which lets geRemoveEntry keep its larger
// list.
void* regloc(GFX* gfx, void* block, size_t size) {
    if (!block) return TaskAlloc(gfx->pid, size);
    PID owner = KvOwnerOfThisMemory(block);
    // An ownerless block is adopted before the resize below, because TaskRealloc is called in the
    // name of gfx->pid and the block has to belong to that task by then.
    if (owner == 0) {
        KvReallocToAnotherTask(block, gfx->pid);
    } else if (owner != gfx->pid) {
        // Another task's block stays with its owner; we go on with our own copy.
        void* copy = TaskCopy(block, gfx->pid);
        if (!copy) return nullptr;
        void* grown = TaskRealloc(gfx->pid, copy, size);
        // The copy is known only to this function, so it is released here when it cannot be
        // resized; the other task's original is untouched.
        if (!grown) TaskFree(gfx->pid, copy);
        return grown;
    }
    return TaskRealloc(gfx->pid, block, size);
}

// The owner that was looked up is passed to TaskFree, not gfx->pid, so an ownerless block is freed
// under 0. A block of a third task falls through without any effect, which is why callers may pass
// pointers whose ownership they have not checked.
void gfree(GFX* gfx, void* block) {
    if (!block) return;
    PID owner = KvOwnerOfThisMemory(block);
    if (owner == gfx->pid || owner == 0) TaskFree(owner, block);
}

PID grGetGraphicPid(GFX* gfx) {
    return gfx->pid;
}

// ---------------------------------------------------------------------------------------------
// Hand-over. Every block keeps its address; only its owner changes.

namespace {

// Skips null, so the walkers below pass optional fields without testing them first. It moves just
// this one block: whatever the block points to needs its own call.
void give(const void* block, PID task) {
    if (block) KvReallocToAnotherTask(const_cast<void*>(block), task);
}

// A macro data value belongs to the task that made it and dies with that task, so the
// receiving task gets its own copy and the old one is released.
void giveData(DataPtr& v, PID task) {
    // A value that already belongs to the receiving task is left as it is, so a second visit
    // neither copies nor frees it. Unlike the blocks moved by give, a value that does change hands
    // gets a new pointer, which is why v is a reference.
    if (!v || KvDataOwner(v) == task) return;
    DataPtr copy = KvTaskCopyData(task, v);
    KvFreeData(v);
    v = copy;
}

// The descriptor itself is not given, as it is a member of a link, embed or cart entry and moves
// with the table that holds it.
void giveInset(InsetDesc& d, PID task) {
    give(d.name, task);
    give(d.text, task);
    giveData(d.data, task);
}

// n must be the real number of pairs, since both strings of each are read. With n 0 the loop does
// nothing and the array is still handed over.
void giveStrPairs(StrPair* pairs, int n, PID task) {
    if (!pairs) return;
    for (int i = 0; i < n; ++i) {
        give(pairs[i].key, task);
        give(pairs[i].value, task);
    }
    give(pairs, task);
}

void giveStrings(char** strs, int n, PID task) {
    if (!strs) return;
    for (int i = 0; i < n; ++i) give(strs[i], task);
    give(strs, task);
}

// Lines of three strings, each owning its text.
void giveLines(HdrFtrString* lines, int count, PID task) {
    // count is in lines while the array is flat, so the bound is multiplied out: 2 lines of three
    // strings are 6 entries to visit.
    for (int i = 0; i < count * HDRFTR_LINE_STRINGS; ++i) give(lines[i].text, task);
    give(lines, task);
}

void givePrintRecord(GFX* gfx, PrintInfo* pi, PID task) {
    if (!pi) return;
    // geAssignHdrFtr does not test pi itself, so the null test above also covers this call. The
    // document's main print record goes to geAssignHdrFtr directly, because it is a member of the
    // context and has no block of its own.
    geAssignHdrFtr(gfx, pi, task);
    give(pi, task);
}

void assignTemplate(GFX* gfx, Template* tp, PID task) {
    // The four masters are members of the template, so assignPage hands over just their contents
    // and the template's own block carries them. The title master further down is a separate block
    // and needs a give as well.
    assignPage(gfx, &tp->slideMaster, task);
    assignPage(gfx, &tp->handoutMaster, task);
    assignPage(gfx, &tp->outlineMaster, task);
    assignPage(gfx, &tp->notesMaster, task);
    if (tp->savedPageList) {
        geAssignThing(gfx, tp->savedPageList->group, task);
        give(tp->savedPageList, task);
    }
    if (tp->savedPageCount > 0 && tp->savedPages) {
        // The saved pages lie side by side in one array: each page's contents go one by one, then
        // a single give moves all the page records.
        for (int i = 0; i < tp->savedPageCount; ++i) assignPage(gfx, &tp->savedPages[i], task);
        give(tp->savedPages, task);
    }
    if (tp->titleMaster) {
        assignPage(gfx, tp->titleMaster, task);
        give(tp->titleMaster, task);
    }
    give(tp->outline.segs, task);
    geAssignThing(gfx, tp->outline.text, task);
    give(tp, task);
}

}  // namespace

// The transform is part of its owner's data block, so only its two point arrays are moved. Each
// goes just when both its count and its pointer are set.
void geAssignTransform(GFX*, transform* xf, PID task) {
    if (!xf) return;
    if (xf->npts1 && xf->pts1) give(xf->pts1, task);
    if (xf->npts2 && xf->pts2) give(xf->pts2, task);
}

void geAssignPaths(GFX*, Path* paths, int npaths, PID task) {
    if (!paths) return;
    for (int i = 0; i < npaths; ++i) {
        give(paths[i].pts, task);
        give(paths[i].ctl, task);
    }
    give(paths, task);
}

// Recurses through everything the thing holds, then moves its data block and the thing itself. The
// cases deal only with pointers inside the data, so a type without a case still has its data given
// at the end. A null thing is accepted, which lets callers pass optional members such as a text
// box or notes.
void geAssignThing(GFX* gfx, thing* t, PID task) {
    if (!t) return;
    switch (t->type) {
        case TEXTBOX:
            if (auto* d = static_cast<TextBoxData*>(t->data)) {
                geAssignTransform(gfx, &d->xform, task);
                if (d->items) {
                    for (int i = 0; i < d->nitems; ++i) geAssignThing(gfx, d->items[i], task);
                    give(d->items, task);
                }
            }
            break;
        case IMAGE:
            if (auto* d = static_cast<ImageData*>(t->data)) {
                geAssignTransform(gfx, &d->xform, task);
                give(d->pixels, task);
                give(d->mask, task);
                give(d->ps, task);
                // Host images are the old task's; the receiving task makes its own on its next draw.
                for (void*& img : d->javaimages) {
                    free_java_image(img);
                    img = nullptr;
                }
                for (void*& img : d->sysimages) {
                    // The image is released under gfx->pid, which must still be the old task here;
                    // assignGE changes it only after the whole walk.
                    free_sys_image(img, gfx->pid);
                    img = nullptr;
                }
            }
            break;
        case TEXT:
            if (auto* d = static_cast<TextData*>(t->data)) give(d->chars, task);
            break;
        case GROUP:
            if (auto* d = static_cast<GroupData*>(t->data)) {
                if (d->items) {
                    for (int i = 0; i < d->nitems; ++i) geAssignThing(gfx, d->items[i], task);
                    give(d->items, task);
                }
            }
            break;
        case RECT:
            if (auto* d = static_cast<RectData*>(t->data)) {
                geAssignThing(gfx, d->textbox, task);
                geAssignThing(gfx, d->owned, task);
            }
            break;
        case ELL:
        case ELL2:
            if (auto* d = static_cast<EllData*>(t->data)) geAssignThing(gfx, d->textbox, task);
            break;
        case PLACEHOLDER:
            if (auto* d = static_cast<PlaceholderData*>(t->data)) {
                geAssignThing(gfx, d->content, task);
                give(d->build, task);  // build settings hold no blocks
            }
            break;
        default:
            break;
    }
    // Paths belong to the thing and not to its type data, so they are handled once here for every
    // type. The clip has its own path array and is a block of its own.
    if (t->npaths) geAssignPaths(gfx, t->paths, t->npaths, task);
    if (t->clip) {
        geAssignPaths(gfx, t->clip->paths, t->clip->npaths, task);
        give(t->clip, task);
    }
    give(t->data, task);
    give(t, task);
}

// Hands over the header and footer lines but not hp itself, because hp can be a member of a print
// record or a separate block of a page. In the second case assignPage gives the block.
void geAssignHdrFtrPage(GFX*, HdrFtrPage* hp, PID task) {
    if (!hp) return;
    if (hp->hLineCount > 0 && hp->hLines) giveLines(hp->hLines, hp->hLineCount, task);
    if (hp->fLineCount > 0 && hp->fLines) giveLines(hp->fLines, hp->fLineCount, task);
}

void geAssignHdrFtr(GFX* gfx, PrintInfo* pi, PID task) {
    for (HdrFtrPage& hp : pi->hdrFtr) geAssignHdrFtrPage(gfx, &hp, task);
}

// Leaves the map record alone, since maps sit in arrays that the caller gives whole. An empty map
// has nothing to move.
void geAssignCmap(GFX*, Cmap* map, PID task) {
    if (!map) return;
    if (map->count > 0 && map->entries) {
        for (int i = 0; i < map->count; ++i) give(map->entries[i].name, task);
        give(map->entries, task);
    }
}

void geAssignUndoList(GFX* gfx, PID task) {
    // A node uses only the fields that its kind of change saved, so each pointer is tested or
    // passed to a function that accepts null. The loop reads the nodes in place, and their array
    // is handed over once at the end.
    for (int n = 0; gfx->undoNodes && n < gfx->undoCount; ++n) {
        UndoNode& u = gfx->undoNodes[n];
        geAssignThing(gfx, u.savedThing, task);
        give(u.savedText, task);
        if (u.savedCmaps) {
            for (int i = 0; i < u.cmapCount; ++i) geAssignCmap(gfx, &u.savedCmaps[i], task);
            give(u.savedCmaps, task);
        }
        if (u.savedLinks) {
            for (int i = 0; i < u.linkCount; ++i) {
                give(u.savedLinks[i].path, task);
                giveInset(u.savedLinks[i].inset, task);
            }
            give(u.savedLinks, task);
        }
        if (u.savedEmbeds) {
            for (int i = 0; i < u.embedCount; ++i) {
                EmbedInfo& e = u.savedEmbeds[i];
                if (e.length > 0) give(e.data, task);
                give(e.editPath, task);
                giveInset(e.inset, task);
            }
            give(u.savedEmbeds, task);
        }
        if (u.savedLayer) {
            give(u.savedLayer->name, task);
            give(u.savedLayer, task);
        }
        if (u.savedFill) {
            give(u.savedFill->name, task);
            give(u.savedFill->bitmap, task);
            give(u.savedFill, task);
        }
        givePrintRecord(gfx, u.savedPrintInfo, task);
        if (u.savedPage) {
            // A shared page array only repeats pages the document itself holds.
            if (!u.sharedPages) assignPage(gfx, u.savedPage, task);
            give(u.savedPage, task);
        }
        if (u.savedTemplate) assignTemplate(gfx, u.savedTemplate, task);
    }
    give(gfx->undoNodes, task);
}

namespace {

void giveNumberFormat(BgNumberFormat& f, PID task) {
    give(f.PREFIX, task);
    give(f.SUFFIX, task);
    give(f.AM_STR, task);
    give(f.PM_STR, task);
    give(f.TRUE_STR, task);
    give(f.FALSE_STR, task);
}

// Hands over the strings and children below e, but not e: a child is a block of its own and is
// given by the loop, while the top element lies inside its part. The depth of the recursion is the
// depth of the element tree.
void giveElement(BgElement& e, PID task) {
    give(e.string, task);
    if (e.children) {
        for (int i = 0; i < e.count; ++i)
            if (BgElement* c = e.children[i]) {
                giveElement(*c, task);
                give(c, task);
            }
        give(e.children, task);
    }
}

void giveSheet(BgSheet* sh, int orientation, PID task) {
    if (!sh) return;
    // Orientation 1 means the first headings run along the columns. For 3 rows and 5 columns that
    // is 5 first and 3 second headings; with any other orientation it is 3 and 5. The cells are
    // stored by row in both cases.
    int first = orientation == 1 ? sh->nColumns : sh->nRows;
    int second = orientation == 1 ? sh->nRows : sh->nColumns;
    giveStrings(sh->firstHeadings, first, task);
    giveStrings(sh->secondHeadings, second, task);
    if (sh->cells) {
        for (int r = 0; r < sh->nRows; ++r) {
            BgCell** row = sh->cells[r];
            if (!row) continue;
            for (int c = 0; c < sh->nColumns; ++c)
                if (BgCell* cell = row[c]) {
                    // Only a text cell has its text pointer followed; a cell of another kind moves
                    // as a single block.
                    if (cell->kind == CELL_TEXT) give(cell->text, task);
                    give(cell, task);
                }
            give(row, task);
        }
        give(sh->cells, task);
    }
    give(sh->widths, task);
    if (sh->parts) {
        for (int i = 0; i < sh->nParts; ++i)
            if (BgPart* p = sh->parts[i]) {
                give(p->name, task);
                giveElement(p->element, task);
                give(p, task);
            }
        give(sh->parts, task);
    }
    give(sh, task);
}

// An axis array is one block, so each axis has its contents moved first and the array follows.
void giveAxes(GFX* gfx, BgChart* ch, BgAxis* axes, int n, PID task) {
    if (!axes) return;
    for (int i = 0; i < n; ++i) geAssignChartAxis(gfx, ch, &axes[i], task);
    give(axes, task);
}

}  // namespace

void geAssignChartAxis(GFX*, BgChart*, BgAxis* axis, PID task) {
    if (!axis) return;
    give(axis->stackIds, task);
    give(axis->LABEL, task);
    give(axis->TIK_FLAGS, task);
    // With no labels counted, the array can still exist and is then given by itself, without
    // reading its entries.
    if (axis->nLabels > 0 && axis->TIK_LABELS)
        giveStrings(axis->TIK_LABELS, axis->nLabels, task);
    else
        give(axis->TIK_LABELS, task);
    giveNumberFormat(axis->TIK_FORMAT, task);
}

void geAssignChart(GFX* gfx, PID task) {
    for (int c = 0; gfx->charts && c < gfx->ncharts; ++c) {
        BgChart* ch = &gfx->charts[c];
        giveAxes(gfx, ch, ch->xAxes, ch->nXAxes, task);
        giveAxes(gfx, ch, ch->yAxes, ch->nYAxes, task);
        giveAxes(gfx, ch, ch->zAxes, ch->nZAxes, task);
        give(ch->oldGroups, task);
        // The groups are read in place and carry a second level, the data entries, whose label
        // strings are separate blocks. Both arrays are given after their entries.
        for (int g = 0; ch->groups && g < ch->nGroups; ++g) {
            BgGroup& gr = ch->groups[g];
            give(gr.CUSTOM_PART_NAME, task);
            give(gr.LEGEND_STRING, task);
            giveNumberFormat(gr.LABEL_FORMAT, task);
            for (int d = 0; gr.DATA && d < gr.nData; ++d) give(gr.DATA[d].LABEL_STRING, task);
            give(gr.DATA, task);
        }
        give(ch->groups, task);
        give(ch->legendTitle, task);
        give(ch->title, task);
        give(ch->subtitle, task);
        give(ch->footer, task);
        giveSheet(ch->sheet, ch->sheetOrientation, task);
    }
    give(gfx->charts, task);
}

// Moves what the page points to and leaves the page record to the caller, because a page can be an
// array entry, a member of the template or a block of its own. The page's root is a thing stored
// inside the page, so its data and items are handled here: geAssignThing would try to give the
// root itself.
void assignPage(GFX* gfx, page* pg, PID task) {
    if (!pg) return;
    if (pg->nlayers > 0 && pg->layers) {
        for (int i = 0; i < pg->nlayers; ++i) give(pg->layers[i].name, task);
        give(pg->layers, task);
    }
    if (auto* root = static_cast<GroupData*>(pg->root.data)) {
        if (root->items) {
            for (int i = root->nitems - 1; i >= 0; --i) geAssignThing(gfx, root->items[i], task);
            give(root->items, task);
        }
        give(root, task);
    }
    if (pg->root.npaths) geAssignPaths(gfx, pg->root.paths, pg->root.npaths, task);
    give(pg->attached, task);
    geAssignThing(gfx, pg->notes, task);
    give(pg->scheme.customColors, task);
    give(pg->buildList, task);
    if (pg->hdrFtr) {
        geAssignHdrFtrPage(gfx, pg->hdrFtr, task);
        give(pg->hdrFtr, task);
    }
}

namespace {

// Gives each item's blocks of a document table to task, then the table.
template <class T, class GiveOne>
void giveTable(T* items, int count, PID task, GiveOne giveOne) {
    if (!items) return;
    for (int i = 0; i < count; ++i) giveOne(items[i]);
    give(items, task);
}

// The insets, charts and the named fonts, fills, gradients and styles.
void assignResourceTables(GFX* gfx, PID task) {
    giveTable(gfx->links, gfx->nlinks, task, [task](LinkInfo& l) {
        give(l.path, task);
        giveInset(l.inset, task);
    });
    giveTable(gfx->embeds, gfx->nembeds, task, [task](EmbedInfo& e) {
        // The data pointer is followed only with a positive length, the same test the undo list
        // uses for its saved embeds.
        if (e.length > 0) give(e.data, task);
        give(e.editPath, task);
        giveInset(e.inset, task);
    });
    geAssignChart(gfx, task);
    giveStrings(gfx->fonts, gfx->nfonts, task);
    giveTable(gfx->fills, gfx->nfills, task, [task](UDFill& f) {
        give(f.name, task);
        give(f.bitmap, task);
    });
    giveTable(gfx->grads, gfx->ngrads, task, [task](auto& g) { give(g.name, task); });
    give(gfx->styles, task);
}

// Callbacks, tag lists, parts and the palette's part names, carts, colour maps and pages.
void assignDocLists(GFX* gfx, PID task) {
    giveTable(gfx->callbacks, gfx->ncallbacks, task, [task](Callback& cb) {
        give(cb.macro, task);
        giveStrings(cb.args, cb.nargs, task);
    });
    giveTable(gfx->tags, gfx->ntags, task, [task](TagList& tl) { giveStrings(tl.tags, tl.count, task); });
    giveTable(gfx->parts, gfx->nparts, task, [gfx, task](part& p) {
        geAssignThing(gfx, p.thing, task);
        give(p.name, task);
    });
    // This list has no count and ends at a null entry. Only the names are moved here; the array
    // that holds them is given in assignGE.
    if (char** pp = gfx->paletteAttr.paletteParts)
        for (; *pp; ++pp) give(*pp, task);
    giveTable(gfx->carts, gfx->ncarts, task, [task](auto& c) {
        give(c.path, task);
        give(c.bytes, task);
        giveInset(c.info, task);
    });
    giveTable(gfx->cmaps, gfx->ncmaps, task, [gfx, task](Cmap& m) { geAssignCmap(gfx, &m, task); });
    giveTable(gfx->pages, gfx->pageCount, task, [gfx, task](page& pg) { assignPage(gfx, &pg, task); });
}

// The editor's working state: the scratch path, the pending clip, the saved attributes, the
// page list and layout and the pixel editor.
void assignWorkState(GFX* gfx, PID task) {
    // Each scratch path entry has its points and control data in separate blocks, and the array
    // goes after them.
    for (int i = 0; gfx->scratchPath && i < gfx->scratchPathCount; ++i) {
        give(gfx->scratchPath[i].path.pts, task);
        give(gfx->scratchPath[i].path.ctl, task);
    }
    give(gfx->scratchPath, task);
    if (gfx->pendingClip) {
        for (int i = 0; gfx->pendingClip->paths && i < gfx->pendingClip->npaths; ++i)
            give(gfx->pendingClip->paths[i].pts, task);
        give(gfx->pendingClip->paths, task);
        give(gfx->pendingClip, task);
    }
    give(gfx->savedNewAttr, task);
    give(gfx->textAttr, task);
    if (gfx->pageList) {
        geAssignThing(gfx, gfx->pageList->group, task);
        give(gfx->pageList, task);
    }
    give(gfx->pageLayout, task);
    geAssignPixed(gfx, gfx->pixed, task);
}

}  // namespace

void assignGE(GFX* gfx, PID task) {
    // Handing a document to the task that already has it does nothing. Without this test the image
    // cases would still drop their host images for no change of owner.
    if (!gfx || task == gfx->pid) return;
    if (gfx->tmpl) assignTemplate(gfx, gfx->tmpl, task);
    assignResourceTables(gfx, task);
    assignDocLists(gfx, task);
    giveStrPairs(gfx->comments, gfx->ncomments, task);
    giveStrPairs(gfx->hooks, gfx->nhooks, task);
    geAssignHdrFtr(gfx, &gfx->print, task);
    givePrintRecord(gfx, gfx->handoutPrint, task);
    givePrintRecord(gfx, gfx->outlinePrint, task);
    givePrintRecord(gfx, gfx->notesPrint, task);
    geAssignUndoList(gfx, task);
    give(gfx->unitName, task);
    give(gfx->statusText, task);
    give(gfx->paletteAttr.paletteParts, task);
    give(gfx->paletteAttr.schemeMarks, task);
    assignWorkState(gfx, task);
    give(gfx, task);
    // Must stay last: gfx->pid names the old task for the whole walk, as the image release needs.
    // From here on gloc, regloc and gfree work for the new task. Writing through gfx is still
    // valid after its hand-over, because the block keeps its address.
    gfx->pid = task;
}

// ---------------------------------------------------------------------------------------------

int grFreeGraphic(GFX* gfx) {
    // No document counts as released already and gives the same 0 as a real release, so the result
    // tells a caller nothing about which it was.
    if (!gfx) return 0;
    // The lock is let go while the document is still whole, because the path and the read-only
    // flag are read from it. The last argument is 1 for a read-only document and 0 otherwise.
    grUnlockFile(gfx, gfx->docInfo.path, (gfx->docInfo.flags & DI_READONLY) ? 1 : 0);
    clearUndoList(gfx);
    // Nobody can ask for the selections' files of a freed document any more.
    geDropXferFiles(gfx, -1);
    // A text or outline being edited holds host text records; they go with the document.
    dkvtext(geTextEditOf(gfx));
    dkvtextI(geOutlineEditOf(gfx));
    // A document closed while its pixel edit is on takes the editor's state with it.
    pxFreeState(gfx);
    // Empties the document's contents; the calls above it need them, as the undo list, the edits
    // in progress and the pixel editor are looked up through the context.
    clearGE(gfx);
    gfx->freed = 1;
    grDropFromRegistry(gfx);
    // These blocks hang directly off the context and are freed one by one. gfree skips null, so no
    // field needs a test unless something is read through it.
    gfree(gfx, gfx->unitName);
    gfree(gfx, gfx->statusText);
    gfree(gfx, gfx->runMacro);
    gfree(gfx, gfx->javaImage);
    for (int i = 0; gfx->scratchPath && i < gfx->scratchPathCount; ++i) {
        gfree(gfx, gfx->scratchPath[i].path.pts);
        gfree(gfx, gfx->scratchPath[i].path.ctl);
    }
    gfree(gfx, gfx->scratchPath);
    if (gfx->pendingClip) {
        // The path count means something only with a path array, so the pointer is tested in the
        // loop condition.
        for (int i = 0; gfx->pendingClip->paths && i < gfx->pendingClip->npaths; ++i)
            gfree(gfx, gfx->pendingClip->paths[i].pts);
        gfree(gfx, gfx->pendingClip->paths);
        gfree(gfx, gfx->pendingClip);
    }
    gfree(gfx, gfx->paletteAttr.paletteParts);
    gfree(gfx, gfx->paletteAttr.schemeMarks);
    // The context goes last, since gfree reads gfx->pid on each call above. gfx must not be used
    // after this line.
    gfree(gfx, gfx);
    return 0;
}
