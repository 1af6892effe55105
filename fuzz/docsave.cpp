// Fuzz target: the document writer's round trip through files. The input is a document file;
// one that opens (GEOpenDoc) is saved by the save command's writer (gr_save_doc) to a second
// file, which a fresh task opens and saves again: the two saved files must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/commands.h"
#include "docopen.h"
#include "face/export.h"
#include "fuzz_input.h"
#include "graphics_fuzzing.h"
#include "kvs_clock.h"
#include "kvs_files.h"
#include "scratch_file.h"

namespace {

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Opens the file in a fresh task and saves it to out: 0 and the saved bytes, or the open's code.
int openAndSave(const std::string& path, const std::string& out, std::string& saved) {
    FuzzTask t;
    kvs::setConverterExports(GEGetExportTable());
    GFX* g = t.g;
    FUZZ_ASSERT(g != nullptr);
    // A save stamps the document's comments with the time: both saves are made at one time.
    kvs::setClock(946684800);
    std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", path.c_str());
    g->docInfo.flags = 0;
    int rc = GEOpenDoc(g, &g->docInfo, 0);
    if (rc == 0) {
        std::remove(out.c_str());
        DocInfo to{};
        std::snprintf(to.path, sizeof to.path, "%s", out.c_str());
        // A backup's save: the same writer, without taking the new file's lock.
        FUZZ_ASSERT(gr_save_doc(g, &to, 1, 1) == 0);
        saved = bytesOf(out);
    }
    kvs::setConverterExports(nullptr);
    return rc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in = fuzzScratchFile("in.gtx", std::string(reinterpret_cast<const char*>(data), size));
    const std::string first = fuzzScratchDir() + "/first.gtx", second = fuzzScratchDir() + "/second.gtx";
    std::string a, b;
    if (openAndSave(in, first, a) != 0) return 0;
    FUZZ_ASSERT(openAndSave(first, second, b) == 0);
    FUZZ_ASSERT(a == b);
    return 0;
}
