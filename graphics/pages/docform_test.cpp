// The host's text form carries every kind of thing, with its attributes, text, bitmaps, inset
// and placeholder data and the colour maps, links and embeds they name: written, read into an
// empty document and written again, a document gives the same text.
#include <cstring>
#include <string>
#include <vector>

#include "core/cleardoc.h"
#include "core/colormaps.h"
#include "core/context.h"
#include "core/docopen.h"
#include "core/docs_testing.h"
#include "core/everykind_testing.h"
#include "core/extents.h"
#include "core/pathattr.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/things.h"
#include "kv/converter.h"
#include "kvs_files.h"

namespace {

using DocForm = EveryKindDoc;

TEST_F(DocForm, EveryKindOfThingComesBackUnchanged) {
    setPath(dir + "/new.gtx");
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    build();
    const std::string first = save();
    EXPECT_EQ(first.find("# a thing"), std::string::npos) << first;
    std::string p = file("all.gtx", first);
    clearGE(g);
    setPath(p);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    EXPECT_EQ(save(), first);

    ASSERT_EQ(topCount(), 12);
    EXPECT_EQ(top(0)->flags & (HIDDEN | MARKED), HIDDEN);
    EXPECT_EQ(top(0)->layer, 1);
    EXPECT_EQ(top(0)->attr.shadowColor, 4);
    auto* td = static_cast<TextBoxData*>(top(7)->data);
    ASSERT_EQ(td->nitems, 2);
    auto* run = static_cast<TextData*>(td->items[0]->data);
    EXPECT_EQ(run->chars[6], 0x263a);
    EXPECT_EQ(td->items[1]->attr.fontSize, 240000);
    auto* id = static_cast<ImageData*>(top(8)->data);
    ASSERT_EQ(g->ncmaps, 2);
    EXPECT_EQ(id->cmap, 1);
    EXPECT_EQ(id->pixels[7], static_cast<uint8_t>(7 * 37));
    EXPECT_STREQ(g->cmaps[1].entries[0].name, "Ink");
    EXPECT_EQ(g->cmaps[0].entries[3].cyan, 77);
    ASSERT_EQ(g->nlinks, 1);
    EXPECT_STREQ(g->links[0].path, "/a b/c");
    auto* pd = static_cast<PlaceholderData*>(top(10)->data);
    ASSERT_NE(pd->content, nullptr);
    EXPECT_EQ(pd->build->sequence, 7);
    EXPECT_EQ(static_cast<GroupData*>(top(11)->data)->items[1], nullptr);
}

// The font words of a file name the faces of its font list, a file without "font" lines those
// of a new document's list: read into a context whose list holds another face first, the
// words name the same faces in its list; a word outside the file's list stays as it is.
TEST_F(DocForm, FontWordsNameTheFilesFacesInTheReadingContextsList) {
    auto attrs = [](int face, int bullet) {
        std::string l = "attrs -1 -1";
        for (int w = 0; w < AW_COUNT; ++w)
            l += " " + std::to_string(w == AW_fontIndex ? face : w == AW_bulletFace ? bullet : 0);
        return l + "\n";
    };
    auto name = [this](int i) { return i >= 0 && i < g->nfonts ? std::string(g->fonts[i]) : "#" + std::to_string(i); };
    const struct {
        std::string fonts;
        int face, bullet;
        std::string faceName, bulletName;
    } cases[] = {
        {"font =48656c766574696361\nfont =54696d6573\n", 0, 1, "Helvetica", "Times"},
        {"", 1, 0, "Zapf Dingbats", "Times"},
        {"font =48656c766574696361\n", 0, 40, "Helvetica", "#40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fonts);
        clearGE(g);
        GetFontIndex(g, "Courier");
        setPath(file("fonts.gtx", "*START GRAPHICS VERSION=210\n" + c.fonts + "page\n" + attrs(c.face, c.bullet) +
                                      "rect 1 0 0 5 5\n*END GRAPHICS\n"));
        ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0) << kvs::converterError();
        ASSERT_EQ(topCount(), 1);
        EXPECT_EQ(name(top(0)->attr.fontIndex), c.faceName);
        EXPECT_EQ(name(top(0)->attr.bulletFace), c.bulletName);
        EXPECT_EQ(name(0), "Courier");
    }
}

// Each bad line refuses the document, and the converter's error text names the line (the
// header is line 1) and the word it refused.
TEST_F(DocForm, BadBlocksRefuseTheDocumentNamingTheirLineAndWord) {
    std::string attrs = "attrs";
    for (int i = 0; i < 2 + AW_COUNT; ++i) attrs += " 0";
    const struct {
        std::string body;
        std::string error;
    } cases[] = {
        {"thing 99 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nend\n", "line 3: the text form does not allow \"99\""},
        {"thing 4 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\npath 2 0 1 1\nend\n",
         "line 4: the \"path\" line ends before its last word"},
        {"thing 2 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nwords 2 2 8 4 0 0 0 0 0\npixels 0011\nend\n",  // 8 bytes
                                                                                                // wanted
         "line 5: the text form does not allow \"0011\""},
        {"thing 3 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nchars 1 70000\nend\n",  // not a 16-bit code
         "line 4: the text form does not allow \"70000\""},
        {"thing 6 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nitems 1\n",  // no child, no end
         "line 5: the text form does not allow \"*END GRAPHICS\": a thing line is due"},
        {"thing 8 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nwords 1 2\nend\n",
         "line 4: the \"words\" line ends before its last word"},
        {"thing 8 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n\nend\n",
         "line 4: the text form does not allow an empty line here"},
        {"attrs 1 2 3\nrect 1 0 0 5 5\n", "line 3: the \"attrs\" line ends before its last word"},
        {"cmap 5 0\n", "line 3: the text form does not allow \"5\""},
        {"link 0 0 /bare 0 0\n", "line 3: the text form does not allow \"/bare\""},
        {"embed 0 3 0 0 =41 - -\n", "line 3: the text form does not allow \"=41\""},  // not LENGTH bytes
        {"font -\n", "line 3: the text form does not allow \"-\""},
        {"font =41 x\n", "line 3: the text form does not allow \"x\""},
        {"font =4\n", "line 3: the text form does not allow \"=4\""},
        {attrs + "\nfont =41\n", "line 4: the text form does not allow \"font\""},  // after a set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        std::string p =
            file("bad.gtx", std::string("*START GRAPHICS VERSION=210\npage\n") + c.body + "*END GRAPHICS\n");
        setPath(p);
        EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), KV_CVT_BAD_TEXT);
        EXPECT_EQ(kvs::converterError(), c.error);
        clearGE(g);
    }
    setPath(file("good.gtx", "*START GRAPHICS VERSION=210\npage\n*END GRAPHICS\n"));
    EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    EXPECT_EQ(kvs::converterError(), "");
}

}  // namespace

namespace {

std::string hexWord(const std::string& s) {
    static const char digits[] = "0123456789abcdef";
    std::string w = "=";
    for (unsigned char c : s) w += digits[c >> 4], w += digits[c & 15];
    return w;
}

void setPairs(GFX* g, StrPair*& list, int32_t& n,
              std::initializer_list<std::pair<const char*, const char*>> v) {
    list = static_cast<StrPair*>(gloc(g, sizeof(StrPair) * v.size()));
    n = 0;
    for (auto [k, val] : v) list[n++] = StrPair{geDupStr(g, k), val ? geDupStr(g, val) : nullptr};
}

std::vector<std::string> pairsOf(const StrPair* list, int n) {
    std::vector<std::string> v;
    for (int i = 0; list && i < n; ++i)
        v.push_back(std::string(list[i].key) + "=" + (list[i].value ? list[i].value : "<none>"));
    return v;
}

// Hooks and comments are written in their order, a hook without a value included; reading them
// replaces the comments a new document starts with, and writing again gives the same text.
TEST_F(DocForm, HooksAndCommentsComeBackInTheirOrder) {
    setPath(dir + "/new.gtx");
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    clearGE(g);
    setPairs(g, g->hooks, g->nhooks, {{"DEFAULT", "on_open"}, {"closing", nullptr}});
    setPairs(g, g->comments, g->ncomments, {{"Subject", "Caf\xe9 figures"}, {"Creator", "A. Person"}});
    const std::string first = save();
    EXPECT_NE(first.find("hook " + hexWord("closing") + " -\n"), std::string::npos) << first;
    const std::string p = file("pairs.gtx", first);
    clearGE(g);
    commentInit(g);  // a new document's four comments, which the file's replace
    ASSERT_EQ(g->ncomments, 4);
    setPath(p);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    EXPECT_EQ(pairsOf(g->hooks, g->nhooks), (std::vector<std::string>{"DEFAULT=on_open", "closing=<none>"}));
    EXPECT_EQ(pairsOf(g->comments, g->ncomments),
              (std::vector<std::string>{"Subject=Caf\xe9 figures", "Creator=A. Person"}));
    EXPECT_EQ(save(), first);
}

// A text longer than the builtins keep (1,024 characters), a missing key or a bad word refuses
// the document with the line and the word; 1,024 characters are kept.
TEST_F(DocForm, HookAndCommentLinesAreCheckedAsTheyAreRead) {
    const std::string longest(1024, 'k'), tooLong(1025, 'k');
    const std::string shown = "\"=" + hexWord(tooLong).substr(1, 39) + "...\"";
    const struct {
        std::string line, error;
    } cases[] = {
        {"comment " + hexWord(longest) + " " + hexWord(longest), ""},
        {"hook " + hexWord(longest) + " -", ""},
        {"comment " + hexWord(tooLong) + " =41",
         "line 3: the text form does not allow " + shown + ": it is longer than 1024 characters"},
        {"comment =41 " + hexWord(tooLong),
         "line 3: the text form does not allow " + shown + ": it is longer than 1024 characters"},
        {"hook =41 " + hexWord(tooLong),
         "line 3: the text form does not allow " + shown + ": it is longer than 1024 characters"},
        {"comment - =41", "line 3: the text form does not allow \"-\""},
        {"comment =41", "line 3: the \"comment\" line ends before its last word"},
        {"comment =41 =4", "line 3: the text form does not allow \"=4\""},
        {"comment =41 =0041", "line 3: the text form does not allow \"=0041\""},
        {"hook =41 - x", "line 3: the text form does not allow \"x\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        setPath(file("pair.gtx", "*START GRAPHICS VERSION=210\npage\n" + c.line + "\n*END GRAPHICS\n"));
        EXPECT_EQ(GEOpenDoc(g, &g->docInfo, 0), c.error.empty() ? 0 : KV_CVT_BAD_TEXT);
        EXPECT_EQ(kvs::converterError(), c.error);
        clearGE(g);
    }
}

}  // namespace
