// kvmain's interactive window driven as a person would, with xdotool on the X server of the
// tests: the window's buttons draw with the chosen tool, a typed key reaches the text and the
// window's close ends the session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kvmain_testing.h"
#include "kvs_drawing.h"

// Last: Xlib's macros (None, Bool) would meet gtest's names.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The output of a shell command, trimmed of its final newline.
std::string shell(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

struct KvmainWindow : kvtest::Kvmain {
    pid_t pid = -1;
    int lock = -1;
    std::string outPath;
    Display* dpy = nullptr;
    Window win = 0;

    void SetUp() override {
        kvtest::Kvmain::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
        if (shell("command -v xdotool").empty()) GTEST_SKIP() << "no xdotool";
        // The pointer, the keyboard and the stacking of windows are the server's: a window that
        // another test maps over this one would take its clicks. Each window test gets an X
        // server of its own, and kvmain and xdotool meet it through DISPLAY.
        if (!startOwnServer()) {
            // No Xvfb to start: share the tests' server, one window test at a time.
            lock = open("/tmp/kvmain_window_test.lock", O_CREAT | O_RDWR, 0666);
            if (lock >= 0) flock(lock, LOCK_EX);
        }
        dpy = XOpenDisplay(nullptr);
        if (!dpy) GTEST_SKIP() << "no X server";
    }
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (dpy) XCloseDisplay(dpy);
        if (lock >= 0) close(lock);
        if (server > 0) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
            setenv("DISPLAY", sharedDisplay.c_str(), 1);
        }
        kvtest::Kvmain::TearDown();
    }
    pid_t server = -1;
    std::string sharedDisplay;
    // Starts Xvfb on a display it picks itself (-displayfd) and points DISPLAY at it.
    bool startOwnServer() {
        if (shell("command -v Xvfb").empty()) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        server = fork();
        if (server == 0) {
            close(fds[0]);
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (server <= 0 || number.empty()) {
            if (server > 0) {
                kill(server, SIGTERM);
                waitpid(server, nullptr, 0);
            }
            server = -1;
            return false;
        }
        sharedDisplay = std::getenv("DISPLAY");
        setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    // Starts kvmain window on doc with tool and finds its window by the document's path (or by
    // a part of it that xdotool's search can match).
    void start(const std::string& doc, const std::string& tool, const std::string& findBy = "") {
        outPath = (dir / "out.txt").string();
        pid = fork();
        if (pid == 0) {
            int fd = ::open(outPath.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            if (tool.empty())
                execl(KV_KVMAIN, KV_KVMAIN, "window", doc.c_str(), static_cast<char*>(nullptr));
            else
                execl(KV_KVMAIN, KV_KVMAIN, "window", doc.c_str(), tool.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        std::string id;
        for (int i = 0; i < 200 && id.empty(); ++i) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                FAIL() << "kvmain ended before its window showed:\n" << output();
            }
            id = shell("xdotool search --onlyvisible --name '" + (findBy.empty() ? doc : findBy) +
                       "' 2>/dev/null | head -1");
            if (id.empty()) std::this_thread::sleep_for(100ms);
        }
        ASSERT_FALSE(id.empty()) << output();
        win = static_cast<Window>(std::stoul(id));
        xdotool("windowraise " + id);
        settle();
    }
    void xdotool(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }
    // Lets the task take what the server sent it.
    void settle() {
        XSync(dpy, False);
        std::this_thread::sleep_for(400ms);
    }
    // The window's close as a window manager asks for it.
    void closeWindow() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = win;
        e.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, win, False, NoEventMask, &e);
        XFlush(dpy);
    }
    // Waits for kvmain to end; its exit status, or -1 when it does not end within 90 s (its
    // close prints the document and gives up its selections, which on a loaded machine has
    // taken over 30 s).
    int finish() {
        for (int i = 0; i < 900; ++i) {
            int st = 0;
            if (waitpid(pid, &st, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            }
            std::this_thread::sleep_for(100ms);
        }
        return -1;
    }
    std::string output() const {
        std::ifstream in(outPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // What the window shows now, 0xRRGGBB a pixel, kept as NAME.png beside the test build's
    // pictures for a person to look at.
    std::vector<uint32_t> screenshot(const std::string& name, int* width = nullptr, int* height = nullptr) {
        XWindowAttributes at{};
        XGetWindowAttributes(dpy, win, &at);
        std::vector<uint32_t> px;
        XImage* img = XGetImage(dpy, win, 0, 0, at.width, at.height, AllPlanes, ZPixmap);
        if (!img) return px;
        px.resize(static_cast<size_t>(at.width) * at.height);
        for (int y = 0; y < at.height; ++y)
            for (int x = 0; x < at.width; ++x) px[static_cast<size_t>(y) * at.width + x] = XGetPixel(img, x, y) & 0xffffff;
        XDestroyImage(img);
        std::filesystem::create_directories(KV_PICTURES_DIR);
        kvs::writePngPixels(std::string(KV_PICTURES_DIR) + "/" + name + ".png", at.width, at.height, px);
        if (width) *width = at.width;
        if (height) *height = at.height;
        return px;
    }
    // The dark pixels of the box x0..x1, y0..y1 of a screenshot width pixels wide.
    static int ink(const std::vector<uint32_t>& px, int width, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t i = static_cast<size_t>(y) * width + x;
                if (x >= 0 && y >= 0 && x < width && i < px.size() && (px[i] & 0xff) < 0x80) ++n;
            }
        return n;
    }
    // A drag of button 1 from (x0, y0) to (x1, y1) in four steps, as a hand does it.
    void drag(int x0, int y0, int x1, int y1) {
        const std::string w = std::to_string(win);
        xdotool("mousemove --window " + w + " " + std::to_string(x0) + " " + std::to_string(y0) + " mousedown 1");
        for (int i = 1; i <= 4; ++i)
            xdotool("mousemove --window " + w + " " + std::to_string(x0 + (x1 - x0) * i / 4) + " " +
                    std::to_string(y0 + (y1 - y0) * i / 4));
        xdotool("mouseup 1");
        settle();
    }
    // The title once it is want, or what it is after a few seconds.
    std::string titleOnce(const std::string& want) {
        std::string t;
        for (int i = 0; i < 50 && (t = title()) != want; ++i) std::this_thread::sleep_for(100ms);
        return t;
    }
    std::string title() {
        char* name = nullptr;
        std::string t;
        if (XFetchName(dpy, win, &name) && name) t = name;
        if (name) XFree(name);
        return t;
    }
    // A fresh repaint of the whole window: another window mapped over it and taken away again
    // exposes all of it, and the editor draws the document anew.
    void repaint() {
        XWindowAttributes at{};
        XGetWindowAttributes(dpy, win, &at);
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
        XSetWindowAttributes sa{};
        sa.override_redirect = True;
        sa.background_pixel = BlackPixel(dpy, DefaultScreen(dpy));
        const Window cover = XCreateWindow(dpy, DefaultRootWindow(dpy), x, y, at.width, at.height, 0, CopyFromParent,
                                           InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &sa);
        XMapRaised(dpy, cover);
        settle();
        XDestroyWindow(dpy, cover);
        settle();
    }
    // The window's pixel (x, y) as 0xRRGGBB.
    unsigned long pixel(int x, int y) {
        XImage* img = XGetImage(dpy, win, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!img) return 0xffffffff;
        const unsigned long v = XGetPixel(img, 0, 0) & 0xffffff;
        XDestroyImage(img);
        return v;
    }
};

TEST_F(KvmainWindow, ADragWithTheRectangleToolMakesOneMarkedRectangleOfTheDraggedBox) {
    const std::string doc = write("window_rect.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    start(doc, "rectangle_tool");
    const int x0 = 40, y0 = 50, x1 = 160, y1 = 110;
    xdotool("mousemove --window " + std::to_string(win) + " " + std::to_string(x0) + " " +
            std::to_string(y0) + " mousedown 1");
    for (int i = 1; i <= 4; ++i)
        xdotool("mousemove --window " + std::to_string(win) + " " + std::to_string(x0 + (x1 - x0) * i / 4) +
                " " + std::to_string(y0 + (y1 - y0) * i / 4));
    xdotool("mouseup 1");
    settle();

    // On the screen: the outline along the dragged box, nothing well inside or outside it.
    auto dark = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pixel(x + dx, y + dy) != 0xffffff) return true;
        return false;
    };
    EXPECT_TRUE(dark((x0 + x1) / 2, y0));
    EXPECT_TRUE(dark((x0 + x1) / 2, y1));
    EXPECT_TRUE(dark(x0, (y0 + y1) / 2));
    EXPECT_TRUE(dark(x1, (y0 + y1) / 2));
    EXPECT_EQ(pixel(x1 + 40, y1 + 40), 0xffffffu);
    // The marks: handles stand out of the outline at the corners.
    EXPECT_TRUE(dark(x0 - 2, y0 - 2) || dark(x0 + 2, y0 + 2));

    closeWindow();
    ASSERT_EQ(finish(), 0) << output();
    const std::string out = output();
    EXPECT_NE(out.find("ended with code 0"), std::string::npos) << out;
    // In the document: one rectangle, the newest object, as wide and high as the drag.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("\\nrect (\\d+) (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)")))
        << out;
    EXPECT_EQ(std::regex_search(m.suffix().str(), std::regex("\\nrect ")), false) << out;
    EXPECT_NE(out.find("newest object: " + m[1].str() + "\n"), std::string::npos) << out;
    const long w = std::labs(std::stol(m[4]) - std::stol(m[2])),
               h = std::labs(std::stol(m[5]) - std::stol(m[3]));
    // The toolkit's window units: 40/3 a pixel at 100 %.
    EXPECT_NEAR(w, (x1 - x0) * 40 / 3, 30) << out;
    EXPECT_NEAR(h, (y1 - y0) * 40 / 3, 30) << out;
}

TEST_F(KvmainWindow, AKeyTypedWithTheTextToolReachesTheText) {
    const std::string doc = write("window_text.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    start(doc, "text_tool");
    xdotool("mousemove --window " + std::to_string(win) + " 60 60 click 1");
    settle();
    xdotool("type K");
    settle();
    closeWindow();
    ASSERT_EQ(finish(), 0) << output();
    // The new text of the document holds the character typed.
    EXPECT_NE(output().find("\nchars 1 75\n"), std::string::npos) << output();
}

// The rectangles of the document kvmain printed.
size_t rects(const std::string& out) {
    size_t n = 0;
    for (size_t at = out.find("\nrect "); at != std::string::npos; at = out.find("\nrect ", at + 1)) ++n;
    return n;
}

TEST_F(KvmainWindow, ControlKeysCutCopyPasteAndUndoAsTheMenuWould) {
    const std::string doc = write("window_keys.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    start(doc, "rectangle_tool");
    const std::string w = std::to_string(win);
    xdotool("mousemove --window " + w + " 40 50 mousedown 1");
    for (int i = 1; i <= 4; ++i)
        xdotool("mousemove --window " + w + " " + std::to_string(40 + 30 * i) + " " +
                std::to_string(50 + 15 * i));
    xdotool("mouseup 1");
    settle();
    // Cut takes the marked rectangle away, undo brings it back; copy and paste add a second.
    for (const char* key : {"ctrl+x", "ctrl+z", "ctrl+c", "ctrl+v"}) {
        xdotool(std::string("key ") + key);
        settle();
    }
    closeWindow();
    ASSERT_EQ(finish(), 0) << output();
    EXPECT_EQ(rects(output()), 2u) << output();
}

TEST_F(KvmainWindow, ControlXAloneCutsTheMarkedRectangle) {
    const std::string doc = write("window_cut.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    start(doc, "rectangle_tool");
    const std::string w = std::to_string(win);
    xdotool("mousemove --window " + w + " 40 50 mousedown 1");
    for (int i = 1; i <= 4; ++i)
        xdotool("mousemove --window " + w + " " + std::to_string(40 + 30 * i) + " " +
                std::to_string(50 + 15 * i));
    xdotool("mouseup 1");
    settle();
    xdotool("key ctrl+x");
    settle();
    closeWindow();
    ASSERT_EQ(finish(), 0) << output();
    EXPECT_EQ(rects(output()), 0u) << output();
}

TEST_F(KvmainWindow, AnotherClientReadsTheCopyWhileTheWindowWaits) {
    if (shell("command -v xclip").empty()) GTEST_SKIP() << "no xclip";
    const std::string doc = write("window_copy.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    start(doc, "rectangle_tool");
    const std::string w = std::to_string(win);
    xdotool("mousemove --window " + w + " 40 50 mousedown 1");
    for (int i = 1; i <= 4; ++i)
        xdotool("mousemove --window " + w + " " + std::to_string(40 + 30 * i) + " " +
                std::to_string(50 + 15 * i));
    xdotool("mouseup 1");
    settle();
    xdotool("key ctrl+c");
    settle();
    // The requests come while the window's task waits on the X server for its input.
    EXPECT_EQ(shell("timeout 10 xclip -o -selection clipboard -t TARGETS"),
              "TARGETS\n_KV_GEGE_FILE\n_KV_GE_FILE\nSTRING\nLENGTH");
    EXPECT_NE(shell("timeout 10 xclip -o -selection clipboard -t _KV_GEGE_FILE").find("\nrect "),
              std::string::npos);
    closeWindow();
    ASSERT_EQ(finish(), 0) << output();
}

TEST_F(KvmainWindow, TheCloseEndsTheSessionWithZero) {
    const std::string doc = write("window_close.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    start(doc, "zoom_tool");
    closeWindow();
    EXPECT_EQ(finish(), 0) << output();
    EXPECT_NE(output().find("graphics task"), std::string::npos);
    EXPECT_NE(output().find("ended with code 0"), std::string::npos) << output();
}

TEST_F(KvmainWindow, AnUnknownToolExitsTwoListingTheToolsBeforeAnyWindow) {
    const std::string doc = write("window_tool.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n");
    for (const char* tool : {"-5", "square_tool"}) {
        const kvtest::Outcome r = kvtest::kvmain({"window", doc, tool});
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(std::string("no tool is called \"") + tool + "\""), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("rectangle_tool, ellipse_tool"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("window of"), std::string::npos) << r.output;
    }
}

TEST_F(KvmainWindow, HelpListsTheKeysAndTheTools) {
    const kvtest::Outcome r = kvtest::kvmain({"window", "--help"});
    EXPECT_EQ(r.status, 0) << r.output;
    for (const char* word : {"Ctrl+S", "Ctrl+Z", "Delete", "BackSpace", "arrows", "Escape", "Page Up", "Ctrl+Home",
                             "Home, End", "Ctrl+Left", "F5", "formatted_text_tool", "zoom_tool"})
        EXPECT_NE(r.output.find(word), std::string::npos) << word << "\n" << r.output;
}

// A behaviour of the window as a user meets it: the document it opens, the tool it starts
// with, what the user does and what must then hold (the session is closed by the case, or
// after it).
struct WindowCase {
    const char* name;
    const char* document;  // the text form of PATH
    const char* tool;
    std::function<void(KvmainWindow&, const std::string& path)> run;
};

const char kEmpty[] = "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n";
// A wide rectangle and a bar across the window's top left, outlined.
const char kDrawn[] =
    "*START GRAPHICS VERSION=210\npage\nrect 1 60500 59000 63500 59800\nrect 2 60500 60500 63500 61300\n"
    "*END GRAPHICS\n";

// The document text of the codes of s, as the converter writes a text's characters.
std::string codes(const std::string& host) {
    std::string out;
    for (unsigned char c : host) out += " " + std::to_string(c);
    return out;
}

// The closed session's output: its exit status must be 0.
std::string closed(KvmainWindow& t) {
    t.closeWindow();
    const int status = t.finish();
    EXPECT_EQ(status, 0) << t.output();
    return t.output();
}

// What /proc says of a running process: its resident memory in kB, its CPU time in clock ticks
// and how often it went to sleep (each wake-up of its loop is one).
struct ProcUse {
    long rssKb = -1, cpuTicks = -1, sleeps = -1;
};
ProcUse procUse(pid_t pid) {
    ProcUse u;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) u.rssKb = std::stol(line.substr(6));
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) u.sleeps = std::stol(line.substr(24));
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    // The fields after the command's name in parentheses: utime and stime are the 12th and 13th.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i) {
        if (i == 12) utime = std::stol(field);
        if (i == 13) stime = std::stol(field);
    }
    u.cpuTicks = utime + stime;
    return u;
}

// The window's pixels as they are on the server now, 0xRRGGBB each.
std::vector<uint32_t> windowPixels(KvmainWindow& t) {
    XWindowAttributes at{};
    XGetWindowAttributes(t.dpy, t.win, &at);
    std::vector<uint32_t> px;
    XImage* img = XGetImage(t.dpy, t.win, 0, 0, at.width, at.height, AllPlanes, ZPixmap);
    if (!img) return px;
    px.reserve(static_cast<size_t>(at.width) * at.height);
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < at.width; ++x) px.push_back(XGetPixel(img, x, y) & 0xffffff);
    XDestroyImage(img);
    return px;
}

// Polls until cond holds, for up to limit; whether it did.
bool within(std::chrono::milliseconds limit, const std::function<bool()>& cond) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!cond()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

TEST_F(KvmainWindow, AWindowLeftAloneKeepsItsMemoryAndSleepsUntilInput) {
    const std::string doc = write("window_idle.gtx", kDrawn);
    start(doc, "");
    std::this_thread::sleep_for(5s);
    const ProcUse before = procUse(pid);
    std::this_thread::sleep_for(30s);
    const ProcUse after = procUse(pid);
    ASSERT_GT(before.rssKb, 0);
    EXPECT_LT(after.rssKb - before.rssKb, 2048) << before.rssKb << " kB, then " << after.rssKb << " kB";
    // Under 2 % of a core over the 30 s; it wakes for the library's own timer (33 s) at most.
    EXPECT_LT(after.cpuTicks - before.cpuTicks, sysconf(_SC_CLK_TCK) * 30 * 2 / 100)
        << after.cpuTicks - before.cpuTicks << " ticks";
    EXPECT_LT(after.sleeps - before.sleeps, 100) << after.sleeps - before.sleeps << " wake-ups";
    closeWindow();
    ASSERT_EQ(finish(), 0) << output();
    // The sanitizer build reports what an idle session closed normally left allocated.
    EXPECT_EQ(output().find("LeakSanitizer"), std::string::npos) << output();
}

TEST_F(KvmainWindow, AnotherClientsCloseAfterDrawingPrintsTheDocumentAndWhatWasNotWritten) {
    // The window's last requests may reach the server after the window is gone: a few rounds.
    for (int round = 0; round < 3; ++round) {
        const std::string doc = write("window_forced" + std::to_string(round) + ".gtx", kEmpty);
        start(doc, "rectangle_tool");
        if (HasFatalFailure()) return;
        drag(40, 50, 160, 110);
        xdotool("windowclose " + std::to_string(win));
        ASSERT_EQ(finish(), 0) << output();
        const std::string out = output();
        EXPECT_EQ(rects(out), 1u) << out;
        EXPECT_NE(out.find("ended with code 0"), std::string::npos) << out;
        EXPECT_NE(out.find(doc + " was not written"), std::string::npos) << out;
    }
}

// Ctrl+C in the terminal, a kill or a closed terminal ends the session as a close does: the
// document is printed and what was not written said, then kvmain ends as the signal ends a
// process, leaving nothing in the temporary folder.
TEST_F(KvmainWindow, AnEndingSignalClosesTheWindowWithTheReportAndTheSignalsStatus) {
    const fs::path tmp = dir / "tmp";
    fs::create_directory(tmp);
    const std::string was = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    const struct {
        int sig;
        const char* name;
    } cases[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    for (const auto& c : cases) {
        const std::string doc = (dir / (std::string("signalled-") + c.name + ".gtx")).string();
        start(doc, "rectangle_tool");
        if (HasFatalFailure()) break;
        drag(40, 50, 160, 110);
        ASSERT_EQ(kill(pid, c.sig), 0);
        EXPECT_EQ(finish(), 128 + c.sig) << c.name;
        const std::string out = output();
        EXPECT_NE(out.find(std::string("kvmain was sent ") + c.name + ": the window is closed\n"),
                  std::string::npos)
            << out;
        EXPECT_EQ(rects(out), 1u) << out;
        EXPECT_NE(out.find(doc + " was not written"), std::string::npos) << out;
        EXPECT_FALSE(fs::exists(doc)) << c.name << ": nothing is saved that was not asked for";
        EXPECT_TRUE(fs::is_empty(tmp)) << c.name << " left " << fs::directory_iterator(tmp)->path();
    }
    if (was.empty())
        unsetenv("TMPDIR");
    else
        setenv("TMPDIR", was.c_str(), 1);
}

// The title outside ASCII reaches window managers as itself: _NET_WM_NAME in UTF-8, and a WM_NAME
// in a form they decode (compound text where Latin-1 does not hold it).
TEST_F(KvmainWindow, TheTitleIsUtf8ForWindowManagers) {
    const std::string doc = write("doc \u00e9\u2014\u20ac \u540d\u524d.gtx", kEmpty);
    start(doc, "", (dir / "doc ").string());
    if (HasFatalFailure()) return;
    const std::string want = doc + " - selection_tool";
    const std::string net =
        shell("LC_ALL=C.UTF-8 xprop -id " + std::to_string(win) + " -notype _NET_WM_NAME 2>&1");
    EXPECT_EQ(net, "_NET_WM_NAME = \"" + want + "\"");
    EXPECT_NE(shell("xprop -id " + std::to_string(win) + " WM_NAME").find("WM_NAME(COMPOUND_TEXT)"),
              std::string::npos);
    XTextProperty text{};
    char** list = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMName(dpy, win, &text));
    ASSERT_GE(Xutf8TextPropertyToTextList(dpy, &text, &list, &count), Success);
    ASSERT_EQ(count, 1);
    const std::string decoded = list[0];
    XFreeStringList(list);
    XFree(text.value);
    // Compound text has no em dash: the rest reads right.
    EXPECT_NE(decoded.find("doc \u00e9"), std::string::npos) << decoded;
    EXPECT_NE(decoded.find("\u20ac \u540d\u524d.gtx - selection_tool"), std::string::npos) << decoded;
    closeWindow();
    EXPECT_EQ(finish(), 0) << output();
}

TEST_F(KvmainWindow, TheXServerGoingAwayEndsTheSessionWithTheSameReport) {
    if (server <= 0) GTEST_SKIP() << "the window test shares an X server it may not end";
    const std::string doc = write("window_lost.gtx", kEmpty);
    start(doc, "rectangle_tool");
    drag(40, 50, 160, 110);
    // This side lets go of the server first: its own connection would end the test.
    XCloseDisplay(dpy);
    dpy = nullptr;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    server = -1;
    setenv("DISPLAY", sharedDisplay.c_str(), 1);
    ASSERT_EQ(finish(), 0) << output();
    const std::string out = output();
    EXPECT_NE(out.find("the X server's connection is lost: the window is closed\n"), std::string::npos)
        << out;
    EXPECT_EQ(rects(out), 1u) << out;
    EXPECT_NE(out.find(doc + " was not written"), std::string::npos) << out;
}

TEST_F(KvmainWindow, TheBellsFlashLeavesTheWindowAsItWas) {
    const std::string doc = write("window_bell.gtx", kDrawn);
    start(doc, "");
    // The keys go to the window under the pointer: it rests on a blank part of the window.
    xdotool("mousemove --window " + std::to_string(win) + " 300 300");
    settle();
    const std::vector<uint32_t> before = windowPixels(*this);
    ASSERT_FALSE(before.empty());
    xdotool("key ctrl+s");
    EXPECT_EQ(titleOnce(doc + " - selection_tool"), doc + " - selection_tool");
    // Nothing to undo: the editor rings its bell, the flash over the window.
    xdotool("key ctrl+z");
    settle();
    EXPECT_TRUE(within(3s, [&] { return windowPixels(*this) == before; })) << "left changed by the flash";
    // And it stays so, as the window's picture is shown again.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(windowPixels(*this) == before);
    // A fresh repaint: another window over it and away again exposes it.
    XSetWindowAttributes at{};
    at.override_redirect = True;
    const Window cover = XCreateWindow(dpy, DefaultRootWindow(dpy), 0, 0, 400, 300, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect, &at);
    XMapRaised(dpy, cover);
    XSync(dpy, False);
    std::this_thread::sleep_for(200ms);
    XDestroyWindow(dpy, cover);
    XSync(dpy, False);
    EXPECT_TRUE(within(3s, [&] { return windowPixels(*this) == before; })) << "the repaint differs";
    closed(*this);
}

TEST_F(KvmainWindow, FiftyQuickClicksOnARectangleAllSelectIt) {
    const std::string doc = write("window_clicks.gtx", kDrawn);
    start(doc, "");
    const std::string w = std::to_string(win);
    const auto dark = [&] {
        const std::vector<uint32_t> px = windowPixels(*this);
        return std::count_if(px.begin(), px.end(), [](uint32_t p) { return (p & 0xff) < 0x80; });
    };
    const long plain = dark();
    int selected = 0;
    for (int i = 0; i < 50; ++i) {
        // One press and release at once on the wide rectangle's top edge: its handles show.
        xdotool("mousemove --window " + w + " 130 38 click 1");
        if (within(5s, [&] { return dark() > plain + 50; })) ++selected;
        // A click on nothing takes the selection away again.
        xdotool("mousemove --window " + w + " 300 300 click 1");
        EXPECT_TRUE(within(5s, [&] { return dark() == plain; })) << "click " << i;
    }
    EXPECT_EQ(selected, 50);
    closed(*this);
}

const WindowCase kWindowCases[] = {
    {"PaintedWhenMapped", kDrawn, "",
     [](KvmainWindow& t, const std::string&) {
         // Nothing covered the window: what it shows came with its mapping.
         int w = 0;
         const auto px = t.screenshot("window-mapped", &w);
         // The top edges of the two rectangles, 225 pixels long, are drawn.
         EXPECT_GT(KvmainWindow::ink(px, w, 0, 0, w - 1, 120), 400);
         closed(t);
     }},
    {"AResizeIsTheSameWindowAtTheSizeAskedAndPainted", kDrawn, "",
     [](KvmainWindow& t, const std::string& path) {
         const Window before = t.win;
         t.xdotool("windowsize " + std::to_string(t.win) + " 500 400");
         t.settle();
         const std::string ids = shell("xdotool search --onlyvisible --name '" + path + "'");
         EXPECT_EQ(ids, std::to_string(before));
         int w = 0, h = 0;
         const auto px = t.screenshot("window-resized", &w, &h);
         EXPECT_EQ(w, 500);
         EXPECT_EQ(h, 400);
         EXPECT_GT(KvmainWindow::ink(px, w, 0, 0, w - 1, 120), 400);
         closed(t);
     }},
    {"TypedTextReachesTheDocumentAndIsDrawnAsTyped", kEmpty, "text_tool",
     [](KvmainWindow& t, const std::string& path) {
         int w = 0;
         const auto blank = t.screenshot("window-before-typing", &w);
         t.xdotool("mousemove --window " + std::to_string(t.win) + " 60 60 click 1");
         t.settle();
         t.xdotool("type --delay 20 'Hello, Grüße — €'");
         t.settle();
         const auto typed = t.screenshot("window-typed", &w);
         // Ink right of the click, along the line typed.
         EXPECT_GT(KvmainWindow::ink(typed, w, 55, 45, 200, 70), KvmainWindow::ink(blank, w, 55, 45, 200, 70) + 40);
         t.xdotool("key ctrl+s");
         // Saved once the title no longer says there are unsaved changes.
         EXPECT_EQ(t.titleOnce(path + " - text_tool"), path + " - text_tool");
         std::ifstream in(path);
         const std::string saved((std::istreambuf_iterator<char>(in)), {});
         EXPECT_NE(saved.find("chars 16" + codes("Hello, Gr\xfc\xdf" "e \x97 \x80")), std::string::npos) << saved;
         closed(t);
     }},
    {"ControlSSavesToPathReopenedWithTheDrawnThings", kEmpty, "rectangle_tool",
     [](KvmainWindow& t, const std::string& path) {
         // The title: the document and its tool; after one shape the selection tool is back,
         // with the changes not yet saved.
         EXPECT_EQ(t.titleOnce(path + " - rectangle_tool"), path + " - rectangle_tool");
         t.drag(40, 50, 160, 110);
         EXPECT_EQ(t.titleOnce(path + " - selection_tool - unsaved changes"),
                   path + " - selection_tool - unsaved changes");
         t.xdotool("key ctrl+s");
         EXPECT_EQ(t.titleOnce(path + " - selection_tool"), path + " - selection_tool");
         const std::string out = closed(t);
         EXPECT_NE(out.find("saved\n"), std::string::npos) << out;
         EXPECT_EQ(out.find("was not written"), std::string::npos) << out;
         const kvtest::Outcome reopened = kvtest::kvmain({"doc-open", path});
         EXPECT_EQ(reopened.status, 0) << reopened.output;
         EXPECT_NE(reopened.output.find("page 1: 1 thing,"), std::string::npos) << reopened.output;
         EXPECT_NE(reopened.output.find("  rect "), std::string::npos) << reopened.output;
     }},
    {"DeleteOnASelectedShapeDeletesItAndTypesNothing", kEmpty, "rectangle_tool",
     [](KvmainWindow& t, const std::string&) {
         t.drag(40, 50, 160, 110);
         for (const char* key : {"Delete", "ctrl+q", "ctrl+s"}) {
             t.xdotool(std::string("key ") + key);
             t.settle();
         }
         const std::string out = closed(t);
         EXPECT_EQ(rects(out), 0u) << out;
         EXPECT_EQ(out.find("\nchars "), std::string::npos) << out;
         EXPECT_EQ(out.find("\nthing "), std::string::npos) << out;
     }},
    {"BackSpaceDeletesTheShapeAndUndoBringsItBack", kEmpty, "rectangle_tool",
     [](KvmainWindow& t, const std::string&) {
         t.drag(40, 50, 160, 110);
         t.xdotool("key BackSpace");
         t.settle();
         t.xdotool("key ctrl+z");
         t.settle();
         const std::string out = closed(t);
         EXPECT_EQ(rects(out), 1u) << out;
         EXPECT_EQ(out.find("\nchars "), std::string::npos) << out;
     }},
    {"AToolKeyDrawsASecondKindOfShape", kEmpty, "rectangle_tool",
     [](KvmainWindow& t, const std::string& path) {
         t.drag(40, 50, 160, 110);
         t.xdotool("key F6");
         EXPECT_EQ(t.titleOnce(path + " - ellipse_tool - unsaved changes"), path + " - ellipse_tool - unsaved changes");
         t.drag(200, 150, 300, 220);
         const std::string out = closed(t);
         EXPECT_EQ(rects(out), 1u) << out;
         EXPECT_NE(out.find("\nellipse "), std::string::npos) << out;
         // Closed with the changes unsaved: PATH is as it was, and the terminal says so.
         EXPECT_NE(out.find(path + " was not written"), std::string::npos) << out;
     }},
    {"ACharacterOutsideTheHostsEncodingIsRefusedAndSaidWhy", kEmpty, "text_tool",
     [](KvmainWindow& t, const std::string&) {
         t.xdotool("mousemove --window " + std::to_string(t.win) + " 60 60 click 1");
         t.settle();
         t.xdotool("type --delay 20 'a\xce\xa9" "b'");  // a, Greek capital omega, b
         t.settle();
         const std::string out = closed(t);
         EXPECT_NE(out.find("\nchars 2 97 98\n"), std::string::npos) << out;
         EXPECT_NE(out.find("is not in the host's text encoding (Windows-1252): not typed\n"), std::string::npos)
             << out;
     }},
    {"TypingShowsTheDocumentAfterEveryKeyAsARepaintDoes", kEmpty, "text_tool",
     [](KvmainWindow& t, const std::string&) {
         t.xdotool("mousemove --window " + std::to_string(t.win) + " 60 60 click 1");
         t.settle();
         t.xdotool("type --delay 20 xyz");
         t.xdotool("key BackSpace");
         t.xdotool("type --delay 20 Q");
         int w = 0;
         // The cursor, a bar as high as the line, is the rightmost ink of the line; the letters
         // before it are three once the window has taken every key.
         auto rightmost = [&w](const std::vector<uint32_t>& px) {
             int right = -1;
             for (int x = 55; x < 200; ++x)
                 if (KvmainWindow::ink(px, w, x, 40, x, 75) > 0) right = x;
             return right;
         };
         auto letters = [&](const std::vector<uint32_t>& px) {
             return KvmainWindow::ink(px, w, 55, 40, rightmost(px) - 2, 75);
         };
         std::vector<uint32_t> typed;
         for (int i = 0; i < 50 && (typed.empty() || letters(typed) <= 20); ++i) {
             t.settle();
             typed = t.screenshot("window-typed-backspace", &w);
         }
         const int right = rightmost(typed);
         ASSERT_GT(right, 60);
         EXPECT_GE(KvmainWindow::ink(typed, w, right, 40, right, 75), 8);
         EXPECT_GT(letters(typed), 20);
         // What a repaint shows, once the window has drawn it.
         t.repaint();
         std::vector<uint32_t> fresh;
         for (int i = 0; i < 25 && fresh != typed; ++i) {
             if (i) t.settle();
             fresh = t.screenshot("window-typed-repainted");
         }
         ASSERT_EQ(typed.size(), fresh.size());
         size_t differ = 0;
         for (size_t i = 0; i < typed.size(); ++i) differ += typed[i] != fresh[i];
         EXPECT_EQ(differ, 0u) << "pixels that differ from a fresh repaint";
         const std::string out = closed(t);
         EXPECT_NE(out.find("\nchars 3 120 121 81\n"), std::string::npos) << out;
     }},
    {"ArrowsHomeEndAndTheWordJumpsMoveTheTextCursor", kEmpty, "text_tool",
     [](KvmainWindow& t, const std::string&) {
         t.xdotool("mousemove --window " + std::to_string(t.win) + " 60 60 click 1");
         t.settle();
         // Each key, then the character typed where it left the cursor.
         t.xdotool("type --delay 20 'ab cd'");
         for (const char* keys : {"ctrl+Left ctrl+Left W", "End X", "Home H", "ctrl+Right ctrl+Right Y", "Left Z",
                                  "Up Down Right U"}) {
             t.xdotool(std::string("key --delay 30 ") + keys);
             t.settle();
         }
         const std::string out = closed(t);
         EXPECT_NE(out.find("\nchars 11" + codes("HWab cdXZYU") + "\n"), std::string::npos) << out;
     }},
    {"ArrowsNudgeTheMarkedThingsUntilEscapeUnmarksThem", kEmpty, "rectangle_tool",
     [](KvmainWindow& t, const std::string& path) {
         t.drag(40, 50, 160, 110);
         t.xdotool("key ctrl+s");
         EXPECT_EQ(t.titleOnce(path + " - selection_tool"), path + " - selection_tool");
         std::ifstream in(path);
         const std::string saved((std::istreambuf_iterator<char>(in)), {});
         for (const char* keys : {"Right", "Right", "Down", "Escape", "Left", "Up"}) {
             t.xdotool(std::string("key ") + keys);
             t.settle();
         }
         const std::string out = closed(t);
         const std::regex rect("\nrect \\d+ (-?\\d+) (-?\\d+) (-?\\d+) (-?\\d+)");
         std::smatch a, b;
         ASSERT_TRUE(std::regex_search(saved, a, rect)) << saved;
         ASSERT_TRUE(std::regex_search(out, b, rect)) << out;
         const long dx = std::stol(b[1]) - std::stol(a[1]), dy = std::stol(b[2]) - std::stol(a[2]);
         // Two steps right and one down; nothing once Escape left nothing marked.
         EXPECT_GT(dy, 0) << saved << out;
         EXPECT_EQ(dx, 2 * dy) << saved << out;
         EXPECT_EQ(std::stol(b[3]) - std::stol(b[1]), std::stol(a[3]) - std::stol(a[1]));
         EXPECT_EQ(std::stol(b[4]) - std::stol(b[2]), std::stol(a[4]) - std::stol(a[2]));
     }},
    {"ControlKeysTheWindowDoesNotBindTypeNothing", kEmpty, "text_tool",
     [](KvmainWindow& t, const std::string&) {
         t.xdotool("mousemove --window " + std::to_string(t.win) + " 60 60 click 1");
         t.settle();
         t.xdotool("key ctrl+q ctrl+b ctrl+a");
         t.settle();
         t.xdotool("type --delay 20 ab");
         t.settle();
         const std::string out = closed(t);
         EXPECT_NE(out.find("\nchars 2 97 98\n"), std::string::npos) << out;
     }},
};

// Each case as a test of its own, on an X server of its own.
class WindowCaseTest : public KvmainWindow {
  public:
    explicit WindowCaseTest(const WindowCase& c) : c_(c) {}
    void TestBody() override {
        const std::string doc = write(std::string(c_.name) + ".gtx", c_.document);
        start(doc, c_.tool);
        if (HasFatalFailure()) return;
        c_.run(*this, doc);
    }

  private:
    WindowCase c_;
};

[[maybe_unused]] const bool kRegistered = [] {
    for (const WindowCase& c : kWindowCases)
        ::testing::RegisterTest("KvmainWindowCases", c.name, nullptr, nullptr, __FILE__, __LINE__,
                                [c]() -> KvmainWindow* { return new WindowCaseTest(c); });
    return true;
}();
}  // namespace
