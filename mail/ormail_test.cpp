// The mail builtins: listing lines, address lists, month grids as cal prints them, file names of
// listing lines, password hashes and random keys.
#include <crypt.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kv/data.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_mailhost.h"
#include "kvstandin.h"
#include "mail.h"

namespace {

struct Builtins : ::testing::Test {
    std::string dir;
    void SetUp() override {
        kvs::reset();
        char t[] = "/tmp/mailbltXXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
        kvs::setUserPref("kvMailPath", dir);
    }
    void TearDown() override {
        julian = 0;
        kvs::reset();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    // The string a builtin left in OrnStrPtrRet, taken over.
    static std::string taken() {
        std::string s = OrnStrPtrRet ? OrnStrPtrRet : "<none>";
        PELLpid_free(OrnStrPtrRet);
        OrnStrPtrRet = nullptr;
        return s;
    }
    // A message record: {index, text} pairs, other fields empty.
    static DataPtr record(std::vector<std::pair<int, std::string>> fields) {
        DataPtr a = KvMakeArray(0);
        for (int i = 0; i < 17; ++i) a = KvAddStrToArray(a, i, "");
        for (auto& [i, v] : fields) a = KvAddStrToArray(a, i, v.c_str());
        return a;
    }
    static std::string line(DataPtr rec, int number = 1, int attach = 0) {
        OrnbFormatMailItem(rec, number, attach);
        KvFreeData(rec);
        return taken();
    }
    static std::vector<std::string> strings(DataPtr v) {
        std::vector<std::string> out;
        for (long i = 0; i < KvArraySize(v); ++i) {
            const char* s = KvStrPtrFromArray(v, i);
            out.push_back(s ? s : "<missing>");
        }
        return out;
    }
    // Cells of a month grid, -1 for an empty cell.
    static std::vector<long> grid(int month, int year) {
        OrnbDayArray(month, year);
        std::vector<long> cells;
        EXPECT_TRUE(KvIsArray(OrnRetData));
        for (long i = 0; i < 42; ++i) {
            DataPtr e = KvArrayElement(OrnRetData, i);
            cells.push_back(e ? KvIntFromDataPtr(e) : -1);
        }
        EXPECT_LE(KvArraySize(OrnRetData), 42);
        KvFreeData(OrnRetData);
        OrnRetData = nullptr;
        return cells;
    }
};

std::string pad(const std::string& s, size_t n) {
    return s + std::string(s.size() < n ? n - s.size() : 0, ' ');
}

TEST_F(Builtins, ListingLineOfAMessage) {
    const std::string blank = "\\i(mail_blank)";
    EXPECT_EQ(line(record({{0, "bob@example.org"}, {2, "Mon, 3 Jan 2000 9:05:00"}, {3, "Hello"}, {4, "N"}})),
              "\\a(monospace)\\a(bold)" + blank + blank + " " + pad("bob@example.org", 20) + "   " +
                  pad("Mon,  9:05:00", 15) + "    Hello");
    kvs::setUserPref("vmShowNumbers", "1");
    EXPECT_EQ(
        line(record({{0, "bob"}, {2, "Tue, 4 Jan 2000 19:05"}, {3, "S"}, {4, "T"}, {13, "dkgreen"}}), 7),
        "\\a(monospace)\\a(bold)\\a(italic)" + blank + blank + "\\c(0,127,0) 7   " + pad("bob", 20) + "   " +
            pad("Tue, 19:05", 15) + "    S");
    kvs::setUserPref("vmShowNumbers", "0");
    // LFROM is shown in preference to FROM; a date without a comma shows its first 12
    // characters; an unknown colour adds nothing.
    EXPECT_EQ(
        line(record({{0, "from"}, {10, "lfrom"}, {2, "12 March 2001 10:00"}, {13, "mauve"}})),
        "\\a(monospace)" + blank + blank + " " + pad("lfrom", 20) + "   " + pad("12 March 200", 15) + "    ");
    // Empty record, or no mail directory: the empty string.
    OrnbFormatMailItem(KvMakeArray(0), 1, 0);
    EXPECT_EQ(taken(), "");
    kvs::clearUserPref("kvMailPath");
    EXPECT_EQ(line(record({{0, "x"}})), "");
}

TEST_F(Builtins, SendersLongerThanTwentyCharactersAreCut) {
    auto sender = [&](const std::string& from) {
        std::string l = line(record({{0, from}}));
        size_t at = l.find(") ") + 2;
        std::string s = l.substr(at, 20);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    EXPECT_EQ(sender("abcdefghijklmnopqrst"), "abcdefghijklmnopqrst");
    EXPECT_EQ(sender("abcdefghijklmnopqrstu"), "abcdefghijklmnopq...");
    EXPECT_EQ(sender("host!abcdefghijklmnopqrstu"), "...efghijklmnopqrstu");
}

TEST_F(Builtins, AttachmentIcons) {
    std::string fft = dir + "/fft/m1";
    ASSERT_EQ(std::system(("mkdir -p '" + fft + "'").c_str()), 0);
    for (const char* f : {"Body", "Header", "refcnt", "report.vw"}) std::ofstream(fft + "/" + f) << "x";
    auto icon = [&](const std::string& status, int attach = 0, const std::string& file = "m1") {
        std::string l = line(record({{0, "a"}, {4, status}, {5, file}}), 1, attach);
        size_t from = l.find("\\i(");
        return l.substr(from, l.find(')', from) - from + 1);
    };
    EXPECT_EQ(icon("A"), "\\i(mail_attach)");
    // "A" and "D": the attachment directory is not looked at.
    EXPECT_EQ(icon("AD", 0, "none"), "\\i(mail_attach)");
    EXPECT_EQ(icon("DQ"), "\\i(mail-dc)");
    EXPECT_EQ(icon("DP"), "\\i(mail-ss)");
    EXPECT_EQ(icon("DG"), "\\i(gs-16x16)");
    EXPECT_EQ(icon("DV"), "\\i(mail_attach)");
    EXPECT_EQ(icon("D", 1), "\\i(mail_attach)");
    EXPECT_EQ(icon("D"), "\\i(mail-dc)");  // by report.vw, after the skipped entries
    EXPECT_EQ(icon("D", 0, "none"), "\\i(mail_blank)");
    EXPECT_EQ(icon("D", 0, "../m1"), "\\i(mail_blank)");  // FILE is a name, not a path
    EXPECT_EQ(icon(""), "\\i(mail_blank)");
    std::string f = line(record({{0, "a"}, {4, "F"}}));
    EXPECT_EQ(f.find("\\i(mail_blank)\\i(mail_blank)"), std::string::npos);
    kvs::setSysVar("CURFLDR!", "Outbox");
    EXPECT_EQ(icon("F"), "\\i(mail_fake)");
    std::string out = line(record({{0, "a"}, {4, "NCU"}, {3, "subj"}}));
    EXPECT_NE(out.find("\\i(mail_urgent)\\i(mail_cert) a"), std::string::npos);
    EXPECT_NE(out.find("*CERTIFIED* subj"), std::string::npos);
}

TEST_F(Builtins, AddressLists) {
    char list[] = "a@b.c, \"Smith, John\" <js@x.y>";
    std::string before = list;
    OrnbAddressParse(list);
    EXPECT_EQ(strings(OrnRetData), (std::vector<std::string>{"a@b.c", "js@x.y"}));
    EXPECT_EQ(before, list);  // the caller's string is left alone
    KvFreeData(OrnRetData);
    OrnbAddressParse("x, joe (Joe, Bloggs) , (Ann) ann@y.z, group: g@h.i,,q");
    EXPECT_EQ(strings(OrnRetData), (std::vector<std::string>{"joe", "ann@y.z", "g@h.i"}));
    KvFreeData(OrnRetData);
    OrnbAddressParse("");
    EXPECT_TRUE(KvIsNull(OrnRetData));
    KvFreeData(OrnRetData);
    OrnbAddressParse(nullptr);
    EXPECT_TRUE(KvIsNull(OrnRetData));
    EXPECT_EQ(mail::getAddr("  joe  (J) jr"), "joejr");
}

TEST_F(Builtins, MonthGrids) {
    auto days = [](const std::vector<long>& g) {
        int n = 0;
        for (long c : g) n += c >= 0;
        return n;
    };
    EXPECT_EQ(days(grid(2, 2000)), 29);
    EXPECT_EQ(days(grid(2, 1900)), 28);
    EXPECT_EQ(days(grid(2, 1700)), 29);
    auto sep = grid(9, 1752);
    EXPECT_EQ(days(sep), 19);
    EXPECT_EQ(sep[1], -1);
    EXPECT_EQ(sep[2], 1);
    EXPECT_EQ(sep[4], 14);
    EXPECT_EQ(sep[20], 30);
    EXPECT_EQ(sep[21], -1);
    julian = 1;
    sep = grid(9, 1752);
    EXPECT_EQ(sep[2], 245);
    EXPECT_EQ(sep[20], 274);
    auto mar = grid(3, 2000);
    EXPECT_EQ(mar[3], 61);  // 1 March 2000, a Wednesday, is day 61
    julian = 0;
    for (auto [m, y] : {std::pair{0, 2000}, std::pair{13, 2000}, std::pair{-5, 2000}, std::pair{1, 0}}) {
        try {
            OrnbDayArray(m, y);
            ADD_FAILURE() << m << " " << y;
        } catch (const kvs::OrnAbort& a) {
            EXPECT_EQ(a.code, 4135);
            EXPECT_EQ(a.text, "Invalid month");
        }
    }
}

// The weekday count's eleven Thursdays start at day 639,787 (22 August 1752) and the shifted
// count at 639,798 (2 September); outside them the days are Julian before and Gregorian after.
TEST_F(Builtins, WeekdaysAroundTheReformFollowTheDayCount) {
    const struct {
        int day, month, year, weekday;
    } cases[] = {
        {21, 8, 1752, 5},  // day 639,786: the last counted straight on
        {22, 8, 1752, 4},  // 639,787: the first of the eleven
        {1, 9, 1752, 4},   // 639,797: the last of them
        {2, 9, 1752, 6},   // 639,798: eleven days taken off
        {14, 9, 1752, 4},  // the first Gregorian day, a Thursday
        {1, 1, 1, 6},     {1, 1, 2000, 6}, {1, 3, 2000, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mail::dayInWeek(c.day, c.month, c.year), c.weekday)
            << c.day << "/" << c.month << "/" << c.year;
    // Of all first days of a month only 1 September 1752 falls among the eleven days (and
    // 1752's September grid is a table), so the grids are cal(1)'s (MonthGridsMatchCal).
}

// Month grids as cal(1) prints them: rows of seven cells of three characters.
std::vector<long> calGrid(int month, int year) {
    std::string cmd = "cal " + std::to_string(month) + " " + std::to_string(year) + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::vector<long> cells;
    if (!p) return cells;
    char buf[256];
    int row = 0;
    while (std::fgets(buf, sizeof buf, p)) {
        if (row++ < 2) continue;
        std::string l = buf;
        if (!l.empty() && l.back() == '\n') l.pop_back();
        for (int c = 0; c < 7; ++c) {
            std::string cell = (size_t)c * 3 < l.size() ? l.substr((size_t)c * 3, 2) : "";
            long v = std::atol(cell.c_str());
            cells.push_back(v > 0 ? v : -1);
        }
    }
    pclose(p);
    cells.resize(42, -1);
    return cells;
}

TEST_F(Builtins, MonthGridsMatchCal) {
    std::vector<int> years{1, 4, 100, 1600, 1700, 1751, 1752, 1753, 1800, 1900, 2000, 2024, 2100, 2400, 9999};
    for (int y = 1740; y <= 1760; ++y) years.push_back(y);
    for (int y : years)
        for (int m = 1; m <= 12; ++m) {
            if ((y < 1740 || y > 1760) && m % 3 != 2 && y != 1752) continue;
            auto want = calGrid(m, y);
            if (want.empty()) GTEST_SKIP() << "cal is not installed";
            EXPECT_EQ(grid(m, y), want) << m << "/" << y;
        }
}

TEST_F(Builtins, FileNameOfAListingLine) {
    OrnbReplaceSpace("  -rw 1024 /home/u/my report.vw");
    EXPECT_EQ(taken(), "my_report.vw");
    OrnbReplaceSpace("a b plain name here");
    EXPECT_EQ(taken(), "plain_name_here");
    std::string longLine = "a b /" + std::string(3000, 'n');
    OrnbReplaceSpace(longLine.c_str());
    EXPECT_EQ(taken(), std::string(3000, 'n'));
    OrnbReplaceSpace("one two");
    EXPECT_EQ(taken(), "two");
}

TEST_F(Builtins, PasswordHashesComeFromCrypt) {
    OrnbEncryptString("secret", "ab");
    std::string h = taken();
    EXPECT_EQ(h, crypt("secret", "ab"));
    EXPECT_EQ(h.size(), 13u);
    EXPECT_EQ(h.substr(0, 2), "ab");
    OrnbEncryptString("secret", "$1$saltsalt$");
    EXPECT_EQ(taken(), crypt("secret", "$1$saltsalt$"));
    OrnbEncryptString("secret", "!");  // a salt crypt refuses
    EXPECT_EQ(taken(), "");
}

TEST_F(Builtins, RandomKeysDifferFromRunToRun) {
    auto keys = [] {
        std::string all;
        for (int i = 0; i < 4; ++i) {
            OrnbMkRandKey();
            all += taken();
        }
        return all;
    };
    // Two processes started alike must not draw the same salts.
    auto child = [&] {
        int fd[2];
        EXPECT_EQ(pipe(fd), 0);
        pid_t pid = fork();
        if (pid == 0) {
            std::string k = keys();
            ssize_t w = ::write(fd[1], k.data(), k.size());
            _exit(w == (ssize_t)k.size() ? 0 : 1);
        }
        close(fd[1]);
        char buf[16] = {};
        EXPECT_EQ(::read(fd[0], buf, 8), 8);
        close(fd[0]);
        int st;
        waitpid(pid, &st, 0);
        return std::string(buf, 8);
    };
    std::string a = child(), b = child();
    EXPECT_NE(a, b);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        OrnbMkRandKey();
        std::string k = taken();
        ASSERT_EQ(k.size(), 2u);
        for (char c : k) EXPECT_TRUE(std::isalnum((unsigned char)c)) << k;
        seen.insert(k);
    }
    EXPECT_GT(seen.size(), 40u);
}

TEST_F(Builtins, MailBltinsOperations) {
    auto run = [](long op, DataPtr a) {
        DataPtr o = KvMakeIntData(op);
        OrnbMailBltins(o, a, nullptr, nullptr, nullptr);
        KvFreeData(o);
        return OrnRetData;
    };
    for (long op : {0L, 6L, -1L}) {
        DataPtr r = run(op, nullptr);
        EXPECT_TRUE(KvIsNull(r)) << op;
        KvFreeData(r);
    }
    DataPtr abc = KvMakeStrData(-1, "abc");
    DataPtr r = run(3, abc);
    EXPECT_STREQ(KvStrPtrFromDataPtr(r), "900150983cd24fb0d6963f7d28e17f72");
    KvFreeData(r);
    DataPtr missing = KvMakeStrData(-1, (dir + "/missing").c_str());
    r = run(4, missing);
    EXPECT_TRUE(KvIsString(r));
    EXPECT_STREQ(KvStrPtrFromDataPtr(r), "");
    KvFreeData(r);
    DataPtr root = KvMakeStrData(-1, "root");
    r = run(5, root);
    ASSERT_TRUE(KvIsArray(r));
    EXPECT_EQ(KvArraySize(r), 7);
    EXPECT_STREQ(KvStrPtrFromArray(r, 0), "root");
    EXPECT_EQ(KvIntFromArray(r, 2), 0);
    EXPECT_EQ(KvIntFromArray(r, 3), 0);
    KvFreeData(r);
    DataPtr nobody = KvMakeStrData(-1, "no-such-user-here");
    r = run(5, nobody);
    EXPECT_TRUE(KvIsNull(r));
    for (DataPtr v : {r, abc, missing, root, nobody}) KvFreeData(v);
}

}  // namespace
