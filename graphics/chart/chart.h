// What the chart engine offers the other subsystems: the re-check and colour passes, rebuilding
// charts, their layouts, the chart parts and their attributes, names, 3-D, data sheets and their
// macro forms. The records and their plain operations are core/chartrecord.h's.
#ifndef GRAPHICS_CHART_CHART_H
#define GRAPHICS_CHART_CHART_H

#include "core/chartentries.h"
#include "core/chartrecord.h"

// Each is defined in chart/model or in chart/layout (the build, the redraw and the defaults).
struct GFX;
struct GRect;
struct ColorScheme;

// The engine's own operations behind core's entries of the same names (core/chartentries.h),
// the rows of geChartRows: the model's installed by geInstallChartModelRows, the layout's by
// geInstallChartRedrawRows and geInstallChartValidateRow (the re-check samples the legend as
// the layout draws it), each called from its floor's install function.
void validateChartAttrsRow(GFX* gfx, BgChart* chart, int index);
void chartValidateColorsRow(GFX* gfx);
void chartCompressColor_indexRow(GFX* gfx, int* table, int length);
int mergeChartRow(GFX* source, GFX* target, ::thing* t);
int grDuplicateChartRow(GFX* gfx, int id);
void geInstallChartModelRows();
void geChartModelInstallRows();
void gRedrawChartsRow(GFX* gfx);
int updateChartObjectRow(GFX* gfx, ::thing* chart, const GRect* box);
void geInstallChartRedrawRows();
void geInstallChartValidateRow();
void geChartLayoutInstallRows();

// The starting values of a new chart record (zero but for its name, frame and default set).
void setChartDefaults(GFX* gfx, BgChart* chart);
int checkForChartScaling(GFX* gfx, BgChart* chart, const GRect* box);
// The file behind the chart's data source: a linked file's name, or a temporary file holding
// the embedded data (*temporary 1: the caller deletes it after use). *path gets a task-memory
// string or null; 1 when no file can be given.
int grChartGetPathname(GFX* gfx, BgChart* chart, char** path, int* temporary);
// The maths-error hook the library publishes for its host; it does nothing.
void gematherr();

void rescaleChart(GFX* gfx, BgChart* chart, double oldScale, double newScale);
int createChart(GFX* gfx, BgChart* chart, int k, ::thing* oldGroup, ::thing* placeholder);
// Carries the attributes of the previous drawing's parts over to the new drawing's (always 0).
int copyChartAttrs(GFX* gfx, BgChart* chart, ::thing* oldGroup, ::thing* newGroup, int sameSize);
void copyChartItemAttrs(GFX* gfx, ::thing* from, ::thing* to, int keepSizes);
void copyChartCharAttrs(GFX* gfx, ::thing* from, ::thing* to, int keepSizes);
void copyChartLegAttrs(GFX* gfx, BgChart* chart, ::thing* from, ::thing* to, int keepSizes);
void copyChartAxisAttrs(GFX* gfx, ::thing* from, ::thing* to, int keepSizes);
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

// The re-check of a chart's drawing after an attribute change (chart layout).
::thing* has_grp_changed(GFX* gfx, BgChart* chart, ::thing* series, int* changed);
void ch_clear_background(GFX* gfx, BgChart* chart, ::thing* t);
void ch_validate_3D(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_grids_for_3D(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_type1(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_type2(GFX* gfx, BgChart* chart, ::thing* drawing);
void ch_validate_type4(GFX* gfx, BgChart* chart, ::thing* drawing);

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
// The source's first chart onto the target's last (one made with the layout's defaults when it
// has none; chart layout): 0, or 1 when the source has no chart.
int grLoadChart(GFX* source, GFX* target);
// An axis carried into another document, its references rewritten there.
void mergeAxis(GFX* source, GFX* target, BgAxis* from, BgAxis* to);

// Trend lines (a group of series type trendline): the group's points get the fitted values of
// the kind its TREND names, TREND the coefficients and r-squared, observed (one double a point)
// the observed values; useIndex takes a point's position as its x, else its stored x. 0, or
// 23596 when check_vals refuses the data (the group is then unchanged). A fit that is not
// determined leaves coefficients and fitted values 0.0, and with no usable point the r-squared
// is NaN. Only the polynomial fit prints the singular text (fewer distinct x than coefficients,
// or a system that cannot be solved); the linear, logarithmic, exponential and power fits
// (no usable point, every x equal) print nothing.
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
