// Calls the attribute code (typing attribute, current and applied attributes, macro arrays,
// queries, ribbon) makes into the text, scheme, undo, chart and pixel-editor code. Until each
// of those lands, attrpending.cpp supplies a weak stand-in that the real function replaces at
// link time.
#ifndef GRAPHICS_CORE_ATTRPENDING_H
#define GRAPHICS_CORE_ATTRPENDING_H

#include "gfx.h"
#include "kv/textengine.h"

// The context keeps the host's text-edit records as opaque blocks of the host's size.
inline TextEdit* geTextEditOf(GFX* gfx) {
    static_assert(sizeof(TextEdit) <= sizeof(TextEditRec), "text-edit record fits the context's block");
    return reinterpret_cast<TextEdit*>(&gfx->textEdit);
}
inline OTextEdit* geOutlineEditOf(GFX* gfx) {
    static_assert(sizeof(OTextEdit) <= sizeof(TextEditRec), "outline record fits the context's block");
    return reinterpret_cast<OTextEdit*>(&gfx->outlineEdit);
}
// True in the outline view of a presentation.
inline bool geInOutliner(const GFX* gfx) {
    return gfx->docKind == DOC_PRESENTATION && gfx->viewMode == VIEW_OUTLINER;
}

// Text of the pages code.
void geGetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* set);
void geGetOCharAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set);
int geGetLineHeight(GFX* gfx, TextEdit* te);
int geGetMaxLineHeight(GFX* gfx, TextEdit* te);
void geSetCharAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* set);
void geSetOCharAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set);
void geSetParaAttr(GFX* gfx, TextEdit* te, int start, int end, Attr* set, int flag);
void geSetOParaAttr(GFX* gfx, OTextEdit* te, int start, int end, Attr* set, int a, int b);
void geSetFieldAttr(GFX* gfx, TextEdit* te, Attr* set);
void geOutlineSetAttr(GFX* gfx, Attr* set, int start, int end, int length);
void OutlineSnapshot(GFX* gfx, OTextEdit* te, thing* t);
void grOResetLineSpace(GFX* gfx, OTextEdit* te);
void grOutlinePageDraw(GFX* gfx);
void geLiftHilite(GFX* gfx);
void geLiftOHilite(GFX* gfx);
void geLiftOTextCursor(GFX* gfx);
int tIsActive(GFX* gfx, thing* t);
void grGetParagraphIndices(GFX* gfx, TextEdit* te, int index, int* start, int* end);
void snapshotTextEdit(GFX* gfx, TextEdit* te, thing* t, int flag);
void geApplyTextDefAttrs(GFX* gfx, Attr* typing, TextEdit* te, int flag);
void gInstantiateTxt(GFX* gfx, thing* t, TextEdit* te, int a, int b, int c);

// Colour schemes of the pages code.
ColorScheme* getColorScheme(GFX* gfx);
int get_scheme_name(GFX* gfx, int map, ColorScheme* scheme, int color, int* entry, int* ordinal);
int getColorIndexFromName(GFX* gfx, ColorScheme* scheme, const char* name, int* index);
int getIndexFromColorIndex(GFX* gfx, ColorScheme* scheme, int color);
void name_from_scheme(GFX* gfx, int position, char* buf);
int* get_color_info_from_scheme(GFX* gfx, ColorScheme* scheme, int* count);

// Undo of the commands code: a copy of a thing before a change, with its index.
void copyThingToUndoList(GFX* gfx, int index, thing* t);

// Charts: the record at a 0-based index of the chart table, and the re-check of its parts.
BgChart* geChartRecordAt(GFX* gfx, int index);
void validateChartAttrs(GFX* gfx, BgChart* chart, int index);

// Pixel editor: the colour map of the edited image, and its current colours.
void get_cmap_id(GFX* gfx, int* map);
int pxGetColor(GFX* gfx, PixedState* px, int mode);

// Thin client: the palette colour list.
void gJavaSetColors(GFX* gfx, int count, char** names, char** icons, unsigned int* colors,
                    unsigned int* colors2);

#endif
