// The host's X selections as other X clients meet them: xclip reading a copy too large for one
// property (INCR); an owner of the test's own whose INCR never ends; a claim that ends with its
// task or window, leaving no request waiting; a graphics document that pastes as it opens; and
// kvmain's doc-paste pasting text and a graphics document, and failing with its reason on a
// selection over the paste bound; and kvmain's doc-copy serving a document's page to xclip and
// to doc-paste.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "graphics_entry.h"
#include "kv/docs.h"
#include "kv/messages.h"
#include "kv/toolkit.h"
#include "kv/xfer.h"
#include "kvs_files.h"
#include "kvs_getselection.h"
#include "kvs_messages.h"
#include "kvs_selections.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "xclip_testing.h"
#include "xclipowner_testing.h"
#include "xsellock_testing.h"

// After the stand-in's headers: Xlib's macros (None, Cursor) would clash with their names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const XferTarget kText[] = {KvXA_STRING, 0};

struct XSelections : ::testing::Test {
    kvs::XSelectionTestLock xlock;
    void SetUp() override {
        kvs::reset();
        kvs::setXSelections(true);
        if (!kvs::xSelectionsAvailable() || !kvs::haveXclip()) GTEST_SKIP() << "no X server or xclip";
    }
    void TearDown() override { kvs::reset(); }

    // Answers every conversion request waiting for the running task with text.
    static void serve(const std::string& text) {
        void* payload = nullptr;
        int b, code = 0, ref, a;
        while (KvTimedGetMessage(0, &payload, &b, &code, &ref, &a) == 0) {
            if (code != 184 || !payload) continue;
            XferRequest req;
            KvXferRequestDecode(static_cast<unsigned char*>(payload), &req);
            if (req.kind != XFER_KIND_CONVERT) continue;
            KvXferDir* dir = KvXferDirFromHandle(req.dir);
            if (!dir) continue;
            const std::string name = std::string(dir->path) + "/" + req.file;
            KvFileObj* f = OpenFileObjFmode(dir->path, name.c_str(), "w");
            if (!f) continue;
            DocSegWrite(f, text.data(), static_cast<long>(text.size()), 0);
            CloseFileObject(f);
            KvDoneConvert(&req);
        }
    }
};

TEST_F(XSelections, ACopyLargerThanOneRequestIsReadWholeByXclip) {
    std::string big;
    big.reserve(17500000 + 64);
    for (int i = 0; big.size() < 17500000; ++i) big += "line " + std::to_string(i) + " of a long paste\n";
    ASSERT_EQ(KvRegisterSelectionAndConverters(1, 0, kText), 1);
    kvs::keepAnswerBytes(false);
    // The test serves from the host's own task, whose empty polls must not end it.
    kvs::setIdleLimit(0);
    const kvs::XclipResult r = kvs::runXclip(
        {"-o", "-selection", "clipboard", "-t", "STRING"}, [&] { serve(big); }, "", 30000);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.size(), big.size());
    EXPECT_TRUE(r.out == big);
}

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);

// The address sanitizer holds freed blocks back (its quarantine), resident, so the resident
// peak says how much went through, not how much was kept: there the peak is that of the bytes
// allocated and not yet freed, counted by its allocation hooks.
std::atomic<long> g_live{0}, g_peak{0};
void onMalloc(const volatile void*, size_t n) {
    const long now = g_live += static_cast<long>(n);
    for (long p = g_peak; now > p && !g_peak.compare_exchange_weak(p, now);) {
    }
}
void onFree(const volatile void* p) {
    if (p) g_live -= static_cast<long>(__sanitizer_get_allocated_size(p));
}
bool resetPeak() {
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    g_live = 0;
    g_peak = 0;
    return hooked;
}
long peakBytes() {
    return g_peak;
}
#else
// The peak resident size of this process in bytes, since the last resetPeak.
bool resetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    return static_cast<bool>(out.flush());
}
long peakBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
    return -1;
}
#endif

// Whether the child ended within ms.
bool reaped(pid_t pid, int ms) {
    for (int i = 0; i <= ms / 10; ++i) {
        int st = 0;
        if (waitpid(pid, &st, WNOHANG) == pid) return true;
        usleep(10000);
    }
    return false;
}

// The owner whose INCR never ends: it takes the clipboard and answers STRING with 4 MiB pieces
// for as long as they are taken. A child process of its own, so that its memory is not the
// pasting process's; it ends when its requestor goes, when it loses the clipboard, or after 30 s.
[[noreturn]] void endlessOwner() {
    alarm(30);
    Display* d = XOpenDisplay(nullptr);
    if (!d) _exit(1);
    static bool gone = false;
    XSetErrorHandler([](Display*, XErrorEvent*) {
        gone = true;
        return 0;
    });
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom targets = XInternAtom(d, "TARGETS", False), incr = XInternAtom(d, "INCR", False);
    XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), w, CurrentTime);
    XSync(d, False);
    const std::vector<unsigned char> piece(4 << 20, 'x');
    Window requestor = 0;
    Atom prop = None;
    while (!gone) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == SelectionRequest) {
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XEvent n{};
            n.xselection.type = SelectionNotify;
            n.xselection.requestor = r.requestor;
            n.xselection.selection = r.selection;
            n.xselection.target = r.target;
            n.xselection.property = r.property;
            n.xselection.time = r.time;
            if (r.target == targets) {
                const long list[] = {static_cast<long>(targets), static_cast<long>(XA_STRING)};
                XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list), 2);
            } else {
                requestor = r.requestor;
                prop = r.property;
                XSelectInput(d, requestor, PropertyChangeMask);
                const long size = 1 << 20;
                XChangeProperty(d, r.requestor, r.property, incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&size), 1);
            }
            XSendEvent(d, r.requestor, False, 0, &n);
            XSync(d, False);
        } else if (e.type == PropertyNotify && e.xproperty.window == requestor && e.xproperty.atom == prop &&
                   e.xproperty.state == PropertyDelete) {
            XChangeProperty(d, requestor, prop, XA_STRING, 8, PropModeReplace, piece.data(),
                            static_cast<int>(piece.size()));
            XSync(d, False);
        } else if (e.type == SelectionClear) {
            break;
        }
    }
    _exit(0);
}

TEST_F(XSelections, AnEndlessPeerStopsAtTheCapAndTheNextPasteStillWorks) {
    Display* probe = XOpenDisplay(nullptr);
    ASSERT_NE(probe, nullptr);
    const Atom clip = XInternAtom(probe, "CLIPBOARD", False);
    const Window before = XGetSelectionOwner(probe, clip);
    const pid_t owner = fork();
    if (owner == 0) endlessOwner();
    ASSERT_GT(owner, 0);
    for (int i = 0;
         i < 200 && (XGetSelectionOwner(probe, clip) == None || XGetSelectionOwner(probe, clip) == before);
         ++i)
        usleep(20000);
    XCloseDisplay(probe);

    kvs::setSelectionTimeout(60000);  // the cap, not the time, is to end it
    const bool measured = resetPeak();
    const long start = peakBytes();
    XferRequest req{};
    const auto began = std::chrono::steady_clock::now();
    EXPECT_EQ(KvGetSelection(1, 0, kText, &req), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
    EXPECT_EQ(req.target, 0u);
    EXPECT_EQ(req.file[0], '\0');
    if (measured && start >= 0) {
        EXPECT_LT(peakBytes() - start, 2L * kvs::kMaxPasteBytes);
    }
    const KvXferDir* dir = kvs::pasteDirectory();
    ASSERT_NE(dir, nullptr);
    // Nothing of the capped transfer is left in the paste directory.
    const std::string mine = "zzGEpaste" + std::to_string(getpid()) + "-";
    for (const auto& e : std::filesystem::directory_iterator(dir->path))
        EXPECT_NE(e.path().filename().string().rfind(mine, 0), 0u) << e.path();

    // The endless owner is ended first, so that the next owner is the xclip that is waited for.
    kill(owner, SIGTERM);
    EXPECT_TRUE(reaped(owner, 5000));
    XclipOwner good("after", 2);
    ASSERT_TRUE(good.ready());
    XferRequest next{};
    ASSERT_EQ(KvGetSelection(1, 0, kText, &next), 1);
    const KvXferDir* nextDir = KvXferDirFromHandle(next.dir);
    ASSERT_NE(nextDir, nullptr);
    std::ifstream in(std::string(nextDir->path) + "/" + next.file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "after");
}

TEST_F(XSelections, AClaimEndsWithItsTaskOrItsWindow) {
    for (const bool byWindow : {false, true}) {
        const PID task = kvs::newTask(1, true, "graphics");
        kvs::setRunningTask(task);
        short win = 0;
        void* shell = nullptr;
        KvWinDesc desc{};
        desc.w = 10;
        desc.h = 10;
        if (byWindow) {
            ASSERT_EQ(TmCreate(&win, &shell, &desc), 0);
        }
        ASSERT_EQ(KvRegisterSelectionAndConverters(0, win, kText), 1);
        kvs::setRunningTask(1);
        // A request is left waiting for the task, which never answers it.
        kvs::XclipResult waiting = kvs::runXclip({"-o", "-selection", "primary"}, nullptr, "", 300);
        EXPECT_FALSE(waiting.ran);
        if (byWindow) {
            TmTerm(win);
        } else {
            kvs::endTask(task);
        }
        EXPECT_FALSE(KvIAmSelectionOwner(KvXA_PRIMARY, win));
        const auto start = std::chrono::steady_clock::now();
        const kvs::XclipResult r = kvs::runXclip({"-o", "-selection", "primary"}, nullptr, "", 5000);
        EXPECT_TRUE(r.ran) << (byWindow ? "window" : "task");
        EXPECT_NE(r.status, 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        kvs::endTask(task);
    }
}

using ContextOf = void* (*)(PID);
ContextOf g_contextOf = nullptr;
std::string g_seen;

// The attribute sets of the current page's things and the sizes of its text boxes' extents.
std::string pageLook(void* g) {
    std::string look = kvs::describeAttributes(g);
    const std::string doc = kvs::describeDocument(g);
    for (size_t at = doc.find("text box"); at != std::string::npos && at < doc.find("page 2:");
         at = doc.find("text box", at + 1)) {
        int x0, y0, x1, y1;
        if (std::sscanf(doc.c_str() + doc.find("extent", at), "extent %d %d %d %d", &x0, &y0, &x1, &y1) == 4)
            look += "text box " + std::to_string(x1 - x0) + " x " + std::to_string(y1 - y0) + "\n";
    }
    return look;
}

TEST_F(XSelections, AGraphicsDocumentPastesAsTheSameFileOpens) {
    kvm::Library& lib = kvt::loadedLibrary("graphics");
    kvs::setConverterExports(lib.table);
    g_contextOf = kvm::bindAs<ContextOf>(lib, "KvGetGFXfromPID");
    ASSERT_TRUE(kvt::bindGraphicsEntry() && g_contextOf);
    const std::string sample = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/sample.gtx";
    std::ifstream in(sample, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};

    g_seen.clear();
    kvs::setOnImOk([](PID task) { g_seen = pageLook(g_contextOf(task)); });
    EXPECT_EQ(kvt::runGraphics(kvs::newTask(1, true, "graphics"), {"-n", "-q", "-E", "11", "-v", sample}), 0);
    kvs::setOnImOk(nullptr);
    const std::string opened = g_seen;
    ASSERT_NE(opened.find("text box "), std::string::npos) << opened;

    char tmpl[] = "/tmp/kvxpasteXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string empty = std::string(tmpl) + "/empty.gtx";
    std::ofstream(empty) << "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n";
    XclipOwner owner(text, 2, "_KV_GEGE_FILE");
    ASSERT_TRUE(owner.ready());
    const XferTarget graphics[] = {KvXA_GEGE_FILE, 0};
    XferRequest req{};
    ASSERT_EQ(KvGetSelection(1, 0, graphics, &req), 1);
    // The paste arrives as the host delivers it, to a task with an unmapped window; what it
    // pasted is seen when the task, its queue empty, closes the window.
    req.kind = XFER_KIND_ARRIVED;
    unsigned char bytes[XFER_REQUEST_SIZE];
    KvXferRequestEncode(&req, bytes);
    const PID task = kvs::newTask(1, true, "graphics");
    kvs::postMessage(task, 184, std::vector<uint8_t>(bytes, bytes + sizeof bytes));
    g_seen.clear();
    kvs::setOnWindowClose([](int, void*) {
        if (g_seen.empty()) g_seen = pageLook(g_contextOf(PELLpid()));
    });
    kvt::runGraphics(task, {"-B", "-v", empty});
    kvs::setOnWindowClose(nullptr);
    kvs::setConverterExports(nullptr);
    std::filesystem::remove_all(tmpl);
    EXPECT_EQ(g_seen, opened);
}

// kvmain run as a process with these arguments (at most 60 s); its status and all it printed.
std::pair<int, std::string> kvmain(const std::vector<std::string>& args) {
    std::string cmd = std::string("timeout 60 '") + KV_KVMAIN + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int st = p ? pclose(p) : -1;
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct DocPaste : XSelections {
    std::string dir, empty;
    void SetUp() override {
        XSelections::SetUp();
        if (IsSkipped()) return;
        char tmpl[] = "/tmp/kvdocpasteXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        empty = dir + "/empty.gtx";
        std::ofstream(empty) << "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n";
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
        XSelections::TearDown();
    }
};

TEST_F(DocPaste, XclipTextBecomesTextBoxes) {
    Display* probe = XOpenDisplay(nullptr);
    ASSERT_NE(probe, nullptr);
    const Window before = XGetSelectionOwner(probe, XA_PRIMARY);
    // xclip -i leaves its owner in the background; the paste waits until it owns PRIMARY. It
    // offers UTF8_STRING alone, which comes to the editor as Latin-1 text (a euro sign as '?'),
    // and ends after the two requests of the paste.
    ASSERT_TRUE(kvs::runXclip({"-i", "-l", "2", "-selection", "primary"}, nullptr,
                              "pasted w\xc3\xb6rds\nand \xe2\x82\xac more")
                    .ran);
    for (int i = 0; i < 200; ++i) {
        const Window o = XGetSelectionOwner(probe, XA_PRIMARY);
        if (o != None && o != before) break;
        usleep(20000);
    }
    XCloseDisplay(probe);
    const std::string out = dir + "/text.gtx";
    const auto [status, printed] = kvmain({"doc-paste", empty, out});
    ASSERT_EQ(status, 0) << printed;
    const std::string saved = fileText(out);
    // One text box a line, written whole with its character codes.
    auto codes = [](const std::string& t) {
        std::string out;
        for (unsigned char c : t) out += " " + std::to_string(c);
        return out;
    };
    EXPECT_NE(saved.find(codes("pasted w\xf6rds")), std::string::npos) << saved;
    EXPECT_NE(saved.find(codes("and ? more")), std::string::npos) << saved;
    // Pasted with no position, the boxes land at the middle of what the window showed, on the
    // page: the document prints them (a paste at 0, 0 left the page with nothing to print).
    const auto [printed2, said] = kvmain({"doc-print", out, dir + "/text.pdf"});
    EXPECT_EQ(printed2, 0) << said;
    EXPECT_NE(said.find("on 1 sheet"), std::string::npos) << said;
}

TEST_F(DocPaste, ASelectionOverThePasteBoundFailsWithItsReason) {
    XclipOwner owner(std::string(size_t{kvs::kMaxPasteBytes} + 1, 'x'), 2);
    ASSERT_TRUE(owner.ready());
    const std::string out = dir + "/big.gtx";
    const auto [status, printed] = kvmain({"doc-paste", empty, out, "clipboard"});
    EXPECT_EQ(status, 1) << printed;
    EXPECT_NE(printed.find("the clipboard selection is larger than a paste takes (64 MiB)"),
              std::string::npos)
        << printed;
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(DocPaste, TheSampleOfferedAsAGraphicsDocumentSavesItsThings) {
    const std::string sample = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/sample.gtx";
    XclipOwner owner(fileText(sample), 2, "_KV_GEGE_FILE");
    ASSERT_TRUE(owner.ready());
    const std::string out = dir + "/sample.gtx";
    const auto [status, printed] = kvmain({"doc-paste", empty, out, "clipboard"});
    ASSERT_EQ(status, 0) << printed;
    const std::string saved = fileText(out);
    // The text box, placed by the paste, is written whole: its characters "A sample".
    for (const char* kind : {"\nthing 1 ", "chars 16 65 32 115 97 109 112 108 101 ", "\nrect ", "\nellipse ",
                             "\ngroup ", "\nline ", "\npoly "})
        EXPECT_NE(saved.find(kind), std::string::npos) << kind << "\n" << saved;
}

// kvmain started in the background with these arguments, all it prints going to a file.
struct Background {
    pid_t pid = -1;
    std::string log;
    Background(const std::vector<std::string>& args, const std::string& logPath) : log(logPath) {
        pid = fork();
        if (pid == 0) {
            const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(fd, 1);
            dup2(fd, 2);
            std::vector<char*> argv{const_cast<char*>(KV_KVMAIN)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(KV_KVMAIN, argv.data());
            _exit(127);
        }
    }
    // Its exit status once it ends within ms; -1 (and it is killed) when it does not.
    int wait(int ms) {
        for (int waited = 0; pid > 0; waited += 20) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            if (waited >= ms) break;
            usleep(20000);
        }
        stop();
        return -1;
    }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~Background() { stop(); }
};

// xclip -o of the selection as target: its status and output.
std::pair<int, std::string> xclipOut(const std::string& selection, const std::string& target) {
    const std::string cmd = "timeout 10 xclip -o -selection " + selection + " -t " + target + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int st = p ? pclose(p) : -1;
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

// The targets the selection's owner names, once they include want: asked again until they do,
// for at most about 30 s (the copying task first opens its document).
std::vector<std::string> targetsOnceOffering(const std::string& selection, const std::string& want) {
    for (int i = 0; i < 300; ++i) {
        const auto [status, out] = xclipOut(selection, "TARGETS");
        std::vector<std::string> names;
        size_t at = 0;
        for (size_t nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
            names.push_back(out.substr(at, nl - at));
        if (status == 0 && std::find(names.begin(), names.end(), want) != names.end()) return names;
        usleep(100000);
    }
    return {};
}

// The kinds of the things a document in the converter's text form holds on its first page, in
// order; a "thing" block (up to its "end") counts as one, whatever it holds.
std::vector<std::string> firstPageKinds(const std::string& text) {
    std::vector<std::string> kinds;
    bool inPage = false;
    int depth = 0;
    size_t at = 0;
    for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
        const std::string line = text.substr(at, nl - at);
        const std::string word = line.substr(0, line.find(' '));
        if (word == "page") {
            if (inPage) break;
            inPage = true;
        } else if (word == "end") {
            --depth;
        } else if (inPage && (word == "thing" || word == "text" || word == "rect" || word == "ellipse" ||
                              word == "group" || word == "line" || word == "poly")) {
            if (depth == 0) kinds.push_back(word);
            if (word == "thing") ++depth;
        }
    }
    return kinds;
}

// Another client takes the selection, as a person copying elsewhere does.
void takeSelection(const char* name) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, XInternAtom(d, name, False), w, CurrentTime);
    XSync(d, False);
    XDestroyWindow(d, w);
    XCloseDisplay(d);
}

TEST_F(DocPaste, ACopiedPageIsReadByXclipAndPastesAsTheSameThings) {
    const std::string sample = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/sample.gtx";
    Background copy({"doc-copy", sample, "clipboard", "--seconds", "120"}, dir + "/copy.log");
    const std::vector<std::string> targets = targetsOnceOffering("clipboard", "_KV_GEGE_FILE");
    ASSERT_FALSE(targets.empty()) << fileText(copy.log);
    for (const char* t : {"TARGETS", "_KV_GEGE_FILE", "_KV_GE_FILE", "STRING", "LENGTH"})
        EXPECT_NE(std::find(targets.begin(), targets.end(), t), targets.end()) << t;
    // Each target the owner names is answered.
    for (const std::string& t : targets) {
        const auto [status, out] = xclipOut("clipboard", t);
        EXPECT_EQ(status, 0) << t;
        EXPECT_FALSE(out.empty()) << t;
    }
    // The page's things, the text box written whole ("thing" with its characters).
    const std::vector<std::string> page = {"thing", "rect", "ellipse", "group", "line", "poly"};
    const std::string copied = xclipOut("clipboard", "_KV_GEGE_FILE").second;
    EXPECT_EQ(firstPageKinds(copied), page) << copied;
    EXPECT_NE(xclipOut("clipboard", "STRING").second.find("A sample drawing"), std::string::npos);

    const std::string out = dir + "/pasted.gtx";
    const auto [status, printed] = kvmain({"doc-paste", empty, out, "clipboard"});
    ASSERT_EQ(status, 0) << printed;
    const std::string saved = fileText(out);
    EXPECT_EQ(firstPageKinds(saved), page) << saved;
    EXPECT_NE(saved.find("chars 16 65 32 115 97 109 112 108 101 32 100 114 97 119 105 110 103\n"),
              std::string::npos)
        << saved;

    // Served until another client takes the clipboard.
    takeSelection("CLIPBOARD");
    EXPECT_EQ(copy.wait(30000), 0) << fileText(copy.log);
    const std::string log = fileText(copy.log);
    EXPECT_NE(log.find("copied to the clipboard selection, offering _KV_GEGE_FILE _KV_GE_FILE STRING LENGTH"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("another client took the clipboard selection"), std::string::npos) << log;
}

TEST_F(DocPaste, TheMarksClaimPrimaryWhichIsServedUntilTheTimeIsUp) {
    const std::string sample = std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/sample.gtx";
    Background copy({"doc-copy", sample, "--seconds", "3"}, dir + "/copy.log");
    ASSERT_FALSE(targetsOnceOffering("primary", "_KV_GEGE_FILE").empty()) << fileText(copy.log);
    EXPECT_NE(xclipOut("primary", "STRING").second.find("A sample drawing"), std::string::npos);
    EXPECT_EQ(copy.wait(30000), 0) << fileText(copy.log);
    EXPECT_NE(fileText(copy.log).find("served the primary selection for 3 s"), std::string::npos)
        << fileText(copy.log);
    // An empty page has nothing to copy.
    const auto [status, printed] = kvmain({"doc-copy", empty, "clipboard"});
    EXPECT_EQ(status, 1);
    EXPECT_NE(printed.find("doc-copy: nothing copied from " + empty), std::string::npos) << printed;
}

}  // namespace
