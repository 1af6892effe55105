#include <vector>

#include "kvstandin.h"
#include "standin_internal.h"

namespace kvs {
namespace {
std::vector<void (*)()>& hooks() {
    static std::vector<void (*)()> h;
    return h;
}
}  // namespace

OnReset::OnReset(void (*fn)()) { hooks().push_back(fn); }

void reset() {
    for (auto fn : hooks()) fn();
    detail::resetValues();
    detail::resetTasks();
    detail::resetTexts();
    detail::resetInterp();
}
}  // namespace kvs
