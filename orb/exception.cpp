// Throwing the ORB's exception: a local failure with its translated text, or a text and code as
// given.
#include "exception.h"

#include "kv/texts.h"

void kvorb_throw(const char* text) {
    throw kvorb_exception(XLT(text), KVORB_LOCAL_FAILURE);
}

void kvorb_throw_raw(const std::string& text, unsigned long code) {
    throw kvorb_exception(text, code);
}
