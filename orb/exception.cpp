// Throwing the ORB's exception: a local failure with its translated text, or a text and code as
// given; and the failures that the host's event loop must not see.
#include "exception.h"

#include <cstdio>

#include "kv/texts.h"

namespace {
std::string g_callback_error;
}  // namespace

void kvorb_throw(const char* text) {
    throw kvorb_exception(XLT(text), KVORB_LOCAL_FAILURE);
}

void kvorb_throw_raw(const std::string& text, unsigned long code) {
    throw kvorb_exception(text, code);
}

const char* kvorb_last_callback_error() {
    return g_callback_error.c_str();
}

void kvorb_report_callback_error(const char* text) {
    g_callback_error = text ? text : "";
    if (!g_callback_error.empty()) std::fprintf(stderr, "liborb: %s\n", g_callback_error.c_str());
}
