// Macro values read as integers: a float out of the range of a long, or NaN, reads as the
// nearest end of the range (0 for NaN), as a text of such a number does; and the hex buffers of
// embedded documents written to files.
#include "kv/data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "kv/files.h"

namespace {

TEST(MacroData, FloatsReadAsIntegersWithinTheRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double in;
        long want;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {std::nan(""), 0},
                 {inf, LONG_MAX},
                 {-inf, LONG_MIN},
                 {1e303, LONG_MAX},
                 {-1.83965e303, LONG_MIN},
                 {0x1p63, LONG_MAX},
                 {-0x1p63, LONG_MIN},
                 {2147483648.0, 2147483648L}};
    for (const auto& c : cases) {
        DataPtr v = KvMakeFloatData(c.in);
        EXPECT_EQ(KvIntFromDataPtr(v), c.want) << c.in;
        DataPtr a = KvAddDataToArray(KvMakeArray(1), 0, v);
        EXPECT_EQ(KvIntFromArray(a, 0), c.want) << c.in;
        KvFreeData(a);
    }
    DataPtr text = KvMakeStrData(-1, "99999999999999999999");
    EXPECT_EQ(KvIntFromDataPtr(text), LONG_MAX);
    KvFreeData(text);
}

}  // namespace

namespace {

// An embedded document of no bytes is written as an empty file.
TEST(MacroData, AnEmptyHexBufferWritesAnEmptyFile) {
    const std::string path = ::testing::TempDir() + "hex_empty_" + std::to_string(getpid());
    ASSERT_EQ(HEXBufferToFile(0, path.c_str(), "", 0), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    ASSERT_EQ(HEXBufferToFile(0, path.c_str(), "4a4B", 2), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
    std::filesystem::remove(path);
}

}  // namespace
