// Command-line options. Every option only stores values and flags that later steps act on.
#include "core/options.h"

#include <climits>
#include <cstdlib>
#include <cstring>

int grAtoi(const char* text) {
    if (!text) return 0;
    long long n = std::strtoll(text, nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return static_cast<int>(n);
}

void grCopyDocField(char* field, size_t size, const char* text) {
    if (!field || size == 0) return;
    size_t n = text ? strnlen(text, size - 1) : 0;
    if (n) std::memcpy(field, text, n);
    field[n] = 0;
}

namespace {

// "+ 1" of the paste atom and batch type, kept inside the int range.
int plusOne(int n) {
    return n == INT_MAX ? INT_MAX : n + 1;
}

void setImageKind(GFX* gfx) {
    gfx->docKind = DOC_IMAGE;
    gfx->winDesc.kind = 9;
}

}  // namespace

int grParseArgs(GFX* gfx, int argc, char** argv) {
    if (!gfx || !argv) return argc;
    int i = 1;
    for (; i < argc; ++i) {
        const char* a = argv[i];
        if (!a || a[0] != '-' || a[1] == 0) continue;
        // The value is the rest of the argument, else the next one, which is still examined in
        // its own turn.
        const char* value = a[2] ? a + 2 : (i + 1 < argc ? argv[i + 1] : nullptr);
        DocInfo& d = gfx->docInfo;
        switch (a[1]) {
            case 'B':
                gfx->optionFlags |= OF_UNMAPPED;
                break;
            case 'D':
                d.flags |= DI_MENUBAR;
                break;
            case 'E':
                if (value) d.batchType = plusOne(grAtoi(value));
                break;
            case 'I': {
                setImageKind(gfx);
                // Three positions, each consumed whether or not it matches.
                static const char* const keys[3] = {"-Ih", "-Iw", "-Id"};
                for (int k = 0; k < 3 && i + 1 < argc; ++k) {
                    const char* p = argv[++i];
                    if (!p || std::strcmp(p, keys[k]) != 0) continue;
                    if (i + 1 >= argc) break;
                    int n = grAtoi(argv[++i]);
                    if (k == 0)
                        gfx->newImageHeight = n;
                    else if (k == 1)
                        gfx->newImageWidth = n;
                    else
                        gfx->newImageColor = n == 8 ? 1 : 0;
                }
                break;
            }
            case 'L':
                d.flags |= DI_CHILD_L;
                break;
            case 'N':
                if (!value) break;
                grCopyDocField(d.name, sizeof d.name, value);
                d.flags |= DI_NAMED;
                break;
            case 'P':
                if (!value) break;
                gfx->optionFlags &= ~OF_NO_WINDOW;
                d.pasteAtom = plusOne(grAtoi(value));
                break;
            case 'Q':
                if (!value) break;
                d.flags |= DI_LOCKOPT | DI_READONLY;
                grCopyDocField(d.path, sizeof d.path, value);
                break;
            case 'R':
                setImageKind(gfx);
                break;
            case 'S':
                d.flags |= DI_CHILD_S;
                gfx->winDesc.kind = 33;
                break;
            case 'T':
                d.flags |= DI_CHILD_T;
                break;
            case 'W':
                if (value) {
                    short m = static_cast<short>(grAtoi(value));
                    gfx->winDesc.menuBar = m <= 0 ? 2 : m;
                }
                break;
            case 'X':
                gfx->optionFlags |= OF_NO_BUSY_CURSOR;
                break;
            case 'a':
                gfx->docKind = DOC_PRESENTATION;
                break;
            case 'c':
                if (!value) break;
                d.flags |= DI_CREATE;
                grCopyDocField(d.path, sizeof d.path, value);
                break;
            case 'm':
                if (value) gfx->smoothPasses = grAtoi(value);
                break;
            case 'n':
                if (!d.pasteAtom) gfx->optionFlags |= OF_NO_WINDOW;
                break;
            case 'q':
                d.flags |= DI_LOCKOPT | DI_READONLY;
                break;
            case 'r':
                if (value) gfx->event.scrollStep = grAtoi(value);
                break;
            case 'v':
                if (value) grCopyDocField(d.path, sizeof d.path, value);
                break;
            case 'z':
                d.flags = (d.flags | DI_LOCKOPT) & ~DI_READONLY;
                break;
            default:
                break;
        }
    }
    return i;
}
