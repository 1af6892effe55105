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
    gfx->winDesc.kind = WIN_KIND_IMAGE;
}

// -I: three positions after it, each consumed whether or not it matches; i is left on the last
// one consumed.
void imageSizeOption(GFX* gfx, int argc, char** argv, int& i) {
    setImageKind(gfx);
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
}

// The options that take no value; false for a letter that is not one of them.
bool flagOption(GFX* gfx, char letter) {
    DocInfo& d = gfx->docInfo;
    switch (letter) {
        case 'B':
            gfx->optionFlags |= OF_UNMAPPED;
            return true;
        case 'D':
            d.flags |= DI_MENUBAR;
            return true;
        case 'L':
            d.flags |= DI_CHILD_L;
            return true;
        case 'R':
            setImageKind(gfx);
            return true;
        case 'S':
            d.flags |= DI_CHILD_S;
            gfx->winDesc.kind = WIN_KIND_CHILD_EDIT;
            return true;
        case 'T':
            d.flags |= DI_CHILD_T;
            return true;
        case 'X':
            gfx->optionFlags |= OF_NO_BUSY_CURSOR;
            return true;
        case 'a':
            gfx->docKind = DOC_PRESENTATION;
            return true;
        case 'n':
            if (!d.pasteAtom) gfx->optionFlags |= OF_NO_WINDOW;
            return true;
        case 'q':
            d.flags |= DI_LOCKOPT | DI_READONLY;
            return true;
        case 'z':
            d.flags = (d.flags | DI_LOCKOPT) & ~DI_READONLY;
            return true;
        default:
            return false;
    }
}

// The options that take a value; each does nothing without one.
void valueOption(GFX* gfx, char letter, const char* value) {
    if (!value) return;
    DocInfo& d = gfx->docInfo;
    switch (letter) {
        case 'E':
            d.batchType = plusOne(grAtoi(value));
            break;
        case 'N':
            grCopyDocField(d.name, sizeof d.name, value);
            d.flags |= DI_NAMED;
            break;
        case 'P':
            gfx->optionFlags &= ~OF_NO_WINDOW;
            d.pasteAtom = plusOne(grAtoi(value));
            break;
        case 'Q':
            d.flags |= DI_LOCKOPT | DI_READONLY;
            grCopyDocField(d.path, sizeof d.path, value);
            break;
        case 'W': {
            short m = static_cast<short>(grAtoi(value));
            gfx->winDesc.menuBar = m <= 0 ? 2 : m;
            break;
        }
        case 'c':
            d.flags |= DI_CREATE;
            grCopyDocField(d.path, sizeof d.path, value);
            break;
        case 'm':
            gfx->smoothPasses = grAtoi(value);
            break;
        case 'r':
            gfx->event.scrollStep = grAtoi(value);
            break;
        case 'v':
            grCopyDocField(d.path, sizeof d.path, value);
            break;
        default:
            break;
    }
}

}  // namespace

int grParseArgs(GFX* gfx, int argc, char** argv) {
    if (!gfx || !argv) return argc;
    int i = 1;
    for (; i < argc; ++i) {
        const char* a = argv[i];
        if (!a || a[0] != '-' || a[1] == 0) continue;
        if (a[1] == 'I') {
            imageSizeOption(gfx, argc, argv, i);
            continue;
        }
        if (flagOption(gfx, a[1])) continue;
        // The value is the rest of the argument, else the next one, which is still examined in
        // its own turn.
        valueOption(gfx, a[1], a[2] ? a + 2 : (i + 1 < argc ? argv[i + 1] : nullptr));
    }
    return i;
}
