// Attributes given to a thing reach its text: the edited text takes them through the editor's
// records, a text box that is not edited has its texts laid out anew.
#include "pages/pages.h"

#include <cstring>

#include "core/pathattr.h"
#include "core/setattr.h"
#include "core/textattrrows.h"
#include "core/textedit.h"
#include "core/typeattr.h"

namespace {

void postTextError(GFX* gfx, char* err) {
    if (err) postSysErr(gfx, err);
}

// Master style bits of bold, italic, ruling and strike-through set by hand, by master kind.
void markMasterStyles(GFX* gfx, const PlaceholderData* pd, const Attr* attr) {
    if (!gfx->tmpl || !pd) return;
    uint32_t bold, italic, ruling, strike;
    switch (pd->kind) {
        case 8:
            bold = 0x4, italic = 0x8, ruling = 0x20, strike = 0x10;
            break;
        case 9:
            bold = 0x80, italic = 0x100, ruling = 0x400, strike = 0x200;
            break;
        case 11:
            bold = 0x1000, italic = 0x2000, ruling = 0x8000, strike = 0x4000;
            break;
        default:
            return;
    }
    uint32_t& f = gfx->tmpl->masterStyleFlags;
    if (attrHas(attr, AW_bold)) f |= bold;
    if (attrHas(attr, AW_italic)) f |= italic;
    if (attrHas(attr, AW_ruling)) f |= ruling;
    if (attrHas(attr, AW_strikeThru)) f |= strike;
}

void applyToEditedText(GFX* gfx, thing* t, thing* placeholder, Attr* attr) {
    const int s0 = gfx->textSel[0], e0 = gfx->textSel[1];
    if (geInOutliner(gfx)) {
        attr->mask0 &= ~A0_CHAR_H_SCALE;
        geLiftOHilite(gfx);
        geLiftOTextCursor(gfx);
        OTextEdit* ote = geOutlineEditOf(gfx);
        if (!createTypeAttr(gfx, t, attr)) {
            geSetOCharAttr(gfx, ote, s0, e0, attr);
            geSetOParaAttr(gfx, ote, s0, e0, attr, 0, 0);
            geOutlineSetAttr(gfx, attr, s0, e0, e0 - s0 + 1);
        }
        postTextError(gfx, constructForPrintI(ote));
        OutlineSnapshot(gfx, ote, geGetActiveText(gfx));
        return;
    }
    thing* active = geGetActiveText(gfx);
    TextEdit* te = geTextEditOf(gfx);
    geLiftHilite(gfx);
    kvtLiftTextCursor(gfx->shell, te);
    int s = s0, e = e0;
    if (active && (active->flags & TEMPLATETEXT) && (active->flags & PROMPTTEXT)) {
        // A master's text takes attributes a whole paragraph at a time.
        if (s == e && s > 0 && te->chars && s < te->nchars && te->chars[s] == 10) --s;
        while (s <= e0) {
            int ps = 0, pe = -1;
            grGetParagraphIndices(gfx, te, s, &ps, &pe);
            geSetCharAttr(gfx, te, ps, pe, attr);
            geSetParaAttr(gfx, te, ps, pe, attr, 1);
            s = pe >= 0 ? pe + 1 : e0 + 1;
        }
        if (placeholder) markMasterStyles(gfx, static_cast<PlaceholderData*>(placeholder->data), attr);
        *attrWord(attr, AW_fieldLineSpace) = geGetMaxLineHeight(gfx, te);
        attrSetBit(attr, AW_fieldLineSpace);
    } else {
        if (!createTypeAttr(gfx, t, attr)) geSetCharAttr(gfx, te, s, e, attr);
        geSetParaAttr(gfx, te, s, e, attr, 1);
    }
    geSetFieldAttr(gfx, te, attr);
    postTextError(gfx, constructForPrint(te));
    if (te->nchars >= 1)
        snapshotTextEdit(gfx, te, active, 1);
    else
        geApplyTextDefAttrs(gfx, gfx->textAttr, te, 1);
}

// The box's texts are saved through a scratch record of the engine, which joins runs of equal
// sets and takes the box's new words.
void relayoutTextBox(GFX* gfx, thing* box) {
    TextEdit temp;
    std::memset(&temp, 0, sizeof temp);
    gInstantiateTxt(gfx, box, &temp, 1, 0, 1);
    dkvtext(&temp);
}

}  // namespace

void geInstallTextAttrRows() {
    geTextAttrRows.applyToEditedText = applyToEditedText;
    geTextAttrRows.relayoutTextBox = relayoutTextBox;
}
