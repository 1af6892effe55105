// Fuzz target: the headers and footers of older documents, the text of a container's "1.pfa"
// segment, imported into the context's print settings.
//
// The first octet says whether the container is opened read-only; the rest is the segment. The
// imported lines must stay within a block's counts and the pool's room, and the segment may go
// only from a container opened for writing, when the import says it deleted it.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "colormaps.h"
#include "context.h"
#include "core/hdrftrimport.h"
#include "fuzz_input.h"
#include "graphics_fuzzing.h"
#include "kv/docs.h"
#include "kv/files.h"

namespace {
std::string g_dir;

bool exists(const std::string& p) {
    return access(p.c_str(), F_OK) == 0;
}

void checkPage(const HdrFtrPage& p) {
    FUZZ_ASSERT(p.hLineCount >= 0 && p.hLineCount <= HF_BLOCK_LINES);
    FUZZ_ASSERT(p.fLineCount >= 0 && p.fLineCount <= HF_BLOCK_LINES);
    FUZZ_ASSERT((p.hLines != nullptr) == (p.hLineCount > 0));
    FUZZ_ASSERT((p.fLines != nullptr) == (p.fLineCount > 0));
    for (int i = 0; i < p.hLineCount * HDRFTR_LINE_STRINGS; ++i)
        if (p.hLines[i].text) FUZZ_ASSERT(std::strlen(p.hLines[i].text) < HF_LINE_SIZE);
    for (int i = 0; i < p.fLineCount * HDRFTR_LINE_STRINGS; ++i)
        if (p.fLines[i].text) FUZZ_ASSERT(std::strlen(p.fLines[i].text) < HF_LINE_SIZE);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char shm[] = "/dev/shm/kvfuzzhfXXXXXX";
    char tmp[] = "/tmp/kvfuzzhfXXXXXX";
    const char* d = mkdtemp(shm);
    if (!d) d = mkdtemp(tmp);
    if (!d) std::abort();
    g_dir = d;
    ::mkdir((g_dir + "/c.d").c_str(), 0700);
    std::atexit([] {
        ::unlink((g_dir + "/c.d/1.pfa").c_str());
        ::rmdir((g_dir + "/c.d").c_str());
        ::rmdir(g_dir.c_str());
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    FuzzInput in(data, size);
    int readOnly = in.byte() & 1;
    std::string seg = g_dir + "/c.d/1.pfa";
    std::ofstream(seg, std::ios::binary | std::ios::trunc) << in.rest();
    FuzzTask t;
    GFX* g = t.g;
    initGE(g, 1);
    char d[KV_PATH_SIZE];
    FUZZ_ASSERT(FSOpenDocument((g_dir + "/c.d").c_str(), readOnly ? 2 : 1, d) == 0);
    int rc = geOpenRev2HdrFtr(g, d, readOnly);
    FSClsDoc(d, -1);
    FUZZ_ASSERT(rc == 0 || rc == 1);
    FUZZ_ASSERT(exists(seg) == (rc == 0));
    if (readOnly) FUZZ_ASSERT(rc == 0);
    for (int i = 0; i < HF_COUNT; ++i) checkPage(g->print.hdrFtr[i]);
    return 0;
}
