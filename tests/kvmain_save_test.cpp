// Saving documents from kvmain as a user does: doc-save writes through the host's converter,
// byte for byte what it reads back; a failed save leaves the old file; a malformed line names
// its line and word; the form's text is UTF-8; a batch run saves its document.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kvmain_testing.h"

namespace {

using kvtest::fs::path;

std::string readFile(const path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string kHead = "*START GRAPHICS VERSION=210\n";
const std::string kTail = "*END GRAPHICS\n";

struct KvmainSave : kvtest::Kvmain {
    // The files left in the test's directory, by name.
    std::vector<std::string> names() {
        std::vector<std::string> n;
        for (auto& e : kvtest::fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    // doc-save IN to a first file, that file to a second: both saves work and the two files are
    // the same bytes. Returns the first.
    std::string roundTrip(const std::string& in, const std::string& what) {
        const std::string a = (dir / "first.gtx").string(), b = (dir / "second.gtx").string();
        kvtest::Outcome first = kvtest::kvmain({"doc-save", in, a});
        EXPECT_EQ(first.status, 0) << what << ": " << first.output;
        EXPECT_NE(first.output.find(" saved as " + a + ": "), std::string::npos) << first.output;
        kvtest::Outcome second = kvtest::kvmain({"doc-save", a, b});
        EXPECT_EQ(second.status, 0) << what << ": " << second.output;
        const std::string text = readFile(a);
        EXPECT_EQ(text, readFile(b)) << what;
        return text;
    }
};

TEST_F(KvmainSave, EverySampleRoundTripsByteForByte) {
    int samples = 0;
    for (auto& e : kvtest::fs::directory_iterator(path(KV_SOURCE_DIR) / "host/kvmain/samples")) {
        if (e.path().extension() != ".gtx") continue;
        ++samples;
        const std::string text = roundTrip(e.path().string(), e.path().filename().string());
        EXPECT_EQ(text.rfind(kHead, 0), 0u) << e.path();
    }
    EXPECT_GE(samples, 2);
    // What the sample holds is saved: both pages, the text boxes with their text, the part.
    const std::string text = roundTrip(kvtest::kSample, "sample");
    EXPECT_NE(text.find("\npart Arrow\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npoly 7 3 0 0 500 250 0 500\n*END GRAPHICS\n"), std::string::npos) << text;
    EXPECT_NE(text.find(" 65 32 115 97 109 112 108 101 "), std::string::npos) << text;  // "A sample"
    // It opens as the document it was saved from: the same pages, things, boxes and extents.
    auto afterFirstLine = [](const std::string& t) { return t.substr(t.find('\n') + 1); };
    kvtest::Outcome opened = kvtest::kvmain({"doc-open", (dir / "first.gtx").string()});
    EXPECT_EQ(opened.status, 0) << opened.output;
    EXPECT_EQ(afterFirstLine(opened.output),
              afterFirstLine(kvtest::kvmain({"doc-open", kvtest::kSample}).output));
}

// The ids of a saved presentation's placeholders and their texts ("thing TYPE ID ..."), the
// runs of characters inside a text box aside.
std::vector<long> boxIds(const std::string& form) {
    std::vector<long> ids;
    std::istringstream in(form);
    for (std::string line; std::getline(in, line);) {
        long type = 0, id = 0;
        if (std::sscanf(line.c_str(), "thing %ld %ld", &type, &id) == 2 && type != 3) ids.push_back(id);
    }
    return ids;
}

// Each thing of a presentation has an id of its own, whether its layout made it or its file
// named one: one saved when every id was 0 reads with its ids made distinct, and saves so.
TEST_F(KvmainSave, APresentationsThingsEachHaveTheirOwnId) {
    const std::string slides = (path(KV_SOURCE_DIR) / "host/kvmain/samples/slides.gtx").string();
    std::string text = roundTrip(slides, "slides");
    std::vector<long> ids = boxIds(text);
    ASSERT_GE(ids.size(), 10u) << text;
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), ids.size()) << text;
    // The same document with every id 0, as it was saved before.
    std::string zeroed;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        long type = 0, id = 0;
        int at = 0;
        if (std::sscanf(line.c_str(), "thing %ld %ld%n", &type, &id, &at) == 2)
            line = "thing " + std::to_string(type) + " 0" + line.substr(static_cast<size_t>(at));
        zeroed += line + "\n";
    }
    const std::string again = roundTrip(write("zeroed.gtx", zeroed), "zeroed");
    ids = boxIds(again);
    EXPECT_EQ(ids.size(), boxIds(text).size());
    EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), ids.size()) << again;
}

// The converter fuzz target's seeds: each one the converter reads saves, and saves again to the
// same bytes; each one it refuses says on which line.
TEST_F(KvmainSave, TheConverterSeedsRoundTripOrNameTheirLine) {
    int opened = 0, refused = 0;
    for (auto& e : kvtest::fs::directory_iterator(path(KV_SOURCE_DIR) / "fuzz/corpus/converter")) {
        const std::string seed = readFile(e.path());
        if (seed.empty()) continue;
        // The first octet picks the fuzz target's way in; the rest is the document's text.
        const std::string in = write("seed.gtx", seed.substr(1));
        const std::string out = (dir / "first.gtx").string();
        kvtest::fs::remove(out);
        kvtest::Outcome r = kvtest::kvmain({"doc-save", in, out});
        if (r.status == 0) {
            ++opened;
            roundTrip(in, e.path().filename().string());
        } else {
            ++refused;
            EXPECT_EQ(r.status, 1) << e.path() << r.output;
            // The converter's refusals say where; the library refuses a text with no graphics
            // header itself, by its message.
            if (r.output.find("code 5: ") != std::string::npos) {
                EXPECT_NE(r.output.find("(line "), std::string::npos) << e.path() << ": " << r.output;
            }
            EXPECT_FALSE(kvtest::fs::exists(out)) << e.path();
        }
    }
    EXPECT_GT(opened, 10);
    EXPECT_GT(refused, 0);
}

// Each malformed document names its line and the word refused, writes nothing, and doc-open
// says the same.
TEST_F(KvmainSave, AMalformedLineIsNamedByNumberAndWord) {
    const std::string nul("text 5 60000 60000 120000 a\0b c", 32);
    struct {
        std::string body;
        std::string error;
    } cases[] = {
        {"page\nrect 1 2\n", "line 3: the \"rect\" line ends before its last word"},
        {"page\nrect 1 0 0 9 9 shape 999\n", "line 3: the text form does not allow \"999\""},
        {"page\nrectangle 1 0 0 9 9\n", "line 3: the text form does not allow \"rectangle\""},
        {"page\nline 1 0 0 9 9 extra\n", "line 3: the text form does not allow \"extra\""},
        {"page\nline 1 0 0 9x 9\n", "line 3: the text form does not allow \"9x\""},
        {"# note\n\npaper 0 11000\n", "line 4: the text form does not allow \"0\""},
        {"page\n" + nul + "\n", "line 3: the text form does not allow \"a\\x00b\": it holds a NUL byte"},
        {"page\ntext 5 60000 60000 120000 caf\xe9 au lait\n",
         "line 3: the text form does not allow \"caf\\xe9\": it is not UTF-8"},
        {"page\ntext 5 60000 60000 120000 clef \xf0\x9d\x84\x9e\n",
         "line 3: the text form does not allow \"\xf0\x9d\x84\x9e\": the host's encoding has no U+1D11E"},
        {"page\ntext 5 60000 60000 big words\n", "line 3: the text form does not allow \"big\""},
        {"part Arr\xc3\n", "line 2: the text form does not allow \"Arr\\xc3\": it is not UTF-8"},
        {"page\nthing 8 1 0 0 0 0 0 0 0 0 9 9 0 0 9 9\nwords 1 2\n",
         "line 4: the \"words\" line ends before its last word"},
        {"page\nrect 1 0 0 9 9\n", "line 3: the text ends without its closing line \"*END GRAPHICS\""},
        // What follows the trailer would be lost without a word: it is named, and its rule.
        {"page\n*END GRAPHICS\n\nrect 1 0 0 9 9\n",
         "line 5: the text form does not allow \"rect 1 0 0 9 9\": nothing follows the closing line \"*END "
         "GRAPHICS\""},
        {"page\ntext 5 60000 60000 1200 " + std::string(4097, 'x') + "\n",
         "line 3: the text form does not allow \"" + std::string(40, 'x') +
             "...\": a text holds at most 4096 characters"},
    };
    int n = 0;
    for (auto& c : cases) {
        const bool closed = c.error.find("closing line") == std::string::npos;
        const std::string in =
            write("bad" + std::to_string(++n) + ".gtx", kHead + c.body + (closed ? kTail : ""));
        const std::string out = (dir / "out.gtx").string();
        kvtest::Outcome r = kvtest::kvmain({"doc-save", in, out});
        EXPECT_EQ(r.status, 1) << c.body;
        EXPECT_NE(r.output.find("5: the host's converter met a line its text form does not allow (" +
                                c.error + ")"),
                  std::string::npos)
            << c.body << "\n"
            << r.output;
        EXPECT_FALSE(kvtest::fs::exists(out)) << c.body;
        if (n == 1) {
            kvtest::Outcome o = kvtest::kvmain({"doc-open", in});
            EXPECT_EQ(o.status, 1);
            EXPECT_NE(o.output.find("(" + c.error + ")"), std::string::npos) << o.output;
        }
    }
}

// A UTF-8 byte-order mark, as some editors write one first, is no part of the document: it
// opens, and saves, as the same document without the mark.
TEST_F(KvmainSave, AByteOrderMarkBeforeTheHeaderIsSkipped) {
    std::ifstream in(kvtest::kSample, std::ios::binary);
    const std::string sample((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marked = write("marked.gtx", "\xEF\xBB\xBF" + sample);
    const std::string plainOut = (dir / "plain.gtx").string(), markedOut = (dir / "marked-out.gtx").string();
    ASSERT_EQ(kvtest::kvmain({"doc-save", kvtest::kSample, plainOut}).status, 0);
    const kvtest::Outcome r = kvtest::kvmain({"doc-save", marked, markedOut});
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream a(plainOut, std::ios::binary), b(markedOut, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
    // The mark only counts before the header: inside a line's text it is a character the
    // host's encoding lacks.
    const kvtest::Outcome inner = kvtest::kvmain(
        {"doc-open", write("inner.gtx", kHead + "page\ntext 5 60000 60000 1200 a\xEF\xBB\xBF\n" + kTail)});
    EXPECT_EQ(inner.status, 1) << inner.output;
}

// UTF-8 in the form is one host byte a character in the document ("é" 233, "€" 128, "—" 151 in
// Windows-1252) and UTF-8 again when written.
TEST_F(KvmainSave, TextIsUtf8InTheFormAndHostBytesInTheDocument) {
    const std::string in = write("utf8.gtx", kHead +
                                                 "page\n"
                                                 "text 5 60000 60000 120000 Café — 5 €\n"
                                                 "part Ärger\n"
                                                 "rect 6 0 0 10 10\n" +
                                                 kTail);
    const std::string text = roundTrip(in, "utf8");
    EXPECT_NE(text.find("chars 10 67 97 102 233 32 151 32 53 32 128\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\npart Ärger\n"), std::string::npos) << text;
}

TEST_F(KvmainSave, AFailedSaveLeavesTheOldFileAsItWas) {
    const std::string old = "the old file\n";
    kvtest::fs::create_directory(dir / "sub");
    struct {
        std::string out;
        std::string reason;
    } cases[] = {
        {(dir / "missing" / "out.gtx").string(), "the folder " + (dir / "missing").string() + " does not exist"},
        {(dir / "sub").string(), "it is a directory, not a regular file"},
    };
    for (auto& c : cases) {
        kvtest::Outcome r = kvtest::kvmain({"doc-save", kvtest::kSample, c.out});
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_EQ(r.output, "doc-save: cannot write " + c.out + ": " + c.reason + "; nothing was written\n");
    }
    EXPECT_FALSE(kvtest::fs::exists(dir / "missing"));
    EXPECT_TRUE(kvtest::fs::is_empty(dir / "sub"));
    // A directory the user cannot write (root writes any: then there is nothing to see).
    if (geteuid() != 0) {
        kvtest::fs::create_directory(dir / "locked");
        const std::string kept = (dir / "locked" / "kept.gtx").string();
        std::ofstream(kept) << old;
        kvtest::fs::permissions(dir / "locked",
                                kvtest::fs::perms::owner_read | kvtest::fs::perms::owner_exec);
        kvtest::Outcome r = kvtest::kvmain({"doc-save", kvtest::kSample, kept});
        kvtest::fs::permissions(dir / "locked", kvtest::fs::perms::owner_all);
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("(cannot write " + kept + ": Permission denied)"), std::string::npos)
            << r.output;
        EXPECT_EQ(readFile(kept), old);
        kvtest::fs::remove_all(dir / "locked");
    }

    // A write error half way (the file size limit, as a full disk would): the old file stays,
    // and no temporary file is left beside it.
    const std::string out = write("kept.gtx", old);
    struct rlimit before;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    struct rlimit small = before;
    small.rlim_cur = 64;
    signal(SIGXFSZ, SIG_IGN);  // kvmain inherits both: the write fails with EFBIG
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    kvtest::Outcome r = kvtest::kvmain({"doc-save", kvtest::kSample, out});
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("(cannot write " + out + ": File too large)"), std::string::npos) << r.output;
    EXPECT_EQ(readFile(out), old);
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.gtx", "sub"}));

    // The same save that works replaces the file and keeps its permissions.
    kvtest::fs::permissions(
        out, kvtest::fs::perms::owner_read | kvtest::fs::perms::owner_write | kvtest::fs::perms::group_read);
    r = kvtest::kvmain({"doc-save", kvtest::kSample, out});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(readFile(out).rfind(kHead, 0), 0u);
    EXPECT_EQ(kvtest::fs::status(out).permissions() & kvtest::fs::perms::all,
              kvtest::fs::perms::owner_read | kvtest::fs::perms::owner_write | kvtest::fs::perms::group_read);
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.gtx", "sub"}));
}

// A batch run (-E) saves its document: a new one is created as the file, and one that cannot
// be written ends the run with the converter's code and says why.
TEST_F(KvmainSave, ABatchRunSavesItsDocument) {
    const std::string made = (dir / "new.gtx").string();
    kvtest::Outcome r = kvtest::kvmain({"task", "-c", made, "-E", "11"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(readFile(made).rfind(kHead, 0), 0u) << r.output;
    EXPECT_EQ(kvtest::kvmain({"doc-open", made}).status, 0);

    const std::string nowhere = (dir / "missing" / "new.gtx").string();
    r = kvtest::kvmain({"task", "-c", nowhere, "-E", "11"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("ended with code 7: the host's converter cannot write the file (cannot write " +
                            nowhere + ": the folder " + (dir / "missing").string() + " does not exist)"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("could not save it"), std::string::npos) << r.output;

    // Read-only (-q), the document is only looked at: the file stays as it was.
    const std::string sample = write("sample.gtx", readFile(kvtest::kSample));
    EXPECT_EQ(kvtest::kvmain({"task", "-q", "-v", sample, "-E", "11"}).status, 0);
    EXPECT_EQ(readFile(sample), readFile(kvtest::kSample));
}

}  // namespace

// Every command that writes a file refuses a target that is there and is no regular file (a
// FIFO, a device node), and one in a missing folder, the same way: status 1, the reason, and
// nothing written or replaced.
TEST_F(KvmainSave, EveryWriterRefusesAFifoADeviceAndAMissingFolder) {
    const std::string fifo = (dir / "fifo").string(), device = (dir / "device").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The null device's numbers, made here (as root; another user cannot make a device node).
    const bool haveDevice = mknod(device.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0;
    const bool x = std::getenv("DISPLAY") != nullptr;
    const std::string image = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/tiles.pgm";
    struct Target {
        std::string path, reason;
    };
    std::vector<Target> targets = {{fifo, "it is a FIFO (a named pipe), not a regular file"},
                                   {(dir / "missing" / "out").string(),
                                    "the folder " + (dir / "missing").string() + " does not exist"}};
    if (haveDevice) targets.push_back({device, "it is a device, not a regular file"});
    for (const Target& t : targets) {
        std::vector<std::vector<std::string>> writers = {{"doc-save", kvtest::kSample, t.path}};
        if (x) {
            writers.push_back({"doc-print", kvtest::kSample, t.path});
            writers.push_back({"pixel-picture", image, t.path});
            writers.push_back({"window", t.path, "rectangle_tool"});
        }
        for (const auto& w : writers) {
            const kvtest::Outcome r = kvtest::kvmain(w);
            EXPECT_EQ(r.status, 1) << w[0] << " " << t.path << "\n" << r.output;
            EXPECT_EQ(r.output, w[0] + ": cannot write " + t.path + ": " + t.reason + "; nothing was written\n")
                << w[0];
        }
    }
    // The folder writers: a FIFO where a page's picture or the built document goes.
    if (x) {
        for (const auto& [cmd, name] : {std::pair<std::string, std::string>{"doc-pages", "page-1.png"},
                                        std::pair<std::string, std::string>{"doc-build", "built.gtx"}}) {
            const kvtest::fs::path folder = dir / cmd;
            kvtest::fs::create_directory(folder);
            const std::string pipe = (folder / name).string();
            ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
            const kvtest::Outcome r = cmd == "doc-pages" ? kvtest::kvmain({cmd, kvtest::kSample, folder.string()})
                                                         : kvtest::kvmain({cmd, folder.string()});
            EXPECT_EQ(r.status, 1) << r.output;
            EXPECT_EQ(r.output, cmd + ": cannot write " + pipe +
                                    ": it is a FIFO (a named pipe), not a regular file; nothing was written\n");
            EXPECT_TRUE(kvtest::fs::is_fifo(pipe));
            std::vector<std::string> left;
            for (const auto& e : kvtest::fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{name}) << cmd;
        }
        const kvtest::Outcome r = kvtest::kvmain({"doc-pages", kvtest::kSample, (dir / "no" / "pages").string()});
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find("does not exist; nothing was written"), std::string::npos) << r.output;
    }
    // Each is as it was: a FIFO and a device still, nothing beside them.
    EXPECT_TRUE(kvtest::fs::is_fifo(fifo));
    if (haveDevice) {
        struct stat st;
        ASSERT_EQ(stat(device.c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
        EXPECT_EQ(st.st_rdev, makedev(1, 3));
    }
    EXPECT_FALSE(kvtest::fs::exists(dir / "missing"));
    EXPECT_FALSE(kvtest::fs::exists(dir / "no"));
    for (const auto& e : kvtest::fs::directory_iterator(dir))
        EXPECT_NE(e.path().filename().string()[0], '.') << "a temporary file was left: " << e.path();
}

// A symbolic link is written through: the file it names takes the document, the link stays.
TEST_F(KvmainSave, ASaveThroughALinkWritesTheFileItNames) {
    const std::string target = write("target.gtx", "old\n");
    kvtest::fs::create_symlink(target, dir / "link.gtx");
    const kvtest::Outcome r = kvtest::kvmain({"doc-save", kvtest::kSample, (dir / "link.gtx").string()});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(kvtest::fs::is_symlink(dir / "link.gtx"));
    EXPECT_EQ(readFile(target).rfind(kHead, 0), 0u);
}
