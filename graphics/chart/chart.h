// The chart records: a chart, its axes, data groups and data points, the records they own
// inline (number formats, trend lines) and the optional data sheet. Every pointer marked owned
// is a task-memory block of the graphic that holds the chart and is released with its record.
#ifndef GRAPHICS_CHART_CHART_H
#define GRAPHICS_CHART_CHART_H

#include <stdint.h>

#include "attr.h"
#include "kv/kvdefs.h"
#include "kv/numformat.h"

struct thing;
struct Path;

enum { BG_NAME_SIZE = 1028, BG_MAX_VALUES = 5, BG_MAX_CORRELATIONS = 13 };

// BgNumberFormat, inline in axes and groups, is the host formatter's record (kv/numformat.h).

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
    double stackTotal;  // the total of the point's stack at its category, written by the axis scaling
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
    int32_t depthPercent;  // body depth in percent of the smaller side of its face, held to 0..100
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
// graphics merge. Each is defined in chart/model or in chart/layout (the build, the redraw
// and the defaults).
struct GFX;
struct GRect;
struct ColorScheme;

// The record at a 0-based index of the chart table, and the re-check of its parts.
BgChart* geChartRecordAt(GFX* gfx, int index);
void validateChartAttrs(GFX* gfx, BgChart* chart, int index);
void grDeleteChartFromList(GFX* gfx, int index);
// Colour passes over every chart.
void chartValidateColors(GFX* gfx);
void chartCompressColor_index(GFX* gfx, int* table, int length);
// Rebuilds the charts marked for it.
void gRedrawCharts(GFX* gfx);
// The starting values of a new chart record (zero but for its name, frame and default set).
void setChartDefaults(GFX* gfx, BgChart* chart);
// The extent of a chart's drawing; 0 when it has none.
int grGetChartExtent(GFX* gfx, int chart, GRect* out);
int mergeChart(GFX* source, GFX* target, ::thing* t);
// Page copies: a copy of chart id - 1 appended (the new 1-based id; 0 when there is none), a
// copied thing's chart roles dropped, a chart placeholder recoloured from a scheme, a chart
// laid out again inside a box.
int grDuplicateChart(GFX* gfx, int id);
void clearChartFlags(GFX* gfx, ::thing* t);
void chartApplyColorScheme(GFX* gfx, ::thing* placeholder, ColorScheme* scheme);
// A chart laid out again in box, the new frame of its drawing chart (whose chart number picks
// the chart): 0, or the build's failure code with the previous drawing kept. The frame is a move
// when it keeps its width and height (1 from checkForChartScaling), else the chart is rescaled
// to it (0); either way it becomes the chart's frame.
int updateChartObject(GFX* gfx, ::thing* chart, const GRect* box);
int checkForChartScaling(GFX* gfx, BgChart* chart, const GRect* box);
// The file behind the chart's data source: a linked file's name, or a temporary file holding
// the embedded data (*temporary 1: the caller deletes it after use). *path gets a task-memory
// string or null; 1 when no file can be given.
int grChartGetPathname(GFX* gfx, BgChart* chart, char** path, int* temporary);
// The maths-error hook the library publishes for its host; it does nothing.
void gematherr();

// The top-level thing of the page's paint list that renders chart index n (0-based): a chart
// placeholder holding it, or the rendered chart itself; null when none.
::thing* findChartinPage(GFX* gfx, struct page* pg, int n);

// The axis (code 50 x, 51 y, 52 z, and its number counted over the x, y and z axes of the last
// build) and the data group index of a part of the chart that g carries, found in the front axis
// and series slots of its drawing on the pages; -1 when the part lies in none.
void getAxisInfo(GFX* gfx, ::thing* part, ::thing* g, int* code, int* index);
void getGroupInfo(GFX* gfx, ::thing* part, ::thing* g, int* index);
// The thing that renders chart index k (0-based, as findChartinPage takes it) on the document's
// pages, in page order (masters are not searched), and its page; null and -1 when none.
::thing* findChartObject(GFX* gfx, int k, int* page);

// The scale of a chart of extent r against the reference chart of 4000 by 3000 dots, at most
// 1.0; the record is not read.
void getChartScale(GFX* gfx, BgChart* chart, const GRect* r, double* out);
void rescaleChart(GFX* gfx, BgChart* chart, double oldScale, double newScale);
int createChart(GFX* gfx, BgChart* chart, int k, ::thing* oldGroup, ::thing* placeholder);
// Carries the attributes of the previous drawing's parts over to the new drawing's (always 0).
int copyChartAttrs(GFX* gfx, BgChart* chart, ::thing* oldGroup, ::thing* newGroup, int sameSize);
void copyChartItemAttrs(GFX* gfx, ::thing* from, ::thing* to, int keepSizes);
void copyChartCharAttrs(GFX* gfx, ::thing* from, ::thing* to, int keepSizes);
void copyChartLegAttrs(GFX* gfx, BgChart* chart, ::thing* from, ::thing* to, int keepSizes);
void copyChartAxisAttrs(GFX* gfx, ::thing* from, ::thing* to, int keepSizes);
// After a successful build: what the build was made from (type, orientation, 3-D view, axis
// counts, a summary of every group), which the old slot positions read; every group's builtIndex
// becomes its index and its changed bit is cleared.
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

// ---- Chart parts, colour checks and attribute carry-over ----

// The attribute set of a chart part (BgChartPart) and its number (axis index in its direction,
// or group index); any part outside 1..26 gives the default set. The number is not checked.
enum BgChartPart {
    BG_PART_DEFAULT = 0,
    BG_PART_MINOR_X_GRID = 1,
    BG_PART_MAJOR_X_GRID = 2,
    BG_PART_MINOR_Y_GRID = 3,
    BG_PART_MAJOR_Y_GRID = 4,
    BG_PART_MINOR_Z_GRID = 5,
    BG_PART_MAJOR_Z_GRID = 6,
    BG_PART_X_LINE = 7,
    BG_PART_X_TIK = 8,
    BG_PART_X_LABEL = 9,
    BG_PART_X_TIK_LABEL = 10,
    BG_PART_Y_LINE = 11,
    BG_PART_Y_TIK = 12,
    BG_PART_Y_LABEL = 13,
    BG_PART_Y_TIK_LABEL = 14,
    BG_PART_Z_LINE = 15,
    BG_PART_Z_TIK = 16,
    BG_PART_Z_LABEL = 17,
    BG_PART_Z_TIK_LABEL = 18,
    BG_PART_DATA = 19,
    BG_PART_DATA_LABEL = 20,
    BG_PART_TITLE = 21,
    BG_PART_SUBTITLE = 22,
    BG_PART_FOOTER = 23,
    BG_PART_LEGEND_BOX = 24,
    BG_PART_LEGEND_TITLE = 25,
    BG_PART_LEGEND_LABELS = 26,
    BG_PART_COUNT = 27,
};
Attr* getChartAttrFromIndex(GFX* gfx, BgChart* chart, int part, int number);
// Merges the part's present words into out.
void extractChartPartAttr(GFX* gfx, BgChart* chart, int part, int number, Attr* out);
// Stores attr into the part and onto the drawing of the last build, re-checks the chart and,
// unless noRedraw, redraws it.
void updateChartPartAttr(GFX* gfx, BgChart* chart, int chartIndex, int part, int number, Attr* attr,
                         int noRedraw);
// A part name: 0 with part and number stored, 1 when it names no part of the chart.
int extractChartPartFromORN(GFX* gfx, BgChart* chart, DataPtr name, int* part, int* number);

// Stock kind of a series type: 1 hlco1/hilo1, 2 hlco2/hilo2, 3 hlco3/hilo3, else 0.
int is_hilo(GFX* gfx, BgChart* chart, int seriesType);
// Clamps the five colour words of one part to the document colour map.
void chartAttrValidateColors(GFX* gfx, BgChart* chart, int part, int index);
// Renumbers the five colour words of one part through table (length entries); a word outside
// the table stays.
void compressColorIndex(GFX* gfx, BgChart* chart, int part, int index, int* table, int length);
// Re-colours the stock series of a rendered chart group from their data.
void set_hilo_colors(GFX* gfx, BgChart* chart, ::thing* renderedGroup);
// 1 when the stock series draw a mark for the point: of kind plot (a null point by the chart's
// null kind), with 3 or 5 finite y values and, in a value-value chart, a finite first x value.
int chStockPointMarked(const BgChart* chart, const BgDatum* datum);
// 1 when tick label i of the axis is not drawn.
int ch_skip_tik(GFX* gfx, BgAxis* axis, int i);
// target := source with its line style normalised for a data series; the two may be one set.
void set_data_attr(GFX* gfx, Attr* target, const Attr* source);

// The re-check of a chart's drawing after an attribute change.
::thing* has_grp_changed(GFX* gfx, BgChart* chart, ::thing* series, int* changed);
void ch_clear_background(GFX* gfx, BgChart* chart, ::thing* t);
void ch_validate_3D(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_grids_for_3D(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_type1(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_type2(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_type4(GFX* gfx, BgChart* chart, ::thing* drawing);

// Colour schemes: the record's sets, and with updateRendered the drawn series too.
void chartAttrColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* rendered,
                          int updateRendered);
void dataGroupApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* rendered,
                               int updateRendered);
void groupUpdate(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* rendered, int groupIndex);
void tGroupUpdate(GFX* gfx, ColorScheme* scheme, ::thing* t, int colour);
// The rules for drawn parts.
void tChartApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void titleApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void subTitleApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void footerApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void tAxisApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void tAxisLabelApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void tDataGroupApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void tLegendApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t);
void tLegSampleApplyColorScheme(GFX* gfx, BgChart* chart, ColorScheme* scheme, ::thing* t, int groupIndex);

// Re-applies a legend sample's own set to its parts by the series type (chart layout).
void resetLegAttr(GFX* gfx, BgChart* chart, int seriesType, ::thing* sample);

// ---- Enumerations and their name tables ----

enum BgDatapointType {
    BG_DATUM_PLOT = 0,
    BG_DATUM_SUBSTITUTE = 1,  // drawn with y = 0
    BG_DATUM_SPAN = 2,        // the line spans the point
    BG_DATUM_GAP = 3,         // the line breaks at the point
    BG_DATUM_NULL = 4,        // no value: drawn as the chart's null kind says
};

enum BgTrendType {
    BG_TREND_LINEAR = 0,
    BG_TREND_LOG10 = 1,
    BG_TREND_POWER = 2,
    BG_TREND_EXPONENTIAL = 3,
    BG_TREND_POLYNOMIAL = 4,
    BG_TREND_MOVING_AVG = 5,
};

// Data label kinds (a group's label type bits); 7 reads as none.
enum BgDataLabelType {
    BG_LABEL_NONE = 0,
    BG_LABEL_VALUE = 1,
    BG_LABEL_PERCENT = 2,
    BG_LABEL_STRING = 3,
    BG_LABEL_VALUE_PERCENT = 4,
    BG_LABEL_VALUE_STRING = 5,
    BG_LABEL_PERCENT_STRING = 6,
};

// A row of a name table; the tables are in id order.
struct BgNameId {
    const char* name;
    int32_t id;
};

extern const BgNameId bg_chart_types[BG_CHART_TYPES];
extern const BgNameId bg_types[BG_GROUP_TYPES];
extern const BgNameId bg_datapoint_types[5];
extern const BgNameId bg_trend_types[6];
// The number format tables hold translated names: empty until init_format_strs fills them.
extern BgNameId bg_numformat_types[12];
extern BgNameId bg_dateformat_types[20];  // ids 1 to 20: row r has id r + 1
extern BgNameId bg_timeformat_types[6];
extern BgNameId bg_moneyformat_types[2];

// Fills the four number format tables with the translations of their names, once: a later
// change of language does not reach them. Every reader of those tables calls it first.
void init_format_strs(GFX* gfx);

// ---- Slots of a rendered chart group ----

// The kind of a child slot of a rendered chart group, in drawing order. Kinds below
// CHPOS_BG_X_AXIS are fixed slots (the slot is the kind); the others depend on the numbers of
// axes and groups and take an axis or group index.
enum ChPosKind {
    CHPOS_FRAME_BG = 0,
    CHPOS_MINOR_X_GRID = 1,
    CHPOS_MAJOR_X_GRID = 2,
    CHPOS_MINOR_Y_GRID = 3,
    CHPOS_MAJOR_Y_GRID = 4,
    CHPOS_MINOR_Z_GRID = 5,
    CHPOS_MAJOR_Z_GRID = 6,
    CHPOS_BG_BORDER = 7,
    CHPOS_BG_X_AXIS = 8,   // per x axis: drawn behind the data, or a 3-D chart's rear copy
    CHPOS_BG_Y_AXIS = 9,   // per y axis
    CHPOS_BG_Z_AXIS = 10,  // the slot of the z axis in front
    CHPOS_3D_DATA = 11,    // per group: its 3-D faces
    CHPOS_DATAGRP = 12,    // per group: its series
    CHPOS_DATALAB = 13,    // per group: its data labels
    CHPOS_FG_BORDER = 14,
    CHPOS_FG_X_AXIS = 15,
    CHPOS_FG_Y_AXIS = 16,
    CHPOS_FG_Z_AXIS = 17,
    CHPOS_TITLE = 18,
    CHPOS_SUBTITLE = 19,
    CHPOS_FOOTER = 20,
    CHPOS_LEGEND = 21,
    CHPOS_ERROR = 22,
};

// The slot of a part in a build of the chart as it now is (new), and in the drawing of the last
// build (old, from the state ch_save_old_state kept). A kind outside 8..22 gives itself.
int ch_new_pos(GFX* gfx, BgChart* chart, int kind, int index);
int ch_old_pos(GFX* gfx, BgChart* chart, int kind, int index);
// The number of child slots of a new rendered group: the error slot plus one.
int ch_new_size(GFX* gfx, BgChart* chart);

int ch_new_bg_x_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_bg_y_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_bg_z_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_3D_data_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_datagrp_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_datalab_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_fg_border_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_fg_x_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_fg_y_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_fg_z_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_title_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_subtitle_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_footer_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_legend_pos(GFX* gfx, BgChart* chart, int index);
int ch_new_error_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_bg_x_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_bg_y_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_bg_z_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_3D_data_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_datagrp_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_datalab_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_fg_border_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_fg_x_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_fg_y_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_fg_z_axis_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_title_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_subtitle_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_footer_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_legend_pos(GFX* gfx, BgChart* chart, int index);
int ch_old_error_pos(GFX* gfx, BgChart* chart, int index);

// The place of a group in the stacked 3-D order (the members of a bar stack kept together), in
// the chart as it is and at the last build. The groups' pass marks survive the call.
int ch_get_new_relative_pos(GFX* gfx, BgChart* chart, int group);
int ch_get_old_relative_pos(GFX* gfx, BgChart* chart, int group);

// Whether a series type stacks at all (8, 10, 12, 18, 19), and whether a group (a saved group)
// is a stacked or percentage bar of the stack stackId on the x axis xAxis.
int ch_is_stacked(GFX* gfx, int seriesType);
int grp_is_stacked(GFX* gfx, BgChart* chart, BgGroup* group, int xAxis, int stackId);
int old_grp_is_stacked(GFX* gfx, BgChart* chart, BgOldGroup* group, int xAxis, int stackId);

// The slot of axis `axis` of direction 0 (x), 1 (y) or 2 (z) in a build of the chart as it is;
// -1 for another direction.
int getAxisPos(GFX* gfx, BgChart* chart, int direction, int axis);
// The thing in slot ch_old_pos(kind, index) of the chart's drawing; null when there is none.
::thing* findChartElementThing(GFX* gfx, BgChart* chart, int kind, int index);
// A data label's offsets in dots: the group's, plus the datum's own when it gives one.
int get_x_dat_lab_offset(GFX* gfx, BgGroup* group, BgDatum* datum);
int get_y_dat_lab_offset(GFX* gfx, BgGroup* group, BgDatum* datum);

// ---- The chart list ----

// Appends a copy of the record (the list takes over the blocks it owns); the new count, which is
// the new chart's number.
int addChartToList(GFX* gfx, BgChart* chart);
// Closes the gap of chart index: the later records move down and every thing of the document
// that holds a chart number is renumbered to match; a holder left with the removed chart's
// number gets 0. Frees nothing.
void compressChartList(GFX* gfx, int index);

// ---- Charts, groups and axes by name ----

// Each reads a name from a macro value: 0 when found, with the outputs stored; 1 (outputs
// untouched) for a missing value, one that is no string, longer than 1024 characters, or naming
// nothing.
int extractChartIndexFromORN(GFX* gfx, DataPtr name, BgChart** chart, int* index);
int extractGroupIndexFromORN(GFX* gfx, BgChart* chart, DataPtr name, int* index);
// "axis x", "axis y" or "axis z" followed by the decimal index.
int extractAxisIndexFromORN(GFX* gfx, BgChart* chart, DataPtr name, int* direction, int* index);
// A new array of three: the names of the x, y and z axes; a direction without axes is unset.
void createAxisListForORN(GFX* gfx, BgChart* chart, DataPtr* list);
// An axis position as the pair (position name, floating value), in and out.
void extractAxisPositionFromORN(GFX* gfx, DataPtr position, DataPtr floatingValue, BgAxis* axis);
void createAxisPositionForORN(GFX* gfx, BgAxis* axis, DataPtr* position, DataPtr* floatingValue);

// ---- Scale, text size and selection queries ----

// The series type to use for a requested one in the chart's class.
int ch_update_grp_type(GFX* gfx, BgChart* chart, int type);
// A nominal text size (ten-thousandths of a point) at a chart scale, snapped to the standard
// sizes; unchanged at full scale when keepAtFullScale is set.
int getChartTextSize(GFX* gfx, BgChart* chart, int size, double scale, int keepAtFullScale);

// ---- 3-D rotation and projection ----

// A point in chart space: page x and y, and the depth z into the body (greater is farther back);
// the fourth word is left as it is.
struct Point3D {
    int32_t x, y, z, w;
};

struct Path3D {
    int32_t npts;
    int32_t nctl;  // the chart builders leave it 0
    Point3D* pts;
    Point3D* ctl;
};

// Whether a 3-D chart is seen from above (pitch at most 0) and from the left (yaw above 0).
int ch_top_view(GFX* gfx, BgChart* chart);
int ch_left_view(GFX* gfx, BgChart* chart);
// Rotates the points in place about the body centre by the view angles, and back.
void bg_rotate_points(GFX* gfx, BgChart* chart, Path3D* path);
void bg_back_trans(GFX* gfx, BgChart* chart, Path3D* path);
// Rotate in place about an axis through the centre of the view box; only rotate_about_y clamps
// its angle to -90..90.
void rotate_about_x(GFX* gfx, BgChart* chart, Path3D* path, int degrees);
void rotate_about_y(GFX* gfx, BgChart* chart, Path3D* path, int degrees);
// The shear of the right-angle view, in place: in the outer sectors of yaw and pitch a quarter
// turn about the view box centre first, then x and y moved in proportion to the depth counted
// from depthOrigin; control points get the shear unturned.
void bg_shear_points(GFX* gfx, BgChart* chart, Path3D* path, int32_t depthOrigin);
// Keeps front faces rectangular and shears the depth (counted from the view box's near depth) by
// the view angles, then scales into the view box; in place.
void bg_do_right_angle_projection(GFX* gfx, BgChart* chart, Path3D* path);
// Projects the points onto out's point array (as many as both paths have room for): straight,
// right-angled or in perspective, as the chart asks.
void bg_project_points(GFX* gfx, BgChart* chart, Path3D* path, Path* out);

// ---- Data sheet ranges, data parts and the macro forms of sheets, formats, axes and groups ----

// A piece of the data sheet: 0-based rows and columns as the parsers write them.
struct BgSheetArea {
    int32_t firstRow, firstColumn, lastRow, lastColumn;
};

// Cell texts ("AB12") and ranges ("A1..B5"): 1 when valid (the area written), else 0. A range
// with an invalid side leaves the area as it was.
int parseCell(GFX* gfx, BgSheet* sheet, const char* text, BgSheetArea* area);
int parseRange(GFX* gfx, BgSheet* sheet, const char* text, BgSheetArea* area);
int parseSheetArea(GFX* gfx, BgSheet* sheet, const char* text, BgSheetArea* area);
// The text of a cell, the row printed as given; a column outside 0..701 gives an empty text.
void computeCell(GFX* gfx, int row, int column, char* out);
// 1025-byte outputs. The range text takes the last column as one past the last shown.
int bgGetRangeStr(GFX* gfx, const BgSheetArea* area, char* out);
int bgGetCoordinate(GFX* gfx, const BgSheetArea* area, int mode, int offset, char* out);
// A part request (category, legend or data, told by its first string); returns out.
DataPtr* bgParseRange(GFX* gfx, BgChart* chart, void* unused, int asStrings, DataPtr request, DataPtr* out);
int bgParseCatRange(GFX* gfx, BgChart* chart, void* unused, int asStrings, DataPtr request, DataPtr* out);
int bgParseLegRange(GFX* gfx, BgChart* chart, void* unused, int asStrings, DataPtr request, DataPtr* out);
int bgParseDataRange(GFX* gfx, BgChart* chart, void* unused, int asStrings, DataPtr request, DataPtr* out);
// Named data parts. Set returns 1 when a text of the value was longer than 1024 characters and
// refused (the rest is stored), else 0.
int bgGetPartInfo(GFX* gfx, BgChart* chart, void* unused, const char* name, DataPtr* out);
int bgSetPartInfo(GFX* gfx, BgChart* chart, void* unused, const char* name, DataPtr value);
void bgDestroyPart(GFX* gfx, BgChart* chart, const char* name);
// Element trees from and to macro values; 1 when a text over 1024 characters was refused.
int bgExtractDataElements(GFX* gfx, BgElement* element, DataPtr value);
int bgCopydataElements(GFX* gfx, BgElement* element, DataPtr value);
DataPtr bgComposeDataElements(GFX* gfx, BgElement* element, DataPtr unused);
int bgEvaluateRange(GFX* gfx, BgSheet* sheet, BgElement* element, const BgSheetArea* area);
void bgGetGroupName(GFX* gfx, BgSheet* sheet, const BgSheetArea* area, DataPtr* out);
void computeRowsAndCols(GFX* gfx, DataPtr table, int* rows, int* columns);
::thing* bgGetTemplateThingFromId(GFX* gfx, int id);

// Sheet contents, column widths, number formats, chart class, type information and legend.
int extractSheetInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart, BgSheet* sheet);
void createSheetInfoForORN(GFX* gfx, BgChart* chart, BgSheet* sheet, DataPtr* result);
int extractSheetHeadingsInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart, BgSheet* sheet);
void createSheetHeadingsInfoForORN(GFX* gfx, BgChart* chart, BgSheet* sheet, DataPtr* result);
int extractNumberFormatFromORN(GFX* gfx, BgNumberFormat* format, DataPtr array);
void createNumberFormatForORN(GFX* gfx, DataPtr* result, BgNumberFormat* format);
int extractChartTypeNameFromORN(GFX* gfx, DataPtr value, int* type);
void createChartTypeNameForORN(GFX* gfx, int type, DataPtr* result);
int extractChartTypeInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart);
void createChartTypeInfoForORN(GFX* gfx, BgChart* chart, DataPtr* result);
int extractLegendInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart);
void createLegendInfoForORN(GFX* gfx, BgChart* chart, DataPtr* result);

// Axis forms: direction 0 x, 1 y, 2 z (any other x), index valid for it. Extract: 0 changed, 1
// for a missing or non-array value.
void createAxisInfoForORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr* result);
void createAxisLineForORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr* result);
void createAxisLabelsForORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr* result);
int extractAxisInfoFromORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr array);
int extractAxisLineFromORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr array);
int extractAxisLabelsFromORN(GFX* gfx, BgChart* chart, int direction, int index, DataPtr array);

// Data group, data point and trend forms, series types by name, new group names (a new block;
// null when the given name is taken or does not fit).
void extractDataTypeFromORN(GFX* gfx, DataPtr value, uint32_t* groupFlags);
int extractDatumFromORN(GFX* gfx, DataPtr array, BgChart* chart, BgDatum* datum);
void createDatumForORN(GFX* gfx, BgDatum* datum, DataPtr* result);
int extractGroupInfoFromORN(GFX* gfx, DataPtr array, BgChart* chart, BgGroup* group);
void createGroupInfoForORN(GFX* gfx, BgChart* chart, BgGroup* group, DataPtr* result);
char* createNewGroupName(GFX* gfx, BgChart* chart, const char* name);
int extractTrendFormatFromORN(GFX* gfx, BgTrendFormat* trend, DataPtr array);
void createTrendFormatForORN(GFX* gfx, DataPtr* result, BgTrendFormat* trend);

// Spreadsheet updates (records of kv/ssbg.h, kind SsbgUpdateKind) and the chart services the
// host binds by name. ssbgChartUpdateGroup: 0 (a kind outside 0 to 7 changes nothing), 23584
// for no such chart or graphic, 1 for no such group or a record whose counts are refused (the
// record then stays the caller's). GEIsPieChart: 1 or 0, or 23584. GEDeletePieGroup: 0, 23584,
// or 23587 for no such group.
int ssbgChartUpdateGroup(int uid, const char* chartName, const char* item, int kind, void* record);
int ssbgChartUpdateTitle(GFX* gfx, BgChart* chart, const char* item, void* record);
int ssbgChartUpdateSubtitle(GFX* gfx, BgChart* chart, const char* item, void* record);
int ssbgChartUpdateFooter(GFX* gfx, BgChart* chart, const char* item, void* record);
int ssbgChartUpdateLegendTitle(GFX* gfx, BgChart* chart, const char* item, void* record);
int ssbgChartUpdateLegendLabels(GFX* gfx, BgChart* chart, const char* item, void* record);
int ssbgChartUpdateAxisTitle(GFX* gfx, BgChart* chart, const char* item, void* record);
int ssbgChartUpdateAxisLabel(GFX* gfx, BgChart* chart, const char* item, void* record);
int ssbgChartUpdateDataGroup(GFX* gfx, BgChart* chart, const char* item, void* record);
int GEIsPieChart(int uid, const char* chartName);
int GEDeletePieGroup(int uid, const char* chartName, const char* groupName);
// The group of that exact name (0 and its index) or 1; the axis of an axis name ("axis x0",
// "axis y1": 0 with direction 0 x, 1 y, 2 z and its index) or 1.
int getGroupIndex(GFX* gfx, BgChart* chart, const char* name, int* index);
int getAxisIndex(GFX* gfx, BgChart* chart, const char* name, int* direction, int* index);

// Chart copies. Every block a copy makes is the target document's; the source document comes
// first. CopyMergeAttr: the set carried into the target's tables. mergeNumberFormat: own copies
// of the source's strings (a target string stays where the source has none).
void CopyMergeAttr(GFX* source, GFX* target, Attr* from, Attr* to);
void mergeNumberFormat(GFX* source, GFX* target, BgNumberFormat* from, BgNumberFormat* to);
// "Chart", else "Chart2", "Chart3", ... : the first that no chart of the document has.
void bgGetUniqueChartName(GFX* gfx, BgChart* chart);
// A deep copy of an axis; bgCopyAxes copies only its settings (kind, scale, ticks, margins).
void bgCopyAxis(GFX* source, GFX* target, BgAxis* from, BgAxis* to);
void bgCopyAxes(BgAxis* from, BgAxis* to);
// Deep copies of the data sheet (into toChart->sheet), of a range and of an element tree.
void bgCopyChartSheet(GFX* source, GFX* target, BgChart* fromChart, BgChart* toChart);
void bgCopyChartSheetPart(GFX* source, GFX* target, BgPart* from, BgPart* to);
void bgCopySheetPartElements(GFX* source, GFX* target, BgElement* from, BgElement* to);
// A whole independent copy under a new unique name, into a record the caller provides.
void bgDuplicateChart(GFX* source, GFX* target, BgChart* from, BgChart* to);
// The source's type, settings, axes, titles, legend texts, 3-D view, data source and series
// onto an existing chart, which keeps its name, place, size, legend placement and data sheet.
void bgCopyChart(GFX* source, GFX* target, BgChart* from, BgChart* to);
// The source's first chart onto the target's last (one made when it has none): 0, or 1 when
// the source has no chart.
int grLoadChart(GFX* source, GFX* target);
// An axis carried into another document, its references rewritten there.
void mergeAxis(GFX* source, GFX* target, BgAxis* from, BgAxis* to);

// Trend lines (a group of series type trendline): the group's points get the fitted values of
// the kind its TREND names, TREND the coefficients and r-squared, observed (one double a point)
// the observed values; useIndex takes a point's position as its x, else its stored x. 0, or
// 23596 when check_vals refuses the data (the group is then unchanged). A fit that is not
// determined (no usable point, every x equal, too few points) prints the singular text and
// leaves coefficients and fitted values 0.0; with no usable point the r-squared is NaN.
int bg_compute_trendvals(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed);
// 1 when the usable points suit the trend's logarithms, else 0.
int check_vals(GFX* gfx, BgChart* chart, BgGroup* group, int valueValue);
int bg_compute_trend_linear(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed);
int bg_compute_trend_log(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed);
int bg_compute_trend_exp(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed);
int bg_compute_trend_power(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed);
int bg_compute_trend_poly(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex, double* observed);
int bg_compute_trend_movavg(GFX* gfx, BgChart* chart, BgGroup* group, int useIndex);
double bg_compute_r_squared(GFX* gfx, BgChart* chart, BgGroup* group, double* observed);
double bg_compute_r_squared_exp(GFX* gfx, BgChart* chart, BgGroup* group, double* observed);
double bg_compute_r_squared_poly(GFX* gfx, BgChart* chart, BgGroup* group, double* observed);
double bg_compute_r_squared_power(GFX* gfx, BgChart* chart, BgGroup* group, double* observed);
// The least-squares line y = a + b x, each point weighted by 1 / sqrt(sigma).
void bg_linear_fit(double* x, double* y, int n, double* sigma, double* a, double* b);
// The design row of a data row: values[0 .. nCoef - 1], the last one the constant.
typedef void (*BgBasisFunc)(double** x, double* values, int row, int nCoef);
void get_row_from_array(double** x, double* values, int row, int nCoef);
// General linear least squares of y over basis(x) weighted by 1 / sigma^2: list[0 .. nFit - 1]
// name the fitted coefficients, the others keep their values in coef; covar receives the
// covariance of the fitted ones. 0; 333 for a list that does not name each coefficient once;
// 222, with the singular text on the standard output, for fewer rows than fitted coefficients,
// a fitted column of zeros or one that reduces to exactly 0.0 (coef then unchanged).
int bg_lfit(GFX* gfx, double** x, double* y, double* sigma, int nData, double* coef, int nCoef, int* list,
            int nFit, double** covar, double* spare, BgBasisFunc basis);
// LU decomposition with partial pivoting in place (0, or 222 for a zero row), and the solution
// of a x = b with it (b an n x 1 matrix, overwritten).
int bg_ludcmp(GFX* gfx, double** a, int n, int* index, double* parity);
void bg_lubksb(double** a, int n, int* index, double** b);
void bg_fill_x_vals(GFX* gfx, BgGroup* group, double** x, int row, int useIndex);
// Ascending sorts by keys, or by rows[i][0] moving the first width entries of each row; the
// companion values move with their keys (bgBubbleSort's may be null). A key that is not a
// number keeps its place; equal keys keep their order.
void bgBubbleSort(double* keys, double* companion, int n);
void bgBubbleSortPoly(double** rows, double* companion, int n, int width);
// A matrix of rows separate zeroed blocks of the context (null when refused), and its release.
double** matrix_alloc(GFX* gfx, int rows, int columns);
void matrix_free(GFX* gfx, double** matrix, int rows, int columns);

#endif
