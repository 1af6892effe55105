// Tests that paste from another X client: xclip owning the clipboard with given bytes.
#ifndef KVS_XCLIPOWNER_TESTING_H
#define KVS_XCLIPOWNER_TESTING_H

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// xclip owns the clipboard with the bytes as target (STRING unless named) for `loops`
// requests, then ends.
class XclipOwner {
public:
    XclipOwner(const std::string& bytes, int loops, const std::string& target = "STRING") {
        char tmpl[] = "/tmp/kvxclipXXXXXX";
        const int fd = mkstemp(tmpl);
        path_ = tmpl;
        FILE* f = fdopen(fd, "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        Display* d = XOpenDisplay(nullptr);
        if (!d) return;  // no X server: never ready
        const Atom clip = XInternAtom(d, "CLIPBOARD", False);
        // The owner before it, if any, is not the xclip started here.
        const Window before = XGetSelectionOwner(d, clip);
        const std::string cmd = "timeout 20 xclip -quiet -l " + std::to_string(loops) +
                                " -i -selection clipboard -t " + target + " < " + path_ +
                                " >/dev/null 2>&1 &";
        ready_ = std::system(cmd.c_str()) == 0;
        // Until xclip has taken the selection.
        auto taken = [&] {
            const Window o = XGetSelectionOwner(d, clip);
            return o != None && o != before;
        };
        for (int i = 0; ready_ && i < 200 && !taken(); ++i) usleep(20000);
        ready_ = ready_ && taken();
        XCloseDisplay(d);
    }
    ~XclipOwner() {
        // A later owner takes the clipboard over, which ends an xclip still waiting.
        Display* d = XOpenDisplay(nullptr);
        std::remove(path_.c_str());
        if (!d) return;
        const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
        XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD", False), w, CurrentTime);
        XSync(d, False);
        XDestroyWindow(d, w);
        XCloseDisplay(d);
    }
    bool ready() const { return ready_; }

private:
    std::string path_;
    bool ready_ = false;
};

#endif
