// Fuzz target: the stand-in converter's document text form, read into a context through the
// library's exported object-model calls (CONVERTER.md).
//
// The first octet picks the way in: the framed text handed over in memory (GCpellock) or a
// text document file (GEOpenFile); the rest is the text. A document that was read is written
// out, cleared, read from what was written and written again: the two texts must be the same.
// Any other result must be one of the converter's codes.
#include "kv/converter.h"

#include <stdio.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "cleardoc.h"
#include "dispose.h"
#include "docopen.h"
#include "face/export.h"
#include "fuzz_input.h"
#include "graphics_fuzzing.h"
#include "kvs_files.h"
#include "memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    bool asFile = in.byte() & 1;
    std::string text = in.rest();
    FuzzTask t;
    kvs::setConverterExports(GEGetExportTable());
    GFX* g = t.g;
    FUZZ_ASSERT(g != nullptr);
    int rc;
    if (asFile) {
        FILE* f = fmemopen(text.empty() ? nullptr : text.data(), text.size() ? text.size() : 1, "r");
        FUZZ_ASSERT(f != nullptr);
        rc = GEOpenFile(g, &g->docInfo, f, 0);
        std::fclose(f);
    } else {
        rc = readText(g, text);
    }
    FUZZ_ASSERT(rc == KV_CVT_OK || rc == KV_CVT_BAD_TEXT || rc == KV_CVT_NO_MEMORY);
    if (rc == KV_CVT_OK) {
        (void)kvs::describeDocument(g);
        std::string first = writeText(g);
        clearGE(g);
        FUZZ_ASSERT(readText(g, first) == KV_CVT_OK);
        std::string second = writeText(g);
        FUZZ_ASSERT(first == second);
    }
    kvs::setConverterExports(nullptr);
    return 0;
}
