// Fuzz target: macro arrays the graphics builtins take apart, attribute arrays (GR_ATTRIBUTE@
// and its group arrays) and the object query's argument array.
//
// The input gives a page of up to eight boxes (position, size, marked), an operation and a
// macro value tree. Attribute arrays are checked, read into a set, made into an array again
// and read back; a query's ids must be ids of things on the page, each at most once.
#include <cstdint>
#include <cstring>
#include <set>

#include "attrarrays.h"
#include "context.h"
#include "extents.h"
#include "fuzz_input.h"
#include "graphics_fuzzing.h"
#include "groups.h"
#include "kv/data.h"
#include "memory.h"
#include "query.h"
#include "things.h"

namespace {

thing* box(GFX* g, int id, int x, int y, int w, int h) {
    thing* t = makeThing(g, RECT, &g->newAttr);
    t->id = id;
    auto* p = static_cast<Path*>(gloc(g, sizeof(Path)));
    auto* pts = static_cast<GPoint*>(gloc(g, sizeof(GPoint) * 5));
    const GPoint corners[5] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    std::memcpy(pts, corners, sizeof corners);
    p->npts = 5;
    p->nctl = 0;
    p->pts = pts;
    p->ctl = nullptr;
    t->paths = p;
    t->npaths = 1;
    calcExtents(g, t);
    return t;
}

void checkText(const char* buf, size_t size) {
    FUZZ_ASSERT(std::memchr(buf, 0, size) != nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    FuzzTask t;
    GFX* g = t.g;
    initGE(g, 1);
    int n = in.byte() % 9;
    std::set<int> ids;
    for (int i = 0; i < n; ++i) {
        int x = static_cast<int16_t>(in.u32() >> 16) * 10, y = static_cast<int16_t>(in.u32() >> 16) * 10;
        int w = in.byte() * 20, h = in.byte() * 20;
        thing* b = box(g, i + 1, x, y, w, h);
        if (in.byte() & 1) b->flags |= MARKED;
        tAddToGroup(g, g->rootGroup, b, -1);
        ids.insert(i + 1);
    }
    int op = in.byte() % 3;
    DataPtr v = nullptr;
    if (op == 0 && (in.byte() & 1)) {
        // GR_ATTRIBUTE@'s shape: seven group arrays of elements of any kind.
        v = KvMakeArray(GR_ATTR_COUNT);
        for (int grp = 0; grp < GR_ATTR_COUNT; ++grp) {
            if (!(in.byte() & 1)) continue;
            long len = in.byte() % 14;
            DataPtr sub = KvMakeArray(len);
            for (long i = 0; i < len; ++i)
                if (in.byte() & 1) sub = KvAddDataToArray(sub, i, in.value(1));
            v = KvAddArrayToArray(v, grp, sub);
        }
    } else if (op == 1 && (in.byte() & 1)) {
        // The query's shape: things, an expression text and its argument.
        v = KvMakeArray(3);
        if (in.byte() & 1) v = KvAddDataToArray(v, 0, in.value(2));
        std::string expr = in.text(80);
        v = KvAddStrToArray(v, 1, expr.substr(0, expr.find('\0')).c_str());
        if (in.byte() & 1) v = KvAddDataToArray(v, 2, in.value(3));
    } else {
        v = in.value(4);
    }
    if (op == 0) {
        char buf[256];
        std::memset(buf, 'x', sizeof buf);
        int refused = grCheckAttributeArray(g, v, buf, sizeof buf);
        FUZZ_ASSERT(refused == 0 || refused == 1);
        if (refused) checkText(buf, sizeof buf);
        Attr a;
        std::memset(&a, 0, sizeof a);
        extractAttributeFromORNArray(g, &a, v);
        DataPtr out = nullptr;
        createORNAttribute(g, &a, &out);
        FUZZ_ASSERT(out && KvArraySize(out) == GR_ATTR_COUNT);
        Attr b;
        std::memset(&b, 0, sizeof b);
        extractAttributeFromORNArray(g, &b, out);
        KvFreeData(out);
    } else if (op == 1) {
        DataPtr result = nullptr;
        char* err = geRunQuery(g, v, &result);
        if (err) {
            FUZZ_ASSERT(result == nullptr);
            gfree(g, err);
        } else if (result) {
            FUZZ_ASSERT(KvIsArray(result));
            std::set<int> seen;
            for (long i = 0; i < KvArraySize(result); ++i) {
                int id = static_cast<int>(KvIntFromArray(result, i));
                FUZZ_ASSERT(ids.count(id) == 1);
                FUZZ_ASSERT(seen.insert(id).second);
            }
            KvFreeData(result);
        }
    } else {
        TagList tags{};
        if (extractTagType(g, &tags, v) == 0) {
            FUZZ_ASSERT(grMatchTags(g, &tags, &tags) == grMatchTags(g, &tags, &tags));
            geFreeTagList(g, &tags);
        }
        int x = 0, y = 0, w = 0, h = 0;
        (void)extractArea(g, v, &x, &y, &w, &h);
        int count = 0;
        thing** things = nullptr;
        extractTList(g, v, &count, &things);
        FUZZ_ASSERT(count >= 0 && count <= n);
        if (things) gfree(g, things);
        (void)extractToolType(g, v);
        int notFlag = 0, kind = 0;
        (void)extractQueryExpression(g, v, &notFlag, &kind);
    }
    KvFreeData(v);
    return 0;
}
