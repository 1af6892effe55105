// The stand-in clock: real time unless a test fixes it. Texts are in UTC so runs agree.
#include "kv/clock.h"

#include <ctime>

#include "kvs_clock.h"
#include "kvstandin.h"

namespace {
long g_fixed = -1;
char g_text[64];

void resetClock() {
    g_fixed = -1;
}
kvs::OnReset g_reset(resetClock);
}  // namespace

namespace kvs {
void setClock(long seconds) {
    g_fixed = seconds;
}
}  // namespace kvs

extern "C" {
long KvGetTimeVal(void) {
    return g_fixed >= 0 ? g_fixed : static_cast<long>(std::time(nullptr));
}

const char* KvGetTimeStr(void) {
    std::time_t t = static_cast<std::time_t>(KvGetTimeVal());
    std::tm tm{};
    gmtime_r(&t, &tm);
    if (!std::strftime(g_text, sizeof g_text, "%a %b %d %H:%M:%S %Y", &tm)) g_text[0] = 0;
    return g_text;
}
}
