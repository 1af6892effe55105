/*
 * Constructing an OnReset or OnCommandEnd object adds a function to a list that reset() or
 * commandEnded() runs in order of registration.
 */
#include <vector>

#include "kvstandin.h"
#include "standin_internal.h"

namespace kvs {
namespace {
std::vector<void (*)()>& hooks() {
    // Built on first use, so globals in other files, such as g_reset, can register during static
    // initialization in whatever order.
    static std::vector<void (*)()> h;
    return h;
}
}  // namespace

OnReset::OnReset(void (*fn)()) { hooks().push_back(fn); }

namespace {
std::vector<void (*)()>& endHooks() {
    static std::vector<void (*)()> h;
    return h;
}
}  // namespace

OnCommandEnd::OnCommandEnd(void (*fn)()) {
    endHooks().push_back(fn);
}

void commandEnded() {
    for (auto fn : endHooks()) fn();
}

void reset() {
    for (auto fn : hooks()) fn();
    detail::resetValues();
    detail::resetTasks();
    detail::resetTexts();
    detail::resetInterp();
}
}  // namespace kvs
