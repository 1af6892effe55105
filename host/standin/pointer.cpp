// The stand-in pointer: modifier keys that tests set, and a point conversion by a fixed scale.
#include "kv/pointer.h"

#include "kvs_pointer.h"
#include "kvstandin.h"

namespace {
bool g_shift = false, g_control = false;
int g_num = 1, g_den = 1;
std::vector<int> g_modes;
constexpr size_t kMaxModes = 4096;

void resetPointer() {
    g_shift = g_control = false;
    g_num = g_den = 1;
    g_modes.clear();
}
kvs::OnReset g_reset(resetPointer);

int scale(int v, int num, int den) {
    return den ? static_cast<int>(static_cast<long long>(v) * num / den) : v;
}
}  // namespace

namespace kvs {
void setModifiers(bool shift, bool control) {
    g_shift = shift;
    g_control = control;
}
void setPointScale(int num, int den) {
    if (num <= 0 || den <= 0) return;
    g_num = num;
    g_den = den;
}
const std::vector<int>& pointModes() {
    return g_modes;
}
void clearPointModes() {
    g_modes.clear();
}
}  // namespace kvs

extern "C" {
int PellIsShifted(void) {
    return g_shift;
}
int PellIsControled(void) {
    return g_control;
}

void conv_i_p32(int* x, int* y, int* outX, int* outY, int mode) {
    // A test reads a few calls; a long session must not grow the record.
    if (g_modes.size() >= kMaxModes) g_modes.clear();
    g_modes.push_back(mode);
    int vx = x ? *x : 0, vy = y ? *y : 0;
    int num = mode == 0 ? g_den : g_num, den = mode == 0 ? g_num : g_den;
    if (outX) *outX = scale(vx, num, den);
    if (outY) *outY = scale(vy, num, den);
}
}
