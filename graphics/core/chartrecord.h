// The chart records (a chart, its axes, data groups and data points, the records they own
// inline: number formats, trend lines, and the optional data sheet), and the operations on the
// records that need nothing of the chart engine: the chart table and its lookups, the flags and
// links of a chart's holders, the slots of a rendered chart group, the scale and selection
// queries, and a colour scheme applied to a chart's sets. Every pointer marked owned is a
// task-memory block of the graphic that holds the chart and is released with its record. The
// chart engine's header (chart/chart.h) includes this one.
#ifndef GRAPHICS_CORE_CHARTRECORD_H
#define GRAPHICS_CORE_CHARTRECORD_H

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

struct GFX;
struct GRect;
struct ColorScheme;
struct page;

// The record at a 0-based index of the chart table (null outside it); a chart removed from the
// table, its blocks freed and every holder renumbered.
BgChart* geChartRecordAt(GFX* gfx, int index);
void grDeleteChartFromList(GFX* gfx, int index);

// The extent of a chart's drawing; 0 when it has none.
int grGetChartExtent(GFX* gfx, int chart, GRect* out);

// A copied thing's chart roles dropped; a chart placeholder recoloured from a scheme.
void clearChartFlags(GFX* gfx, ::thing* t);
void chartApplyColorScheme(GFX* gfx, ::thing* placeholder, ColorScheme* scheme);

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

// ---- Scale, text size and selection queries ----

// The series type to use for a requested one in the chart's class.
int ch_update_grp_type(GFX* gfx, BgChart* chart, int type);
// A nominal text size (ten-thousandths of a point) at a chart scale, snapped to the standard
// sizes; unchanged at full scale when keepAtFullScale is set.
int getChartTextSize(GFX* gfx, BgChart* chart, int size, double scale, int keepAtFullScale);

#endif
