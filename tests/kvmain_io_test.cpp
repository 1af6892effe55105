// kvmain's honesty about files and output: every command that reads a document refuses what is
// not a regular file at once (a FIFO with no writer never blocks it) and makes nothing; a write
// that fails says why and ends with status 1; a link is written through; a missing document is
// not taken for a new one.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kvmain_testing.h"
#include "xclip_testing.h"
#include "xclipowner_testing.h"
#include "xsellock_testing.h"

namespace {

using namespace kvtest;

// How a run is set up beyond its arguments.
struct Conditions {
    double seconds = 5;             // killed past this: a command that blocks fails the test
    std::string stdoutFile;         // standard output opened on this file ("" : with the rest)
    bool stdoutReaderGone = false;  // standard output is a pipe whose reader has closed it
    std::string input;              // standard input ("" : none, at its end at once)
    long fileLimit = -1;            // the largest file the run may write (RLIMIT_FSIZE)
};

struct Ran {
    int status = -1;
    std::string output;  // standard error and, unless redirected, standard output
    bool timedOut = false;
};

// Runs kvmain as a shell would, SIGPIPE at its default, and never waits past the set time.
Ran run(const std::vector<std::string>& args, const Conditions& s = {}) {
    Ran r;
    int out[2], in[2], gone[2];
    if (pipe(out) || pipe(in) || pipe(gone)) return r;
    const pid_t pid = fork();
    if (pid == 0) {
        signal(SIGPIPE, SIG_DFL);
        dup2(out[1], 2);
        if (!s.stdoutFile.empty()) {
            const int fd = open(s.stdoutFile.c_str(), O_WRONLY);
            dup2(fd, 1);
        } else if (s.stdoutReaderGone) {
            close(gone[0]);
            dup2(gone[1], 1);
        } else {
            dup2(out[1], 1);
        }
        dup2(in[0], 0);
        if (s.fileLimit >= 0) {
            const rlimit lim{static_cast<rlim_t>(s.fileLimit), static_cast<rlim_t>(s.fileLimit)};
            setrlimit(RLIMIT_FSIZE, &lim);
            // A write past the limit fails with EFBIG, as on a full quota, and kills nothing.
            signal(SIGXFSZ, SIG_IGN);
        }
        for (int fd : {out[0], out[1], in[0], in[1], gone[0], gone[1]}) close(fd);
        execKvmain(args);
    }
    close(out[1]);
    close(in[0]);
    close(gone[0]);
    close(gone[1]);
    if (!s.input.empty() && write(in[1], s.input.data(), s.input.size()) < 0)
        r.output = "(input not written)";
    close(in[1]);
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(s.seconds * 1000));
    for (;;) {
        const long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            r.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
        char buf[4096];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        r.output.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return r;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

const std::string kTiles = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/tiles.pgm";

struct KvmainIo : Kvmain {
    bool x = std::getenv("DISPLAY") != nullptr;
    std::vector<std::string> names(const fs::path& d) {
        std::vector<std::string> n;
        for (auto& e : fs::directory_iterator(d)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    // Every command that reads a document (or a file) given the file: status 1 with the reason,
    // at once, and nothing made beside it.
    void everyReaderRefuses(const std::string& file, const std::string& reason) {
        const fs::path out = dir / "out";
        fs::create_directory(out);
        std::vector<std::vector<std::string>> readers = {
            {"doc-open", file},
            {"doc-save", file, (out / "saved.gtx").string()},
            {"builtin", "7196", "[\"Subject\"]", file},
            {"task", "-v", file},
            {"mail-md5-file", file},
            {"--script", file},
        };
        if (x) {
            readers.push_back({"doc-pages", file, (out / "pages").string()});
            readers.push_back({"doc-print", file, (out / "printed.pdf").string()});
            readers.push_back({"doc-copy", file, "--seconds", "1"});
            readers.push_back({"pixel-picture", file, (out / "picture.png").string()});
        }
        // The paste reaches the document once the selection holds something to paste.
        kvs::XSelectionTestLock lock;
        XclipOwner owner("pasted", 50);
        if (x && owner.ready())
            readers.push_back({"doc-paste", file, (out / "pasted.gtx").string(), "clipboard"});
        for (const auto& args : readers) {
            const Ran r = run(args);
            EXPECT_FALSE(r.timedOut) << args[0] << " blocked on " << file;
            EXPECT_EQ(r.status, 1) << args[0] << "\n" << r.output;
            EXPECT_TRUE(contains(r.output, reason)) << args[0] << ": " << r.output;
            EXPECT_TRUE(names(out).empty()) << args[0] << " made " << names(out).front();
        }
        EXPECT_EQ(names(out).size(), 0u);
    }
};

TEST_F(KvmainIo, AFifoWithNoWriterIsRefusedAtOnce) {
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    everyReaderRefuses(fifo, "it is a FIFO (a named pipe), not a regular file");
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(KvmainIo, ASocketIsRefused) {
    const std::string path = (dir / "socket").string();
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof a.sun_path);
    std::strcpy(a.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    everyReaderRefuses(path, "it is a socket, not a regular file");
    close(fd);
}

TEST_F(KvmainIo, ADeviceIsRefused) {
    everyReaderRefuses("/dev/null", "it is a device, not a regular file");
    everyReaderRefuses("/dev/zero", "it is a device, not a regular file");
}

// A directory is a document only as a container of segment files: an empty one is a directory.
TEST_F(KvmainIo, AnEmptyDirectoryIsRefused) {
    const fs::path folder = dir / "folder";
    fs::create_directory(folder);
    everyReaderRefuses(folder.string(), "Is a directory");
}

// A write error on standard output is a failure said on standard error, not a success with the
// output lost: a full device, and a pipe whose reader has gone (no death by SIGPIPE either).
TEST_F(KvmainIo, OutputThatCannotBeWrittenFailsWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        Conditions setup;
        std::string reason;
    };
    Conditions full;
    full.stdoutFile = "/dev/full";
    Conditions gone;
    gone.stdoutReaderGone = true;
    const Case cases[] = {
        {{"help"}, full, "No space left on device"},
        {{"doc-open", kSample}, full, "No space left on device"},
        {{"mail-md5", "text"}, full, "No space left on device"},
        {{"help"}, gone, "Broken pipe"},
        {{"doc-open", kSample}, gone, "Broken pipe"},
        {{"--script", write("s.kvs", "mail-md5 a\nmail-md5 b\n")}, gone, "Broken pipe"},
    };
    for (const Case& c : cases) {
        const Ran r = run(c.args, c.setup);
        EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.reason << "\n" << r.output;
        EXPECT_EQ(r.output, "kvmain: cannot write the output: " + c.reason + "\n") << c.args[0];
    }
    // A failure keeps its own status, and the output's failure is said too.
    const Ran usage = run({"--script", write("u.kvs", "mail-md5 a\nmail-month 13 2000\n")}, full);
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(contains(usage.output, "kvmain: cannot write the output: No space left on device"))
        << usage.output;
}

// doc-save to a link that names no file makes that file and keeps the link; a link into a
// missing folder is refused and left as it was.
TEST_F(KvmainIo, ADanglingLinkIsWrittenThroughNotReplaced) {
    const fs::path link = dir / "link.gtx", target = dir / "made.gtx";
    fs::create_symlink("made.gtx", link);
    const Ran r = run({"doc-save", kSample, link.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "made.gtx");
    ASSERT_TRUE(fs::is_regular_file(target));
    EXPECT_EQ(run({"doc-open", link.string()}).status, 0);
    // A chain of two links, the last naming no file.
    const fs::path first = dir / "first.gtx";
    fs::create_symlink("second.gtx", first);
    fs::create_symlink(dir / "end.gtx", dir / "second.gtx");
    EXPECT_EQ(run({"doc-save", kSample, first.string()}).status, 0);
    EXPECT_TRUE(fs::is_symlink(first));
    EXPECT_TRUE(fs::is_symlink(dir / "second.gtx"));
    EXPECT_TRUE(fs::is_regular_file(dir / "end.gtx"));

    const fs::path nowhere = dir / "nowhere.gtx";
    fs::create_symlink(dir / "missing" / "x.gtx", nowhere);
    const Ran refused = run({"doc-save", kSample, nowhere.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.output, "doc-save: cannot write " + nowhere.string() + ": the folder " +
                                  (dir / "missing").string() + " does not exist; nothing was written\n");
    EXPECT_TRUE(fs::is_symlink(nowhere));
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A loop of links is not a missing document: the system's reason is said.
TEST_F(KvmainIo, ALoopOfLinksSaysSo) {
    const std::string loop = (dir / "a").string();
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    const std::string reason = "Too many levels of symbolic links";
    std::vector<std::vector<std::string>> cases = {
        {"doc-open", loop},
        {"doc-save", kSample, loop},
        {"doc-save", loop, (dir / "o.gtx").string()},
        {"builtin", "7196", "[\"Subject\"]", loop},
        {"task", "-v", loop},
        {"mail-md5-file", loop},
    };
    if (x) {
        cases.push_back({"doc-copy", loop, "--seconds", "1"});
        cases.push_back({"doc-pages", loop, (dir / "pages").string()});
        cases.push_back({"pixel-picture", loop, (dir / "p.png").string()});
    }
    for (const auto& c : cases) {
        const Ran r = run(c);
        EXPECT_EQ(r.status, 1) << c[0] << "\n" << r.output;
        EXPECT_TRUE(contains(r.output, reason)) << c[0] << ": " << r.output;
        EXPECT_FALSE(contains(r.output, "does not exist")) << c[0] << ": " << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "o.gtx"));
    EXPECT_FALSE(fs::exists(dir / "pages"));
}

// "-" as the script is standard input, its lines named by "-".
TEST_F(KvmainIo, AScriptIsReadFromStandardInput) {
    Conditions s;
    s.input = "mail-md5 abc\n# a note\nmail-month 2 20000\nmail-md5 never\n";
    const Ran r = run({"--script", "-"}, s);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_TRUE(contains(r.output, "> mail-md5 abc\nmd5 \"abc\" = 900150983cd24fb0d6963f7d28e17f72\n"))
        << r.output;
    EXPECT_TRUE(contains(r.output, "a note\n"));
    EXPECT_TRUE(contains(r.output, "-:3: stopped: mail-month ended with status 2")) << r.output;
    EXPECT_FALSE(contains(r.output, "never"));
    s.input = "mail-md5 abc\n";
    EXPECT_EQ(run({"--script", "-"}, s).status, 0);
    // A file named "-" is read by a path to it.
    const Ran file = run({"--script", write("-", "mail-md5 from-a-file\n")});
    EXPECT_EQ(file.status, 0) << file.output;
    EXPECT_TRUE(contains(file.output, "md5 \"from-a-file\"")) << file.output;
}

// A missing document is refused, not opened as a new one; a paste that lands on no page saves
// nothing and says why.
TEST_F(KvmainIo, APasteOrACopyNeedsADocumentWithAPage) {
    if (!x || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    kvs::XSelectionTestLock lock;
    XclipOwner owner("pasted text", 20);
    ASSERT_TRUE(owner.ready());
    const std::string missing = (dir / "missing.gtx").string(), out = (dir / "out.gtx").string();
    Ran r = run({"doc-paste", missing, out, "clipboard"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output,
              "doc-paste: document " + missing + " does not exist; nothing was pasted or written\n");
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(missing));

    const std::string noPage = write("nopage.gtx", "*START GRAPHICS VERSION=210\n*END GRAPHICS\n");
    r = run({"doc-paste", noPage, out, "clipboard"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output, "doc-paste: nothing pasted into " + noPage +
                            ": it has no page to paste onto; nothing was written\n");
    EXPECT_FALSE(fs::exists(out));

    // With a page it pastes.
    const std::string onePage = write("page.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    r = run({"doc-paste", onePage, out, "clipboard"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(out));

    r = run({"doc-copy", missing, "--seconds", "1"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output, "doc-copy: document " + missing + " does not exist; nothing was copied\n");
}

// Each failure to write says what the system said: the kernel's files are no regular files,
// a write past the file size limit is "File too large" whichever command made it.
TEST_F(KvmainIo, AFailedWriteSaysWhy) {
    const std::string kernel = "it is in the kernel's proc file system, not a regular file";
    for (const std::string& target : {std::string("/proc/self/x.gtx"), std::string("/proc/version")}) {
        const Ran r = run({"doc-save", kSample, target});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.output, "doc-save: cannot write " + target + ": " + kernel + "; nothing was written\n");
    }
    // A document of 1542 bytes in a process that may write at most 1000 a file.
    Conditions small;
    small.fileLimit = 1000;
    const std::string saved = (dir / "saved.gtx").string();
    Ran r = run({"doc-save", kSample, saved}, small);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.output, "(cannot write " + saved + ": File too large); nothing was written"))
        << r.output;
    EXPECT_FALSE(fs::exists(saved));
    if (!x) return;
    EXPECT_EQ(run({"doc-print", kSample, "/proc/self/x.pdf"}).output,
              "doc-print: cannot write /proc/self/x.pdf: " + kernel + "; nothing was written\n");
    const fs::path built = dir / "built";
    Conditions tiny;
    tiny.fileLimit = 200;
    tiny.seconds = 60;
    r = run({"doc-build", built.string()}, tiny);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "doc-build: save: macro error 4135: cannot write " + (built / "built.gtx").string() +
                            ": File too large\n");
    tiny.seconds = 30;
    r = run({"pixel-picture", kTiles, (dir / "tiles.png").string()}, tiny);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output,
              "pixel-picture: " + (dir / "tiles.png").string() + " could not be written: File too large\n");
    r = run({"doc-pages", kSample, (dir / "pages").string()}, tiny);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.output, "page 1: " + (dir / "pages" / "page-1.png").string() +
                            " could not be written: File too large\n");
    EXPECT_FALSE(fs::exists(dir / "pages"));
}

// A bad image file is named by the part of it that is wrong.
TEST_F(KvmainIo, ABadImageSaysWhichPartIsWrong) {
    if (!x) GTEST_SKIP() << "no X server";
    struct Case {
        std::string bytes, why;
    };
    const Case cases[] = {
        {"P6\n2 2\n255\n", "it does not begin with P4 or P5, the netpbm bitmap and grey map"},
        {"P", "it does not begin with P4 or P5, the netpbm bitmap and grey map"},
        {"P5\n0 2\n255\n", "its width is not a whole number from 1 to 8192"},
        {"P5\nx 2\n255\n", "its width is not a whole number from 1 to 8192"},
        {"P4\n8 9000\n", "its height is not a whole number from 1 to 8192"},
        {"P5\n2 2\n256\n", "its largest grey value is not a whole number from 1 to 255"},
        {"P5\n2 3\n255\n\x01\x02\x03", "its pixels end within row 2 of 3"},
        // A number followed by other characters is no number.
        {"P5\n3x 2\n255\n\x01\x02\x03\x04\x05\x06", "its width is not a whole number from 1 to 8192"},
        {"P5\n3 2x\n255\n\x01\x02\x03\x04\x05\x06", "its height is not a whole number from 1 to 8192"},
        {"P5\n3 2\n255x\x01\x02\x03\x04\x05\x06",
         "its largest grey value is not a whole number from 1 to 255"},
    };
    const std::string png = (dir / "p.png").string();
    for (const Case& c : cases) {
        const std::string image = write("bad.pgm", c.bytes);
        const Ran r = run({"pixel-picture", image, png});
        EXPECT_EQ(r.status, 1) << c.why;
        EXPECT_EQ(r.output, "pixel-picture: cannot read the image " + image + ": " + c.why + "\n");
        EXPECT_FALSE(fs::exists(png));
    }
    const Ran missing = run({"pixel-picture", (dir / "none.pgm").string(), png});
    EXPECT_EQ(missing.output,
              "pixel-picture: cannot open " + (dir / "none.pgm").string() + ": No such file or directory\n");
}

}  // namespace
