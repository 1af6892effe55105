// Pages and layers, the view page lists and the master record of a presentation.
#ifndef GRAPHICS_PAGE_H
#define GRAPHICS_PAGE_H

#include <stdint.h>

#include "attr.h"
#include "thing.h"

struct HdrFtrPage;

// One entry of a page's layer array.
struct layer {
    uint32_t flags;  // 0x1 hidden, 0x2 locked, 0x4 printable, 0x8 master layer
    int32_t nameLength;
    uint16_t* name;  // nameLength characters and a 0; owned
};

enum : uint32_t {
    LAYER_HIDDEN = 0x1,
    LAYER_LOCKED = 0x2,
    LAYER_PRINTABLE = 0x4,
    LAYER_MASTER = 0x8,
};

// A page's colour scheme: indices into colour map 0.
struct ColorScheme {
    // Words 0..23: Color01, Color06, Color02, Color07, Color03, Color08, Color04, Color09,
    // Accent01..Accent15, Shadow.
    int32_t slots[24];
    int32_t customCount;
    int32_t* customColors;  // customCount indices, owned by the page; null when none
    int32_t bgFillIndex;    // as the Attr fill index word
    int32_t bgFillStyle;    // as the Attr fill style word
    int32_t color05;        // also the background's fill foreground
    int32_t color10;        // also the background's fill background
};

// Slide-show build settings of a page or a build placeholder.
struct BuildSettings {
    int32_t flags;  // 0x1 reverse order; bits 1-2 dim mode
    int32_t transition;
    int32_t rule;  // level depth of the units
    int32_t size;
    int32_t delay;
    int32_t dimColor;
    int32_t sequence;
    int32_t throttle;
    int32_t audioFlags;  // 0x1 enabled, bits 1-2 source
    int32_t audioEntry;  // linked sound entry + 1
    int32_t audioVolume;
};

struct page {
    uint32_t flags;  // 0x1 master shown, 0x2 no background, 0x4 own background, 0x8 own scheme,
                     // 0x10 outline title only, 0x20 builds set, 0x40 transition option
    int32_t reserved1[2];
    int32_t nlayers;
    int32_t curLayer;
    layer* layers;
    thing root;      // GROUP: the page's things in drawing order
    thing* notes;    // speaker-notes group, or null
    void* attached;  // released with the page, dropped in copies
    int32_t attachedSize;
    int32_t transEffect;
    int32_t transValue;
    int32_t advanceValue;
    int32_t layout;  // 0..10; 0 takes the master record's title-slide master
    int32_t slotKinds[4];
    ColorScheme scheme;
    uint32_t audioFlags;  // 0x1 play, bits 1-2 source
    int32_t audioLink;    // 1-based in the link list, 0 none
    int32_t audioVolume;
    int32_t buildCount;
    thing** buildList;  // placeholders in build order; a slot may be null
    BuildSettings buildSettings;
    HdrFtrPage* hdrFtr;  // replaces the document's header and footer, or null
    int32_t reserved2[3];
    // Connection points (document units), numbered from 1; not owned: the code that fills the
    // array keeps it.
    int32_t nconnPts;
    GPoint* connPts;
};

enum : uint32_t {
    PAGE_MASTER_SHOWN = 0x1,
    PAGE_NO_BACKGROUND = 0x2,
    PAGE_OWN_BACKGROUND = 0x4,
    PAGE_OWN_SCHEME = 0x8,
    PAGE_OUTLINE_TITLE = 0x10,
    PAGE_BUILDS = 0x20,
    PAGE_TRANSITION_OPTION = 0x40,
};

// The view page list of the slide sorter and the outline view.
struct Pagelist {
    thing* group;  // the group the view draws (the paint list)
    int32_t dropIndex;
    int32_t rows;
    int32_t perRow;
    int32_t hGap;
    int32_t vGap;
    int32_t cellWidth;
    int32_t cellHeight;
};

// One outline segment: a range of the outline text mapped back to a placeholder.
struct OutlineSeg {
    uint32_t flags;
    int32_t kind;  // 0 title, 1 second text or empty body, 2 list
    int32_t page;
    int32_t start;
    int32_t end;
    int32_t chars;
    int32_t lines;
    thing* placeholder;
    thing* text;
};

struct OutlineState {
    uint32_t flags;
    OutlineSeg* segs;
    int32_t nsegs;
    int32_t curSeg;
    int32_t offset;
    thing* text;  // the outline text box, null before the first build
};

// The master record of a presentation (the context's tmpl); named Template because the plain
// word is reserved in C++.
struct Template {
    page slideMaster;
    GRect titleRect;
    GRect listRect;
    Attr titleBoxAttr;
    Attr titleTextAttr;
    Attr listBoxAttr;
    Attr listLevelAttr[5];
    page* titleMaster;  // used for pages whose layout word is 0; null when none
    GRect titleMasterTitleRect;
    GRect titleMasterListRect;
    page handoutMaster;
    page outlineMaster;
    OutlineState outline;
    page notesMaster;
    GRect notesSlideRect;
    GRect notesTextRect;
    Attr notesBoxAttr;
    Attr notesLevelAttr[5];
    int32_t view;  // ViewMode
    // The document's own page list, parked while a master view is open (count above 0).
    int32_t savedPageCount;
    int32_t savedCurPage;
    int32_t savedNextPage;
    page* savedPages;
    Pagelist* savedPageList;
    uint32_t masterStyleFlags;
};

#endif
