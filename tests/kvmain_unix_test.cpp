// kvmain as a Unix tool: "--help" after any command, "--" before a name that begins with a
// dash, and messages that name their noun and their rule.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kvmain_testing.h"

namespace {

namespace fs = kvtest::fs;
// The most of a document's name a graphics task keeps.
constexpr size_t kMaxName = 1024;
using kvtest::Kvmain;
using kvtest::kvmain;

// Every command kvmain help lists.
std::vector<std::string> commandNames() {
    std::istringstream in(kvmain({"help"}).output);
    std::vector<std::string> names;
    bool listing = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "commands:")
            listing = true;
        else if (line.empty())
            listing = false;
        else if (listing && line.size() > 2 && line[2] != ' ')
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return names;
}

// Runs kvmain in a folder of its own, so that what a command makes beside it is seen.
struct InFolder {
    std::string was;
    explicit InFolder(const fs::path& d) : was(fs::current_path()) { fs::current_path(d); }
    ~InFolder() { fs::current_path(was); }
};

TEST_F(Kvmain, HelpAfterAnyCommandShowsItsUsageAndDoesNothingElse) {
    const std::vector<std::string> names = commandNames();
    ASSERT_GT(names.size(), 30u);
    const fs::path work = dir / "work";
    fs::create_directory(work);
    InFolder in(work);
    std::vector<std::vector<std::string>> runs;
    for (const std::string& n : names) {
        runs.push_back({n, "--help"});
        runs.push_back({n, "-h"});
    }
    // After other arguments too.
    runs.push_back({"doc-pages", kvtest::kSample, "--help"});
    runs.push_back({"doc-build", "out", "-h"});
    runs.push_back({"task", "-v", "x.gtx", "--help"});
    runs.push_back({"mail-md5", "text", "--help"});
    for (const auto& args : runs) {
        const kvtest::Outcome r = kvmain(args);
        EXPECT_EQ(r.status, 0) << args[0] << " " << args.back() << "\n" << r.output;
        EXPECT_EQ(r.firstLine().rfind("usage: kvmain " + args[0], 0), 0u) << r.output;
        EXPECT_NE(r.output.find("\n  " + args[0]), std::string::npos) << r.output;
        EXPECT_TRUE(fs::is_empty(work)) << args[0] << " made " << fs::directory_iterator(work)->path();
    }
    // The window's help lists its keys, as it did.
    EXPECT_NE(kvmain({"window", "-h"}).output.find("keys of the window:\n"), std::string::npos);
}

TEST_F(Kvmain, TwoDashesEndTheOptions) {
    const fs::path work = dir / "work";
    fs::create_directory(work);
    InFolder in(work);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string first;
    } cases[] = {
        {{"mail-md5", "--", "--help"}, 0, "md5 \"--help\" = 0c113ca6d57519b559ba5a426be3c6b6"},
        {{"mail-md5", "--", "-h"}, 0, "md5 \"-h\" = " + md5sum("-h")},
        // Only the first "--" is taken: a second is a name.
        {{"mail-md5", "--", "--"}, 0, "md5 \"--\" = " + md5sum("--")},
        {{"mail-md5", "--"}, 2, "mail-md5: missing argument"},
        // After "--" an option's name is a name: here one too many.
        {{"doc-pages", kvtest::kSample, "out", "--", "--zoom"},
         2,
         "doc-pages: doc-pages takes a document and a directory"},
        {{"doc-open", "--", "-x.gtx"}, 1, "document -x.gtx:"},
    };
    for (const Case& c : cases) {
        const kvtest::Outcome r = kvmain(c.args);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_EQ(r.firstLine(), c.first) << r.output;
    }
    EXPECT_TRUE(fs::is_empty(work));
}

TEST_F(Kvmain, MessagesCountTheirNounAndNameTheirCommand) {
    const std::string one =
        write("one.gtx", "*START GRAPHICS VERSION=210\npage\nrect 1 0 0 9 9\n*END GRAPHICS\n");
    const kvtest::Outcome opened = kvmain({"doc-open", one});
    EXPECT_NE(opened.output.find("\npage 1: 1 thing, extent"), std::string::npos) << opened.output;
    EXPECT_NE(kvmain({"doc-open", kvtest::kSample}).output.find("\npage 1: 4 things, extent"),
              std::string::npos);
    // The help of doc-open says how text is measured, with an X server or without.
    const kvtest::Outcome help = kvmain({"help", "doc-open"});
    EXPECT_EQ(help.output.find("estimated"), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("measured in its URW face through FreeType"), std::string::npos)
        << help.output;
}

// Points TMPDIR at a folder of the test's while it lives.
struct TempFolder {
    std::string was;
    bool had;
    explicit TempFolder(const fs::path& d) : had(std::getenv("TMPDIR") != nullptr) {
        if (had) was = std::getenv("TMPDIR");
        fs::create_directory(d);
        setenv("TMPDIR", d.c_str(), 1);
    }
    ~TempFolder() {
        if (had)
            setenv("TMPDIR", was.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
};

// A command leaves nothing in the temporary folder, whether it ends by itself or by a signal,
// which ends it with the signal's usual status.
TEST_F(Kvmain, NoCommandLeavesATemporaryFileBehind) {
    const fs::path tmp = dir / "tmp";
    TempFolder t(tmp);
    std::vector<std::vector<std::string>> runs = {
        {"doc-open", kvtest::kSample}, {"doc-save", kvtest::kSample, (dir / "saved.gtx").string()}};
    const bool x = std::getenv("DISPLAY") != nullptr;
    if (x) runs.push_back({"doc-print", kvtest::kSample, (dir / "printed.pdf").string()});
    for (const auto& args : runs) {
        const kvtest::Outcome r = kvmain(args);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(fs::is_empty(tmp)) << args[0] << " left " << fs::directory_iterator(tmp)->path();
    }
    if (!x) return;
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        // A script read from a pipe that stays open: after its first line it waits for the next,
        // and the signal comes meanwhile. (A copy holding the clipboard would end early when
        // another test on the same X server takes the clipboard.)
        int in[2];
        ASSERT_EQ(pipe(in), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(in[1]);
            dup2(in[0], 0);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            kvtest::execKvmain({"--script", "-"});
        }
        ASSERT_GT(pid, 0);
        close(in[0]);
        const std::string line = std::string("doc-print ") + kvtest::kSample + " " + (dir / "p.pdf").string() + "\n";
        ASSERT_EQ(::write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        kill(pid, sig);
        int st = 0;
        waitpid(pid, &st, 0);
        close(in[1]);
        EXPECT_TRUE(WIFSIGNALED(st) && WTERMSIG(st) == sig) << sig << ": status " << st;
        EXPECT_TRUE(fs::is_empty(tmp)) << sig << " left " << fs::directory_iterator(tmp)->path();
    }
}

// Every file under a folder, its folders' too.
std::set<std::string> filesUnder(const fs::path& d) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(d))
        if (!e.is_directory()) out.insert(e.path().string());
    return out;
}

// A path of exactly `bytes` bytes under base, ending in suffix, its folders made (200 bytes a
// name, as a file system takes at most 255).
std::string pathOf(const fs::path& base, size_t bytes, const std::string& suffix) {
    std::string d = base.string();
    while (bytes - d.size() - 1 > 250) {
        d += "/" + std::string(200, 'd');
        fs::create_directories(d);
    }
    return d + "/" + std::string(bytes - d.size() - 1 - suffix.size(), 'f') + suffix;
}

// A path is taken whole up to the system's limit or refused, "File name too long", before
// anything is made: a document's name is held to the 1,024 bytes a task keeps of it, and a name
// is never cut to another file's.
TEST_F(Kvmain, ALongPathIsTakenWholeOrRefused) {
    const bool x = std::getenv("DISPLAY") != nullptr;
    std::ifstream in(kvtest::kSample, std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tiles = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/tiles.pgm";
    const fs::path base = dir / "long", shortOut = dir / "short";
    for (size_t bytes : {1023, 1024, 1025, 4000}) {
        fs::create_directories(base);
        fs::create_directories(shortOut);
        const std::string doc = pathOf(base, bytes, ".gtx"), image = pathOf(base, bytes, ".pgm");
        std::ofstream(doc, std::ios::binary) << sample;
        std::ofstream(image, std::ios::binary) << std::ifstream(tiles, std::ios::binary).rdbuf();
        const std::string script = pathOf(base, bytes, ".kvs");
        std::ofstream(script) << "mail-md5 x\n";
        const std::string out = (shortOut / "out").string();
        // What each takes: a document's name (true) or any path (false), and where it writes.
        struct Case {
            std::vector<std::string> args;
            bool document;
            bool needsX;
        };
        std::vector<Case> cases = {
            {{"doc-open", doc}, true, false},
            {{"doc-save", doc, out + ".gtx"}, true, false},
            {{"doc-save", kvtest::kSample, pathOf(base, bytes, ".out.gtx")}, false, false},
            {{"task", "-n", "-E", "11", "-v", doc}, true, false},
            {{"task", "-n", "-E", "11", "-v" + doc}, true, false},
            {{"builtin", "7209", "[]", doc}, true, false},
            {{"mail-md5-file", doc}, false, false},
            {{"--script", script}, false, false},
            {{"doc-pages", doc, out}, true, true},
            {{"doc-pages", kvtest::kSample, pathOf(base, bytes, "")}, false, true},
            {{"doc-print", doc, out + ".pdf"}, true, true},
            // The print request holds the file's name as a document's.
            {{"doc-print", kvtest::kSample, pathOf(base, bytes, ".pdf")}, true, true},
            {{"pixel-picture", image, out + ".png"}, true, true},
            {{"pixel-picture", tiles, pathOf(base, bytes, ".png")}, false, true},
            {{"doc-copy", doc, "--seconds", "0.2"}, true, true},
        };
        // These would open a window or wait on the selection: only their refusal is run.
        if (bytes > kMaxName)
            for (auto& args :
                 std::vector<std::vector<std::string>>{{"window", doc},
                                                       {"doc-paste", doc, out + ".gtx"},
                                                       {"doc-build", pathOf(base, bytes - 13, "")}})
                cases.push_back({args, true, false});
        const std::set<std::string> before = filesUnder(dir);
        for (const Case& c : cases) {
            if (c.needsX && !x) continue;
            const kvtest::Outcome r = kvmain(c.args);
            const bool refused = c.document ? bytes > kMaxName : false;
            const std::string what = c.args[0] + " " + c.args[1] + " at " + std::to_string(bytes) + " bytes";
            EXPECT_EQ(r.status, refused ? 1 : 0) << what << "\n" << r.output.substr(0, 3000);
            EXPECT_EQ(r.output.find("File name too long") != std::string::npos, refused)
                << what << "\n"
                << r.output.substr(0, 3000);
            EXPECT_EQ(r.output.find("does not exist"), std::string::npos) << what;
            // Nothing is made beside what the command writes, and nothing at all when refused.
            for (const std::string& f : filesUnder(dir)) {
                if (before.count(f)) continue;
                const bool itsOutput = !refused && ((f.rfind(out, 0) == 0) || f.rfind(c.args.back(), 0) == 0);
                EXPECT_TRUE(itsOutput) << what << " made " << f.substr(f.size() > 60 ? f.size() - 60 : 0);
                fs::remove(f);
            }
        }
        fs::remove_all(base);
        fs::remove_all(shortOut);
    }
}

// doc-pages opens the document once and turns its pages in the one task: the next task of the
// script is the second one started, however many pages there were.
TEST_F(Kvmain, DocPagesOpensTheDocumentOnceForAllItsPages) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    std::string doc = "*START GRAPHICS VERSION=210\n";
    for (int p = 0; p < 5; ++p) doc += "page\nrect " + std::to_string(p) + " 61000 60000 63000 61000\n";
    const std::string path = write("five.gtx", doc + "*END GRAPHICS\n");
    const kvtest::Outcome r =
        script("doc-pages " + path + " " + (dir / "pictures").string() + "\ndoc-open " + path + "\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("page 5 of 5: "), std::string::npos) << r.output;
    const size_t task = r.output.find("graphics task ");
    EXPECT_EQ(r.output.substr(task, 16), "graphics task 3 ") << r.output;
}

// Runs a kvmain script of n prints of the sample: its peak memory (kB) and seconds a print.
struct ScriptCost {
    long peakKb = -1;
    double secondsEach = 0;
};
ScriptCost printScriptCost(const std::string& path, int n, const fs::path& out) {
    {
        std::ofstream script(path);
        for (int i = 0; i < n; ++i) script << "doc-print " << kvtest::kSample << " " << out.string() << "\n";
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // What the program keeps, not what the address sanitizer holds back of what it freed.
        setenv("ASAN_OPTIONS", "quarantine_size_mb=0:thread_local_quarantine_size_kb=0:malloc_context_size=0",
               1);
        kvtest::execKvmain({"--script", path});
    }
    ScriptCost c;
    int st = 0;
    rusage use{};
    if (pid <= 0 || wait4(pid, &st, 0, &use) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0) return c;
    c.peakKb = use.ru_maxrss;
    c.secondsEach = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / n;
    return c;
}

// A long script keeps no more than a short one: each command's records (its tasks' messages,
// its windows, its prints) go when it ends, so a print costs the same memory and time however
// many came before it.
TEST_F(Kvmain, ALongScriptOfPrintsStaysFlat) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    const ScriptCost few = printScriptCost((dir / "few.kvs").string(), 200, dir / "out.pdf");
    const ScriptCost many = printScriptCost((dir / "many.kvs").string(), 1000, dir / "out.pdf");
    ASSERT_GT(few.peakKb, 0);
    ASSERT_GT(many.peakKb, 0);
    EXPECT_LE(many.peakKb - few.peakKb, 3 * 1024)
        << few.peakKb << " kB for 200 prints, " << many.peakKb << " kB for 1,000";
    EXPECT_LE(many.secondsEach, 1.5 * few.secondsEach)
        << few.secondsEach << " s a print of 200, " << many.secondsEach << " s of 1,000";
}

// A document container, a folder holding its segments, is read by doc-pages as by the other
// readers: its pages are the pictures of the same document as a file.
TEST_F(Kvmain, DocPagesReadsADocumentContainer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
    std::ifstream in(kvtest::kSample, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The segment is the document's lines between its frame's.
    text = text.substr(text.find('\n') + 1);
    text = text.substr(0, text.rfind("*END GRAPHICS"));
    const fs::path container = dir / "container";
    fs::create_directory(container);
    write("container/1.gc", text);
    const kvtest::Outcome fromFile = kvmain({"doc-pages", kvtest::kSample, (dir / "file").string()});
    const kvtest::Outcome fromFolder = kvmain({"doc-pages", container.string(), (dir / "folder").string()});
    ASSERT_EQ(fromFile.status, 0) << fromFile.output;
    ASSERT_EQ(fromFolder.status, 0) << fromFolder.output;
    for (const char* page : {"page-1.png", "page-2.png"}) {
        const kvtest::Grey a = kvtest::readPng(dir / "file" / page),
                           b = kvtest::readPng(dir / "folder" / page);
        EXPECT_GT(a.w, 0) << page;
        EXPECT_TRUE(a.w == b.w && a.h == b.h && a.px == b.px) << page;
    }
    // An empty folder is no container: refused, and nothing made.
    fs::create_directory(dir / "empty");
    const kvtest::Outcome empty = kvmain({"doc-pages", (dir / "empty").string(), (dir / "none").string()});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.output.find("Is a directory"), std::string::npos) << empty.output;
    EXPECT_FALSE(fs::exists(dir / "none"));
}

// doc-paste checks its document before it asks for the selection: a FIFO is named as one
// whatever the selection holds.
TEST_F(Kvmain, APasteIntoAFifoNamesTheFifo) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const kvtest::Outcome r = kvmain({"doc-paste", fifo, (dir / "out.gtx").string(), "clipboard"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "doc-paste: cannot open " + fifo +
                  ": it is a FIFO (a named pipe), not a regular file; nothing was pasted or written\n");
    EXPECT_FALSE(fs::exists(dir / "out.gtx"));
}

}  // namespace
