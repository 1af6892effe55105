// The builtin id table and its look-up. The builtins dispatched so far have rows; the others
// come with their families.
#include "builtins/functable.h"

#include <array>

#include "builtins/builtins.h"

namespace {

constexpr GrFuncRow kRows[] = {
    {GR_PRINT, grPrint, nullptr, GRF_COMMANDS, true},
};
constexpr size_t kRowCount = sizeof kRows / sizeof kRows[0];

// Row index + 1 of each id (0: none), made when the library is built, so that a look-up costs
// the same for every id.
constexpr std::array<uint16_t, GR_FUNC_COUNT> kRowOf = [] {
    std::array<uint16_t, GR_FUNC_COUNT> at{};
    for (size_t i = 0; i < kRowCount; ++i) at[kRows[i].id - GR_FUNC_FIRST] = static_cast<uint16_t>(i + 1);
    return at;
}();

}  // namespace

const GrFuncRow* grFuncTable(size_t* count) {
    if (count) *count = kRowCount;
    return kRows;
}

const GrFuncRow* grFuncRow(GrFuncId id) {
    if (id < GR_FUNC_FIRST || id > GR_FUNC_LAST) return nullptr;
    const uint16_t at = kRowOf[id - GR_FUNC_FIRST];
    return at ? &kRows[at - 1] : nullptr;
}
