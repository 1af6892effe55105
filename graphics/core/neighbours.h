// Calls the task, window, status-line, profile and unit code make into the other graphics
// subsystems and into core services that other files will hold. Until those land, each has
// the least behaviour its callers rely on.
#ifndef GRAPHICS_CORE_NEIGHBOURS_H
#define GRAPHICS_CORE_NEIGHBOURS_H

#include "counts.h"
#include "gfx.h"
#include "kernel.h"
#include "transform.h"

// Rendering.
void gePackageModeForJava(GFX* gfx);
void gePackagePageInfoForJava(GFX* gfx);
void gePackageViewPrefsForJava(GFX* gfx);
void geJavaSetDlgLabels(GFX* gfx);
void geJavaZoomInfo(GFX* gfx);
void geJavaSendPaleteToggleInfo(GFX* gfx, int rulers, int colours, int tools, int pageBarActive);
void GEJavaNewWindow(GFX* gfx, const char* title, int menuBar, int width, int height);
void gsetClip(GFX* gfx, const GRect* r);
void grFlashArea(GFX* gfx, const GRect* r);
void drawScreen(GFX* gfx);
void rePicture(GFX* gfx, int mode, const GRect* r);

// Interactive editing and tools.
void geModifyWin(GFX* gfx);
void updateScrollArea(GFX* gfx, int flag);
void newScrollBars(GFX* gfx, int resetX, int resetY);
void grZoomToFit(GFX* gfx, int a, int b);
void setPalette(GFX* gfx, int palette);
void killMode(GFX* gfx);
void doPoly(GFX* gfx, int how);
void markPrim(GFX* gfx, int tool, int quiet);
void clearMarkCounter(GFX* gfx);
int geSetHScrollPos(GFX* gfx, int pos);
int geSetVScrollPos(GFX* gfx, int pos);

// Pages, text and presentations.
thing* geGetActiveText(GFX* gfx);
thing* terminateTextEdit(GFX* gfx);
void grUpdatePagelist(GFX* gfx);
void gResetPage(GFX* gfx);

// Commands, undo and transfer.
void geRightMouseInfo(GFX* gfx, int flag);
void unMarkAll(GFX* gfx);
void markAll(GFX* gfx);
void gePokeDialogs(GFX* gfx, int code, const char* arg);
void xPaster(GFX* gfx, int atom, int flag);
void grRemoveBackupFile(GFX* gfx, DocInfo* doc);

// Pixel editor.
void rezImages(GFX* gfx);
void editImage(GFX* gfx);
int pxGetRez(GFX* gfx, PixedState* px);
int pxGetColinfo(GFX* gfx, PixedState* px);
void PXselectTool(GFX* gfx, int tool);

// Graphics macro builtins: GEOrnMacroId comes from builtins/install.h.

// Core services of other files.
int geInit(GFX* gfx, int arg);
void ge_start_autosave_timer(GFX* gfx);
void loadColormapIntoRibbon(GFX* gfx);
PrintInfo* grGetPrint(GFX* gfx);
void grSavePageInfo(GFX* gfx);
// The host converter reading the framed document text held in a descriptor.
int geConvertDoc(GFX* gfx, DocInfo* doc, int mode, int arg);

#endif
