// The chart engine's name tables: chart classes, series types, data point kinds and trend
// lines, and the number format tables with their translated names.
#include <string>

#include "chart/chart.h"
#include "kv/texts.h"

// Pairs names with the ids the chart engine stores. The first four tables are constant and their
// row number equals the id, so a name can be read by indexing. The four format tables start out
// empty: init_format_strs must run before their names are read, and it fills them once with
// translated names whose text lives in g_names.
const BgNameId bg_chart_types[BG_CHART_TYPES] = {
    {"percent", 0}, {"cat-val", 1},  {"val-val", 2},    {"histogram", 3},  {"spider", 4},     {"strata", 5},
    {"surface", 6}, {"cent-val", 7}, {"neg-strata", 8}, {"val-strata", 9}, {"histo_hyt", 10},
};

const BgNameId bg_types[BG_GROUP_TYPES] = {
    {"line", 0},
    {"curve", 1},
    {"bar", 2},
    {"league bar", 3},
    {"custom bar", 4},
    {"bubble", 5},
    {"hlco1", 6},
    {"strata", 7},
    {"pie", 8},
    {"hlco2", 9},
    {"stacked bar", 10},
    {"stacked custom bar", 11},
    {"stacked strata", 12},
    {"hilo1", 13},
    {"hilo2", 14},
    {"trendline", 15},
    {"hlco3", 16},
    {"hilo3", 17},
    {"percentage bar", 18},
    {"percentage strata", 19},
};

const BgNameId bg_datapoint_types[5] = {
    {"plot", 0}, {"substitute", 1}, {"span", 2}, {"gap", 3}, {"null", 4},
};

const BgNameId bg_trend_types[6] = {
    {"linear", 0}, {"log10", 1}, {"power", 2}, {"exponential", 3}, {"polynomial", 4}, {"moving avg", 5},
};

BgNameId bg_numformat_types[12];
BgNameId bg_dateformat_types[20];
BgNameId bg_timeformat_types[6];
BgNameId bg_moneyformat_types[2];

namespace {

const char* const kNumberStyles[12] = {"Unstyled",   "Currency", "Comma",   "Fixed", "General", "Scientific",
                                       "Percentage", "Date",     "Boolean", "Graph", "Time",    "Custom"};
// Row r gets id r + 1, so "mm/dd/yy" in row 3 has id 4 and no date style has id 0.
const char* const kDateStyles[20] = {"Mmmm d, yyyy", "Mm d, yyyy", "d Mm yy",    "mm/dd/yy",    "dd.mm.yy",
                                     "yyyy-mm-dd",   "yy-mm-dd",   "yyyy mm dd", "yy mm dd",    "yyyymmdd",
                                     "yymmdd",       "dd/mm/yy",   "dd.mm.yyyy", "Mm dd, yyyy", "Mmmm yyyy",
                                     "Mm yyyy",      "Mm yy",      "mm/dd",      "yy mm",       "yyyy mm"};
const char* const kTimeStyles[6] = {"hh:mm:ss AM/PM", "hh:mm AM/PM",        "hh:mm:ss",
                                    "hh:mm",          "hh:mm:ss.tss AM/PM", "hh:mm:ss.tss"};
const char* const kMoneyStyles[2] = {"Leading Symbol", "Trailing Symbol"};

// The translations are copied: the host keeps its result only until its language changes.
std::string g_names[12 + 20 + 6 + 2];

}  // namespace

void init_format_strs(GFX*) {
    static bool done = false;
    // Later calls return at once, so names handed out earlier stay valid.
    if (done) return;
    // k runs on through all four tables, so each row has its own string in g_names: numbers from
    // 0, dates from 12, times from 32 and money from 38.
    int k = 0;
    auto fill = [&k](BgNameId* table, const char* const* texts, int rows, int firstId) {
        for (int r = 0; r < rows; ++r, ++k) {
            g_names[k] = XLT(texts[r]);
            // The row points into the string, so g_names must stay unchanged after this; being a
            // fixed array, it never moves its strings.
            table[r] = BgNameId{g_names[k].c_str(), firstId + r};
        }
    };
    fill(bg_numformat_types, kNumberStyles, 12, 0);
    fill(bg_dateformat_types, kDateStyles, 20, 1);
    fill(bg_timeformat_types, kTimeStyles, 6, 0);
    fill(bg_moneyformat_types, kMoneyStyles, 2, 0);
    done = true;
}
