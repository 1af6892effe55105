// The object model's shape calls as the host's converter reaches them: bound by name in the
// graphics library's export table. The host writes the library's path record field by field,
// as the converter does.
#include <string>
#include <vector>

#include "commands.h"
#include "kv/geometry.h"

namespace {

struct GFX;  // opaque to the host

// The library's path record: counts, then the point and control arrays.
struct HostPath {
    int npts;
    int nctl;
    KvPoint* pts;
    KvPoint* ctl;
};

using EllToPath = void (*)(GFX*, const KvPoint*, int, int, int, HostPath*);
using FromUid = GFX* (*)(int);

kvm::RegisterCommand ellipseCmd(
    "gfx-ellipse", "X0 Y0 X1 Y1 START END [closed]", 6, 7,
    "the outline of an arc of the ellipse in the box, START to END in tenths of a degree, through ellToPath",
    [](kvm::Host& h, const kvm::Words& a) {
        static const char* const names[] = {"X0", "Y0", "X1", "Y1", "START", "END"};
        long long v[6];
        for (int i = 0; i < 6; ++i)
            if (!kvm::parseInt(a[i + 1], -0x7fffffffLL - 1, 0x7fffffff, v[i]))
                return h.usage(std::string(names[i]) + " is a whole number, not \"" + a[i + 1] + "\"");
        if (a.size() > 7 && a[7] != "closed")
            return h.usage("the last word is closed or nothing, not \"" + a[7] + "\"");
        const int closed = a.size() > 7;
        kvm::Library* lib = h.lib("graphics");
        if (!lib) return 1;
        auto ell = kvm::bindAs<EllToPath>(*lib, "ellToPath");
        if (!ell) return h.fail("libgraphics.so does not export ellToPath");
        auto fromUid = kvm::bindAs<FromUid>(*lib, "KvGetGFXfromUID");
        GFX* gfx = fromUid ? fromUid(1) : nullptr;
        const int x0 = static_cast<int>(v[0]), y0 = static_cast<int>(v[1]);
        const int x1 = static_cast<int>(v[2]), y1 = static_cast<int>(v[3]);
        const KvPoint box[5] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
        KvPoint pts[14], ctl[14];  // the builder's room
        HostPath out{0, 0, pts, ctl};
        ell(gfx, box, static_cast<int>(v[4]), static_cast<int>(v[5]), closed, &out);
        *h.out << "arc " << v[4] << ".." << v[5] << (closed ? " closed" : "") << ": " << out.npts
               << " points";
        for (int i = 0; i + 1 < out.npts && i + 1 < 14; i += 2)
            *h.out << " (" << pts[i].x << "," << pts[i].y << ")-(" << pts[i + 1].x << "," << pts[i + 1].y
                   << ")";
        *h.out << "\n";
        return 0;
    });

}  // namespace
