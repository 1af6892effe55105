/* The pointer: the modifier keys held with it and the conversion of window points into the
 * host's drawing form. */
#ifndef KV_POINTER_H
#define KV_POINTER_H

#include "kv/kvdefs.h"

KV_EXTERN_C_BEGIN

/* Non-zero while shift (control) is held. */
int PellIsShifted(void);
int PellIsControled(void);

/* Converts the point (*x, *y) into (*outX, *outY); the two may be the same words (converted in
 * place). mode 0: client units to window units; 1: window units to client units (and ruler
 * coordinates); 2: a pair of lengths. */
void conv_i_p32(int* x, int* y, int* outX, int* outY, int mode);

KV_EXTERN_C_END

#endif
