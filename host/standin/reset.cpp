#include "kvstandin.h"
#include "standin_internal.h"

namespace kvs {
void reset() {
    detail::resetValues();
    detail::resetTasks();
    detail::resetTexts();
    detail::resetInterp();
}
}  // namespace kvs
