// RGB and HSV conversion and the washed-out colour of embossed shadows.
#include "core/colorconv.h"

#include <cstring>

#include "core/colormaps.h"

// Equal channels return early with hue and saturation 0. Past that point the largest channel is
// above 0 and differs from the smallest, so neither max nor d is 0 when it divides.
void rgb_to_hsv(int red, int green, int blue, int* hue, int* saturation, int* value) {
    if (red == green && green == blue) {
        *hue = 0;
        *saturation = 0;
        *value = red;
        return;
    }
    int max = red > green ? (red > blue ? red : blue) : (green > blue ? green : blue);
    int min = red < green ? (red < blue ? red : blue) : (green < blue ? green : blue);
    double sat = (max - min) * 255.0 / max;
    const double u = 42.0;
    double d = max - min;
    double h;
    // The largest and smallest channels pick the sextant and the middle one gives the place within
    // it. For 255, 128, 0 the hue is 42 - 127 / 255 * 42 = 21.08, stored as 21.
    if (red == max && green != min)
        h = u - (max - green) / d * u;
    else if (red == max && blue == min)
        h = 0.0;
    else if (red == max)
        h = 5.0 * u + (max - blue) / d * u;
    else if (green == max && blue == min)
        h = u + (max - red) / d * u;
    else if (green == max)
        h = 3.0 * u - (max - blue) / d * u;
    else if (red == min)
        h = 3.0 * u + (max - green) / d * u;
    else
        h = 5.0 * u - (max - red) / d * u;
    if (h < 0.0) h = 0.0;
    *hue = static_cast<int>(h);
    *saturation = static_cast<int>(sat);
    *value = max;
}

void hsv_to_rgb(int hue, int saturation, int value, int* red, int* green, int* blue) {
    if (saturation == 0) {
        *red = *green = *blue = value;
        return;
    }
    double h = hue == 255 ? 0.0 : hue;
    // The whole part selects the sextant and f is the position inside it. Hue 168 gives 3.95, so
    // sextant 3 with f at 0.95.
    int i = static_cast<int>(h * 6.0 / 255.0);
    double f = h * 6.0 / 255.0 - i;
    double s = saturation / 255.0;
    int p = static_cast<int>(value * (1.0 - s));
    int q = static_cast<int>(value * (1.0 - s * f));
    // p is the lowest channel, q falls and t rises as f grows; the switch deals them out to red,
    // green and blue.
    int t = static_cast<int>(value * (1.0 - s * (1.0 - f)));
    switch (i) {
        case 1:
            *red = q, *green = value, *blue = p;
            break;
        case 2:
            *red = p, *green = value, *blue = t;
            break;
        case 3:
            *red = p, *green = q, *blue = value;
            break;
        case 4:
            *red = t, *green = p, *blue = value;
            break;
        case 5:
            *red = value, *green = p, *blue = q;
            break;
        default:
            *red = value, *green = t, *blue = p;
            break;
    }
}

namespace {
int atLeast0(int v) {
    return v < 0 ? 0 : v;
}
}  // namespace

GE_EXPORT void GetWashoutColor(const CmapEntry* entry, CmapEntry* out) {
    // Black is taken off each channel along with its ink, and the sum can pass 255: cyan 255 with
    // black 128 gives -128, held at 0.
    int red = atLeast0(255 - entry->cyan - entry->black);
    int green = atLeast0(255 - entry->magenta - entry->black);
    int blue = atLeast0(255 - entry->yellow - entry->black);
    int hue, sat, value;
    rgb_to_hsv(red, green, blue, &hue, &sat, &value);
    // Three quarters of the way to full light; hue and saturation stay.
    double d = (255 - value) / 2.0;
    // For black, value 0 gives d = 127.5, and 0 + 127.5 + 63.75 is cut to 191.
    value = static_cast<int>(value + d + d / 2.0);
    hsv_to_rgb(hue, sat, value, &red, &green, &blue);
    int kc = atLeast0(255 - red), km = atLeast0(255 - green), ky = atLeast0(255 - blue);
    int least = kc > km ? (km > ky ? ky : km) : (kc > ky ? ky : kc);
    // Half of the ink common to all three moves to black. After value 191 each ink is 64, so k is
    // 32 and 32 remains in each.
    int k = static_cast<int>(least / 2.0);
    // Everything needed from entry has been read by now, so out may be the same record. The
    // cleared name means that out owns no string.
    std::memset(out, 0, sizeof *out);
    out->cyan = static_cast<uint8_t>(kc - k);
    out->magenta = static_cast<uint8_t>(km - k);
    out->yellow = static_cast<uint8_t>(ky - k);
    out->black = static_cast<uint8_t>(k);
}

// out is written on failure too, so a caller that ignores the result still finds zeroed fields.
int grWashoutColor(GFX* gfx, int map, int index, CmapEntry* out) {
    const CmapEntry* e = geCmapEntryAt(gfx, map, index);
    if (!e) {
        std::memset(out, 0, sizeof *out);
        return -1;
    }
    GetWashoutColor(e, out);
    return 0;
}
