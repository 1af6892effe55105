/*
 * Checks the conversions between host bytes and UTF-8 in both directions, then the failures of
 * utf8ToHost with the offset each one reports.
 */
#include <gtest/gtest.h>

#include "kvs_textcode.h"

namespace {

TEST(TextCode, EveryHostByteRoundTripsThroughUtf8) {
    std::string all;
    // Takes in the five undefined bytes, which survive only because both directions use the same
    // C1 control.
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    std::string back;
    size_t bad = 0;
    ASSERT_TRUE(kvs::utf8ToHost(kvs::hostToUtf8(all), back, bad));
    EXPECT_EQ(back, all);
}

TEST(TextCode, TypographicCharactersHaveTheirBytes) {
    std::string out;
    size_t bad = 0;
    // The last character, U+2014, sits at table index 23, hence byte 0x97.
    ASSERT_TRUE(kvs::utf8ToHost("\xc3\xa9 \xc3\xbc \xe2\x82\xac \xe2\x80\x94", out, bad));
    EXPECT_EQ(out, "\xe9 \xfc \x80 \x97");
}

TEST(TextCode, MalformedOrForeignTextNamesItsOffset) {
    struct Case {
        std::string text;
        size_t badAt;
    };
    const Case cases[] = {
        {"ab\xff", 2},            // not a lead byte
        {"a\xc3", 1},             // cut short
        {"\xc0\xaf", 0},          // overlong
        {"x\xed\xa0\x80", 1},     // a surrogate
        {"ok \xe4\xb8\xad", 3},   // a character Windows-1252 lacks
        {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
    };
    for (const auto& c : cases) {
        std::string out;
        // No case expects 99, so an offset left unwritten fails the comparison.
        size_t bad = 99;
        EXPECT_FALSE(kvs::utf8ToHost(c.text, out, bad)) << c.text;
        EXPECT_EQ(bad, c.badAt) << c.text;
    }
}

}  // namespace
