// The one exception type of the ORB core: every local failure (connection, protocol, coder,
// marshalling) and every remote exception reply is thrown as a kvorb_exception by value.
#ifndef ORB_EXCEPTION_H
#define ORB_EXCEPTION_H

#include <string>

#include "msgids.h"

class kvorb_exception {
public:
    // code is 1 for local failures and the remote minor code for an exception reply.
    kvorb_exception(std::string text, unsigned long code = KVORB_LOCAL_FAILURE)
        : message(std::move(text)), code(code) {}

    // The text as it is shown to the user (already translated where it should be).
    const char* text() const { return message.c_str(); }

    std::string message;
    unsigned long code;
};

// Throws a local failure with code 1; the text is translated through the host first.
[[noreturn]] void kvorb_throw(const char* text);
// The same, without translation (composed texts, remote exception texts).
[[noreturn]] void kvorb_throw_raw(const std::string& text, unsigned long code = KVORB_LOCAL_FAILURE);

// The last failure caught at an entry the host's event loop called (read callbacks), so
// that nothing is thrown back into the host; empty when none.
const char* kvorb_last_callback_error();
void kvorb_report_callback_error(const char* text);

#endif
