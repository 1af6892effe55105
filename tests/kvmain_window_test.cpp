// kvmain's interactive window driven as a person would, with xdotool on the X server of the
// tests: the window's buttons draw with the chosen tool, a typed key reaches the text and the
// window's close ends the session.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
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
                   "tcp", "-noreset", static_cast<char*>(nullptr));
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
    // The pixels of a fresh window on doc, kept as NAME.png: kvmain started again on it, its
    // window found by the document's name and taken when mapped and drawn; the process is then
    // ended without its report.
    std::vector<uint32_t> freshWindow(const std::string& doc, const std::string& name, int* width) {
        std::vector<uint32_t> px;
        const pid_t other = fork();
        if (other == 0) {
            const int fd = ::open("/dev/null", O_WRONLY);
            dup2(fd, 1);
            dup2(fd, 2);
            execl(KV_KVMAIN, KV_KVMAIN, "window", doc.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        if (other <= 0) return px;
        std::string id;
        for (int i = 0; i < 200 && id.empty(); ++i) {
            id = shell("xdotool search --onlyvisible --name '" + doc + "' 2>/dev/null | head -1");
            if (id.empty()) std::this_thread::sleep_for(100ms);
        }
        if (!id.empty()) {
            const Window mine = win;
            win = static_cast<Window>(std::stoul(id));
            settle();
            px = screenshot(name, width);
            win = mine;
        }
        kill(other, SIGKILL);
        waitpid(other, nullptr, 0);
        xdotool("windowraise " + std::to_string(win));
        settle();
        return px;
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

// One step of an editing session: what xdotool does (WIN stands for the window), and which
// pictures are compared after it: the window with a repaint of itself (always), and with a
// fresh window of the document as saved then (fresh), where no highlight differs.
struct SessionStep {
    const char* what;
    const char* actions;
    bool fresh;
};

// The pixels that differ between two pictures w pixels wide within the box (x0, y0 to x1, y1,
// the ends left out) and the rows both have.
struct PictureDiff {
    size_t pixels = 0;
    std::vector<int> columns;  // the columns they are in
};
struct PixelBox {
    int x0, y0, x1, y1;
};
PictureDiff differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w,
                   const PixelBox& box) {
    PictureDiff d;
    const int h = static_cast<int>(std::min(a.size(), b.size()) / static_cast<size_t>(std::max(w, 1)));
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, h); ++y)
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, w); ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (a[i] == b[i]) continue;
            ++d.pixels;
            if (std::find(d.columns.begin(), d.columns.end(), x) == d.columns.end()) d.columns.push_back(x);
        }
    return d;
}

// Plays the steps in the window of path, comparing its pictures after each step: with a fresh
// window within the box of the things edited, apart from the frames drawn in dots (a new
// window starts their dashes elsewhere, wherever the text is).
void playSession(KvmainWindow& t, const std::string& path, const std::vector<SessionStep>& steps,
                 const PixelBox& things) {
    const std::string win = std::to_string(t.win);
    int step = 0;
    for (const SessionStep& s : steps) {
        ++step;
        SCOPED_TRACE(std::string("step ") + std::to_string(step) + ": " + s.what);
        std::string actions = s.actions;
        for (size_t at; (at = actions.find("WIN")) != std::string::npos;) actions.replace(at, 3, win);
        t.xdotool(actions);
        t.settle();
        int w = 0;
        const std::string name =
            "window-session-" + std::filesystem::path(path).stem().string() + "-" + std::to_string(step);
        const auto shown = t.screenshot(name, &w);
        // What a repaint of the window shows, once it has drawn it.
        t.repaint();
        std::vector<uint32_t> repainted;
        for (int i = 0; i < 25 && repainted != shown; ++i) {
            if (i) t.settle();
            repainted = t.screenshot(name + "-repainted");
        }
        ASSERT_EQ(repainted.size(), shown.size());
        const PictureDiff again = differ(shown, repainted, w, PixelBox{0, 0, INT_MAX, INT_MAX});
        EXPECT_EQ(again.pixels, 0u) << "pixels that differ from a repaint of the window";
        if (!s.fresh) continue;
        // The document as it stands, in a window of its own: the same picture but for the cursor.
        t.xdotool("key ctrl+s");
        std::string title;
        for (int i = 0; i < 50 && (title = t.title()).find("unsaved changes") != std::string::npos; ++i)
            std::this_thread::sleep_for(100ms);
        EXPECT_EQ(title.find("unsaved changes"), std::string::npos) << title;
        const std::string copy = (t.dir / ("fresh-" + std::to_string(step) + ".gtx")).string();
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        int freshWidth = 0;
        const auto fresh = t.freshWindow(copy, name + "-fresh", &freshWidth);
        // A window of its own may be a row taller: the rows both have are compared.
        ASSERT_EQ(freshWidth, w);
        ASSERT_GT(fresh.size(), shown.size() / 2);
        const PictureDiff d = differ(shown, fresh, w, things);
        EXPECT_LE(d.columns.size(), 1u)
            << d.pixels << " pixels differ from a fresh window, in " << d.columns.size() << " columns";
    }
}

// A drawing of two overlapping texts over a filled rectangle.
const char kOverlapping[] =
    "*START GRAPHICS VERSION=210\npage\nfill 1000 4 0\nrect 1 60500 59200 63000 60600\nfill none\n"
    "text 2 60800 59700 240000 First box text\ntext 3 61200 59900 240000 Second box here\n*END GRAPHICS\n";

TEST_F(KvmainWindow, AnEditingSessionOnOverlappingTextsShowsAfterEveryStepWhatAFreshWindowShows) {
    const std::string path = write("overlapping.gtx", kOverlapping);
    start(path, "");
    if (HasFatalFailure()) return;
    const std::vector<SessionStep> steps = {
        {"a double click opens the first text", "mousemove --window WIN 130 80 click --repeat 2 --delay 60 1",
         true},
        {"typing", "type --delay 30 xy", true},
        {"BackSpace", "key BackSpace", true},
        {"two Lefts and Delete", "key --delay 30 Left Left Delete", true},
        {"Home", "key Home", true},
        {"End", "key End", true},
        {"typing at the end, past the rectangle's edge", "type --delay 30 ' and more'", true},
        {"Left and Right", "key --delay 30 Left Left Right", true},
        {"a drag selects",
         "mousemove --window WIN 70 82 mousedown 1 mousemove --window WIN 85 82 "
         "mousemove --window WIN 100 82 mousemove --window WIN 115 82 mouseup 1",
         false},
        {"Ctrl+X cuts the selection", "key ctrl+x", true},
        {"Ctrl+V pastes it back", "key ctrl+v", true},
        {"Ctrl+Z undoes the paste", "key ctrl+z", true},
        {"a double click selects a word", "mousemove --window WIN 60 82 click --repeat 2 --delay 60 1",
         false},
        {"typing over the selection", "type --delay 30 Q", true},
        {"Return", "key Return", true},
        {"typing on the new line", "type --delay 30 two", true},
        {"Up", "key Up", true},
        {"Down", "key Down", true},
        {"BackSpace joins the lines", "key --delay 30 Home BackSpace", true},
        {"a click on the page ends the edit", "mousemove --window WIN 300 300 click 1", true},
        {"a double click opens the text of two lines",
         "mousemove --window WIN 60 82 click --repeat 2 --delay 60 1", false},
        {"a click within the open text places the cursor", "mousemove --window WIN 100 82 click 1", true},
        {"a double click opens the other text at a word",
         "mousemove --window WIN 200 112 click --repeat 2 --delay 60 1", false},
        {"Delete at its end does nothing", "key --delay 30 End Delete", true},
    };
    playSession(*this, path, steps, PixelBox{10, 30, 330, 200});
    closed(*this);
}

// A slide of a title and a list of two paragraphs.
const char kListSlide[] =
    "*START GRAPHICS VERSION=210\nmaster\npage\nlayout 1\ntitle What we did\nlist 1 Pictures of whole pages\n"
    "list 1 Prints of every kind\n*END GRAPHICS\n";

TEST_F(KvmainWindow, AnEditingSessionOnASlideShowsAfterEveryStepWhatAFreshWindowShows) {
    const std::string path = write("slide.gtx", kListSlide);
    start(path, "");
    if (HasFatalFailure()) return;
    const std::vector<SessionStep> steps = {
        {"a double click opens the list", "mousemove --window WIN 150 120 click --repeat 2 --delay 60 1",
         false},
        {"a click places the cursor at the second paragraph's start", "mousemove --window WIN 97 120 click 1",
         true},
        {"BackSpace joins the paragraphs", "key BackSpace", true},
        {"typing", "type --delay 30 ' and'", true},
        {"Return splits them again", "key Return", true},
        {"Tab makes it a level lower", "key Tab", true},
        {"typing at the lower level", "type --delay 30 x", true},
        {"BackSpace", "key BackSpace", true},
        {"Ctrl+Z", "key ctrl+z", true},
        {"a click on the desk ends the edit", "mousemove --window WIN 30 300 click 1", true},
        {"a double click opens the title", "mousemove --window WIN 120 35 click --repeat 2 --delay 60 1",
         false},
        {"typing in the title", "type --delay 30 ' then'", true},
    };
    playSession(*this, path, steps, PixelBox{78, 90, 330, 200});
    closed(*this);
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

// The characters of the one text of a saved document, as codes; empty when it has none.
std::vector<int> savedChars(const std::string& path) {
    std::ifstream in(path);
    const std::string saved((std::istreambuf_iterator<char>(in)), {});
    std::smatch m;
    std::vector<int> out;
    if (!std::regex_search(saved, m, std::regex("\nchars \\d+((?: \\d+)*)\n"))) return out;
    std::istringstream codes(m[1].str());
    for (int c; codes >> c;) out.push_back(c);
    return out;
}

// How many saves kvmain's output reports.
int savesIn(const std::string& out) {
    int n = 0;
    for (size_t at = out.find("\nsaved\n"); at != std::string::npos; at = out.find("\nsaved\n", at + 1)) ++n;
    return n;
}

// Where a text's cursor is after keys, as its user finds out: a "#" typed there and the
// document saved (the save keeps the edit open), then the "#" taken away again. Its index in
// the text, -1 when the save did not come.
int cursorAfter(KvmainWindow& t, const std::string& path, const std::string& keys, int* saves) {
    t.xdotool("key --delay 5 " + keys + " numbersign ctrl+s");
    ++*saves;
    const bool saved = within(10s, [&] { return savesIn(t.output()) >= *saves; });
    if (!saved) return -1;
    const std::vector<int> text = savedChars(path);
    t.xdotool("key BackSpace");
    const auto mark = std::find(text.begin(), text.end(), '#');
    return mark == text.end() ? -1 : static_cast<int>(mark - text.begin());
}

// A text typed into the window and, for each of Home, End, Up and Down, where an editor's key
// takes the cursor from each position 0 to the text's length.
struct LineKeyText {
    const char* name;
    const char* tool;
    std::function<void(KvmainWindow&)> type;
    int length;
    const char* home;
    const char* end;
    const char* up;
    const char* down;
};

const LineKeyText kLineKeyTexts[] = {
    // "abc", "def", an empty line and "ghi": a line ends before its line feed, and the next
    // begins after it.
    {"LinesAndAnEmptyLine", "text_tool",
     [](KvmainWindow& t) {
         t.xdotool("mousemove --window " + std::to_string(t.win) + " 60 60 click 1");
         t.settle();
         t.xdotool("key --delay 20 a b c Return d e f Return Return g h i");
     },
     12, "0 0 0 0 4 4 4 4 8 9 9 9 9", "3 3 3 3 7 7 7 7 8 12 12 12 12", "0 1 2 3 0 1 2 3 4 8 8 8 8",
     "4 5 6 7 8 8 8 8 9 9 10 11 12"},
    // A box too narrow for two of the words: "first ", "second " and "third" on lines of their
    // own, a line that wraps ending before the blank it wraps at.
    {"AWrappedLine", "formatted_text_tool",
     [](KvmainWindow& t) {
         t.drag(40, 40, 85, 100);
         t.xdotool("type --delay 20 'first second third'");
     },
     18, "0 0 0 0 0 0 6 6 6 6 6 6 6 13 13 13 13 13 13", "5 5 5 5 5 5 12 12 12 12 12 12 12 18 18 18 18 18 18",
     "0 1 2 3 4 5 0 1 2 3 4 5 5 6 7 8 9 10 11", "6 7 8 9 10 11 13 14 15 16 17 18 18 13 14 15 16 17 18"},
};

TEST_F(KvmainWindow, HomeEndUpAndDownGoWhereAnEditorTakesTheCursorFromEveryPosition) {
    for (const LineKeyText& c : kLineKeyTexts) {
        SCOPED_TRACE(c.name);
        const std::string doc = write(std::string("window_linekeys_") + c.name + ".gtx", kEmpty);
        start(doc, c.tool);
        if (HasFatalFailure()) return;
        c.type(*this);
        settle();
        int saves = 0, cursor = c.length;
        const std::pair<const char*, const char*> keys[] = {
            {"Home", c.home}, {"End", c.end}, {"Up", c.up}, {"Down", c.down}};
        std::string got[4];
        for (int p = 0; p <= c.length; ++p)
            for (int k = 0; k < 4; ++k) {
                // To p by the arrows, which step one character in these texts.
                std::string keysNow;
                for (; cursor < p; ++cursor) keysNow += "Right ";
                for (; cursor > p; --cursor) keysNow += "Left ";
                cursor = cursorAfter(*this, doc, keysNow + keys[k].first, &saves);
                ASSERT_GE(cursor, 0) << keys[k].first << " from " << p << "\n" << output();
                got[k] += (p ? " " : "") + std::to_string(cursor);
            }
        for (int k = 0; k < 4; ++k) EXPECT_EQ(got[k], keys[k].second) << keys[k].first;
        closed(*this);
    }
}

// The window's pixels once they stay the same for a moment: the window has taken what it was
// sent.
std::vector<uint32_t> settled(KvmainWindow& t) {
    t.settle();
    std::vector<uint32_t> now = windowPixels(t);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(150ms);
        std::vector<uint32_t> again = windowPixels(t);
        if (again == now) break;
        now = std::move(again);
    }
    return now;
}

// The columns of the pixels two pictures of the window differ in, each with its first and last
// row.
std::map<int, std::pair<int, int>> differingColumns(KvmainWindow& t, const std::vector<uint32_t>& a,
                                                    const std::vector<uint32_t>& b) {
    XWindowAttributes at{};
    XGetWindowAttributes(t.dpy, t.win, &at);
    std::map<int, std::pair<int, int>> cols;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] == b[i]) continue;
        const int x = static_cast<int>(i % at.width), y = static_cast<int>(i / at.width);
        auto [it, fresh] = cols.try_emplace(x, y, y);
        if (!fresh) it->second.second = y;
    }
    return cols;
}

// After the keys, the window shows what it shows once an arrow has taken the cursor away and
// back (the arrows draw the cursor where the text's cursor is).
void drawnAsAfterTheArrows(KvmainWindow& t, const std::string& keys, const char* back, const char* what) {
    t.xdotool("key --delay 20 " + keys);
    const std::vector<uint32_t> after = settled(t);
    t.xdotool(std::string("key --delay 20 ") + back);
    EXPECT_TRUE(within(3s, [&] { return windowPixels(t) == after; }))
        << what << ": the cursor is not drawn where the arrows draw it";
}

TEST_F(KvmainWindow, TheCursorIsDrawnWhereTheTextsCursorIsAfterEveryKeyClickAndDrag) {
    const std::string doc = write("window_cursor.gtx", kEmpty);
    start(doc, "text_tool");
    const std::string w = std::to_string(win);
    xdotool("mousemove --window " + w + " 60 60 click 1");
    settle();
    // Where "def" goes: between the cursor after "abc " and the cursor after "abc def".
    xdotool("type --delay 20 'abc '");
    const std::vector<uint32_t> before = settled(*this);
    xdotool("type --delay 20 def");
    const auto def = differingColumns(*this, before, settled(*this));
    ASSERT_GE(def.size(), 4u);
    const int x4 = def.begin()->first, x7 = def.rbegin()->first;
    const int y = (def.begin()->second.first + def.begin()->second.second) / 2;
    auto at = [&](int x) { return w + " " + std::to_string(x) + " " + std::to_string(y); };

    // A drag over "def" shows the cursor at the selection's start, as a double click on the
    // word, which selects the same, does.
    xdotool("mousemove --window " + at((x4 + x7) / 2) + " click --repeat 2 --delay 80 1");
    const std::vector<uint32_t> word = settled(*this);
    xdotool("key End");
    drag(x4 + 1, y, x7 + 30, y);
    EXPECT_TRUE(within(3s, [&] { return windowPixels(*this) == word; })) << "a drag shows no cursor";
    // The keys that follow: the selection typed over, then Return at the text's end.
    drawnAsAfterTheArrows(*this, "X", "Left Right", "typing over a dragged selection");
    const std::vector<uint32_t> line1 = settled(*this);
    xdotool("key Return");
    // The cursor leaves the end of "abc X" for the start of the line below.
    const auto moved = differingColumns(*this, line1, settled(*this));
    ASSERT_EQ(moved.size(), 2u) << "the cursor did not move as one line";
    const auto [from, to] = std::pair(moved.rbegin()->second, moved.begin()->second);
    EXPECT_GT(to.first, from.second) << "after Return at the text's end the cursor is not on the new line";
    closed(*this);

    // In a list: Return, Tab and the key after them.
    const std::string slide = write("window_cursor_list.gtx",
                                    "*START GRAPHICS VERSION=210\nmaster\npage\nlayout 1\ntitle What we did\n"
                                    "list 1 Pictures of whole pages\nlist 1 Prints of every kind\n"
                                    "list 1 A presentation to try them on\n*END GRAPHICS\n");
    start(slide, "");
    // A double click after the end of "Prints of every kind" puts the cursor there.
    xdotool("mousemove --window " + std::to_string(win) + " 188 118 click --repeat 2 --delay 80 1");
    settle();
    drawnAsAfterTheArrows(*this, "Return", "Left Right", "Return in a list");
    drawnAsAfterTheArrows(*this, "Tab", "Left Right", "Tab in a list");
    drawnAsAfterTheArrows(*this, "y Return Tab z", "Left Right", "typing after Return and Tab in a list");
    const std::string out = closed(*this);
    EXPECT_NE(out.find(codes("kind\n\ty\n\t")), std::string::npos) << out;
    EXPECT_NE(out.find(codes("z\nA")), std::string::npos) << out;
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

// The presentation sample, as a user copies it to try it.
std::string slidesText() {
    std::ifstream in(std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/slides.gtx", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The texts of a document's text form in their order, each "chars" line as its characters.
std::vector<std::string> textsOf(const std::string& form) {
    std::vector<std::string> out;
    std::istringstream in(form);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("chars ", 0) != 0) continue;
        std::istringstream words(line.substr(6));
        int n = 0, c = 0;
        std::string s;
        for (words >> n; words >> c;) s += static_cast<char>(c);
        out.push_back(s);
    }
    return out;
}

// The ids of a document's things in the text form, the runs of characters inside a text box
// aside (they have none of their own in any document).
std::vector<long> thingIds(const std::string& form) {
    std::vector<long> ids;
    const std::regex thingLine("\n(?:thing (\\d+)|rect|ellipse|line|poly|text) (\\d+) ");
    for (auto it = std::sregex_iterator(form.begin(), form.end(), thingLine); it != std::sregex_iterator(); ++it)
        if ((*it)[1].str() != "3") ids.push_back(std::stol((*it)[2]));
    return ids;
}

// Text edited in a slide, then a click or a double click on another text of it and a key:
// the key goes to the text clicked.
TEST_F(KvmainWindow, TheClickedTextOfASlideTakesTheTypingAndTheOtherKeepsItsOwn) {
    struct Case {
        const char* name;
        int firstX, firstY;   // the text edited first: typed "X"
        int secondX, secondY; // the text clicked then: typed "Y"
        bool twice;           // a double click
        int first, second;    // their places in the document's texts
    };
    // The title's line is at y 33, the subtitle's at 110.
    const Case cases[] = {
        {"title, then a click on the subtitle", 120, 33, 150, 110, false, 0, 1},
        {"title, then a double click on the subtitle", 120, 33, 150, 110, true, 0, 1},
        {"subtitle, then a click on the title", 150, 110, 120, 33, false, 1, 0},
    };
    const std::string sample[] = {"Quarterly review", "The graphics team, spring"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string doc = write("slides_typed.gtx", slidesText());
        start(doc, "");
        if (HasFatalFailure()) return;
        const std::string w = std::to_string(win);
        xdotool("mousemove --window " + w + " " + std::to_string(c.firstX) + " " + std::to_string(c.firstY) +
                " click 1");
        settle();
        xdotool("type X");
        settle();
        xdotool("mousemove --window " + w + " " + std::to_string(c.secondX) + " " + std::to_string(c.secondY) +
                (c.twice ? " click --repeat 2 --delay 80 1" : " click 1"));
        settle();
        xdotool("type Y");
        settle();
        const std::string out = closed(*this);
        const std::vector<std::string> texts = textsOf(out);
        ASSERT_GE(texts.size(), 2u) << out;
        // The first text holds its own and the X, nothing more.
        std::string first = texts[c.first];
        const size_t x = first.find('X');
        ASSERT_NE(x, std::string::npos) << first;
        EXPECT_EQ(first.erase(x, 1), sample[c.first]);
        // The second holds its own and the Y, typed where it was clicked: a double click on a
        // placeholder's text opens it at the point, as a click does.
        std::string second = texts[c.second];
        const size_t y = second.find('Y');
        ASSERT_NE(y, std::string::npos) << second;
        EXPECT_EQ(second.erase(y, 1), sample[c.second]);
        const std::vector<long> ids = thingIds(out);
        EXPECT_GE(ids.size(), 4u) << out;
        EXPECT_EQ(std::set<long>(ids.begin(), ids.end()).size(), ids.size()) << "ids not distinct\n" << out;
    }
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A save of what was opened, unchanged, writes what was read: the window's size too.
TEST_F(KvmainWindow, ThreeSavesOfAnUnchangedDocumentWriteOneFile) {
    const std::string withWindow = "*START GRAPHICS VERSION=210\nwindow 0 0 9999 7999\npage\n"
                                   "rect 1 60500 59000 63500 59800\n*END GRAPHICS\n";
    for (const std::string& text : {std::string(kDrawn), withWindow}) {
        const std::string doc = write("window_saves.gtx", text);
        std::vector<std::string> saved;
        for (int round = 0; round < 3; ++round) {
            start(doc, "");
            if (HasFatalFailure()) return;
            xdotool("mousemove --window " + std::to_string(win) + " 300 300");
            xdotool("key ctrl+s");
            settle();
            closed(*this);
            saved.push_back(bytesOf(doc));
        }
        EXPECT_NE(saved[0].find("\nwindow "), std::string::npos) << saved[0];
        EXPECT_EQ(saved[1], saved[0]);
        EXPECT_EQ(saved[2], saved[0]);
        // A document that came with its window line is written as it was read.
        if (text == withWindow) {
            EXPECT_EQ(saved[0], text);
        }
        // And as doc-save writes it.
        const std::string copy = (dir / "copy.gtx").string();
        const kvtest::Outcome r = kvtest::kvmain({"doc-save", doc, copy});
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(bytesOf(copy), saved[0]);
    }
}

// Typing after a click in a slide's title placeholder below its line, then a repaint: the window
// shows what the document holds, as a window opened on it afresh does.
TEST_F(KvmainWindow, ARepaintAfterTypingInASlideShowsWhatTheDocumentHolds) {
    const struct {
        const char* name;
        std::function<void(KvmainWindow&)> repaint;
    } repaints[] = {
        {"Escape", [](KvmainWindow& t) { t.xdotool("key Escape"); }},
        {"Page Down, Page Up", [](KvmainWindow& t) { t.xdotool("key --delay 200 Next Prior"); }},
        {"a resize", [](KvmainWindow& t) { t.xdotool("windowsize " + std::to_string(t.win) + " 440 420"); }},
    };
    for (const auto& r : repaints) {
        SCOPED_TRACE(r.name);
        const std::string doc = write("slides_repaint.gtx", slidesText());
        start(doc, "");
        if (HasFatalFailure()) return;
        xdotool("mousemove --window " + std::to_string(win) + " 100 50 click 1");
        settle();
        xdotool("type ab");
        xdotool("mousemove --window " + std::to_string(win) + " 300 300");
        settle();
        r.repaint(*this);
        settle();
        const std::string n = std::to_string(&r - repaints);
        const std::vector<uint32_t> shown = screenshot("slides-repainted-" + n);
        xdotool("key ctrl+s");
        settle();
        closed(*this);
        start(doc, "");
        if (HasFatalFailure()) return;
        std::vector<uint32_t> fresh = screenshot("slides-reopened-" + n);
        for (int i = 0; i < 10 && fresh != shown; ++i) {
            settle();
            fresh = screenshot("slides-reopened-" + n);
        }
        int w = 0;
        screenshot("slides-reopened-" + n, &w);
        ASSERT_EQ(fresh.size(), shown.size());
        // The text typed is still being edited, with its cursor, where the fresh window shows it
        // plain: its few pixels right of the click are left out, and must show it in both.
        const auto typed = [w](size_t i) {
            const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
            return x >= 95 && x <= 125 && y >= 40 && y <= 60;
        };
        size_t differ = 0;
        for (size_t i = 0; i < shown.size(); ++i) differ += !typed(i) && shown[i] != fresh[i];
        EXPECT_EQ(differ, 0u) << "pixels that differ from the window opened on the saved document";
        EXPECT_GT(ink(shown, w, 95, 40, 125, 60), 3);
        EXPECT_GT(ink(fresh, w, 95, 40, 125, 60), 3);
        // The sample's title and subtitle are there, with the text typed.
        const std::vector<std::string> texts = textsOf(closed(*this));
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Quarterly review"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "The graphics team, spring"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "ab"), texts.end());
    }
}

// Undo with nothing to undo unmarks everything and ends the text being edited before it rings
// the bell, as the undo of every kind does: the window shows just that, no handle and no
// cursor left over, and Delete then has nothing marked to delete.
TEST_F(KvmainWindow, TheBellOfAnEmptyUndoShowsWhatItLeftMarked) {
    for (const bool text : {false, true}) {
        SCOPED_TRACE(text ? "a text being edited" : "a marked rectangle");
        const std::string doc = write("window_bell_marks.gtx", kEmpty);
        start(doc, text ? "text_tool" : "rectangle_tool");
        if (HasFatalFailure()) return;
        const std::vector<uint32_t> blank = windowPixels(*this);
        if (text) {
            xdotool("mousemove --window " + std::to_string(win) + " 60 60 click 1");
            settle();
            xdotool("type ab");
        } else {
            drag(40, 50, 160, 110);
        }
        xdotool("mousemove --window " + std::to_string(win) + " 300 300");
        const std::vector<uint32_t> marked = windowPixels(*this);
        xdotool("key ctrl+s");
        EXPECT_EQ(titleOnce(doc + " - " + (text ? "text_tool" : "selection_tool")),
                  doc + " - " + (text ? "text_tool" : "selection_tool"));
        xdotool("key ctrl+z");
        settle();
        std::this_thread::sleep_for(1s);  // the flash is over
        const std::vector<uint32_t> rung = screenshot(text ? "window-bell-text" : "window-bell-rect");
        repaint();
        std::vector<uint32_t> fresh = windowPixels(*this);
        for (int i = 0; i < 10 && fresh != rung; ++i) {
            settle();
            fresh = windowPixels(*this);
        }
        EXPECT_TRUE(fresh == rung) << "the window differs from a fresh repaint after the bell";
        EXPECT_TRUE(rung != marked && rung != blank) << "the handles or the cursor, or the thing, as before";
        xdotool("key Delete");
        settle();
        const std::string out = closed(*this);
        if (text)
            EXPECT_NE(out.find("\nchars 2 97 98\n"), std::string::npos) << out;
        else
            EXPECT_EQ(rects(out), 1u) << out;
        EXPECT_EQ(out.find("was not written"), std::string::npos) << out;
    }
}

// Picking a tool changes nothing in the document: the title names the tool alone and the close
// writes nothing new. (The text tool opens an empty text at the text point, which is no thing.)
TEST_F(KvmainWindow, EachToolKeyAlonePicksItsToolAndChangesNothing) {
    const char* const tools[] = {"selection_tool", "text_tool",     "line_tool",    "polyline_tool",
                                 "rectangle_tool", "ellipse_tool",  "freeform_tool", "rounded_rectangle_tool",
                                 "polygon_tool",   "curve_tool",    "zoom_tool",    "formatted_text_tool"};
    for (int k = 1; k <= 12; ++k) {
        SCOPED_TRACE("F" + std::to_string(k));
        const std::string doc = write("window_tool_key.gtx", kDrawn);
        start(doc, "");
        if (HasFatalFailure()) return;
        xdotool("mousemove --window " + std::to_string(win) + " 300 300");
        xdotool("key F" + std::to_string(k));
        const std::string want = doc + " - " + tools[k - 1];
        EXPECT_EQ(titleOnce(want), want);
        const std::string out = closed(*this);
        EXPECT_EQ(out.find("was not written"), std::string::npos) << out;
        EXPECT_EQ(bytesOf(doc), kDrawn);
    }
}

const WindowCase kWindowCases[] = {
    {"ReturnAtAListParagraphsEndKeepsItsLevel",
     "*START GRAPHICS VERSION=210\nmaster\npage\nlayout 1\ntitle Plans\nlist 1 first\nlist 1 \tkind\nlist 1 last\n"
     "*END GRAPHICS\n",
     "",
     [](KvmainWindow& t, const std::string&) {
         // At the end of "kind", a level-1 paragraph before one of level 0: a letter opens the
         // list's text there, Return gives the next paragraph level 1.
         t.xdotool("mousemove --window " + std::to_string(t.win) + " 127 119 click 1");
         t.settle();
         t.xdotool("type s");
         t.xdotool("key Return");
         t.xdotool("type N");
         t.settle();
         const std::vector<std::string> texts = textsOf(closed(t));
         ASSERT_EQ(texts.size(), 2u);
         EXPECT_EQ(texts[1], "first\n\tkinds\n\tN\nlast");
     }},
    {"EditsThatChangeNothingLeaveTheListWhereItWas", kListSlide, "",
     [](KvmainWindow& t, const std::string& path) {
         // The slide is shown at a zoom whose window units fall between the document's: each
         // edit opened and closed used to move the list two units up.
         const std::string w = std::to_string(t.win);
         auto editAndSave = [&](int times, int saves) {
             for (int i = 0; i < times; ++i) {
                 t.xdotool("mousemove --window " + w + " 150 120 click --repeat 2 --delay 60 1");
                 t.settle();
                 t.xdotool("type --delay 30 x");
                 t.xdotool("key BackSpace");
                 t.xdotool("mousemove --window " + w + " 30 300 click 1");
                 t.settle();
             }
             t.xdotool("key ctrl+s");
             EXPECT_TRUE(within(10s, [&] { return savesIn(t.output()) >= saves; }));
             std::ifstream in(path);
             return std::string((std::istreambuf_iterator<char>(in)), {});
         };
         const std::string once = editAndSave(1, 1);
         EXPECT_EQ(textsOf(once).back(), "Pictures of whole pages\nPrints of every kind");
         EXPECT_EQ(editAndSave(5, 2), once);
         closed(t);
     }},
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
