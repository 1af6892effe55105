// Replays saved fuzz inputs without fuzzing: every file of the directories (or the files)
// named on the command line goes once through the target's LLVMFuzzerTestOneInput, in name
// order. The tests run it over a target's seed corpus and its saved crash cases.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        fs::path p = argv[i];
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p);
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A copy of its own, as libFuzzer gives: reads past the end are caught.
        std::vector<uint8_t> input(bytes.begin(), bytes.end());
        auto* data = new uint8_t[input.size() ? input.size() : 1];
        std::copy(input.begin(), input.end(), data);
        LLVMFuzzerTestOneInput(data, input.size());
        delete[] data;
    }
    std::printf("replayed %zu inputs\n", files.size());
    return 0;
}
