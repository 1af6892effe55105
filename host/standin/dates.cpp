// The stand-in date services: code letters of header and footer texts, dates from file times
// and the settable clock, and the formats documented in kv/dates.h (UTC, English names).
#include "kv/dates.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kv/clock.h"

namespace {

// Indexed by tm_mon, which counts from 0; kDays is indexed by tm_wday, where 0 is Sunday.
const char* const kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                 "July",    "August",   "September", "October", "November", "December"};
const char* const kDays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

}  // namespace

extern "C" {

// Splits a code such as "#D12" into its number, here 8, the style 12 and the digit count 2.
// Letters match in either case. Other text gives -1 with style and count 0, and either output may
// be null. The digit count tells "#d" from "#d0", which both give style 0.
int id_dt_code_char(const char* text, int* style, int* ndigits) {
    int code = -1, n = 0, v = 0;
    if (text && text[0] == '#' && text[1]) {
        // The cast keeps characters above 127 from reaching tolower as negative values, which it
        // does not accept.
        switch (std::tolower(static_cast<unsigned char>(text[1]))) {
            case 'n':
                code = 0;
                break;
            case 'p':
                code = 1;
                break;
            case 'g':
                code = 2;
                break;
            case 'c':
                code = 4;
                break;
            case 'f':
                code = 7;
                break;
            case 'd':
                code = 8;
                break;
            case 't':
                code = 9;
                break;
            case '#':
                code = 35;
                break;
            default:
                break;
        }
        // Only the first nine digits enter the style, so v stays within an int, while n counts
        // them all: "#d1234567890" gives style 123456789 and count 10.
        if (code >= 0)
            for (const char* p = text + 2; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++n)
                if (n < 9) v = v * 10 + (*p - '0');
    }
    if (style) *style = v;
    if (ndigits) *ndigits = n;
    return code;
}

// Mode 7 takes the clock's time and ignores buffer; mode 8 reads buffer as a decimal number of
// seconds. On failure *out is left as it was.
int ParseDate(int mode, const char* buffer, KvDate* out) {
    if (!out) return -1;
    if (mode == 7) {
        *out = KvGetTimeVal();
        return 0;
    }
    if (mode == 8 && buffer) {
        // strtol sets errno on overflow but does not clear it on success, so an old value would
        // look like a failure.
        errno = 0;
        char* end = nullptr;
        long v = std::strtol(buffer, &end, 10);
        // Without digits end stays at buffer. Text after the number is accepted: "1700000000 x"
        // gives 1700000000.
        if (end == buffer || errno) return -1;
        *out = v;
        return 0;
    }
    return -1;
}

// Writes date in one of the numbered formats, 1 to 13 for dates and 100 to 500 for times of day.
// It returns 0, or -1 with an empty text in buf when buf can hold one.
int Formatdt(KvDate date, int fmt, char* buf, int size) {
    if (!buf || size <= 0) return -1;
    buf[0] = 0;
    std::time_t t = static_cast<std::time_t>(date);
    std::tm m{};
    // gmtime_r gives null when the year does not fit in tm_year.
    if (!gmtime_r(&t, &m)) return -1;
    // tm_mon counts from 0 and tm_year from 1900: for March 2024 they are 2 and 124, giving mo 3,
    // y 2024 and yy 24.
    const int d = m.tm_mday, mo = m.tm_mon + 1, y = m.tm_year + 1900, yy = y % 100;
    const char* mn = kMonths[m.tm_mon];
    const char* dn = kDays[m.tm_wday];
    // Hours 0 and 12 both show as 12, and 13 shows as 1; ampm tells the halves of the day apart.
    const int h12 = m.tm_hour % 12 == 0 ? 12 : m.tm_hour % 12;
    const char* ampm = m.tm_hour < 12 ? "AM" : "PM";
    int n = -1;
    switch (fmt) {
        // For 5 March 2024, formats 1, 2 and 3 give "03/05/24", "05/03/24" and "24-03-05".
        case 1:
            n = std::snprintf(buf, size, "%02d/%02d/%02d", mo, d, yy);
            break;
        case 2:
            n = std::snprintf(buf, size, "%02d/%02d/%02d", d, mo, yy);
            break;
        case 3:
            n = std::snprintf(buf, size, "%02d-%02d-%02d", yy, mo, d);
            break;
        case 4:
            n = std::snprintf(buf, size, "%s %d, %d", mn, d, y);
            break;
        case 5:
            n = std::snprintf(buf, size, "%d %s %d", d, mn, y);
            break;
        case 6:
            // The precision cuts the month to its first three letters, so "September" becomes
            // "Sep".
            n = std::snprintf(buf, size, "%.3s %d, %d", mn, d, y);
            break;
        case 7:
            n = std::snprintf(buf, size, "%d %.3s %d", d, mn, y);
            break;
        case 8:
            n = std::snprintf(buf, size, "%s, %s %d, %d", dn, mn, d, y);
            break;
        case 9:
            n = std::snprintf(buf, size, "%s, %d %s %d", dn, d, mn, y);
            break;
        case 10:
            n = std::snprintf(buf, size, "%02d/%02d/%d", mo, d, y);
            break;
        case 11:
            n = std::snprintf(buf, size, "%02d.%02d.%d", d, mo, y);
            break;
        case 12:
            n = std::snprintf(buf, size, "%d-%02d-%02d", y, mo, d);
            break;
        case 13:
            n = std::snprintf(buf, size, "%s %d", mn, y);
            break;
        case 100:
            n = std::snprintf(buf, size, "%d:%02d %s", h12, m.tm_min, ampm);
            break;
        case 200:
            n = std::snprintf(buf, size, "%02d:%02d", m.tm_hour, m.tm_min);
            break;
        case 300:
            n = std::snprintf(buf, size, "%d:%02d:%02d %s", h12, m.tm_min, m.tm_sec, ampm);
            break;
        case 400:
            n = std::snprintf(buf, size, "%02d:%02d:%02d", m.tm_hour, m.tm_min, m.tm_sec);
            break;
        case 500:
            n = std::snprintf(buf, size, "%02dh%02d", m.tm_hour, m.tm_min);
            break;
        default:
            break;
    }
    // snprintf returns the length the full text needs without its terminator, so n equal to size
    // is already cut short: "2024-03-05" has 10 characters and needs a size of 11. An unknown fmt
    // leaves n at -1 and ends here too.
    if (n < 0 || n >= size) {
        buf[0] = 0;
        return -1;
    }
    return 0;
}
}
