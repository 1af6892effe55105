// The typing attribute of an insertion point.
#include "core/typeattr.h"

#include <cstring>

#include "core/kernel.h"
#include "core/memory.h"
#include "core/pathattr.h"
#include "core/textedit.h"
#include "core/transform.h"

namespace {

// Words of a request taken in by the typing attribute, and whether the caller still applies
// them to the text: character, fill, line fill, drawing function and shadow go to typing
// only; paragraph words go to both.
bool typingOnly(int k) {
    return (k >= AW_fillIndex && k <= AW_drawFunction) || (k >= AW_shadowType && k <= AW_charVOffset);
}
bool typingAndText(int k) {
    return k >= AW_leftIndent1 && k <= AW_paraLineSpace;
}

void clearBit(Attr* a, int k) {
    if (k < 32)
        a->mask0 &= ~(1u << k);
    else
        a->mask1 &= ~(1u << (k - 32));
}

}  // namespace

void geAttrFromCharRecord(GFX* gfx, const KvtCharAttr* rec, Attr* set, int onlyRequested) {
    auto put = [&](int k, int32_t v) {
        if (!onlyRequested || attrHas(set, k)) *attrWord(set, k) = v;
    };
    if (!onlyRequested || attrHas(set, AW_fontIndex)) set->fontIndex = GetFontIndex(gfx, rec->font);
    put(AW_fontSize, rec->size);
    put(AW_bold, rec->bold);
    put(AW_italic, rec->italic);
    put(AW_ruling, rec->ruling & 3);
    put(AW_strikeThru, (rec->flags >> 2) & 1);
    put(AW_charHScale, rec->hScale);
    put(AW_charShear, rec->shear);
    put(AW_charAngle, rec->angle);
    put(AW_charHOffset, rec->hOffset);
    put(AW_charVOffset, rec->vOffset);
    if (const int* p = rec->para) {
        put(AW_leftIndent1, p[0] - p[1]);
        put(AW_leftIndent2, p[1]);
        put(AW_rightIndent, p[2]);
        put(AW_spaceAbove, p[3] - p[4]);
        put(AW_paraLineSpace, p[4]);
        put(AW_spaceBelow, p[5]);
    }
    if (const int* b = rec->bullet) {
        put(AW_bullet, b[7]);
        put(AW_bulletScale, b[9]);
        put(AW_bulletColor, b[8]);
        put(AW_bulletFace, b[10]);
        put(AW_bulletChar, b[11]);
    }
}

int createTypeAttr(GFX* gfx, thing* t, Attr* req) {
    thing* active = geGetActiveText(gfx);
    if (!active || !req || gfx->textSel[0] != gfx->textSel[1]) return 0;
    if (!t) t = active;
    if (!gfx->textAttr) {
        auto* ta = static_cast<Attr*>(gloc(gfx, sizeof(Attr)));
        if (!ta) return 0;  // no memory: the request applies to the text as it stands
        *ta = t->attr;
        KvtCharAttr rec;
        std::memset(&rec, 0, sizeof rec);
        const int pos = gfx->textSel[0];
        if (geInOutliner(gfx))
            kvtAttAtPosI(geOutlineEditOf(gfx), &rec, pos);
        else
            kvtAttAtPos(geTextEditOf(gfx), &rec, pos);
        geAttrFromCharRecord(gfx, &rec, ta, 0);
        if (rec.pathAttr) gextractAttrFromPathAttr(gfx, static_cast<const PathAttr*>(rec.pathAttr), ta);
        // Typed text never takes an outline from the character it follows.
        ta->lineWeight = 0;
        gfx->textAttr = ta;
    }
    Attr* ta = gfx->textAttr;
    for (int k = AW_fillIndex; k <= AW_paraLineSpace; ++k) {
        if (!attrHas(req, k)) continue;
        if (typingOnly(k)) {
            *attrWord(ta, k) = *attrWord(req, k);
            clearBit(req, k);
        } else if (typingAndText(k)) {
            *attrWord(ta, k) = *attrWord(req, k);
        }
    }
    return 1;
}
