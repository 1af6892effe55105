// The builtin handlers by family, each reached through the id table (builtins/functable.h).
// A handler takes the context, the argument value and the result slot, which the dispatcher
// clears first; it returns null, or an error text in the context's task memory that the entry
// raises and frees. The view, tool and mouse handlers are declared in builtins/builtins.h;
// the scroll handler, which also takes the id, in builtins/functable.h.
#ifndef GRAPHICS_BUILTINS_HANDLERS_H
#define GRAPHICS_BUILTINS_HANDLERS_H

#include "gfx.h"

// Document and view state.
char* grGetModified(GFX* gfx, DataPtr arg, DataPtr* result);
char* grRename(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetDocInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grWriteTheFile(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetGraphInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDocStr(GFX* gfx, DataPtr arg, DataPtr* result);
char* grHitModify(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetSetUp(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPutSetup(GFX* gfx, DataPtr arg, DataPtr* result);
char* grEndEdits(GFX* gfx, DataPtr arg, DataPtr* result);
char* grWriteLocal(GFX* gfx, DataPtr arg, DataPtr* result);
char* grNextPasteisImport(GFX* gfx, DataPtr arg, DataPtr* result);

// Pixel editor.
char* grSetPixColor(GFX* gfx, DataPtr arg, DataPtr* result);
char* grToggleColorPix(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxFlood(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxColorErase(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxFill(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxRestart(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxSoften(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxColorShift(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxSetTool(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxSetToolStyle(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxInvertImage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxFloodStyle(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxgetpxinfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxSetcolorfromimage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxFindedges(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPxpenDensity(GFX* gfx, DataPtr arg, DataPtr* result);
// The table test expects this handler at id 7036. That id lies outside the slide sorter set, so
// its row must have the sorter flag off.
char* grPxmodified(GFX* gfx, DataPtr arg, DataPtr* result);

// Object editing.
char* grArrayDuplicate(GFX* gfx, DataPtr arg, DataPtr* result);
char* grShear(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetColor(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetBitmapFill(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetIndexedFill(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetPos(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetLayer(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetLayers(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetLayerInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetGradient(GFX* gfx, DataPtr arg, DataPtr* result);
char* grToggleControls(GFX* gfx, DataPtr arg, DataPtr* result);
// Arguments 0 and 1 are two distances that grUnitsToDots converts to dots before extrudeSelected
// gets them; a missing one counts as 0. The last two values handed on are fixed at 100, so a macro
// cannot choose them. No result is set and no error text is given, so a caller cannot tell from
// the return whether anything changed.
char* grExtrude(GFX* gfx, DataPtr arg, DataPtr* result);

// Colour map.
char* grGetColorIndex(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetNinCmap(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetColorInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDeleteColor(GFX* gfx, DataPtr arg, DataPtr* result);
char* grEditColor(GFX* gfx, DataPtr arg, DataPtr* result);
char* grNewColor(GFX* gfx, DataPtr arg, DataPtr* result);

// Parts.
char* grGetNinParts(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetPartName(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLoadParts(GFX* gfx, DataPtr arg, DataPtr* result);
char* grCreatePart(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChangePart(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSortParts(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDelPart(GFX* gfx, DataPtr arg, DataPtr* result);

// Commands.
char* grDoFiling(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDoMarking(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDoTransform(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDoDataChanging(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSingleDuplicate(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDoArranging(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDoAligning(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDoHiding(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDelete(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLarger(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSmaller(GFX* gfx, DataPtr arg, DataPtr* result);

// Clipboard.
char* grCutCopyPaste(GFX* gfx, DataPtr arg, DataPtr* result);
char* grNativePaste(GFX* gfx, DataPtr arg, DataPtr* result);

// Exact transforms.
char* grRotateExact(GFX* gfx, DataPtr arg, DataPtr* result);
char* grScaleExact(GFX* gfx, DataPtr arg, DataPtr* result);
char* grMoveExact(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetConstraints(GFX* gfx, DataPtr arg, DataPtr* result);

// Sessions.
char* grOpenSession(GFX* gfx, DataPtr arg, DataPtr* result);
char* grCloseSession(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetSessionParent(GFX* gfx, DataPtr arg, DataPtr* result);

// Keys.
char* grReturnKey(GFX* gfx, DataPtr arg, DataPtr* result);
char* grArrowKey(GFX* gfx, DataPtr arg, DataPtr* result);
char* grScreenKey(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDeleteTextKey(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGoToTextKey(GFX* gfx, DataPtr arg, DataPtr* result);
char* grEscapeKey(GFX* gfx, DataPtr arg, DataPtr* result);
char* grCenter(GFX* gfx, DataPtr arg, DataPtr* result);
char* grEnterHelpMode(GFX* gfx, DataPtr arg, DataPtr* result);
char* grTabKey(GFX* gfx, DataPtr arg, DataPtr* result);

// Redraw and undo.
char* grRegen(GFX* gfx, DataPtr arg, DataPtr* result);
char* grUndo(GFX* gfx, DataPtr arg, DataPtr* result);

// Text path, tags, fills, ribbon.
char* grFitTextToPath(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetTag(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetFillName(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetNumFills(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetRibbonInfo(GFX* gfx, DataPtr arg, DataPtr* result);

// Charts.
char* grChartGetCharts(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetGroups(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetGroup(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetAxes(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartCreate(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartCreateAxis(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartCreateGroup(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetLegend(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartDestroy(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartDestroyAxis(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartDestroyGroup(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetLegend(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetType(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetOrientation(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetDecorations(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetExtent(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetMargin(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetAxis(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetTitle(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetDatum(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetTypeName(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetTypeInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetOrientation(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetDecorations(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetExtent(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetMargin(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetAxis(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetTitle(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetDatum(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetFormat(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetFormat(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetGroup(GFX* gfx, DataPtr arg, DataPtr* result);
// Expected at id 7137, which is not in the slide sorter set, though 7140 to 7143 close by are. The
// sorter flag is therefore set id by id and cannot be taken from a neighbouring row.
char* grChartDraw(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetCurrent(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartRename(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetNullFormat(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetNullFormat(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartFormatNumber(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSet3D(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGet3D(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetDataLink(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetDataLink(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetAxisLine(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetAxisLine(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetAxisLabels(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetAxisLabels(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLoadDataSource(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartNoRanges(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartDoTrend(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartCreateDataSheet(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartDestroyDataSheet(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetData(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetData(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSheetUtils(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartHasDataSheet(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetRangeStr(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetGroupName(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetGrpRange(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSetSheetHeadings(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartGetSheetHeadings(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartSheetDestroyPart(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChartChangeType(GFX* gfx, DataPtr arg, DataPtr* result);
// Expected at id 7307, in the middle of ids without an operation: 7305 and 7306 before it and 7308
// to 7313 after it. Its row needs a real family, while those around it must have GRF_NONE.
char* grChartGetCoordinate(GFX* gfx, DataPtr arg, DataPtr* result);

// Text path, colour map.
char* grFitTextInPath(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLoadColormapFile(GFX* gfx, DataPtr arg, DataPtr* result);

// Printing, headers and footers.
char* grSetPrintInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetPrintInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetHdrFtrInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetHdrFtrInfo(GFX* gfx, DataPtr arg, DataPtr* result);

// Query, selection by handle, attributes.
char* grQuery(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetAreaByHandle(GFX* gfx, DataPtr arg, DataPtr* result);
char* grToggleSelectByHandle(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDrawByHandle(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetAtts(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetAtts(GFX* gfx, DataPtr arg, DataPtr* result);
char* grClearArea(GFX* gfx, DataPtr arg, DataPtr* result);

// Units, grid, curvature, fonts, palette.
char* grSetUnits(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetUnits(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetGrid(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetGrid(GFX* gfx, DataPtr arg, DataPtr* result);
char* grAddCurvature(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDeleteCurvature(GFX* gfx, DataPtr arg, DataPtr* result);
char* grListFontFamilies(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetPalLineWidth(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetPalLineWidth(GFX* gfx, DataPtr arg, DataPtr* result);

// Callbacks.
char* grCreateCallback(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDestroyCallback(GFX* gfx, DataPtr arg, DataPtr* result);
char* grChangeCallback(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetCallbacks(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetCallback(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetCallback(GFX* gfx, DataPtr arg, DataPtr* result);

// Fills and tags.
char* grDestroyFill(GFX* gfx, DataPtr arg, DataPtr* result);
char* grRenameFill(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetTag(GFX* gfx, DataPtr arg, DataPtr* result);

// Shape information.
char* grGetEllInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetEllInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetRectInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetRectInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetImInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetImInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetRPolyInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetRPolyInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetPercentFill(GFX* gfx, DataPtr arg, DataPtr* result);

// Images, dropper, text selection.
char* grCreateNewImage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grAttrToDropper(GFX* gfx, DataPtr arg, DataPtr* result);
char* grAttrFromDropper(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSelectCharacters(GFX* gfx, DataPtr arg, DataPtr* result);

// Object type, image toggle, merge.
char* grType(GFX* gfx, DataPtr arg, DataPtr* result);
// Acts only while MF_PIXEL_EDIT is set and the context has a pixel editor, since ConvertImageType
// works on the image being edited. In any other state the call does nothing and reports nothing.
// The argument is ignored, so a macro can ask for the conversion but not for a particular type.
char* grPXToggleImage(GFX* gfx, DataPtr arg, DataPtr* result);
// Argument 0 is the path, 1 and 2 the offsets dx and dy, each 0 when missing; the call to mergeGE
// passes dy before dx. A path that is not a string gives a catalogue error, but one too long for
// DocInfo::path or a document that does not open is passed over silently. The file is opened
// read-only into a scratch document, and the undo step is set only after that succeeds, so a
// failed open leaves the undo state alone.
char* grMergeFile(GFX* gfx, DataPtr arg, DataPtr* result);

// Zoom, hooks.
char* grZoomPageToWindow(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetHook(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetHook(GFX* gfx, DataPtr arg, DataPtr* result);

// Structured comments.
char* grGetStructuredComments(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetStructuredComment(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetStructuredComment(GFX* gfx, DataPtr arg, DataPtr* result);

// Insets, colour map, patterns, handles.
char* grConvertInset(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetColorMap(GFX* gfx, DataPtr arg, DataPtr* result);
// Argument 0 is the name of a fill, not its index; a value that is not a string, or a name that
// checkFillName does not find, does nothing and gives no error. Each byte is widened with its
// sign, so 0xE9 becomes -23 before the cast to UDChar. Widening it as unsigned instead would stop
// names with bytes above 0x7F from matching.
char* grEditPattern(GFX* gfx, DataPtr arg, DataPtr* result);
// Nonzero shows the handles and zero or a missing argument hides them. A call that asks for the
// present state returns at once, and it must: the handles are drawn in exclusive-or, so a second
// drawing would remove what should stay. OF_NO_HANDLES is clear while markPart runs in both
// directions, which is why showing clears it before the loop and hiding sets it after. Only marked
// things of the current page's root group are visited.
char* grSetSelectionHandles(GFX* gfx, DataPtr arg, DataPtr* result);

// Bounds, colours.
char* grGetBounder(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetUniqueColors(GFX* gfx, DataPtr arg, DataPtr* result);

// Pages.
char* grGetPage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetPage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grAddPage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDeletePage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetNPages(GFX* gfx, DataPtr arg, DataPtr* result);
char* grNextPage(GFX* gfx, DataPtr arg, DataPtr* result);
char* grPreviousPage(GFX* gfx, DataPtr arg, DataPtr* result);
// Reached by no builtin id: the context's handle, and a setter that does nothing.
char* grGetGFX(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetGFX(GFX* gfx, DataPtr arg, DataPtr* result);

// Edit mode.
char* grSetEditMode(GFX* gfx, DataPtr arg, DataPtr* result);

// Presentation.
char* grLoadTemplateFile(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetSlideLayout(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetSlideLayout(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetDisplaySlideBg(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetDisplaySlideBg(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetDisplayTemplateBg(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetDisplayTemplateBg(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetDisplaySlideObjs(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetDisplaySlideObjs(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetDisplayTemplateObjs(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetDisplayTemplateObjs(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetSlideCScheme(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetSlideCScheme(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetTemplateCScheme(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetTemplateCScheme(GFX* gfx, DataPtr arg, DataPtr* result);
// Argument 0 is a part index from 0 to nparts - 1; a missing or invalid one leaves the result
// unset, with no error text. The new graphic is cleared, initialised and given its access before
// anything is copied into it. A part that is a group of exactly one item is unwrapped, so the
// graphic holds the item itself, while a group of two stays a group. The copy loses its MARKED
// flag and joins the paint list. If the copy fails, the new graphic is freed by its uid, so
// callers must allow for a null result.
char* grCreateGfxFromPart(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetSlideTransition(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetSlideTransition(GFX* gfx, DataPtr arg, DataPtr* result);

// Fill style, drawing, presentation mode.
char* grGetFillStyle(GFX* gfx, DataPtr arg, DataPtr* result);
// Nonzero sets SF_NO_DRAWING; zero or no argument clears it. Whether a redraw is due is worked out
// before that change, because it needs SF_EXPOSED, SF_NO_DRAWING and SF_REDRAW_PENDING all set,
// and after clearing the middle one the test could never hold. For example, with all three set, a
// call with 0 lifts the suppression and then calls drawScreen. SF_REDRAW_PENDING is cleared on
// every call, so without SF_EXPOSED the pending redraw is dropped, not kept for later.
char* grSupressDrawing(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetPresentationMode(GFX* gfx, DataPtr arg, DataPtr* result);

// Child mode, mouse position.
char* grInChildMode(GFX* gfx, DataPtr arg, DataPtr* result);

// Files, presentation.
char* grFileOperation(GFX* gfx, DataPtr arg, DataPtr* result);
// Argument 0 picks what to load by its place in kLoaders: 0 fills, 1 parts, 2 colour map, 3
// template, 4 colour scheme, 5 chart, 6 a merge of files. Macros pass these numbers, so new
// loaders belong at the end. Argument 1 is the source graphic's handle and is checked first: a
// missing one gives an error even if the number is bad too. A number outside 0 to 6, or the
// graphic itself as source, does nothing. A loader's nonzero return is raised as a catalogue
// message.
char* grLoadFromGfx(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetColorScheme(GFX* gfx, DataPtr arg, DataPtr* result);
char* grInPresentationMode(GFX* gfx, DataPtr arg, DataPtr* result);

// Gradients.
char* grGetGradient(GFX* gfx, DataPtr arg, DataPtr* result);
// Gives the length of the gradient list, so the indices the other gradient handlers accept run
// from 0 to one less. The count has to be read again after each creation or deletion.
char* grGetNumGradients(GFX* gfx, DataPtr arg, DataPtr* result);
// A missing or out-of-range index is ignored without an error, unlike in grChangeGradient, which
// reports it. Later gradients move down one place, so a macro that deletes several should go from
// the highest index to the lowest: with three gradients, deleting 0 and then 1 removes the first
// and the third.
char* grDeleteGradient(GFX* gfx, DataPtr arg, DataPtr* result);
// Takes an index and, as its second argument, an array of name, kind, param3, param1 and param2.
// Numbers left out of the array keep their old values: an array with only 45 in its third place
// changes param3 and nothing else among the numbers. The name is the exception, since a missing
// one counts as empty and the gradient gets a generated name starting with "grad". To keep a name,
// pass it again.
char* grChangeGradient(GFX* gfx, DataPtr arg, DataPtr* result);
// The argument itself is the array of name, kind, param3, param1 and param2, not an array inside
// the arguments as for grChangeGradient. Missing numbers become 0, and an empty name gets a
// generated one, so an empty array still makes a linear gradient. A name already in the list is
// refused with the text "Fill Not Found" and the list stays as it was. The new index is not
// returned; the tests find the new gradient at the count less one.
char* grCreateGradient(GFX* gfx, DataPtr arg, DataPtr* result);

// Text.
char* grBulletLevel(GFX* gfx, DataPtr arg, DataPtr* result);

// Outline.
char* grLoadOutline(GFX* gfx, DataPtr arg, DataPtr* result);

// Slide show and audio.
char* grGetSlideShowInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetSlideShowInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetRunMacroInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetRunMacroInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSaveSlideShow(GFX* gfx, DataPtr arg, DataPtr* result);
char* grReuseMe(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSlideshowActivateAt(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetPageAudioInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetPageAudioInfo(GFX* gfx, DataPtr arg, DataPtr* result);

// Presentation, pages.
char* grStripAmbrelInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grDuplicatePage(GFX* gfx, DataPtr arg, DataPtr* result);

// Text ranges.
char* grGetTextStrings(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetTextRange(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetTextWordRange(GFX* gfx, DataPtr arg, DataPtr* result);

// Colour schemes.
char* grAddCustomColorScheme(GFX* gfx, DataPtr arg, DataPtr* result);

// Insets.
char* grLinkToInset(GFX* gfx, DataPtr arg, DataPtr* result);
char* grEmbedInset(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetIns(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetIns(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetInsProps(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetInsProps(GFX* gfx, DataPtr arg, DataPtr* result);
char* grEmbedLink(GFX* gfx, DataPtr arg, DataPtr* result);
char* grLinkEmbed(GFX* gfx, DataPtr arg, DataPtr* result);

// Outline editor.
char* grOutlineColor(GFX* gfx, DataPtr arg, DataPtr* result);
char* grOutlineGetColor(GFX* gfx, DataPtr arg, DataPtr* result);
char* grOutlineFormat(GFX* gfx, DataPtr arg, DataPtr* result);
char* grOutlineGetFormat(GFX* gfx, DataPtr arg, DataPtr* result);
char* grOutlineTitleState(GFX* gfx, DataPtr arg, DataPtr* result);
char* grOutlineGetTitleState(GFX* gfx, DataPtr arg, DataPtr* result);
char* grOutlineMoveDown(GFX* gfx, DataPtr arg, DataPtr* result);
char* grOutlineMoveUp(GFX* gfx, DataPtr arg, DataPtr* result);

// Thin client.
char* grJvExpose(GFX* gfx, DataPtr arg, DataPtr* result);
// Expected at id 7315, just before the ten scroll ids. All of 7314 to 7325 are in the slide sorter
// set, so this row needs its sorter flag on.
char* grJvResize(GFX* gfx, DataPtr arg, DataPtr* result);

// Palette colour, undo.
char* grPaletteToColor(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSuppressUndo(GFX* gfx, DataPtr arg, DataPtr* result);

// Notes, pages.
char* grGetNotesInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetNotesInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetEmptyPageIndex(GFX* gfx, DataPtr arg, DataPtr* result);

// Builds.
char* grGetBuildInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grSetBuildInfo(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetNumOfBuildObjs(GFX* gfx, DataPtr arg, DataPtr* result);
char* grGetNumOfBuildLevels(GFX* gfx, DataPtr arg, DataPtr* result);

// Zoom, image data.
char* grGetZoom(GFX* gfx, DataPtr arg, DataPtr* result);
// Expected at id 7336, the last of the range, and it runs in the slide sorter. A builtin added
// after it needs GR_FUNC_LAST raised, which also enlarges the look-up array through GR_FUNC_COUNT;
// the table test writes 337 and 7337 out as numbers and has to follow.
char* grSetImageData(GFX* gfx, DataPtr arg, DataPtr* result);

#endif
