// Mail folder files: counting new messages, deleting, rewrites that keep the folder when they
// fail, appending and colouring.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kv/data.h"
#include "kv/interp.h"
#include "kvs_mailhost.h"
#include "kvstandin.h"
#include "mail.h"

namespace {

// One message of n element lines: FROM, ..., STATUS at 4, MID at 11, COLOR at 13.
std::string message(size_t n, const std::string& status, const std::string& mid,
                    const std::string& colour = "") {
    std::vector<std::string> f(n, "-\n");
    auto set = [&](size_t i, const std::string& v) {
        if (i < n) f[i] = v.empty() ? "-\n" : "\"" + v + "\n";
    };
    set(0, "sender@example.org");
    set(3, "subject");
    set(4, status);
    set(11, mid);
    set(13, colour);
    std::string s = "@" + std::to_string(n) + "\n";
    for (auto& l : f) s += l;
    return s;
}

struct Folders : ::testing::Test {
    std::string dir;
    void SetUp() override {
        kvs::reset();
        char t[] = "/tmp/mailtestXXXXXX";
        ASSERT_NE(mkdtemp(t), nullptr);
        dir = t;
        kvs::setUserPref("kvMailPath", dir);
    }
    void TearDown() override {
        kvs::reset();
        std::system(("rm -rf '" + dir + "'").c_str());
    }
    std::string file(const std::string& name) { return dir + "/" + name; }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(file(name), std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::vector<std::string> entries() {
        std::vector<std::string> out;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') out.push_back(e->d_name);
        closedir(d);
        std::sort(out.begin(), out.end());
        return out;
    }
    void del(const char* folder, const std::vector<std::string>& ids) {
        DataPtr f = KvMakeStrData(-1, folder);
        DataPtr arr = KvMakeArray(0);
        for (size_t i = 0; i < ids.size(); ++i) arr = KvAddStrToArray(arr, (long)i, ids[i].c_str());
        OrnbDeleteMessages(f, arr);
        KvFreeData(f);
        KvFreeData(arr);
    }
    void colour(const char* folder, const std::vector<std::string>& ids, const char* c) {
        DataPtr op = KvMakeIntData(2), a = KvMakeStrData(-1, "tmpcolor"), b = KvMakeStrData(-1, folder),
                d = KvMakeStrData(-1, c), arr = KvMakeArray(0);
        for (size_t i = 0; i < ids.size(); ++i) arr = KvAddStrToArray(arr, (long)i, ids[i].c_str());
        OrnbMailBltins(op, a, b, arr, d);
        for (DataPtr v : {op, a, b, d, arr}) KvFreeData(v);
    }
};

template <class F>
kvs::OrnAbort aborted(F f) {
    try {
        f();
    } catch (const kvs::OrnAbort& a) {
        return a;
    }
    ADD_FAILURE() << "no abort";
    return {};
}

TEST_F(Folders, CountingNewMessages) {
    write("empty.sp", "@0\n");
    EXPECT_EQ(OrnbNewMailCount("empty"), 0);
    EXPECT_EQ(OrnbHasUnreadMail("empty"), 0);
    write("box.sp", "@4\n" + message(14, "", "m1") + message(14, "N", "m2") + message(5, "RN", "m3") +
                        message(17, "R", "m4"));
    EXPECT_EQ(OrnbNewMailCount("box"), 2);
    EXPECT_EQ(OrnbHasUnreadMail("box"), -1);
    // A STATUS of "-" is not new, nor is a message too short to hold a STATUS.
    write("old.sp", "@2\n" + message(14, "", "m1") + message(3, "", ""));
    EXPECT_EQ(OrnbNewMailCount("old"), 0);
    EXPECT_EQ(OrnbHasUnreadMail("old"), 0);
    write("junk.sp", "From nobody\n" + message(14, "N", "m1"));
    EXPECT_EQ(OrnbNewMailCount("junk"), 0);
    EXPECT_EQ(OrnbNewMailCount("missing"), 0);
    // Names are names, not paths.
    write("../outside.sp", "@1\n" + message(14, "N", "x"));
    EXPECT_EQ(OrnbNewMailCount("../outside"), 0);
    EXPECT_EQ(OrnbNewMailCount("a/b"), 0);
    std::remove((dir + "/../outside.sp").c_str());
    kvs::clearUserPref("kvMailPath");
    EXPECT_EQ(OrnbNewMailCount("box"), 0);
    EXPECT_EQ(OrnbHasUnreadMail("box"), 0);
}

TEST_F(Folders, LongLinesAreReadWhole) {
    // A subject with an "@" where a 512-byte reader would cut it is one line: the lines after
    // it are not read as a message of their own (whose fifth line, LDATE, holds an "N").
    std::vector<std::string> lines{"@14\n"};
    for (int i = 0; i < 14; ++i) lines.push_back("-\n");
    lines[1 + 3] = "\"" + std::string(511, 'x') + "@5\n";
    lines[1 + 8] = "\"N\n";
    std::string m;
    for (auto& l : lines) m += l;
    write("long.sp", "@2\n" + m + message(14, "N", "m2"));
    EXPECT_EQ(OrnbNewMailCount("long"), 1);
}

TEST_F(Folders, UnreadableFolderCountsMinusOne) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    write("locked.sp", "@1\n" + message(14, "N", "m1"));
    chmod(file("locked.sp").c_str(), 0);
    EXPECT_EQ(OrnbNewMailCount("locked"), -1);
    EXPECT_EQ(OrnbHasUnreadMail("locked"), 0);
}

TEST_F(Folders, ReservedNamesAddressTheirFiles) {
    kvs::setTranslation("Inbox", "Eingang");
    kvs::setTranslation("Mail", "Post");
    kvs::setTranslation("Outbox", "Ausgang");
    write("Inbox.sp", "@1\n" + message(14, "N", "m1"));
    write("Outbox.sp", "@2\n" + message(14, "N", "m1") + message(14, "N", "m2"));
    for (const char* n : {"Inbox", "Mail", "Eingang", "Post"}) EXPECT_EQ(OrnbNewMailCount(n), 1) << n;
    EXPECT_EQ(OrnbNewMailCount("Ausgang"), 2);
    EXPECT_EQ(is_reserved_folder_name("Post", ""), 1);
    EXPECT_EQ(is_reserved_folder_name("Post", "Mail"), 1);
    EXPECT_EQ(is_reserved_folder_name("Post", "Inbox"), 0);
    EXPECT_EQ(is_reserved_folder_name("Eingang", "Inbox"), 1);
    EXPECT_EQ(is_reserved_folder_name("Drafts", ""), 0);
    EXPECT_STREQ(get_eng_reserved_file_name("Post"), "Inbox");
    EXPECT_STREQ(get_eng_reserved_file_name("Drafts"), "Drafts");
    EXPECT_STREQ(get_eng_reserved_folder_name("Eingang"), "Mail");
    EXPECT_STREQ(get_eng_reserved_folder_name("Wastebasket"), "Wastebasket");
    EXPECT_STREQ(get_xltd_reserved_folder_name("Inbox"), "Post");
    EXPECT_STREQ(get_xltd_reserved_folder_name("Outbox"), "Ausgang");
}

TEST_F(Folders, DeletingByMessageId) {
    std::string a = message(14, "N", "a"), b = message(14, "", "b"), b2 = message(17, "", "b"),
                c = message(11, "", "c"), d = message(12, "", "d");
    write("f.sp", "@5\n" + a + b + c + b2 + d);
    // An empty id array rewrites the same messages under the same count.
    del("f", {});
    EXPECT_EQ(read("f.sp"), "@5    \n" + a + b + c + b2 + d);
    // The same id twice deletes two messages; an id matching nothing deletes nothing; an
    // 11-line message holds no MID and stays.
    del("f", {"b", "zz", "b", "c"});
    EXPECT_EQ(read("f.sp"), "@3    \n" + a + c + d);
    del("f", {"d"});
    EXPECT_EQ(read("f.sp"), "@2    \n" + a + c);
    EXPECT_TRUE(KvIsNull(OrnRetData));
    // No temporary file is left behind.
    EXPECT_EQ(entries(), std::vector<std::string>{"f.sp"});
}

// Deleting every message writes "@0", not a first line of "-": the folder's own delete and
// colour refuse a first line without "@" ("Not ORN data"), so a folder emptied that way could
// never be deleted from or coloured again.
TEST_F(Folders, AnEmptiedFolderIsWrittenAtZeroNotAsADashItsOwnDeleteAndColourWouldRefuse) {
    write("f.sp", "@2\n" + message(14, "N", "a") + message(14, "", "b"));
    del("f", {"a", "b"});
    EXPECT_EQ(read("f.sp"), "@0    \n");
    EXPECT_EQ(OrnbNewMailCount("f"), 0);
    del("f", {"a"});
    EXPECT_EQ(read("f.sp"), "@0    \n");
    colour("f", {"a"}, "red");
    EXPECT_EQ(read("f.sp"), "@0    \n");
    // and new messages can be appended to it
    write("new.dat", "@1\n" + message(14, "N", "n"));
    EXPECT_EQ(append_orn_datafiles(file("new.dat").c_str(), file("f.sp").c_str()), 0);
    EXPECT_EQ(read("f.sp"), "@1\n" + message(14, "N", "n"));
}

TEST_F(Folders, FoldersEmptiedByEarlierReleasesStillRead) {
    // Earlier releases wrote a bare "-" when the last message went.
    write("old.sp", "-     \n");
    EXPECT_EQ(OrnbNewMailCount("old"), 0);
    colour("old", {"a"}, "red");
    EXPECT_EQ(read("old.sp"), "-     \n");
    del("old", {"a"});
    EXPECT_EQ(read("old.sp"), "@0    \n");
    write("new.dat", "@1\n" + message(14, "N", "n"));
    write("old2.sp", "-     \n");
    EXPECT_EQ(append_orn_datafiles(file("new.dat").c_str(), file("old2.sp").c_str()), 0);
    EXPECT_EQ(read("old2.sp"), "@1\n" + message(14, "N", "n"));
}

TEST_F(Folders, CountsOfSixDigitsKeepTheLineThatFollows) {
    std::string a = message(14, "", "a"), b = message(14, "", "b");
    write("big.sp", "@123456\n" + a + b);
    del("big", {"a"});
    EXPECT_EQ(read("big.sp"), "@123455\n" + b);
    write("big.sp", "@100000\n" + a + b);
    del("big", {"b"});
    EXPECT_EQ(read("big.sp"), "@99999 \n" + a);
}

TEST_F(Folders, DeletingFailsCleanly) {
    write("junk.sp", "- not a folder\n");
    auto e = aborted([&] { del("junk", {"a"}); });
    EXPECT_EQ(e.code, 4135);
    EXPECT_EQ(e.text, "Not ORN data");
    EXPECT_EQ(e.detail, file("junk.sp"));
    EXPECT_EQ(read("junk.sp"), "- not a folder\n");
    e = aborted([&] { del("missing", {"a"}); });
    EXPECT_EQ(e.code, kvs::kErrnoBase + ENOENT);
    EXPECT_EQ(e.detail, file("missing.sp"));
    for (const char* bad : {"../f", "a/b", "..", ""}) {
        e = aborted([&] { del(bad, {"a"}); });
        EXPECT_EQ(e.code, 4135);
        EXPECT_EQ(e.text, "Unable to locate folder");
        EXPECT_EQ(e.detail, bad);
    }
    kvs::clearUserPref("kvMailPath");
    e = aborted([&] { del("junk", {"a"}); });
    EXPECT_EQ(e.text, "Unable to locate folder");
    EXPECT_EQ(e.detail, "junk");
    EXPECT_EQ(entries(), std::vector<std::string>{"junk.sp"});
}

TEST_F(Folders, ARewriteThatCannotFinishLeavesTheFolderAsItWas) {
    std::string big = "@300\n";
    for (int i = 0; i < 300; ++i) big += message(17, "N", "m" + std::to_string(i));
    write("f.sp", big);
    write("in.dat", "@1\n" + message(14, "N", "x"));
    // Writes past 4 KiB fail (EFBIG) while the limit holds.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    auto e1 = aborted([&] { del("f", {"m1"}); });
    auto e2 = aborted([&] { colour("f", {"m1"}, "red"); });
    auto e3 = aborted([&] { append_orn_datafiles(file("in.dat").c_str(), file("f.sp").c_str()); });
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    for (auto* e : {&e1, &e2, &e3}) {
        EXPECT_EQ(e->code, kvs::kErrnoBase + EFBIG);
        EXPECT_EQ(e->detail.rfind(dir + "/tmp", 0), 0u) << e->detail;
    }
    EXPECT_EQ(read("f.sp"), big);
    EXPECT_EQ(entries(), (std::vector<std::string>{"f.sp", "in.dat"}));
}

TEST_F(Folders, LongLinesAndIdsSurviveARewrite) {
    std::string longMid(5000, 'M'), longSubject(9000, 's');
    std::string m = message(14, "", longMid);
    std::string other = message(30, "", "x");  // more element lines than the old limit of 20
    other.replace(other.find("\"subject\n"), 9, "\"" + longSubject + "\n");
    write("f.sp", "@2\n" + other + m);
    del("f", {longMid});
    EXPECT_EQ(read("f.sp"), "@1    \n" + other);
}

TEST_F(Folders, ElementCountsBeyondTheFileAreReadToItsEnd) {
    // A message claiming more element lines than the file holds (or than a long can count)
    // takes the rest of the file; nothing is read past it and the message before is kept.
    std::string a = message(14, "N", "a"), tail = "@99999999999999999999999\n\"x\n-\n";
    write("f.sp", "@2\n" + a + tail);
    EXPECT_EQ(OrnbNewMailCount("f"), 1);
    del("f", {"a"});
    EXPECT_EQ(read("f.sp"), "@1    \n" + tail);
    colour("f", {"x"}, "red");
    EXPECT_EQ(read("f.sp"), "@1    \n" + tail);
    write("huge.sp", "@99999999999999999999999\n" + a);
    del("huge", {"a"});
    EXPECT_EQ(OrnbNewMailCount("huge"), 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"f.sp", "huge.sp"}));
}

TEST_F(Folders, AppendingAndColouringRefuseFolderPaths) {
    write("in.dat", "@1\n" + message(14, "N", "x"));
    for (long op : {1L, 2L})
        for (const char* bad : {"../f", "a/b", ".."}) {
            DataPtr o = KvMakeIntData(op), a = KvMakeStrData(-1, op == 1 ? file("in.dat").c_str() : "tmp"),
                    b = KvMakeStrData(-1, bad), c = KvMakeArray(0), d = KvMakeStrData(-1, "red");
            auto e = aborted([&] { OrnbMailBltins(o, a, b, c, d); });
            EXPECT_EQ(e.code, 4135);
            EXPECT_EQ(e.text, "Unable to locate folder");
            EXPECT_EQ(e.detail, bad);
            for (DataPtr v : {o, a, b, c, d}) KvFreeData(v);
        }
    EXPECT_EQ(entries(), std::vector<std::string>{"in.dat"});
}

TEST_F(Folders, ColouringMessages) {
    std::string m11 = message(11, "", "a"), m12 = message(12, "", "b"), m17 = message(17, "", "c"),
                done = message(14, "", "d", "red");
    write("f.sp", "@4\n" + m11 + m12 + m17 + done);
    colour("f", {"a", "b", "c", "d"}, "red");
    std::string m12c = m12;
    m12c.replace(0, 4, "@14\n");
    m12c += "-\n\"red\n";
    std::string m17c = message(17, "", "c", "red");
    EXPECT_EQ(read("f.sp"), "@4\n" + m11 + m12c + m17c + done);
    EXPECT_TRUE(KvIsNull(OrnRetData));
    EXPECT_EQ(entries(), std::vector<std::string>{"f.sp"});
    write("junk.sp", "junk\n");
    auto e = aborted([&] { colour("junk", {"a"}, "red"); });
    EXPECT_EQ(e.code, 4135);
    EXPECT_EQ(e.text, "Not Orn data");
    EXPECT_EQ(e.detail, file("junk.sp"));
    EXPECT_EQ(entries(), (std::vector<std::string>{"f.sp", "junk.sp"}));
}

TEST_F(Folders, SetMsgColorAndCompMids) {
    std::string line = "\"red\n";
    mail::setMsgColor(line, "red");
    EXPECT_EQ(line, "\"red\n");
    mail::setMsgColor(line, "blue");
    EXPECT_EQ(line, "\"blue\n");
    std::vector<std::string> ids{"x", "m1", "m1"};
    EXPECT_EQ(mail::compMids("\"m1\n", ids), 1);
    EXPECT_EQ(ids, (std::vector<std::string>{"x", "\n", "m1"}));
    EXPECT_EQ(mail::compMids("\"m1\n", ids), 1);
    EXPECT_EQ(mail::compMids("\"m1\n", ids), 0);
}

TEST_F(Folders, AppendingPutsTheDataFileFirst) {
    std::string a = message(14, "N", "a"), b = message(14, "", "b"), c = message(12, "", "c");
    write("f.sp", "@1\n" + c);
    write("in.dat", "@2\n" + a + b);
    chmod(file("f.sp").c_str(), 0640);
    DataPtr op = KvMakeIntData(1), da = KvMakeStrData(-1, file("in.dat").c_str()),
            db = KvMakeStrData(-1, "f");
    OrnbMailBltins(op, da, db, nullptr, nullptr);
    EXPECT_TRUE(KvIsNull(OrnRetData));
    EXPECT_EQ(read("f.sp"), "@3\n" + a + b + c);
    struct stat st;
    ASSERT_EQ(stat(file("f.sp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);                     // the folder keeps its permissions
    EXPECT_EQ(entries(), std::vector<std::string>{"f.sp"});  // the data file is gone
    // A folder that does not exist yet is made.
    write("in.dat", "@1\n" + a);
    EXPECT_EQ(append_orn_datafiles(file("in.dat").c_str(), file("fresh.sp").c_str()), 0);
    EXPECT_EQ(read("fresh.sp"), "@1\n" + a);
    // A data file that is not ORN data changes nothing.
    write("bad.dat", "hello\n");
    auto e = aborted([&] { append_orn_datafiles(file("bad.dat").c_str(), file("f.sp").c_str()); });
    EXPECT_EQ(e.code, 4135);
    EXPECT_EQ(e.text, "Not ORN data");
    EXPECT_EQ(e.detail, file("bad.dat"));
    EXPECT_EQ(read("f.sp"), "@3\n" + a + b + c);
    EXPECT_EQ(entries(), (std::vector<std::string>{"bad.dat", "f.sp", "fresh.sp"}));
    // A data file whose last line has no line end loses nothing, nor does the folder.
    std::string d = message(14, "N", "d");
    write("cut.dat", "@1\n" + d.substr(0, d.size() - 1));
    EXPECT_EQ(append_orn_datafiles(file("cut.dat").c_str(), file("f.sp").c_str()), 0);
    EXPECT_EQ(read("f.sp"), "@4\n" + d + a + b + c);
    EXPECT_EQ(OrnbNewMailCount("f"), 2);
    DataPtr fv = KvMakeStrData(-1, "f");
    DataPtr ids = KvAddStrToArray(KvMakeArray(0), 0, "a");
    OrnbDeleteMessages(fv, ids);
    EXPECT_EQ(read("f.sp"), "@3    \n" + d + b + c);
    KvFreeData(fv);
    KvFreeData(ids);
    // Without a mail directory nothing is stored.
    kvs::clearUserPref("kvMailPath");
    DataPtr sentinel = KvMakeIntData(5);
    OrnRetData = sentinel;
    OrnbMailBltins(op, da, db, nullptr, nullptr);
    EXPECT_EQ(OrnRetData, sentinel);
    for (DataPtr v : {op, da, db, sentinel}) KvFreeData(v);
}

}  // namespace

namespace {

// Counting as a line-by-line reader does: every "@" line not among the element lines of the
// message before begins a message, whose fifth element line is its STATUS.
long countLineByLine(const std::string& text, bool firstOnly) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t nl = text.find('\n', at);
        size_t end = nl == std::string::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(at, end - at));
        at = end;
    }
    if (lines.empty() || lines[0][0] != '@') return 0;
    long hits = 0;
    for (size_t i = 1; i < lines.size();) {
        if (lines[i][0] != '@') {
            ++i;
            continue;
        }
        long m = mail::countOf(lines[i++]);
        bool isNew = false;
        for (long k = 0; k < m && i < lines.size(); ++k, ++i) {
            if (k != 4) continue;
            std::string status = lines[i].substr(1);
            if (!status.empty() && status.back() == '\n') status.pop_back();
            isNew = status.find('N') != std::string::npos;
        }
        if (isNew) {
            if (firstOnly) return -1;
            ++hits;
        }
    }
    return hits;
}

// Folders of every shape a reader may trip on: long lines across the 64 KiB blocks, "@" lines
// among element lines, counts that are too small or too large or not numbers, empty lines, a
// missing last line end, CR LF line ends and NUL bytes.
std::string randomFolder(uint32_t& seed, size_t messages) {
    auto rnd = [&](uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::string text = "@" + std::to_string(messages) + "\n";
    for (size_t i = 0; i < messages; ++i) {
        uint32_t kind = rnd(20);
        long m = kind == 0 ? (long)rnd(5) : kind == 1 ? (long)rnd(40) : 17;
        if (kind == 2)
            text += "@ +" + std::to_string(m) + " trailing\n";
        else if (kind == 3)
            text += "@x\n";
        else if (kind == 4)
            text += "@" + std::string(rnd(3) * 40000, ' ') + std::to_string(m) + "\n";
        else
            text += "@" + std::to_string(m) + (rnd(30) == 0 ? "\r\n" : "\n");
        long lines = m + (long)rnd(3) - 1;  // sometimes a line short or a line over
        for (long k = 0; k < lines; ++k) {
            uint32_t what = rnd(40);
            if (k == 4 && what < 20)
                text += std::string(1, "\"-N"[rnd(3)]) + (what < 10 ? "N" : what < 14 ? "RN" : "R") + "\n";
            else if (what == 0)
                text += "@" + std::to_string(rnd(20)) + "\n";
            else if (what == 1 && rnd(8) == 0)
                text += "\"" + std::string(rnd(70000), 'N') + "\n";
            else if (what == 2)
                text += "\n";
            else if (what == 3)
                text += std::string("\"a\0b", 4) + "\n";
            else
                text += "\"" + std::string(rnd(60), (char)('a' + rnd(26))) + "\n";
        }
    }
    if (rnd(2)) text += "@17\n-\n-\n-\n-\n\"N";  // a STATUS without its line end
    return text;
}

TEST_F(Folders, CountingByBlocksCountsAsReadingLineByLine) {
    const mail::CountScan ways[] = {mail::CountScan::kBest, mail::CountScan::kAvx512,
                                    mail::CountScan::kAvx2, mail::CountScan::kAvx2NoPdep,
                                    mail::CountScan::kSse2, mail::CountScan::kWords};
    // Messages of empty element lines: windows of 50 line ends and more. The simplest way
    // reads first, so that the vector ways find the reader's tables filled, but not for them.
    std::string dense = "@0\n";
    for (int i = 0; i < 6000; ++i)
        dense += "@17\n\n\n\n\n\"" + std::string(i % 3 ? "N" : "R") + "\n" + std::string(12, '\n');
    write("d.sp", dense);
    for (size_t w = std::size(ways); w-- > 0;) {
        FILE* f = std::fopen(file("d.sp").c_str(), "r");
        EXPECT_EQ(mail::countNewMessages(f, false, ways[w]), 4000) << (int)ways[w];
        std::fclose(f);
    }
    uint32_t seed = 7;
    for (int round = 0; round < 24; ++round) {
        std::string text = randomFolder(seed, round < 12 ? 40 : 1500);
        write("r.sp", text);
        for (bool firstOnly : {false, true}) {
            long want = countLineByLine(text, firstOnly);
            for (auto how : ways) {
                FILE* f = std::fopen(file("r.sp").c_str(), "r");
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(mail::countNewMessages(f, firstOnly, how), want)
                    << "round " << round << " way " << (int)how << " firstOnly " << firstOnly;
                std::fclose(f);
            }
        }
    }
    // Messages of every length, so that "@" lines and STATUS lines fall on every side of the
    // block boundaries.
    std::string text = "@0\n";
    for (int i = 0; text.size() < (3u << 16); ++i) {
        text += "@6\n\"" + std::string(i % 97, 'x') + "\n-\n-\n-\n\"" + (i % 3 ? "N" : "R") + "\n-\n";
    }
    write("s.sp", text);
    for (auto how : ways) {
        FILE* f = std::fopen(file("s.sp").c_str(), "r");
        EXPECT_EQ(mail::countNewMessages(f, false, how), countLineByLine(text, false)) << (int)how;
        std::fclose(f);
    }
    // Runs of messages under one "@" line (read once, then known by its text) broken by other
    // counts and by lines that are no message; STATUS texts of every length around 16 bytes,
    // with an "N" in every place or none, and empty.
    const char* heads[] = {"@17\n", "@17\n", "@17\n", "@5\n", "@4\n", "@0017\n", "@17 \n", "@1234567\n"};
    text = "@0\n";
    for (int i = 0; text.size() < (4u << 16); ++i) {
        std::string head = heads[i % 8], status(1 + i % 21, 'R');
        status[0] = "\"-N"[i % 3];
        if (i % 5 && status.size() > 1) status[1 + i / 13 % (status.size() - 1)] = 'N';
        if (i % 11 == 0) text += "\"not a message\n";
        text += head + "\"from" + std::to_string(i) + "\n-\n-\n-\n" + (i % 17 == 0 ? "" : status) + "\n";
        for (int k = 5; k < 17; ++k) text += k == 9 && i % 7 == 0 ? "@3\n" : "-\n";
    }
    write("t.sp", text);
    for (bool firstOnly : {false, true}) {
        for (auto how : ways) {
            FILE* f = std::fopen(file("t.sp").c_str(), "r");
            EXPECT_EQ(mail::countNewMessages(f, firstOnly, how), countLineByLine(text, firstOnly))
                << (int)how;
            std::fclose(f);
        }
    }
    // Heads of six digits: with its line end such a head fills the eight bytes it is known by.
    text = "@0\n";
    for (int i = 0; i < 300; ++i) text += "@000005\n\"from\n-\n-\n-\n" + std::string(i % 3 ? "\"N" : "\"R") + "\n";
    write("u.sp", text);
    for (auto how : ways) {
        FILE* f = std::fopen(file("u.sp").c_str(), "r");
        EXPECT_EQ(mail::countNewMessages(f, false, how), 200) << (int)how;
        std::fclose(f);
    }
}

}  // namespace
