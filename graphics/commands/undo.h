// The undo record: one pending step per graphics context, a kind and a list of nodes holding
// what undoing the step needs.
#ifndef GRAPHICS_COMMANDS_UNDO_H
#define GRAPHICS_COMMANDS_UNDO_H

#include <stdint.h>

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

#endif
