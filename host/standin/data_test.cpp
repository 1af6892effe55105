// Macro values read as integers: a float out of the range of a long, or NaN, reads as the
// nearest end of the range (0 for NaN), as a text of such a number does; and the hex buffers of
// embedded documents written to files; freed values refused while the others stay.
#include "kv/data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <numeric>
#include <random>
#include <string>
#include <vector>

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
// Thousands of values freed in a shuffled order: each freed one is no longer taken for a
// value (its kind reads as null, an array does not take it), and every other one still is.
TEST(MacroData, FreedValuesAreNoLongerValuesAndTheRestStay) {
    std::vector<DataPtr> values;
    for (long i = 0; i < 5000; ++i) values.push_back(KvMakeIntData(i));
    std::mt19937 rng(11);
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    std::vector<bool> gone(values.size(), false);
    for (size_t k = 0; k < order.size(); ++k) {
        const size_t i = order[k];
        KvFreeData(values[i]);
        gone[i] = true;
        if (k % 500 != 0) continue;
        for (size_t j = 0; j < values.size(); ++j) {
            if (gone[j]) continue;
            ASSERT_TRUE(KvIsInt(values[j])) << j;
            ASSERT_EQ(KvIntFromDataPtr(values[j]), static_cast<long>(j));
        }
    }
    // A freed value's address, made no value again, is refused as one.
    DataPtr stale = KvMakeStrData(-1, "stale");
    KvFreeData(stale);
    EXPECT_EQ(KvDataKindOf(stale), KV_NULL);
    EXPECT_FALSE(KvIsString(stale));
}

TEST(MacroData, AnEmptyHexBufferWritesAnEmptyFile) {
    const std::string path = ::testing::TempDir() + "hex_empty_" + std::to_string(getpid());
    ASSERT_EQ(HEXBufferToFile(0, path.c_str(), "", 0), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    ASSERT_EQ(HEXBufferToFile(0, path.c_str(), "4a4B", 2), 0);
    EXPECT_EQ(std::filesystem::file_size(path), 2u);
    std::filesystem::remove(path);
}

}  // namespace
