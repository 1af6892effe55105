// A document for the chart builtin tests: macro values written inline, charts made through the
// create builtin, results read back as texts, and the modified state.
#ifndef GRAPHICS_BUILTINS_CHARTBUILTINS_TESTING_H
#define GRAPHICS_BUILTINS_CHARTBUILTINS_TESTING_H

#include <string>
#include <vector>

#include "builtins/handlers_testing.h"
#include "chart/chart.h"
#include "core/groups.h"
#include "core/things.h"
#include "msgids.h"

class ChartDoc : public HandlerDoc {
protected:
    void SetUp() override {
        HandlerDoc::SetUp();
        gfx->unitMils = 1000;  // inches, to three decimals
        gfx->unitDecimals = 3;
    }
    static DataPtr S(const char* s) { return KvMakeStrData(-1, s); }
    static DataPtr I(long n) { return KvMakeIntData(n); }
    static DataPtr F(double d) { return KvMakeFloatData(d); }
    // An array of the values (taken over); a null value leaves its element missing.
    static DataPtr A(std::initializer_list<DataPtr> values) {
        DataPtr a = KvMakeArray(static_cast<long>(values.size()));
        long i = 0;
        for (DataPtr v : values) {
            if (v) a = KvAddDataToArray(a, i, v);
            ++i;
        }
        return a;
    }
    // The name of a chart made by the create builtin (extent and placeholder optional).
    std::string make(const char* name = nullptr, DataPtr extent = nullptr, DataPtr placeholderId = nullptr) {
        EXPECT_EQ(run(grChartCreate, A({name ? S(name) : nullptr, extent, placeholderId})), "");
        return str();
    }
    BgChart* chart(int i = 0) { return i < gfx->ncharts ? &gfx->charts[i] : nullptr; }
    // The result as a text, or "<none>".
    std::string str() const {
        if (!result || !KvIsString(result)) return "<none>";
        return KvStrPtrFromDataPtr(result);
    }
    static std::vector<std::string> texts(DataPtr a) {
        std::vector<std::string> v;
        for (long i = 0; a && KvIsArray(a) && i < KvArraySize(a); ++i) {
            const char* s = KvStrPtrFromArray(a, i);
            v.push_back(s ? s : "<none>");
        }
        return v;
    }
    std::vector<std::string> texts() const { return texts(result); }
    std::vector<double> floats() const {
        std::vector<double> v;
        for (long i = 0; result && KvIsArray(result) && i < KvArraySize(result); ++i)
            v.push_back(KvFloatFromArray(result, i));
        return v;
    }
    bool modified() const { return gfx->docInfo.flags & DI_MODIFIED; }
    void unmodify() { gfx->docInfo.flags &= ~DI_MODIFIED; }
    static std::string err(int id) { return catalogue(id); }
};

#endif
