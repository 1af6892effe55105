// Macro values read as integers: a float out of the range of a long, or NaN, reads as the
// nearest end of the range (0 for NaN), as a text of such a number does; and the hex buffers of
// embedded documents written to files; freed values and addresses that are no value refused
// while the others stay.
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

// Addresses that are no value: inside a value, beside the values, off the heap or the stack.
// Each is refused by every call as a missing value, and the value it points into stays whole.
TEST(MacroData, AddressesThatAreNoValueAreRefused) {
    DataPtr v = KvAddIntToArray(KvMakeArray(0), 0, 42);
    DataPtr later = KvMakeIntData(7);
    long local = 0;
    std::vector<long> heap(16, 0);
    const DataPtr strays[] = {
        reinterpret_cast<DataPtr>(reinterpret_cast<char*>(v) + 8),
        reinterpret_cast<DataPtr>(reinterpret_cast<char*>(v) + 16),
        reinterpret_cast<DataPtr>(reinterpret_cast<char*>(later) + 4096 * 1024),
        reinterpret_cast<DataPtr>(&local),
        reinterpret_cast<DataPtr>(heap.data()),
    };
    for (DataPtr p : strays) {
        EXPECT_EQ(KvDataKindOf(p), KV_NULL);
        EXPECT_TRUE(KvIsNull(p));
        EXPECT_FALSE(KvIsArray(p));
        EXPECT_EQ(KvArraySize(p), 0);
        EXPECT_EQ(KvArrayElement(p, 0), nullptr);
        EXPECT_EQ(KvCopyData(p), nullptr);
        KvFreeData(p);
        // Given to an array, it is left out rather than taken over.
        DataPtr a = KvAddDataToArray(KvMakeArray(0), 0, p);
        EXPECT_EQ(KvArrayElement(a, 0), nullptr);
        KvFreeData(a);
    }
    EXPECT_EQ(KvIntFromArray(v, 0), 42);
    EXPECT_EQ(KvIntFromDataPtr(later), 7);
    KvFreeData(v);
    KvFreeData(later);
}

// An array holding itself is freed once, its other elements with it.
TEST(MacroData, AnArrayInsideItselfIsFreedOnce) {
    DataPtr a = KvAddStrToArray(KvMakeArray(0), 0, "a text longer than a short buffer holds");
    DataPtr text = KvArrayElement(a, 0);
    a = KvAddDataToArray(a, 1, a);
    ASSERT_EQ(KvArrayElement(a, 1), a);
    KvFreeData(a);
    EXPECT_FALSE(KvIsArray(a));
    EXPECT_FALSE(KvIsString(text));
    // The records are made values again, whole.
    DataPtr b = KvMakeStrData(-1, "again");
    DataPtr c = KvMakeArray(2);
    EXPECT_STREQ(KvStrPtrFromDataPtr(b), "again");
    EXPECT_EQ(KvArraySize(c), 2);
    KvFreeData(b);
    KvFreeData(c);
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
