// The number formatter: each style, the record's separators and texts, and the buffer bound.
#include "kv/numformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// Fields not set here stay zero or null, so the formatter uses its own words such as "True" and
// "PM", and adds no prefix or suffix. UNITS of 1 means no division.
BgNumberFormat format(int style, int places = 2) {
    BgNumberFormat f{};
    f.DISPLAY_FORMAT_ERRORS = 1;
    f.STYLE = style;
    f.UNITS = 1;
    f.RADIX_PLACES = places;
    f.THOUSANDS_SEPERATOR = ',';
    f.DECIMAL_SEPERATOR = '.';
    return f;
}

// size must lie between 1 and 1025: at 0 the formatter leaves b unwritten, and above 1025 it could
// write past the end.
std::string formatted(double v, const BgNumberFormat* f, int size = 1025) {
    char b[1025];
    FormatNumber(v, f, b, size);
    return b;
}

TEST(FormatNumber, EachStyle) {
    struct Case {
        // What aux selects depends on the style: 1 puts the currency sign last, while dates and
        // times take it as their layout number. Date layout 99 is out of range and falls back on
        // 1.
        int style, places, aux;
        double value;
        const char* text;
    } cases[] = {
        {KV_NUM_UNSTYLED, 2, 0, 0.1, "0.1"},
        {KV_NUM_GENERAL, 2, 0, 1234.5, "1234.5"},
        {KV_NUM_GENERAL, 2, 0, 1e21, "1e+21"},
        {KV_NUM_GENERAL, 2, 0, 100000, "100000"},
        {KV_NUM_UNSTYLED, 2, 0, 1e-5, "1e-05"},
        {KV_NUM_GENERAL, 2, 0, -0.25, "-0.25"},
        {KV_NUM_FIXED, 2, 0, 1234.5, "1234.50"},
        {KV_NUM_FIXED, 0, 0, 2.5, "2"},
        {KV_NUM_COMMA, 1, 0, -1234567.25, "-1,234,567.2"},
        {KV_NUM_CURRENCY, 2, 0, -1234.5, "-$1,234.50"},
        {KV_NUM_CURRENCY, 2, 1, 12, "12.00$"},
        {KV_NUM_CURRENCY, 2, 0, -0.001, "$0.00"},
        {KV_NUM_SCIENTIFIC, 2, 0, 12345, "1.23e+04"},
        {KV_NUM_PERCENTAGE, 2, 0, 0.25, "25.00%"},
        {KV_NUM_PERCENTAGE, 2, 0, -0.25, "-25.00%"},
        {KV_NUM_BOOLEAN, 2, 0, 3, "True"},
        {KV_NUM_BOOLEAN, 2, 0, 0, "False"},
        {KV_NUM_DATE, 2, 12, 46377.75, "2026-12-21"},
        {KV_NUM_DATE, 2, 99, 46377, "12/21/26"},
        {KV_NUM_TIME, 2, 0, 46377 + (16 * 3600 + 5 * 60 + 9) / 86400.0, "4:05 PM"},
        {KV_NUM_TIME, 2, 3, (16 * 3600 + 5 * 60 + 9) / 86400.0, "16:05:09"},
        {KV_NUM_TIME, 2, 4, 0.5, "12h00"},
        {KV_NUM_CUSTOM, 2, 0, 7, "7"},
    };
    for (const Case& c : cases) {
        BgNumberFormat f = format(c.style, c.places);
        f.AUX_STYLE_INFO = c.aux;
        // Some rows pin down rounding: 2.5 with no places gives "2", as an exact tie goes to the
        // even digit, and -0.001 as currency loses its minus because no nonzero digit is left.
        EXPECT_EQ(formatted(c.value, &f), c.text) << c.style << " " << c.value;
    }
}

// General numbers: the fewest digits that read back as the value, without an exponent while
// 17 digits allow it, at the edges of the double range too.
TEST(FormatNumber, GeneralWritesTheFewestDigitsThatReadBack) {
    // 1e16 is written from its whole digits, but 1e17 is just past that shortcut and would need 18
    // digits, so it keeps its exponent.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"},
                 {-0.0, "-0"},
                 {10, "10"},
                 {1.0 / 3, "0.3333333333333333"},
                 {0.1 + 0.2, "0.30000000000000004"},
                 {42, "42"},
                 {-7, "-7"},
                 {9007199254740992.0, "9007199254740992"},
                 {-9007199254740994.0, "-9007199254740994"},
                 {1e16, "10000000000000000"},
                 {99999999999999984.0, "99999999999999984"},
                 {1e17, "1e+17"},
                 {123456789012345678.0, "1.2345678901234568e+17"},
                 {0.0001, "0.0001"},
                 {5e-324, "5e-324"},
                 {1.7976931348623157e308, "1.7976931348623157e+308"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.value, nullptr), c.text) << c.value;
        // Reading back cannot tell -0 from 0, since they compare equal; the text check above
        // covers the sign.
        EXPECT_EQ(std::strtod(formatted(c.value, nullptr).c_str(), nullptr), c.value) << c.value;
    }
}

TEST(FormatNumber, RecordTextsSeparatorsAndUnits) {
    BgNumberFormat f = format(KV_NUM_COMMA, 2);
    // The record keeps pointers to these arrays, so they must outlive the calls that use it.
    char pre[] = "about ", suf[] = " kg", yes[] = "oui", am[] = "vorm.";
    f.PREFIX = pre;
    f.SUFFIX = suf;
    f.THOUSANDS_SEPERATOR = '.';
    f.DECIMAL_SEPERATOR = ',';
    EXPECT_EQ(formatted(1234567.5, &f), "about 1.234.567,50 kg");
    // 1234567.5 / 1000 = 1234.5675, which is rounded to two places only after the division.
    f.UNITS = 1000;
    EXPECT_EQ(formatted(1234567.5, &f), "about 1.234,57 kg");
    BgNumberFormat b = format(KV_NUM_BOOLEAN);
    b.TRUE_STR = yes;
    EXPECT_EQ(formatted(1, &b), "oui");
    BgNumberFormat t = format(KV_NUM_TIME);
    t.AM_STR = am;
    // A quarter of a day is 6:00. Layout 0 uses the 12-hour clock with a mark, so AM_STR shows.
    EXPECT_EQ(formatted(0.25, &t), "6:00 vorm.");
}

TEST(FormatNumber, BadValuesAndSmallBuffers) {
    BgNumberFormat f = format(KV_NUM_FIXED, 400);  // places held at 20
    EXPECT_EQ(formatted(1, &f), "1.00000000000000000000");
    f.RADIX_PLACES = 2;
    EXPECT_EQ(formatted(std::numeric_limits<double>::quiet_NaN(), &f), "#VALUE");
    f.DISPLAY_FORMAT_ERRORS = 0;
    // With the error flag off, an infinite value adds nothing; a prefix or suffix would still be
    // written, but both are null here.
    EXPECT_EQ(formatted(HUGE_VAL, &f), "");
    EXPECT_EQ(formatted(0.5, nullptr), "0.5");
    f = format(KV_NUM_FIXED, 2);
    EXPECT_EQ(formatted(1e300, &f).size(), 304u);  // a long text is whole when it fits
    char b[6] = "xxxxx";
    // The full text is "123456.00". Size 5 leaves room for four characters and the terminator, and
    // the result counts what was copied, not the full length as snprintf would.
    EXPECT_EQ(FormatNumber(123456.0, &f, b, 5), 4);
    EXPECT_STREQ(b, "1234");
    EXPECT_EQ(FormatNumber(1, &f, b, 0), 0);
    EXPECT_STREQ(b, "1234");  // a buffer of size 0 is not written
    EXPECT_EQ(FormatNumber(1, &f, nullptr, 10), 0);
}

}  // namespace
