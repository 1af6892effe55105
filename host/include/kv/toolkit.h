/* The window toolkit: windows and their description record, the status line, palettes,
 * rulers, tool, page and button bars, dialog notices, the display's dot size, and the few
 * host settings and task calls that window set-up reads. A shell is the host's handle of a
 * window; the libraries never look inside it. */
#ifndef KV_TOOLKIT_H
#define KV_TOOLKIT_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* The window description record read by TmCreate. Field order and widths are the host's;
 * the offsets in the comments are those of a 32-bit build. */
typedef struct KvWinDesc {
    int flags;            /* 0: window flags (KV_WF_*) */
    short x, y, w, h;     /* 4: position and size, thousandths of an inch */
    short minW, minH;     /* 12: minimum size */
    short fixed16[4];     /* 16: -1 each */
    int reserved24;       /* 24 */
    int mask28;           /* 28: 0xdfff */
    short kind;           /* 32: window kind: 2, 9 image task, 33 child edit */
    short menuBar;        /* 34: menu bar id */
    short reserved36;     /* 36 */
    short gridSize;       /* 38 */
    int hScroll;          /* 40 */
    int hScrollMax;       /* 44 */
    int vScroll;          /* 48 */
    int vScrollMax;       /* 52 */
    short fixed56;        /* 56: -1 */
    const char* title;    /* 60: window title; cleared after creation */
    const char* iconName; /* 64: icon name; used during creation only */
    short appId;          /* 68: application id of the task */
    int reserved72;       /* 72 */
    int curPage;          /* 76: current page, 1-based */
    int pageCount;        /* 80 */
} KvWinDesc;

/* Window flags of KvWinDesc.flags. */
#define KV_WF_UNMAPPED (1 << 16) /* not mapped (or a thin-client window) */
#define KV_WF_IMAGE (1 << 18)
#define KV_WF_RULERS (1 << 19)
#define KV_WF_COLORPAL (1 << 20)
#define KV_WF_TOOLPAL (1 << 21)
#define KV_WF_PROFILE5238 (1 << 24)

/* Creates a window from desc; stores its id and shell. 0 on success, else an error code. */
int TmCreate(short* winId, void** shell, KvWinDesc* desc);
/* Closes a window by id. */
int TmTerm(int winId);
/* Window id of a shell; 0 for none. */
int WindowIdFromShellWidget(void* shell);
/* Geometry of a window; any pointer may be null. Sizes in thousandths of an inch. */
int TmInq(int winId, short* x, short* y, short* w, short* h, int* hScroll, int* hScrollMax, int* vScroll,
          int* vScrollMax);

/* Device record filled by TmDchar: 16 words; the size of one display dot in thousandths of an
 * inch is rec[KV_DC_XNUM]/rec[KV_DC_XDEN] across and rec[KV_DC_YNUM]/rec[KV_DC_YDEN] down. */
#define KV_DC_WORDS 16
#define KV_DC_XNUM 0
#define KV_DC_XDEN 1
#define KV_DC_YNUM 2
#define KV_DC_YDEN 3
void TmDchar(short* rec);

/* The window with this title is to be created unmapped. */
void KvAddNoMapWindow(const char* title);
/* Palette of the pixel editor, prepared around the creation of an image window. */
void KvSetPixedPalette(void);
void KvUnsetPixedPalette(void);
void KvReloadMenuBar(void* shell);

/* Status line: a text ("?t" information, "!" error) or a catalogue message. */
void KvDirectInfoMessage(int winId, const char* text);
void KvDirectInfoCode(int winId, int code);

/* Palettes, rulers and bars. The toggles return non-zero when the window's layout changed. */
int KvTogglePalette(void* shell);
int KvToggleColorpal(void* shell);
int KvToggleGErulers(void* shell);
int KvRebuildToolBar(void* shell);
void KvInactivePageBar(void* shell);
void KvactivePageBar(void* shell);
void KvModifyPageBar(void* shell, int page, int count);
void KvSetButtonBarButton(void* shell, int button);
void TmUpdateToolBar(void* shell);
/* Drops the window's colour palette before the library rebuilds it. */
void clearPalette(void* shell);

/* The colour palette and ribbon of a window. The host copies what it shows; the lists stay the
 * caller's. Palette items come as parallel lists of names, icon names and two display colour
 * words (0x01000000 + red + green * 256 + blue * 65536); mapFlag 1 for a colour map, 0 for a
 * scheme. The palette mode says which colour of the selection the palette edits (0-4). */
void KvLoadPaletteColormap(void* shell, int count, char** names, char** icons, unsigned int* colors,
                           unsigned int* colors2, int mapFlag);
void KvGetColorpalMode(void* shell, int* mode);
void KvLoadNewRibbon(void* shell, int count, int current, const char* caption, int pixel);
void KvChangeRibbonColor(void* shell, int cyan, int magenta, int yellow, int black, int alpha,
                         int transparent, int position);

/* Notices to the window's open dialogs; arg may be null. */
void TmPokeDialogs(void* shell, int code, const char* arg);
void TmQuietPokeDialogs(void* shell, int code, const char* arg);

/* Window geometry stored in the profile under code: "x y w h" (commas allowed). Missing or
 * unreadable values are 0. */
void getProfileSizePos(int code, int* x, int* y, int* w, int* h);

/* Host settings. */
extern int KvMetric;       /* non-zero: metric units */
extern int KvGEToolPalOn;  /* tool palette shown in graphics windows */
extern int KvGEColorPalOn; /* colour palette shown in graphics windows */
extern char DirSlash;      /* directory separator */
/* Directory of the presentation colour templates (blankc.vg among them), without a trailing
 * separator. */
extern char PellPresColorDir[1026];

/* Profile: interest in a 0-terminated list of codes, the host's name of a code, the login. */
void KvProfileInterest(const short* codes);
const char* KvGetStr(int code);
const char* Kgetuser(void);

/* The title and icon name of a window (both copied). */
void TmNewTitle(int winId, const char* title, const char* iconName);
/* How the tool-bar command of a window is shown, as a command status (0 enabled). */
int TmToolBarStatus(int winId);
void KvXmRepaintPageBar(void* shell);
/* Installs the right-mouse menu of a window: count entries of parallel arrays of labels,
 * macro names, sub-menus and enabled flags. The host takes over every array and string (all
 * from TrueMalloc) and frees those of the window's previous menu. */
int xmSetRmInfo(int winId, int count, char** labels, char** macros, void** subMenus, int* flags);
/* The host's general allocator, for blocks handed over to the host. */
void* TrueMalloc(size_t size);
/* Rings the display's bell. */
void RingTheBell(void);
/* The grid step of a window's document, in document dots, for the host's own rulers. */
void KvSetWinContextGridSize(int winId, int gridSize);
/* The font families offered to a document: the display's core font families and the
 * document's own font names (count of them; may be none), sorted by name, each once. The
 * array and its names come from malloc and are the caller's to free; *resultCount gets their
 * number. None (count 0) when there is nothing to offer or no memory. */
char** kvListFontFamilies(char** names, int count, int* resultCount);

/* The pixel editor's palettes, ribbon and bars: its tool palette and the drawing editor's
 * again, a redraw of the palette's list, the colour ribbon's mode (1 pixel editing, 0 drawing)
 * and its position reset, the button bar greyed and active again, and the rulers removed. */
void TmPixedPalette(void* shell);
void TmGEPalette(void* shell);
void TmRedrawListbox(void* shell);
void KvResetRibbonMode(void* shell, int mode);
void KvResetRibbonPosition(void* shell);
void KvInactiveButtonBar(void* shell);
void KvactiveButtonBar(void* shell);
void KvDestroyRulers(void* shell);

KV_EXTERN_C_END

#endif
