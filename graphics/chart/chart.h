// The chart records: a chart, its axes, data groups and data points, the records they own
// inline (number formats, trend lines) and the optional data sheet. Every pointer marked owned
// is a task-memory block of the graphic that holds the chart and is released with its record.
#ifndef GRAPHICS_CHART_CHART_H
#define GRAPHICS_CHART_CHART_H

#include <stdint.h>

#include "attr.h"

struct thing;

enum { BG_NAME_SIZE = 1028, BG_MAX_VALUES = 5, BG_MAX_CORRELATIONS = 13 };

// A number format, inline in axes and groups. Handed to the host's number formatter as it
// stands, so its fields keep their order and widths.
struct BgNumberFormat {
    int32_t DISPLAY_FORMAT_ERRORS;  // default 1
    int32_t TRIM_STRING;            // default 0
    int32_t STYLE;                  // id of the number style table; 0 unstyled
    int32_t AUX_STYLE_INFO;         // currency, date (1..20) or time sub-style
    int32_t UNITS;                  // default 1
    int32_t RADIX_PLACES;           // default 2
    char* PREFIX;                   // owned, or null
    char* SUFFIX;                   // owned, or null
    char* AM_STR;                   // owned
    char* PM_STR;                   // owned
    char* TRUE_STR;                 // owned
    char* FALSE_STR;                // owned
    char THOUSANDS_SEPERATOR;       // ','
    char DECIMAL_SEPERATOR;         // '.'
};

// Axis flag word.
enum : uint32_t {
    AXIS_KIND_MASK = 0x7,
    AXIS_HIDDEN = 1u << 3,
    AXIS_INVERTED = 1u << 4,
    AXIS_AUTO_MAX = 1u << 5,
    AXIS_AUTO_MIN = 1u << 6,
    AXIS_AUTO_BAS = 1u << 7,
    AXIS_AUTO_N_MAJOR_TIKS = 1u << 8,
    AXIS_AUTO_N_MINOR_TIKS = 1u << 9,
    AXIS_MAJOR_TIK_TYPE_SHIFT = 10,  // 2 bits
    AXIS_MINOR_TIK_TYPE_SHIFT = 12,  // 2 bits
    AXIS_POSITION_SHIFT = 14,        // 3 bits: 0 fixed primary, 1 fixed secondary, 2 floating
    AXIS_LABEL_ALIGNMENT_SHIFT = 17,
    AXIS_TIK_ALIGNMENT_SHIFT = 19,
    AXIS_LABELS_CHANGED = 1u << 21,
    AXIS_TIGHT_LABEL = 1u << 22,
    AXIS_TIGHT_TIKS = 1u << 23,
    AXIS_NO_ROOM = 1u << 24,
    AXIS_BEHIND_DATA = 1u << 25,
    AXIS_USE_TIK_ATTRIBUTES = 1u << 26,
};

enum BgAxisKind {
    AXIS_CATEGORY = 0,
    AXIS_VALUE = 1,
    AXIS_LOG = 2,
    AXIS_HISTOGRAM = 3,
    AXIS_STRING = 4,
    AXIS_LOG_AS_VALUE = 5,
    AXIS_CENT_CATEGORY = 6,
};

// One axis; a chart keeps an array of them per direction (x, y, z).
struct BgAxis {
    uint32_t flags;
    double BAR_MARGIN;                       // gap between bar clusters, percent
    double BAR_OVERLAP;                      // overlap of the bars of a cluster, percent
    int32_t nSideBySide;                     // x axes: side-by-side bar groups (result of a build)
    int32_t nStacks;                         // x axes: distinct stacks (result of a build)
    int32_t* stackIds;                       // owned, nStacks ids (result of a build); null in a copy
    int32_t LABEL_X_MARGIN, LABEL_Y_MARGIN;  // room for tick labels and title, dots
    int32_t TIK_MARGIN;                      // ticks to tick labels, dots
    double VALUE;                            // position of a floating axis on the crossing axis
    int32_t MAJOR_TIK_SIZE;
    int32_t nMajor;       // major intervals
    double majorSpacing;  // tick layout: dots between major ticks (a category's width)
    double majorStep;     // tick layout: data units between major ticks
    int32_t MINOR_TIK_SIZE;
    int32_t nMinor;          // minor intervals per major interval
    double minorSpacing;     // tick layout: dots between minor ticks
    double firstTickOffset;  // tick layout: axis start to the first grid tick
    double tickWork;         // tick layout scratch
    int32_t TIK_FILTER;      // 0 all, n every n-th, -2 custom pattern, other negatives TIK_FLAGS
    char** TIK_LABELS;       // owned array of nLabels owned strings; entries may be null
    int32_t* TIK_FLAGS;      // owned array of nLabels show flags
    int32_t nLabels;
    int32_t customShown, customPeriod;
    BgNumberFormat TIK_FORMAT;
    double MIN_VALUE;
    double MAX_VALUE;
    double BAS_VALUE;
    Attr lineAttr;
    Attr tikAttr;
    Attr labelAttr;
    Attr tikLabelAttr;
    char* LABEL;  // owned multi-line axis title, or null
};

// A data group's trend line, inline in the group.
struct BgTrendFormat {
    int32_t TYPE;  // BgTrendType
    int32_t T_ORDER;
    int32_t nCorrelations;
    double R_SQUARED;
    double CORRELATIONS[BG_MAX_CORRELATIONS];
};

enum : uint32_t { DATUM_DISPLAY_TYPE_MASK = 0x7, DATUM_X_OFFSET_SET = 1u << 3, DATUM_Y_OFFSET_SET = 1u << 4 };

// One data point.
struct BgDatum {
    uint32_t flags;
    int32_t LABEL_X_OFFSET, LABEL_Y_OFFSET;
    char* LABEL_STRING;  // owned multi-line label, or null
    int32_t nX, nY, nZ;  // valid values in X, Y, Z: 0..5
    double X[BG_MAX_VALUES];
    double Y[BG_MAX_VALUES];
    double Z[BG_MAX_VALUES];
};

// Group flag word.
enum : uint32_t {
    GROUP_PASS_MARK = 1u << 0,
    GROUP_CHANGED = 1u << 1,
    GROUP_HIDDEN = 1u << 2,
    GROUP_TYPE_SHIFT = 3,             // 5 bits
    GROUP_LABEL_TYPE_SHIFT = 8,       // 3 bits
    GROUP_LABEL_ALIGNMENT_SHIFT = 11  // 2 bits
};

// Series types (a group's type bits); the 5-bit field can hold 20 to 31, drawn as type 19.
enum BgGroupType {
    BG_GROUP_LINE = 0,
    BG_GROUP_CURVE = 1,
    BG_GROUP_BAR = 2,
    BG_GROUP_LEAGUE_BAR = 3,
    BG_GROUP_CUSTOM_BAR = 4,
    BG_GROUP_BUBBLE = 5,
    BG_GROUP_HLCO1 = 6,
    BG_GROUP_STRATA = 7,
    BG_GROUP_PIE = 8,
    BG_GROUP_HLCO2 = 9,
    BG_GROUP_STACKED_BAR = 10,
    BG_GROUP_STACKED_CUSTOM_BAR = 11,
    BG_GROUP_STACKED_STRATA = 12,
    BG_GROUP_HILO1 = 13,
    BG_GROUP_HILO2 = 14,
    BG_GROUP_TRENDLINE = 15,
    BG_GROUP_HLCO3 = 16,
    BG_GROUP_HILO3 = 17,
    BG_GROUP_PERCENTAGE_BAR = 18,
    BG_GROUP_PERCENTAGE_STRATA = 19,
    BG_GROUP_TYPES = 20,
};

// A data group (data series).
struct BgGroup {
    uint32_t flags;
    int32_t builtIndex;  // index at the last build; -1 when added since
    Attr labelAttr;
    BgNumberFormat LABEL_FORMAT;
    int32_t LABEL_X_OFFSET, LABEL_Y_OFFSET;
    int32_t X_AXIS, Y_AXIS, Z_AXIS;
    Attr dataAttr;
    int32_t STACK_ID;
    char* CUSTOM_PART_NAME;  // owned, or null
    BgDatum* DATA;           // owned array of nData points
    int32_t nData;
    int32_t NUM_BUFFERS;
    int32_t ENABLE_WATCH;
    BgTrendFormat TREND;
    char* LEGEND_STRING;  // owned multi-line legend text, or null
    char name[BG_NAME_SIZE];
};

// Summary of one group saved at the last build.
struct BgOldGroup {
    uint32_t flags;
    int32_t nData;
    int32_t type;
    int32_t stackId;
    int32_t xAxis;
};

// A tree of range elements; a leaf (kind 0) owns its string, an inner node its children.
struct BgElement {
    int32_t kind;
    int32_t count;
    char* string;
    BgElement** children;  // owned array of count owned elements
};

// A named range of the data sheet.
struct BgPart {
    char* name;  // owned
    BgElement element;
};

enum { CELL_EMPTY = 0, CELL_TEXT = 1, CELL_NUMBER = 2 };

struct BgCell {
    int32_t kind;
    union {
        char* text;  // kind 1, owned
        double number;
    };
};

// The chart's data sheet.
struct BgSheet {
    int32_t nColumns;
    int32_t nRows;
    int32_t nParts;
    int32_t nWidths;
    int32_t* widths;        // owned column widths
    char** firstHeadings;   // owned: columns when the orientation is 1, else rows
    char** secondHeadings;  // owned: the other dimension
    BgCell*** cells;        // owned nRows owned rows of nColumns owned cells
    BgPart** parts;         // owned nParts owned ranges
};

// Chart classes (a chart's type bits).
enum BgChartType {
    BG_CHART_PERCENT = 0,  // pie
    BG_CHART_CAT_VAL = 1,
    BG_CHART_VAL_VAL = 2,
    BG_CHART_HISTOGRAM = 3,
    BG_CHART_SPIDER = 4,
    BG_CHART_STRATA = 5,
    BG_CHART_SURFACE = 6,
    BG_CHART_CENT_VAL = 7,
    BG_CHART_NEG_STRATA = 8,
    BG_CHART_VAL_STRATA = 9,
    BG_CHART_HISTO_HYT = 10,  // built as a histogram
    BG_CHART_TYPES = 11,
};

// Chart flag word.
enum : uint32_t {
    CHART_TYPE_MASK = 0xf,
    CHART_BUILT_TYPE_SHIFT = 4,
    CHART_VERTICAL = 1u << 8,
    CHART_BUILT_VERTICAL = 1u << 9,
    CHART_NULL_KIND_SHIFT = 10,
    CHART_TITLE_ALIGN_SHIFT = 12,
    CHART_SUBTITLE_ALIGN_SHIFT = 14,
    CHART_FOOTER_ALIGN_SHIFT = 16,
    CHART_EXPAND_FOR_TITLE = 1u << 18,
    CHART_EXPAND_FOR_SUBTITLE = 1u << 19,
    CHART_EXPAND_FOR_FOOTER = 1u << 20,
    CHART_CLOSE_TOP = 1u << 21,
    CHART_CLOSE_BOTTOM = 1u << 22,
    CHART_CLOSE_LEFT = 1u << 23,
    CHART_CLOSE_RIGHT = 1u << 24,
    CHART_CLOSE_BACKGROUND = 1u << 25,
    CHART_CLOSE_FOREGROUND = 1u << 26,
    CHART_MAJOR_H_GRIDS = 1u << 27,
    CHART_MINOR_H_GRIDS = 1u << 28,
    CHART_MAJOR_V_GRIDS = 1u << 29,
    CHART_MINOR_V_GRIDS = 1u << 30,
    CHART_MAJOR_Z_GRIDS = 1u << 31,
};

// Second chart flag word.
enum : uint32_t {
    CHART2_MINOR_Z_GRIDS = 1u << 0,
    CHART2_NO_RANGES = 1u << 1,
    CHART2_NEEDS_REBUILD = 1u << 2,
    CHART2_NEVER_BUILT = 1u << 3,
};

// Legend flag word.
enum : uint32_t {
    LEGEND_DISABLED = 1u << 0,
    LEGEND_USES_X_SPACE = 1u << 1,
    LEGEND_USES_Y_SPACE = 1u << 2,
    LEGEND_TEXT_BEFORE_SAMPLE = 1u << 3,
    LEGEND_ARRANGE_BY_ROW = 1u << 4,
    LEGEND_PROPORTIONAL_MARGINS = 1u << 5,
    LEGEND_HORIZONTAL_ALIGNMENT_SHIFT = 6,
    LEGEND_VERTICAL_ALIGNMENT_SHIFT = 8,
    LEGEND_TITLE_ALIGNMENT_SHIFT = 10,
};

enum { CHART_SOURCE_NONE = 0, CHART_SOURCE_LINK = 1, CHART_SOURCE_EMBED = 2 };

// A business chart: an entry of its graphic's chart list (known outside the engine by its
// index + 1).
struct BgChart {
    uint32_t flags;
    uint32_t flags2;
    Attr majorXGridAttr;
    Attr minorXGridAttr;
    Attr majorYGridAttr;
    Attr minorYGridAttr;
    Attr majorZGridAttr;
    Attr minorZGridAttr;
    int32_t baseLabelMarginX, baseLabelMarginY;
    int32_t nXAxes, builtNXAxes;
    int32_t nYAxes, builtNYAxes;
    int32_t nZAxes, builtNZAxes;
    BgAxis* xAxes;  // owned arrays of nXAxes, nYAxes, nZAxes axes
    BgAxis* yAxes;
    BgAxis* zAxes;
    int32_t frameRect[4];  // x1, y1, x2, y2 in dots
    int32_t margins[4];    // left, top, right, bottom
    int32_t layoutRect[4];
    int32_t bodyRect[4];
    int32_t bodyDepth;
    double barMargin;
    double barOverlap;
    int32_t pieStart;  // tenths of a degree
    Attr titleAttr;
    Attr subtitleAttr;
    Attr footerAttr;
    char* title;  // owned multi-line texts, or null
    char* subtitle;
    char* footer;
    int32_t titleOffsetX, titleOffsetY;
    int32_t subtitleOffsetX, subtitleOffsetY;
    int32_t footerOffsetX, footerOffsetY;
    int32_t nGroups;
    BgGroup* groups;  // owned
    int32_t nOldGroups;
    BgOldGroup* oldGroups;  // owned
    uint32_t legendFlags;
    int32_t legendOffsetX, legendOffsetY;
    int32_t legendPerLine;
    int32_t legendMarginTop, legendMarginBottom, legendMarginLeft, legendMarginRight, legendMarginRow,
        legendMarginColumn;
    Attr legendBoxAttr;
    Attr legendLabelsAttr;
    Attr legendTitleAttr;
    char* legendTitle;  // owned, or null
    Attr defaultAttr;
    int32_t threeD;
    int32_t pitch;
    int32_t yaw;
    int32_t depthPercent;
    int32_t projection;
    int32_t rightAngles;
    int32_t built3D[6];
    int32_t viewBox[6];
    double viewScale[2];
    int32_t viewOffset[2];
    int32_t sheetOrientation;  // 1: the first headings name the columns
    int32_t sourceKind;        // CHART_SOURCE_*
    int32_t sourceIndex;
    BgSheet* sheet;          // owned, or null
    ::thing* thing;          // drawing last built; belongs to its page
    ::thing* previousThing;  // during a rebuild, the drawing being replaced; not owned
    int32_t savedShadow;
    char name[BG_NAME_SIZE];
};

// What the chart engine offers the other subsystems: the records of the chart table, the
// re-check and colour passes, rebuilding charts, their extents, and their hand-over when
// graphics merge. Until the chart engine lands these are the stand-ins of
// chart/model/pending.cpp and chart/layout/pending.cpp.
struct GFX;
struct GRect;
struct ColorScheme;

// The record at a 0-based index of the chart table, and the re-check of its parts.
BgChart* geChartRecordAt(GFX* gfx, int index);
void validateChartAttrs(GFX* gfx, BgChart* chart, int index);
void grDeleteChartFromList(GFX* gfx, int index);
// Colour passes over every chart.
void chartValidateColors(GFX* gfx);
void chartCompressColor_index(GFX* gfx, int* table);
// Rebuilds the charts marked for it.
void gRedrawCharts(GFX* gfx);
// The extent of a chart's drawing; 0 when it has none.
int grGetChartExtent(GFX* gfx, int chart, GRect* out);
int mergeChart(GFX* source, GFX* target, ::thing* t);
// Page copies: a copy of chart id - 1 appended (the new 1-based id; 0 when there is none), a
// copied thing's chart roles dropped, a chart placeholder recoloured from a scheme, a chart
// laid out again inside a box.
int grDuplicateChart(GFX* gfx, int id);
void clearChartFlags(GFX* gfx, ::thing* t);
void chartApplyColorScheme(GFX* gfx, ::thing* placeholder, ColorScheme* scheme);
void updateChartObject(GFX* gfx, ::thing* chart, const GRect* box);

// The top-level thing of the page's paint list that renders chart index n (0-based): a chart
// placeholder holding it, or the rendered chart itself; null when none.
::thing* findChartinPage(GFX* gfx, struct page* pg, int n);

// The axis (code 50 x, 51 y, 52 z, and its index) and the data group index of a part of the
// chart group g; -1 when the part lies in none.
void getAxisInfo(GFX* gfx, ::thing* part, ::thing* g, int* code, int* index);
void getGroupInfo(GFX* gfx, ::thing* part, ::thing* g, int* index);
// The thing that renders chart number k (1-based) and its page; null and -1 when none.
::thing* findChartObject(GFX* gfx, int k, int* page);

void getChartScale(GFX* gfx, BgChart* chart, const GRect* r, double* out);
void rescaleChart(GFX* gfx, BgChart* chart, double oldScale, double newScale);
int createChart(GFX* gfx, BgChart* chart, int k, ::thing* oldGroup, ::thing* placeholder);
void copyChartAttrs(GFX* gfx, BgChart* chart, ::thing* oldGroup, ::thing* newGroup, int sameSize);
void ch_save_old_state(GFX* gfx, BgChart* chart);

// Links (1-based numbers): 1 when a chart takes its data from the link; and, after the link
// entry of that number was removed, the charts' numbers of later links lowered by one (0).
int checkChartforLinks(GFX* gfx, int link);
int updateChartLinks(GFX* gfx, int link);

// Frees the clip masks of a thing tree (group children, the text things of a text box); none
// accepted.
void clearChartClip(GFX* gfx, ::thing* t);

// Calls visit on every thing inside t (group children, the text things of a text box), then on
// t itself; none accepted.
void chVisitTree(GFX* gfx, ::thing* t, void (*visit)(GFX*, ::thing*));

#endif
