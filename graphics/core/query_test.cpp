#include "core/query.h"

#include "core/attr_testing.h"
#include "core/attrarrays.h"
#include "kv/texts.h"

using Query = AttrDoc;

namespace {
DataPtr s(const char* text) {
    return KvMakeStrData(-1, text);
}
DataPtr ints(std::initializer_list<long> v) {
    DataPtr a = KvMakeArray(static_cast<long>(v.size()));
    long i = 0;
    for (long x : v) a = KvAddIntToArray(a, i++, x);
    return a;
}
DataPtr nums(std::initializer_list<double> v) {
    DataPtr a = KvMakeArray(static_cast<long>(v.size()));
    long i = 0;
    for (double x : v) a = KvAddFloatToArray(a, i++, x);
    return a;
}
}  // namespace

TEST_F(Query, ExpressionGrammar) {
    struct Case {
        const char* text;
        int result, notFlag, kind;
    } cases[] = {
        {"selected foo", 0, 0, QK_SELECTED},
        {"not selected foo", 1, 0, 0},
        {"SELECTED", 0, 0, QK_SELECTED},
        {"  \t Type", 0, 0, QK_TYPE},
        {"Not Tagged", 0, 1, QK_TAGGED},
        {"not   inside", 0, 1, QK_INSIDE},
        {"not", 1, 0, 0},
        {"not   ", 1, 0, 0},
        {"", 1, 0, 0},
        {" \n\r ", 1, 0, 0},
        {"typewriter", 1, 0, 0},
        {"at", 0, 0, QK_AT},
        {"matching x y", 0, 0, QK_MATCHING},
    };
    for (const Case& c : cases) {
        DataPtr e = s(c.text);
        int n = -1, k = -1;
        EXPECT_EQ(extractQueryExpression(gfx, e, &n, &k), c.result) << c.text;
        if (c.result == 0) {
            EXPECT_EQ(n, c.notFlag) << c.text;
            EXPECT_EQ(k, c.kind) << c.text;
        }
        KvFreeData(e);
    }
    int n = 0, k = 0;
    DataPtr i = KvMakeIntData(1);
    EXPECT_EQ(extractQueryExpression(gfx, i, &n, &k), 1);  // not a string
    EXPECT_EQ(extractQueryExpression(gfx, nullptr, &n, &k), 1);
    std::string longText(QUERY_TEXT_MAX + 1, ' ');
    longText += "selected";
    DataPtr l = s(longText.c_str());
    EXPECT_EQ(extractQueryExpression(gfx, l, &n, &k), 1);
    KvFreeData(i);
    KvFreeData(l);
}

TEST_F(Query, ThingListsTypesAndSelection) {
    thing* sq = onPage(box(RECT, 0, 0, 100, 100), true);
    thing* rr = onPage(box(RECT, 0, 0, 100, 100));
    static_cast<RectData*>(rr->data)->xRad = 10;
    thing* poly = onPage(box(ELL, 0, 0, 100, 100));
    static_cast<EllData*>(poly->data)->sides = 6;
    thing* inner = box(LINE, 0, 0, 5, 5);
    thing* g = onPage(group({inner}));

    int n = 0;
    int* ids = nullptr;
    auto run = [&](auto&& q) {
        q();
        std::vector<int> v(ids, ids + n);
        gfree(gfx, ids);
        return v;
    };
    // An absent list is the page in paint order; ids in the order given, unknown and nested
    // ids left out, a repeated id taken twice.
    EXPECT_EQ(run([&] { GEdoSelectedQuery(gfx, 1, nullptr, &n, &ids); }),
              (std::vector<int>{rr->id, poly->id, g->id}));
    DataPtr list = ints({poly->id, 999, inner->id, sq->id, poly->id});
    EXPECT_EQ(run([&] { GEdoSelectedQuery(gfx, 1, list, &n, &ids); }),
              (std::vector<int>{poly->id, poly->id}));
    DataPtr one = KvMakeIntData(sq->id);
    EXPECT_EQ(run([&] { GEdoSelectedQuery(gfx, 0, one, &n, &ids); }), (std::vector<int>{sq->id}));

    struct Case {
        const char* name;
        int notFlag;
        std::vector<int> ids;
    } cases[] = {
        {"Rectangle", 0, {sq->id}},
        {"rounded rectangle", 0, {rr->id}},
        {"ELLIPSE", 0, {}},
        {"regular polygon", 0, {poly->id}},
        {"group", 0, {g->id}},
        {"zoom", 0, {}},
        {"zoom", 1, {sq->id, rr->id, poly->id, g->id}},
        {"line", 0, {}},  // the line is inside a group
    };
    for (const Case& c : cases) {
        DataPtr t = s(c.name);
        EXPECT_EQ(run([&] { GEdoTypeQuery(gfx, c.notFlag, t, nullptr, &n, &ids); }), c.ids) << c.name;
        KvFreeData(t);
    }
    // No type name: nothing, with or without "not".
    EXPECT_TRUE(run([&] { GEdoTypeQuery(gfx, 1, nullptr, nullptr, &n, &ids); }).empty());
    EXPECT_EQ(ids, nullptr);
    KvFreeData(list);
    KvFreeData(one);
}

TEST_F(Query, AtAndInsideAreas) {
    gfx->pageOriginX = 1000;
    gfx->pageOriginY = 2000;
    thing* exact = onPage(box(RECT, 1000, 2000, 2000, 3000));
    thing* edge = onPage(box(RECT, 2000, 2500, 2500, 2600));  // touches the right edge
    thing* below = onPage(box(RECT, 1200, 4000, 1300, 4100));
    thing* left = onPage(box(RECT, 500, 2500, 1000, 2600));  // touches the left edge
    DataPtr area = nums({0.0, 0.0, 1.0, 1.0});
    int n = 0;
    int* ids = nullptr;
    auto got = [&] {
        std::vector<int> v(ids, ids + n);
        gfree(gfx, ids);
        return v;
    };
    GEdoInsideQuery(gfx, 0, 0, area, nullptr, &n, &ids);
    EXPECT_EQ(got(), (std::vector<int>{exact->id, edge->id, left->id}));
    GEdoInsideQuery(gfx, 0, 1, area, nullptr, &n, &ids);
    EXPECT_EQ(got(), (std::vector<int>{exact->id}));
    GEdoInsideQuery(gfx, 1, 1, area, nullptr, &n, &ids);
    EXPECT_EQ(got(), (std::vector<int>{edge->id, below->id, left->id}));
    // An area that is not four numbers compares with nothing.
    DataPtr bad = KvAddStrToArray(nums({0, 0, 1}), 3, "wide");
    GEdoInsideQuery(gfx, 1, 0, bad, nullptr, &n, &ids);
    EXPECT_EQ(n, 0);
    KvFreeData(area);
    KvFreeData(bad);
}

TEST_F(Query, MatchingAndTagged) {
    thing* a = onPage(box(RECT, 0, 0, 10, 10));
    thing* b = onPage(box(RECT, 0, 0, 10, 10));
    a->attr.fillFg = 7;
    b->attr.fillFg = 1;
    DataPtr fill = KvAddStrToArray(KvMakeArray(5), 1, color(7).c_str());
    DataPtr q = KvAddArrayToArray(KvMakeArray(7), GR_ATTR_BACKFILL, fill);
    int n = 0;
    int* ids = nullptr;
    GEdoAttrQuery(gfx, 0, q, nullptr, &n, &ids);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(ids[0], a->id);
    gfree(gfx, ids);
    KvFreeData(q);

    // a is tagged ["a", "b"]; b is untagged.
    DataPtr ab = KvAddStrToArray(KvAddStrToArray(KvMakeArray(2), 0, "a"), 1, "b");
    gfx->tags = static_cast<TagList*>(gloc(gfx, sizeof(TagList)));
    ASSERT_EQ(extractTagType(gfx, &gfx->tags[0], ab), 0);
    gfx->ntags = 1;
    a->attr.mask1 |= A1_TAG_INDEX;
    a->attr.tagIndex = 0;
    DataPtr ba = KvAddStrToArray(KvAddStrToArray(KvMakeArray(2), 0, "b"), 1, "a");
    DataPtr justA = s("a");
    DataPtr mixed = KvAddIntToArray(KvAddStrToArray(KvMakeArray(2), 0, "a"), 1, 5);
    struct Case {
        DataPtr tag;
        int notFlag;
        std::vector<int> ids;
    } cases[] = {
        {ab, 0, {a->id}},
        {ba, 0, {}},
        {justA, 0, {}},
        {ab, 1, {b->id}},
        {mixed, 0, {}},
        {mixed, 1, {a->id, b->id}},  // a tag list that cannot be read
        {nullptr, 1, {a->id, b->id}},
    };
    for (const Case& c : cases) {
        GEdoTagQuery(gfx, c.notFlag, c.tag, nullptr, &n, &ids);
        EXPECT_EQ(std::vector<int>(ids, ids + n), c.ids);
        gfree(gfx, ids);
    }
    // A tag index outside the table matches nothing.
    a->attr.tagIndex = 5;
    GEdoTagQuery(gfx, 0, ab, nullptr, &n, &ids);
    EXPECT_EQ(n, 0);
    TagList empty1{0, nullptr}, empty2{0, nullptr};
    EXPECT_EQ(grMatchTags(gfx, &empty1, &empty2), 1);
    for (DataPtr v : {ab, ba, justA, mixed}) KvFreeData(v);
}

TEST_F(Query, ReadingOrderRowsByTopThenLeftToRight) {
    thing* t[4] = {box(RECT, 500, 300, 600, 400), box(RECT, 900, 103, 950, 150),
                   box(RECT, 100, 100, 200, 200), box(RECT, 50, 300, 60, 400)};
    thing* order[4] = {t[0], t[1], t[2], t[3]};
    geSortThingsXY(gfx, order, 4, 5);
    // Tops 100 and 103 make the first row, read left to right; the tops at 300 the second.
    // Each row is ordered by x0 alone: the swap's vertical condition (first top at least the
    // second's plus 5) holds for neither pair, so kept it would leave 900 before 100 and 500
    // before 50, rows that do not read left to right.
    EXPECT_EQ(order[0], t[2]);
    EXPECT_EQ(order[1], t[1]);
    EXPECT_EQ(order[2], t[3]);
    EXPECT_EQ(order[3], t[0]);
    // A negative tolerance counts as 0: taken as given, the bubble pass would swap two equal
    // tops (300 > 300 - 3) back and forth for ever.
    geSortThingsXY(gfx, order, 4, -3);
    EXPECT_EQ(order[0], t[2]);
    EXPECT_EQ(order[1], t[1]);  // 100 and 103 are two rows now
    EXPECT_EQ(order[2], t[3]);
    EXPECT_EQ(order[3], t[0]);
    thing* same[2] = {t[0], t[3]};
    bSortByY(gfx, same, 0, 1, -3);
    EXPECT_EQ(same[0], t[0]);
    bSortByX(gfx, same, 0, 1, -3);
    EXPECT_EQ(same[0], t[3]);  // 50 before 500
    geSortThingsXY(gfx, order, 1, 5);
}

TEST_F(Query, TheQueryIsParsedBeforeAnythingRuns) {
    onPage(box(RECT, 0, 0, 10, 10), true);
    auto args = [&](DataPtr expr, DataPtr arg) {
        DataPtr a = KvMakeArray(3);
        if (expr) a = KvAddDataToArray(a, 1, expr);
        if (arg) a = KvAddDataToArray(a, 2, arg);
        return a;
    };
    DataPtr result = nullptr;
    DataPtr bad = args(s("not selected foo"), nullptr);
    char buf[1025];
    char* err = geRunQuery(gfx, bad, &result);
    ASSERT_NE(err, nullptr);
    EXPECT_STREQ(err, StrGet(QUERY_MSG_BAD_EXPRESSION, buf));
    EXPECT_STRNE(err, "");
    EXPECT_EQ(result, nullptr);
    gfree(gfx, err);
    DataPtr none = args(nullptr, nullptr);
    err = geRunQuery(gfx, none, &result);
    ASSERT_NE(err, nullptr);
    EXPECT_STREQ(err, StrGet(QUERY_MSG_NO_EXPRESSION, buf));
    gfree(gfx, err);

    DataPtr good = args(s("selected"), nullptr);
    EXPECT_EQ(geRunQuery(gfx, good, &result), nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(KvArraySize(result), 1);
    KvFreeData(result);
    DataPtr nothing = args(s("not selected"), nullptr);
    EXPECT_EQ(geRunQuery(gfx, nothing, &result), nullptr);
    EXPECT_EQ(result, nullptr);  // no value rather than an empty array
    for (DataPtr v : {bad, none, good, nothing}) KvFreeData(v);
}
