// The stand-in number formatter, as kv/numformat.h documents it.
#include "kv/numformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "kv/dates.h"

namespace {

// printf of one double; the result may be long (a fixed 1e300), so it is sized first.
std::string printed(const char* fmt, int places, double v) {
    const int n = std::snprintf(nullptr, 0, fmt, places, v);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(s.data(), s.size(), fmt, places, v);
    s.resize(static_cast<size_t>(n));
    return s;
}

// v as "%.*g" writes it in the C locale, and whether a text reads back as v. A chart label
// formats each of its points, so these stay off printf's and strtod's stream and locale work.
std::string general(double v, int places) {
    char b[64];
    const auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::general, places);
    if (r.ec != std::errc()) return printed("%.*g", places, v);
    return std::string(b, r.ptr);
}
bool readsBack(const std::string& s, double v) {
    double x = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), x);
    return r.ec == std::errc() && x == v;
}

// The fewest digits that read back as v, written without an exponent where 17 digits allow it
// (10, not 1e+01).
std::string shortest(double v) {
    // A whole number below 1e17 is exact in its own digits, which are what the search below ends
    // with; most chart values are whole, and each label formats one.
    if (v == std::trunc(v) && std::fabs(v) < 1e17) {
        if (v == 0) return std::signbit(v) ? "-0" : "0";
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, static_cast<long long>(v));
        return std::string(b, r.ptr);
    }
    int p = 1;
    std::string s;
    for (; p <= 17; ++p) {
        s = general(v, p);
        if (readsBack(s, v)) break;
    }
    if (p > 17) p = 17;
    for (int q = p; s.find('e') != std::string::npos && q <= 17; ++q) {
        std::string t = general(v, q);
        if (t.find('e') == std::string::npos && readsBack(t, v)) s = t;
    }
    return s;
}

// Puts the record's separators into a text printf wrote with '.' and no grouping.
std::string separated(const std::string& s, char thousands, char decimal, bool group) {
    if (!group && decimal == '.') return s;
    size_t start = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    size_t end = start;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    std::string out = s.substr(0, start);
    for (size_t i = start; i < end; ++i) {
        out += s[i];
        const size_t left = end - i - 1;
        if (group && left > 0 && left % 3 == 0) out += thousands;
    }
    for (size_t i = end; i < s.size(); ++i) out += s[i] == '.' ? decimal : s[i];
    return out;
}

std::string timeText(double v, int style, const char* am, const char* pm) {
    double f = v - std::floor(v);
    long secs = std::lround(f * 86400.0) % 86400;
    const int h = static_cast<int>(secs / 3600), m = static_cast<int>(secs / 60 % 60),
              s = static_cast<int>(secs % 60);
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    const char* mark = h < 12 ? (am ? am : "AM") : (pm ? pm : "PM");
    char b[128];
    switch (style) {
        case 1:
            std::snprintf(b, sizeof b, "%02d:%02d", h, m);
            break;
        case 2:
            std::snprintf(b, sizeof b, "%d:%02d:%02d %.60s", h12, m, s, mark);
            break;
        case 3:
        case 5:
            std::snprintf(b, sizeof b, "%02d:%02d:%02d", h, m, s);
            break;
        case 4:
            std::snprintf(b, sizeof b, "%02dh%02d", h, m);
            break;
        default:
            std::snprintf(b, sizeof b, "%d:%02d %.60s", h12, m, mark);
            break;
    }
    return b;
}

std::string dateText(double v, int style) {
    // Day 0 is 30 December 1899, 25569 days before the epoch. Days beyond what a date value
    // holds fall back on the number.
    const double days = std::floor(v) - 25569.0;
    if (!(std::fabs(days) < 1e8)) return shortest(v);
    char b[KV_DATE_TEXT_SIZE];
    if (Formatdt(static_cast<KvDate>(days * 86400.0), style >= 1 && style <= 13 ? style : 1, b, sizeof b) !=
        0)
        return shortest(v);
    return b;
}

std::string number(double v, const BgNumberFormat& f) {
    const char thousands = f.THOUSANDS_SEPERATOR ? f.THOUSANDS_SEPERATOR : ',';
    const char decimal = f.DECIMAL_SEPERATOR ? f.DECIMAL_SEPERATOR : '.';
    const int places = std::clamp(f.RADIX_PLACES, 0, 20);
    if (f.UNITS > 1) v /= f.UNITS;
    switch (f.STYLE) {
        case KV_NUM_FIXED:
            return separated(printed("%.*f", places, v), thousands, decimal, false);
        case KV_NUM_COMMA:
            return separated(printed("%.*f", places, v), thousands, decimal, true);
        case KV_NUM_CURRENCY: {
            std::string digits = separated(printed("%.*f", places, std::fabs(v)), thousands, decimal, true);
            const bool negative = v < 0 && digits.find_first_of("123456789") != std::string::npos;
            std::string sign = negative ? "-" : "";
            return f.AUX_STYLE_INFO == 1 ? sign + digits + "$" : sign + "$" + digits;
        }
        case KV_NUM_SCIENTIFIC:
            return separated(printed("%.*e", places, v), thousands, decimal, false);
        case KV_NUM_PERCENTAGE:
            return separated(printed("%.*f", places, v * 100.0), thousands, decimal, false) + "%";
        case KV_NUM_BOOLEAN:
            return v != 0 ? (f.TRUE_STR ? f.TRUE_STR : "True") : (f.FALSE_STR ? f.FALSE_STR : "False");
        case KV_NUM_DATE:
            return dateText(v, f.AUX_STYLE_INFO);
        case KV_NUM_TIME:
            return timeText(v, f.AUX_STYLE_INFO, f.AM_STR, f.PM_STR);
        default:
            return separated(shortest(v), thousands, decimal, false);
    }
}

}  // namespace

extern "C" int FormatNumber(double value, const BgNumberFormat* format, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    std::string text;
    if (!format) {
        text = std::isfinite(value) ? shortest(value) : "";
    } else {
        if (format->PREFIX) text = format->PREFIX;
        if (std::isfinite(value))
            text += number(value, *format);
        else if (format->DISPLAY_FORMAT_ERRORS)
            text += "#VALUE";
        if (format->SUFFIX) text += format->SUFFIX;
    }
    const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
