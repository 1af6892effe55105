// The print builtin: a macro's print request handed to the document's print job.
#include <cstdio>
#include <cstring>

#include "builtins/builtins.h"
#include "core/args.h"
#include "core/memory.h"
#include "kv/data.h"
#include "pages/pages.h"

namespace {

// Longest text the request may hold in its target, job and printer class.
constexpr size_t kMaxText = 1024;

// Element i of the request as a text in a working buffer; a missing or non-text element is
// empty. false for a text longer than kMaxText: a cut target would print to another file.
bool requestText(DataPtr req, long i, char (&out)[GE_PRINT_BUFFER]) {
    static_assert(GE_PRINT_BUFFER > kMaxText);
    const char* s = KvIsArray(req) ? KvStrPtrFromArray(req, i) : nullptr;
    if (s && std::strlen(s) > kMaxText) return false;
    std::snprintf(out, sizeof out, "%s", s ? s : "");
    return true;
}

// Element i read as an integer; a missing one is 0.
int requestInt(DataPtr req, long i) {
    return KvIsArray(req) ? static_cast<int>(KvIntFromArray(req, i)) : 0;
}

}  // namespace

char* grPrint(GFX* gfx, DataPtr arg, DataPtr* result) {
    if (result) *result = nullptr;
    char target[GE_PRINT_BUFFER], job[GE_PRINT_BUFFER], printerClass[GE_PRINT_BUFFER];
    if (!requestText(arg, 0, target) || !requestText(arg, 1, job) || !requestText(arg, 3, printerClass))
        return grTextError(gfx, "A print text is too long.");
    DataPtr extra = KvIsArray(arg) ? KvArrayElement(arg, 9) : nullptr;
    if (extra && !KvIsArray(extra)) extra = nullptr;
    // No printer class named: the job prints on the host's default device.
    const bool hasClass = KvIsArray(arg) && KvStrPtrFromArray(arg, 3) != nullptr;
    char e1[GE_PRINT_BUFFER] = "", e2[GE_PRINT_BUFFER] = "";
    const short status =
        GEPrintDoc(gfx, target, requestInt(arg, 2), job, hasClass ? printerClass : nullptr,
                   requestInt(arg, 4), requestInt(arg, 5), requestInt(arg, 6), requestInt(arg, 7),
                   requestInt(arg, 8), extra, requestInt(arg, 10), e1, e2);
    if (status == 0) return nullptr;
    const size_t n = std::strlen(e1) + 1 + std::strlen(e2) + 1;
    auto* text = static_cast<char*>(gloc(gfx, n));
    if (text) std::snprintf(text, n, "%s:%s", e1, e2);
    return text;
}
