// The user area: the user's name as a macro value, from the same name the toolkit area
// answers with Kgetuser (tests set it with kvs::setUserName).
#include "kv/user.h"

#include "kv/data.h"
#include "kv/toolkit.h"

extern "C" DataPtr KvfUserName(void) {
    const char* name = Kgetuser();
    return KvMakeStrData(-1, name ? name : "");
}
