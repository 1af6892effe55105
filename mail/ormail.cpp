// Mail builtins: listing lines, address lists, month grids, file names of listing lines,
// password hashes, random salts and the multi-purpose MAIL_BLTINS$.
#include <crypt.h>
#include <pwd.h>
#include <sys/random.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "kv/data.h"
#include "kv/interp.h"
#include "kv/mailhost.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "mail.h"
#include "msgids.h"

extern "C" {
int julian = 0;
}

namespace {

constexpr size_t kSubjectMax = 1024;

const char cp[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
int cpl = 0;

const int days_in_month[2][13] = {
    {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};
const int sep1752[42] = {-1, -1, 1,  2,  14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30,
                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
const int j_sep1752[42] = {-1,  -1,  245, 246, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267,
                           268, 269, 270, 271, 272, 273, 274, -1,  -1,  -1,  -1,  -1,  -1,  -1,
                           -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1,  -1};

// The day count below which weekdays are Julian, and the eleven days after it that are all
// Thursday. Only 1 September 1752 of all first days of a month falls among them, and the grid
// of that month is a table, so no grid depends on these days.
constexpr int kFirstMissingDay = 639787;
constexpr int kMissingDays = 11;

void retStr(const std::string& s) {
    char* p = static_cast<char*>(PELLpid_alloc(s.size() + 1));
    if (!p) return;
    std::memcpy(p, s.data(), s.size());
    p[s.size()] = 0;
    OrnStrPtrRet = p;
}

std::string field(DataPtr item, long i) {
    const char* s = KvStrPtrFromArray(item, i);
    return s ? s : "";
}

bool leapYear(int year) {
    if (year <= 1752) return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

const char* iconOfEnding(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot) return "\\i(mail_blank)";
    static const struct {
        const char* ending;
        const char* icon;
    } kinds[] = {
        {".vw", "\\i(mail-dc)"},      {".vs", "\\i(mail-ss)"},  {".vg", "\\i(mail-ge)"},
        {".im", "\\i(mail-pe)"},      {".vp", "\\i(gs-16x16)"}, {".vm", "\\i(mail-orn)"},
        {".vq", "\\i(mail-dd)"},      {".html", "\\i(html)"},   {".vbo", "\\i(vbo-16x16)"},
        {".vbd", "\\i(mail_attach)"}, {".vb", "\\i(23-16x16)"},
    };
    for (auto& k : kinds)
        if (std::strcmp(dot, k.ending) == 0) return k.icon;
    return "\\i(fil16x16)";
}

// Icon of the first attachment file of the message's directory "fft/<FILE>".
std::string attachmentIcon(const std::string& file) {
    const char* dir = UPbyName("kvMailPath");
    if (!dir || !mail::isPlainName(file.c_str())) return "\\i(mail_blank)";
    std::string path = std::string(dir) + "/fft/" + file;
    char** list = KvListFilesInDir(path.c_str());
    std::string icon = "\\i(mail_blank)";
    for (char** p = list; p && *p; ++p) {
        const char* n = *p;
        if (!std::strcmp(n, ".") || !std::strcmp(n, "..") || !std::strcmp(n, "refcnt") ||
            !std::strcmp(n, "Header") || !std::strcmp(n, "Body"))
            continue;
        icon = iconOfEnding(n);
        break;
    }
    KvListFilesFreer(list);
    return icon;
}

const char* colourMarkup(const std::string& name) {
    static const struct {
        const char* name;
        const char* markup;
    } colours[] = {
        {"red", "\\c(255,0,0)"},         {"dkred", "\\c(127,0,0)"},      {"green", "\\c(0,255,0)"},
        {"dkgreen", "\\c(0,127,0)"},     {"blue", "\\c(0,0,255)"},       {"dkblue", "\\c(0,0,127)"},
        {"cyan", "\\c(0,255,255)"},      {"dkcyan", "\\c(0,127,127)"},   {"magenta", "\\c(255,0,255)"},
        {"dkmagenta", "\\c(127,0,127)"}, {"yellow", "\\c(255,255,0)"},   {"dkyellow", "\\c(127,127,0)"},
        {"white", "\\c(255,255,255)"},   {"dkgray", "\\c(127,127,127)"}, {"ltgray", "\\c(192,192,192)"},
    };
    for (auto& c : colours)
        if (name == c.name) return c.markup;
    return "";
}

bool isOutbox(const char* folder) {
    return folder && is_reserved_folder_name(folder, "Outbox");
}

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
    va_list ap, ap2;
    va_start(ap, fmt);
    va_copy(ap2, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string s(n > 0 ? (size_t)n : 0, '\0');
    if (n > 0) std::vsnprintf(s.data(), s.size() + 1, fmt, ap2);
    va_end(ap2);
    return s;
}

// A uniform index below n from the system's entropy source.
int randomIndex(int n) {
    unsigned char b;
    const int limit = 256 - 256 % n;
    for (;;) {
        if (getrandom(&b, 1, 0) != 1) {
            if (errno == EINTR) continue;
            // No entropy source at all: fall back on the C library's generator, seeded once.
            static bool seeded = false;
            if (!seeded) {
                std::srand((unsigned)time(nullptr) ^ (unsigned)getpid());
                seeded = true;
            }
            return std::rand() % n;
        }
        if (b < limit) return b % n;
    }
}

}  // namespace

namespace mail {

std::string clipdate(const std::string& date) {
    size_t comma = date.find(',');
    size_t colon = comma == std::string::npos ? std::string::npos : date.find(':', comma);
    if (colon == std::string::npos || colon == 0 || !std::isdigit((unsigned char)date[colon - 1]))
        return date.substr(0, 12);
    size_t first = colon;
    while (first > comma + 1 && std::isdigit((unsigned char)date[first - 1])) --first;
    std::string out = date.substr(0, comma + 1);
    if (colon - first == 1) out += ' ';
    size_t from = first > comma + 1 ? first - 1 : comma + 1;
    return out + date.substr(from);
}

std::string getAddr(const std::string& entry) {
    size_t s = 0;
    while (s < entry.size() && std::isspace((unsigned char)entry[s])) ++s;
    std::string e = entry.substr(s);
    size_t lt = e.find('<');
    if (lt != std::string::npos) {
        size_t gt = e.find('>', lt + 1);
        return e.substr(lt + 1, gt == std::string::npos ? std::string::npos : gt - lt - 1);
    }
    size_t open = e.find('(');
    if (open == std::string::npos) return e;
    size_t close = e.find(')', open);
    std::string after;
    if (close != std::string::npos) {
        after = e.substr(close + 1);
        size_t k = after.find_first_not_of(' ');
        after = k == std::string::npos ? "" : after.substr(k);
    }
    if (open == 0) return after;
    std::string before = e.substr(0, open);
    while (!before.empty() && before.back() == ' ') before.pop_back();
    return before + after;
}

int dayInYear(int day, int month, int year) {
    int leap = leapYear(year) ? 1 : 0;
    for (int m = 1; m < month && m <= 12; ++m) day += days_in_month[leap][m];
    return day;
}

int dayInWeek(int day, int month, int year) {
    long y = year - 1;
    long leaps = y / 4;
    if (y > 1700) leaps -= y / 100 - 17;
    if (y > 1600) leaps += (y - 1600) / 400;
    long t = y * 365 + leaps + dayInYear(day, month, year);
    if (t < kFirstMissingDay) return (int)((t - 1 + 6) % 7);
    if (t >= kFirstMissingDay + kMissingDays) return (int)((t - 1 + 6 - kMissingDays) % 7);
    return 4;
}

}  // namespace mail

extern "C" {

void OrnbFormatMailItem(DataPtr item, int number, int attach) {
    if (!KvIsArray(item) || KvArraySize(item) == 0 || !UPbyName("kvMailPath")) {
        retStr("");
        return;
    }
    std::string status = field(item, 4);
    auto has = [&](char c) { return status.find(c) != std::string::npos; };
    std::string prefix = "\\a(monospace)";
    if (has('N')) prefix += "\\a(bold)";
    if (has('T')) prefix += "\\a(bold)\\a(italic)";
    const char* cur = OrnGetSysVar("CURFLDR!");
    if (has('A'))
        prefix += "\\i(mail_attach)";
    else if (has('D') && has('Q'))
        prefix += "\\i(mail-dc)";
    else if (has('D') && has('P'))
        prefix += "\\i(mail-ss)";
    else if (has('D') && has('G'))
        prefix += "\\i(gs-16x16)";
    else if (has('D') && has('V'))
        prefix += "\\i(mail_attach)";
    else if (has('D') && attach)
        prefix += "\\i(mail_attach)";
    else if (has('D'))
        prefix += attachmentIcon(field(item, 5));
    else if (has('F') && isOutbox(cur))
        prefix += "\\i(mail_fake)";
    else if (has('F'))
        ;
    else
        prefix += "\\i(mail_blank)";
    prefix += has('U') ? "\\i(mail_urgent)" : "\\i(mail_blank)";
    if (isOutbox(OrnGetSysVar("CURFLDR!"))) prefix += has('C') ? "\\i(mail_cert)" : "\\i(mail_blank)";
    prefix += colourMarkup(field(item, 13));

    std::string sender = field(item, 10);
    if (sender.empty()) sender = field(item, 0);
    if (sender.size() > 20)
        sender = sender.find('!') != std::string::npos ? "..." + sender.substr(sender.size() - 17)
                                                       : sender.substr(0, 17) + "...";
    std::string date = mail::clipdate(field(item, 2));
    std::string subject = field(item, 3).substr(0, kSubjectMax);
    if (has('N') && has('C'))
        subject =
            (XLT2("Certified mail message subject line", "*CERTIFIED* ") + subject).substr(0, kSubjectMax);
    const char* shown = UPbyName("vmShowNumbers");
    if (shown && std::atoi(shown) != 0)
        retStr(format("%s %-3d %-20s   %-15s    %s", prefix.c_str(), number, sender.c_str(), date.c_str(),
                      subject.c_str()));
    else
        retStr(
            format("%s %-20s   %-15s    %s", prefix.c_str(), sender.c_str(), date.c_str(), subject.c_str()));
}

void OrnbAddressParse(const char* list) {
    if (!list || !*list) {
        OrnRetData = KvMakeNullData();
        return;
    }
    // Work on a copy: the caller's string stays as it was.
    std::string s = list;
    bool inside = false;
    for (char& c : s) {
        if (c == '(')
            inside = true;
        else if (c == ')')
            inside = false;
        else if (c == '"')
            inside = !inside;
        else if (c == ',' && inside)
            c = ' ';
    }
    DataPtr arr = KvMakeArray(0);
    long index = 0;
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t comma = s.find(',', pos);
        std::string entry = s.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
        pos = comma == std::string::npos ? s.size() + 1 : comma + 1;
        if (entry.empty()) continue;
        size_t colon = entry.find(':');
        if (colon != std::string::npos) entry = entry.substr(colon + 1);
        std::string addr = mail::getAddr(entry);
        if (addr.size() > 1) arr = KvAddStrToArray(arr, index++, addr.c_str());
    }
    OrnRetData = arr;
}

void OrnbDayArray(int month, int year) {
    if (month < 1 || month > 12 || year < 1) {
        std::string what = std::to_string(month) + " " + std::to_string(year);
        OrnStrAbort(MAIL_ERR_TEXT, XLT("Invalid month"), what.c_str());
    }
    DataPtr arr = KvMakeArray(42);
    OrnRetData = arr;
    if (month == 9 && year == 1752) {
        const int* cells = julian ? j_sep1752 : sep1752;
        for (int i = 0; i < 42; ++i)
            if (cells[i] >= 0) arr = KvAddIntToArray(arr, i, cells[i]);
        OrnRetData = arr;
        return;
    }
    int n = days_in_month[leapYear(year) ? 1 : 0][month];
    int first = mail::dayInWeek(1, month, year);
    int value = julian ? mail::dayInYear(1, month, year) : 1;
    for (int k = 0; k < n; ++k) arr = KvAddIntToArray(arr, first + k, value + k);
    OrnRetData = arr;
}

void OrnbReplaceSpace(const char* line) {
    std::string s = line ? line : "";
    size_t start = s.find_first_not_of(" \t\n\r\f\v");
    s = start == std::string::npos ? "" : s.substr(start);
    size_t b1 = s.find(' ');
    size_t b2 = b1 == std::string::npos ? std::string::npos : s.find(' ', b1 + 1);
    // With fewer than two blanks the name is what follows the last blank there is.
    size_t from = b2 != std::string::npos ? b2 + 1 : b1 != std::string::npos ? b1 + 1 : 0;
    std::string name = s.substr(from);
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    for (char& c : name)
        if (c == ' ') c = '_';
    retStr(name);
}

void OrnbEncryptString(const char* key, const char* salt) {
    const char* h = (key && salt) ? crypt(key, salt) : nullptr;
    // crypt gives no result, or a failure token starting with '*', for a salt it refuses.
    retStr(h && *h != '*' ? h : "");
}

void OrnbMkRandKey(void) {
    if (!cpl) cpl = (int)std::strlen(cp);
    char key[3] = {cp[randomIndex(cpl)], cp[randomIndex(cpl)], 0};
    retStr(key);
}

void OrnbMailBltins(DataPtr op, DataPtr a, DataPtr b, DataPtr c, DataPtr d) {
    long n = KvIsNumber(op) ? KvIntFromDataPtr(op) : 0;
    const char* sa = KvStrPtrFromDataPtr(a);
    const char* sb = KvStrPtrFromDataPtr(b);
    switch (n) {
        case 1:
        case 2: {
            const char* dir = UPbyName("kvMailPath");
            if (!dir) return;
            std::string folder;
            if (!mail::folderFilePath(sb, folder))
                OrnStrAbort(MAIL_ERR_TEXT, XLT("Unable to locate folder"), sb ? sb : "");
            if (n == 1) {
                append_orn_datafiles(sa ? sa : "", folder.c_str());
            } else {
                std::vector<std::string> ids;
                long cnt = KvIsArray(c) ? KvArraySize(c) : 0;
                for (long i = 0; i < cnt; ++i) {
                    const char* id = KvStrPtrFromArray(c, i);
                    ids.push_back(id ? id : "\n");
                }
                const char* colour = KvStrPtrFromDataPtr(d);
                mail::color_messages(folder, mail::isPlainName(sa) ? sa : "tmpfile", std::move(ids),
                                     colour ? colour : "");
            }
            OrnRetData = KvMakeNullData();
            return;
        }
        case 3:
        case 4: {
            char out[33];
            if (n == 3)
                MDString(sa ? sa : "", out);
            else
                MDFile(sa, out);
            OrnRetData = KvMakeStrData(-1, out);
            return;
        }
        case 5: {
            const passwd* pw = sa ? getpwnam(sa) : nullptr;
            if (!pw) {
                OrnRetData = KvMakeNullData();
                return;
            }
            DataPtr arr = KvMakeArray(7);
            arr = KvAddStrToArray(arr, 0, pw->pw_name ? pw->pw_name : "");
            arr = KvAddStrToArray(arr, 1, pw->pw_passwd ? pw->pw_passwd : "");
            arr = KvAddIntToArray(arr, 2, (long)pw->pw_uid);
            arr = KvAddIntToArray(arr, 3, (long)pw->pw_gid);
            arr = KvAddStrToArray(arr, 4, pw->pw_gecos ? pw->pw_gecos : "");
            arr = KvAddStrToArray(arr, 5, pw->pw_dir ? pw->pw_dir : "");
            arr = KvAddStrToArray(arr, 6, pw->pw_shell ? pw->pw_shell : "");
            OrnRetData = arr;
            return;
        }
        default:
            OrnRetData = KvMakeNullData();
    }
}

}  // extern "C"
