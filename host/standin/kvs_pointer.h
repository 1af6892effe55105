// Test controls of the stand-in pointer: modifier keys and the scale of conv_i_p32.
#ifndef KVS_POINTER_H
#define KVS_POINTER_H

#include <vector>

namespace kvs {
void setModifiers(bool shift, bool control);
// conv_i_p32 multiplies by num/den towards client units (modes 1 and 2) and by den/num back
// (mode 0). 1/1 at reset.
void setPointScale(int num, int den);
// The mode of every conv_i_p32 call since the last reset or clearPointModes, in order.
const std::vector<int>& pointModes();
void clearPointModes();
}  // namespace kvs

#endif
