// Stand-in text engine. Metrics are fixed so that tests can compute what they expect:
// positions are kept as given, and a bounder measured at zoom z (per mille) is taken back to
// zoom 1000 by scaling each of its four values by 1000 / z, truncated toward zero.
#include "kv/textengine.h"

#include <cstdlib>
#include <cstring>

#include "kv/tasks.h"
#include "kvs_textengine.h"
#include "kvstandin.h"

namespace {

struct EngineState {
    kvs::CharAttrs chars;
    int attCalls = 0;
    int lastPos = -1;
    int field[4] = {0, 10000, 10000, 0};  // angle, horizontal scale, vertical scale, shear
    int alignment = 0;
    std::string printError;
    int printCalls = 0;
};

EngineState& engine() {
    static EngineState s;
    return s;
}
kvs::OnReset resetEngineHook([] { engine() = EngineState{}; });

void fillCharAttr(KvtCharAttr* rec, int pos) {
    EngineState& e = engine();
    ++e.attCalls;
    e.lastPos = pos;
    if (!rec) return;
    const kvs::CharAttrs& a = e.chars;
    rec->flags = a.flags;
    rec->font = a.font.c_str();
    rec->bold = a.bold;
    rec->italic = a.italic;
    rec->size = a.size;
    rec->ruling = a.ruling;
    rec->vOffset = a.vOffset;
    rec->hOffset = a.hOffset;
    rec->angle = a.angle;
    rec->hScale = a.hScale;
    rec->shear = a.shear;
    rec->pathAttr = a.pathAttr;
    rec->para = a.hasPara ? a.para : nullptr;
    rec->bullet = a.hasBullet ? a.bullet : nullptr;
}

char* printResult() {
    EngineState& e = engine();
    ++e.printCalls;
    if (e.printError.empty()) return nullptr;
    char* t = static_cast<char*>(PELLpid_alloc(e.printError.size() + 1));
    std::memcpy(t, e.printError.c_str(), e.printError.size() + 1);
    return t;
}

}  // namespace

namespace kvs {
void setCharAttrs(const CharAttrs& a) {
    engine().chars = a;
}
int attAtPosCalls() {
    return engine().attCalls;
}
int lastAttAtPos() {
    return engine().lastPos;
}
void setFieldTransform(int angle, int hScale, int vScale, int shear) {
    EngineState& e = engine();
    e.field[0] = angle;
    e.field[1] = hScale;
    e.field[2] = vScale;
    e.field[3] = shear;
}
void setAlignment(int code) {
    engine().alignment = code;
}
void setConstructForPrintError(const std::string& text) {
    engine().printError = text;
}
int constructForPrintCalls() {
    return engine().printCalls;
}
}  // namespace kvs

extern "C" {

const char kvDefaultSerifFont[] = "Times";
const char kvDefaultSansSerifFont[] = "Helvetica";
const char kvDefaultMonospaceFont[] = "Courier";

void dkvtext(TextEdit* r) {
    if (!r) return;
    // The stand-in engine allocates nothing of its own for a record yet.
    r->engine = nullptr;
    r->layout = nullptr;
}

void freeErrString(char* text) {
    std::free(text);
}

void setPos(TextEdit* r, KvtPoint* pt) {
    if (!r || !pt) return;
    r->posX = pt->x;
    r->posY = pt->y;
}

void kvtGetPos(TextEdit* r, KvtPoint* pt) {
    if (!r || !pt) return;
    pt->x = r->posX;
    pt->y = r->posY;
}

void kvtSetZoom(TextEdit* r, int zx, int zy) {
    if (!r) return;
    r->zoomX = zx;
    r->zoomY = zy;
}

void kvtGetZoom(TextEdit* r, int* zx, int* zy) {
    if (!r) return;
    if (zx) *zx = r->zoomX > 0 ? r->zoomX : 1000;
    if (zy) *zy = r->zoomY > 0 ? r->zoomY : 1000;
}

void kvtZoomBounder(TextEdit* r, KvtRect* rect) {
    if (!r || !rect) return;
    const long long zx = r->zoomX > 0 ? r->zoomX : 1000;
    const long long zy = r->zoomY > 0 ? r->zoomY : 1000;
    rect->x = static_cast<int>(rect->x * 1000LL / zx);
    rect->w = static_cast<int>(rect->w * 1000LL / zx);
    rect->y = static_cast<int>(rect->y * 1000LL / zy);
    rect->h = static_cast<int>(rect->h * 1000LL / zy);
}

void kvtAttAtPos(TextEdit*, KvtCharAttr* rec, int pos) {
    fillCharAttr(rec, pos);
}

void kvtAttAtPosI(OTextEdit*, KvtCharAttr* rec, int pos) {
    fillCharAttr(rec, pos);
}

void kvtGetFieldTransform(TextEdit*, KvtFieldTransform* out) {
    if (!out) return;
    std::memset(out, 0, sizeof *out);
    const EngineState& e = engine();
    out->words[12] = e.field[0];
    out->words[13] = e.field[1];
    out->words[14] = e.field[2];
    out->words[15] = e.field[3];
}

int kvtGetAlignment(TextEdit*) {
    return engine().alignment;
}

void kvtLiftTextCursor(void*, TextEdit*) {}

char* constructForPrint(TextEdit*) {
    return printResult();
}

char* constructForPrintI(OTextEdit*) {
    return printResult();
}

}  // extern "C"
