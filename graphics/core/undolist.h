// The undo record: one pending step per graphics context, a kind and a list of nodes holding
// what undoing the step needs. The list is document memory; performing a step is a command.
#ifndef GRAPHICS_CORE_UNDOLIST_H
#define GRAPHICS_CORE_UNDOLIST_H

#include <stdint.h>

#include <utility>
#include <vector>

#include "gfx.h"

// The edit a step records; undoing a step leaves the kind that redoes it.
enum UndoKind {
    UNDO_NOTHING = 0,
    UNDO_APPEND = 1,
    UNDO_INSERT = 2,
    UNDO_DELETE = 3,
    UNDO_DATA_CHANGE = 4,
    UNDO_ATTR_CHANGE = 5,
    UNDO_GROUP = 6,
    UNDO_UNGROUP = 7,
    UNDO_HIDE = 8,
    UNDO_REVEAL = 9,
    UNDO_MOVE = 10,
    UNDO_PART_INSERT = 11,
    UNDO_PART_DELETE = 12,
    UNDO_PART_MODIFY = 13,
    UNDO_PART_MOVE = 14,
    UNDO_LAYER_INSERT = 15,
    UNDO_LAYER_DELETE = 16,
    UNDO_LAYER_MODIFY = 17,
    UNDO_CMAP_MODIFY = 21,
    UNDO_PRINT_INFO_MODIFY = 23,
    UNDO_TEXT_IN_PATH = 24,
    UNDO_TEXT_IN_PATH_UNDONE = 25,
    UNDO_COMBINE = 26,
    UNDO_UNCOMBINE = 27,
    UNDO_FILL_APPEND = 28,
    UNDO_FILL_DELETE = 29,
    UNDO_FILL_MODIFY = 30,
    UNDO_PAGE_INSERT = 32,
    UNDO_PAGE_DELETE = 33,
    UNDO_PAGE_LAYOUT = 34,
    UNDO_TEMPLATE = 35,
    UNDO_KIND_LAST = UNDO_TEMPLATE,
};

// One node of the undo list; a new node is all zero. Every pointer is owned by the node.
struct UndoNode {
    int32_t groupCount;   // group header: number of nodes that follow and belong to it
    int32_t pos;          // paint-list position, page, map, part, fill, layer or segment index
    int32_t pos2;         // the other position; character position in outline records
    int32_t printMode;    // print mode of saved print settings
    int32_t printArg;     // rescale method given to the print recorders
    int32_t contentFlag;  // 1: the thing is (was) a placeholder's content
    int32_t chartFrame[4];
    int32_t scaleFrom[4];
    int32_t scaleTo[4];
    int32_t layoutWords[5];
    int32_t textLength;  // 16-bit characters of savedText
    int32_t cmapCount;
    int32_t linkCount;
    int32_t embedCount;
    int32_t sharedPages;  // 1: savedPage is an old page array whose pages are still in use
    thing* savedThing;
    void* savedText;  // a part's name or saved outline characters (16-bit, zero-terminated)
    Cmap* savedCmaps;
    LinkInfo* savedLinks;
    EmbedInfo* savedEmbeds;
    layer* savedLayer;
    UDFill* savedFill;
    uint32_t savedFlags;
    PrintInfo* savedPrintInfo;
    page* savedPage;
    Template* savedTemplate;
};

// ---------------------------------------------------------------------------------------------
// Recording. setUndo starts a step (releasing the old one, marking the document modified when
// asked); the recorders append one node each and do nothing while undo is off (the no-undo flag
// set or the kind 0).

void setUndo(GFX* gfx, int kind, int modified);
// Appends a zeroed node and returns its index; looks at neither the flag nor the kind.
int createUndoNode(GFX* gfx);
// Kind 1: one empty node per appended thing.
void incrementUndoCounter(GFX* gfx);

void copyThingToUndoList(GFX* gfx, int position, thing* t);
void copyShiftedThingToUndoList(GFX* gfx, int position, int position2, thing* t);
// Takes the thing itself (the caller has taken it, or is about to take it, out of the
// document); a null thing records only the position.
void addThingToUndoList(GFX* gfx, int position, thing* t);
void copyOutlineThingToUndoList(GFX* gfx, int segment, int charPos, int count, thing* t);
void slideSortercopyPageToUndoList(GFX* gfx, int index, page* pages);
void copyCmapToUndoList(GFX* gfx, int map, Cmap* cmap);
// The name block passes to the node.
void addUDOtoUndoList(GFX* gfx, int index, thing* t, uint32_t* flags, uint16_t* name, int length);
void addFillInfoToUndoList(GFX* gfx, int index, UDFill* fill);
void addLayerToUndoList(GFX* gfx, int index, layer* ly);
void addTemplateInfoToUndoList(GFX* gfx, int position, int contentFlag);
void addPositionToUndoList(GFX* gfx, int position);
void addCountToUndoList(GFX* gfx, int count);
void addShiftToUndoList(GFX* gfx, int after, int before);
void addPageLayoutToUndoList(GFX* gfx, page* pg);
void addTemplateToUndoList(GFX* gfx, Template* tmpl);
void copyPrintInfoToUndoList(GFX* gfx, PrintInfo* pi, int mode, int value);
void copyPrintScaleInfoToUndoList(GFX* gfx, int mode, int value, const GRect* from, const GRect* to);

// Stores a thing (take: the thing itself; else a copy) in node `node`, moving the thing's
// colour maps, links and embeds into the node.
void tCopyForUndo(GFX* gfx, thing* t, int node, int position, int position2, int take);
// Moves the document references of source (saved as saved) into the node; colour maps taken out
// of the document are listed in del for the caller to delete.
struct UndoMapList {
    std::vector<int> maps;                  // document map indices taken into the node
    std::vector<std::pair<int, int>> seen;  // document map, node entry: a shared map moves once
    std::vector<std::pair<int32_t*, int32_t>> pendingRefs;  // written once the maps are deleted
    std::vector<InsetData*> insets;  // take mode: the linked and embedded insets of the thing
};
void tUpdateUndoList(GFX* gfx, thing* source, thing* saved, UndoNode* node, int take, int deep,
                     UndoMapList* del);
// Gives a saved thing's maps, links and embeds back to the document.
void tRestoreFromUndoList(GFX* gfx, UndoNode* node, thing* t);
// Drops every table reference of a thing so that disposing it touches no table.
void tClearListRefs(GFX* gfx, thing* t);
// Deletes listed document maps, highest index first (each deletion renumbers the later maps).
void deleteUndoMaps(GFX* gfx, UndoMapList* del);

// Releases every node and what it owns; the kind stays.
void clearUndoList(GFX* gfx);
void reverseUndoList(GFX* gfx);
// After entry index of a table (0 embed, 1 link, 2 colour map, 3 clip art) was removed.
void reduceRefCountInUndoList(GFX* gfx, int kind, int index);

// Whether the pending step (the pixel editor's own, while it is on) can be undone: 1 or 0.
int geUndoIsActive(GFX* gfx);

#endif
