// Test controls of the stand-in pointer: modifier keys and the scale of conv_i_p32.
#ifndef KVS_POINTER_H
#define KVS_POINTER_H

namespace kvs {
void setModifiers(bool shift, bool control);
// conv_i_p32 multiplies by num/den towards client units (modes 1 and 2) and by den/num back
// (mode 0). 1/1 at reset.
void setPointScale(int num, int den);
}  // namespace kvs

#endif
