// Test helpers for the chart's macro forms: macro values built from lists, read back as
// strings, and a small data sheet in a context's memory.
#ifndef GRAPHICS_CHART_MODEL_CHARTFORMS_TESTING_H
#define GRAPHICS_CHART_MODEL_CHARTFORMS_TESTING_H

#include <initializer_list>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "core/chart_testing.h"
#include "core/object_testing.h"
#include "kv/data.h"

namespace formtest {

inline DataPtr S(const char* s) {
    return KvMakeStrData(-1, s);
}
inline DataPtr I(long n) {
    return KvMakeIntData(n);
}
inline DataPtr F(double d) {
    return KvMakeFloatData(d);
}
// An array of the values, a null entry left absent; the array takes the values over.
inline DataPtr A(std::initializer_list<DataPtr> items) {
    DataPtr a = KvMakeArray(static_cast<long>(items.size()));
    long i = 0;
    for (DataPtr v : items) {
        if (v) a = KvAddDataToArray(a, i, v);
        ++i;
    }
    return a;
}
// An array of n absent elements with the given ones set.
inline DataPtr sized(long n, std::initializer_list<std::pair<long, DataPtr>> set) {
    DataPtr a = KvMakeArray(n);
    for (auto& [i, v] : set) a = KvAddDataToArray(a, i, v);
    return a;
}

// A value as text for comparisons: strings quoted, numbers plain, arrays in brackets, absent "-".
inline std::string show(DataPtr v) {
    if (!v) return "-";
    if (KvIsArray(v)) {
        std::string s = "[";
        for (long i = 0; i < KvArraySize(v); ++i) s += (i ? "," : "") + show(KvArrayElement(v, i));
        return s + "]";
    }
    if (KvIsString(v)) return std::string("'") + KvStrPtrFromDataPtr(v) + "'";
    if (KvIsInt(v)) return std::to_string(KvIntFromDataPtr(v));
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", KvFloatFromDataPtr(v));
    return buf;
}

// A fixture that frees the macro values a test keeps.
class FormDoc : public ObjectDoc {
protected:
    void TearDown() override {
        for (DataPtr v : kept) KvFreeData(v);
        ObjectDoc::TearDown();
    }
    DataPtr keep(DataPtr v) {
        if (v) kept.push_back(v);
        return v;
    }
    // A data sheet of rows x columns cells: row r column c holds the number 10r + c, except
    // that column 1 of row 0 holds the text "t"; headings "rN" and "cN".
    BgSheet* sheetOf(BgChart* ch, int rows, int columns) {
        using charttest::text;
        using charttest::zeroed;
        BgSheet* sh = zeroed<BgSheet>(gfx);
        sh->nRows = rows;
        sh->nColumns = columns;
        char** rowNames = zeroed<char*>(gfx, rows);
        char** columnNames = zeroed<char*>(gfx, columns);
        for (int r = 0; r < rows; ++r) rowNames[r] = text(gfx, ("r" + std::to_string(r)).c_str());
        for (int c = 0; c < columns; ++c) columnNames[c] = text(gfx, ("c" + std::to_string(c)).c_str());
        const bool one = ch->sheetOrientation == 1;
        sh->firstHeadings = one ? columnNames : rowNames;
        sh->secondHeadings = one ? rowNames : columnNames;
        sh->cells = zeroed<BgCell**>(gfx, rows);
        for (int r = 0; r < rows; ++r) {
            sh->cells[r] = zeroed<BgCell*>(gfx, columns);
            for (int c = 0; c < columns; ++c) {
                BgCell* cell = sh->cells[r][c] = zeroed<BgCell>(gfx);
                if (r == 0 && c == 1) {
                    cell->kind = CELL_TEXT;
                    cell->text = text(gfx, "t");
                } else {
                    cell->kind = CELL_NUMBER;
                    cell->number = 10 * r + c;
                }
            }
        }
        ch->sheet = sh;
        return sh;
    }
    std::vector<DataPtr> kept;
};

}  // namespace formtest

#endif
