// The master's styles following a changed slide-master scheme: each changed scheme word
// rewrites its own words of the master's attribute sets and nothing else.
#include "pages/templates.h"

#include <cstring>
#include <vector>

#include "core/context.h"
#include "core/docs_testing.h"
#include "core/memory.h"

namespace {

// Gives each test a zeroed master installed in the context, together with a copy of its scheme to
// compare against.
struct SchemeTest : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        tm = static_cast<Template*>(gloc(g, sizeof(Template)));
        std::memset(tm, 0, sizeof *tm);
        g->tmpl = tm;
        // Every word gets a different value, 1 to 24, so a colour taken from the wrong word shows
        // up.
        for (int i = 0; i < 24; ++i) tm->slideMaster.scheme.slots[i] = i + 1;
        old = tm->slideMaster.scheme;
        // No scheme word holds -1, so a set that still has it was not written.
        for (Attr* a : sets()) a->fillFg = a->fillBg = a->bulletColor = a->lineFillFg = -1;
    }
    // The tests rely on this order: 0 and 1 are the title sets, the text sets follow from 2.
    std::vector<Attr*> sets() {
        std::vector<Attr*> v = {&tm->titleBoxAttr, &tm->titleTextAttr, &tm->listBoxAttr};
        for (Attr& a : tm->listLevelAttr) v.push_back(&a);
        v.push_back(&tm->notesBoxAttr);
        for (Attr& a : tm->notesLevelAttr) v.push_back(&a);
        return v;
    }
    Template* tm = nullptr;
    ColorScheme old{};
};

}  // namespace

TEST_F(SchemeTest, Color02RewritesTheTwelveTextSetsOnly) {
    tm->slideMaster.scheme.slots[2] = 40;
    checkTemplateAttrs(g, &old);
    std::vector<Attr*> v = sets();
    EXPECT_EQ(v[0]->fillFg, -1);
    EXPECT_EQ(v[1]->fillFg, -1);
    for (size_t i = 2; i < v.size(); ++i) {
        EXPECT_EQ(v[i]->fillFg, 40) << i;
        EXPECT_EQ(v[i]->fillBg, -1) << i;
    }
}

TEST_F(SchemeTest, Color04SetsEveryBulletAndAccentsChangeNothing) {
    // Words 7 to 22 are ones that checkTemplateAttrs never compares.
    for (int w = 7; w < 23; ++w) tm->slideMaster.scheme.slots[w] += 100;  // accents only
    checkTemplateAttrs(g, &old);
    for (Attr* a : sets()) {
        EXPECT_EQ(a->bulletColor, -1);
        EXPECT_EQ(a->fillFg, -1);
    }
    // Taking a new baseline hides the accent changes, leaving only words 6 and 0 different.
    old = tm->slideMaster.scheme;
    tm->slideMaster.scheme.slots[6] = 33;
    tm->slideMaster.scheme.slots[0] = 31;
    checkTemplateAttrs(g, &old);
    std::vector<Attr*> v = sets();
    for (Attr* a : v) EXPECT_EQ(a->bulletColor, 33);
    EXPECT_EQ(v[0]->fillFg, 31);
    EXPECT_EQ(v[1]->fillFg, 31);
    // Word 2 is unchanged, so the text sets keep their marker.
    EXPECT_EQ(v[2]->fillFg, -1);
}
