// Fuzz target: address lists and the texts of a mail item, as they come from messages.
//
// The first octet picks the reader: the address-list builtin (the rest is the list), the
// address and date helpers, or the item formatter (the rest builds the item's fields). The
// address list must split at every comma outside comments and quotes: no address holds a
// comma and there are never more addresses than parts.
#include <algorithm>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kvs_mailhost.h"
#include "kvstandin.h"
#include "mail.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvs::reset();
    FuzzInput in(data, size);
    int op = in.byte() % 3;
    if (op == 0) {
        std::string list = in.rest();
        list = list.substr(0, list.find('\0'));
        OrnbAddressParse(list.c_str());
        if (list.empty()) {
            FUZZ_ASSERT(KvIsNull(OrnRetData));
        } else {
            FUZZ_ASSERT(KvIsArray(OrnRetData));
            long n = KvArraySize(OrnRetData);
            FUZZ_ASSERT(n <= static_cast<long>(std::count(list.begin(), list.end(), ',')) + 1);
            for (long i = 0; i < n; ++i) {
                const char* a = KvStrPtrFromArray(OrnRetData, i);
                FUZZ_ASSERT(a && std::string(a).size() > 1);
                FUZZ_ASSERT(std::string(a).find(',') == std::string::npos);
            }
        }
    } else if (op == 1) {
        std::string a = in.text(), b = in.rest();
        std::string addr = mail::getAddr(a);
        FUZZ_ASSERT(addr.size() <= a.size());
        std::string date = mail::clipdate(b);
        FUZZ_ASSERT(date.size() <= b.size() + 1);
        OrnbReplaceSpace(a.c_str());
    } else {
        kvs::setUserPref("kvMailPath", "/nonexistent");
        if (in.byte() & 1) kvs::setUserPref("vmShowNumbers", "1");
        if (in.byte() & 1) kvs::setSysVar("CURFLDR!", "Outbox");
        int number = in.i32();
        int attach = in.byte() & 1;
        long n = in.byte() % 20;
        DataPtr item = KvMakeArray(n);
        for (long i = 0; i < n; ++i) {
            if (in.byte() & 1) {
                std::string s = in.text();
                item = KvAddStrToArray(item, i, s.substr(0, s.find('\0')).c_str());
            } else {
                item = KvAddDataToArray(item, i, in.value(1));
            }
        }
        OrnbFormatMailItem(item, number, attach);
        FUZZ_ASSERT(OrnStrPtrRet != nullptr);
        KvFreeData(item);
    }
    return 0;
}
