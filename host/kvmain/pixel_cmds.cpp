// A picture of the pixel editor. An image file opened as an image document puts its graphics
// task into the pixel editor on the image; the host sends the expose a window server sends when
// the window appears, and keeps the window's picture as a PNG file when the task closes it.
#include <string>

#include "commands.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "kvs_toolkit.h"
#include "kvstandin.h"

// Last: Xlib's macros (None, Cursor) would change the names of the headers above.
#include "kvs_drawing.h"

namespace {

kvm::GraphicsTask g_graphics;

struct Shot {
    PID task = 0;
    std::string path;
    bool written = false;
    std::string why;  // why the picture was not written
} g_shot;

void exposeWindow(PID task) {
    const kvs::WindowRec* w = kvs::lastWindow();
    if (!w || w->task != task) return;
    kvs::postMessage(task, KV_MSG_SYSTEM_EVENT, kvs::words({2, 0, 0, 0, w->desc.w - 1, w->desc.h - 1}));
}

void keepPicture(int, void* shell) {
    const kvs::WindowRec* w = static_cast<const kvs::WindowRec*>(shell);
    if (w && w->task == g_shot.task && !g_shot.written)
        g_shot.written = kvs::writePng(shell, g_shot.path, &g_shot.why);
}

// Puts back the host's hooks, whatever way the command ends.
struct Restore {
    ~Restore() {
        kvs::setOnImOk(nullptr);
        kvs::setOnWindowClose(nullptr);
    }
};

int pixelPicture(kvm::Host& h, const kvm::Words& a) {
    const std::string image = a[1], png = a[2];
    if (const std::string why = kvm::nameRefusal(image, true); !why.empty()) return h.fail(why);
    if (const std::string why = kvm::nameRefusal(png, false); !why.empty()) return h.fail(why);
    if (const std::string why = kvm::cannotRead(image); !why.empty())
        return h.fail("cannot open " + image + ": " + why);
    if (png.empty()) return h.usage("an empty path names no picture");
    if (!kvs::xAvailable()) return h.fail("no X server: set DISPLAY, or run under cmake/with-xvfb.sh");
    if (!g_graphics.bind(h)) return 1;
    if (const std::string why = kvm::cannotWrite(png); !why.empty()) return h.fail(why);
    // An unmapped window (-B), read-only with the lock option (-q), an image document (-R).
    kvm::CommandLine args({"graphics", "-B", "-q", "-R", "-v", image});
    Restore restore;
    kvs::setOnImOk(exposeWindow);
    kvs::setOnWindowClose(keepPicture);
    g_shot = Shot{};
    g_shot.path = png;
    g_shot.task = kvs::newTask(1, true, "graphics");
    const int code = g_graphics.run(g_shot.task, args);
    if (code != 0 || !kvs::taskSaidOk(g_shot.task)) {
        // The image reader says which part of the file it refused.
        if (!kvs::imageError().empty())
            return h.fail("cannot read the image " + image + ": " + kvs::imageError());
        *h.out << "the task ended with code " << kvm::describeCode(code) << "\n";
        return 1;
    }
    if (!g_shot.written) return h.fail(png + " could not be written: " + g_shot.why);
    *h.out << "the pixel editor on " << image << ": " << png << "\n";
    return 0;
}

kvm::RegisterCommand pixelPictureCommand(
    "pixel-picture", "IMAGE PNG", 2, 2,
    "open the image file (netpbm P4 or P5) as an image document, whose graphics task edits it "
    "in the pixel editor in an unmapped window, repaint it with an expose and write the "
    "window's picture as PNG",
    pixelPicture);

}  // namespace
