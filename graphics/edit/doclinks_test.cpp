#include "kv/doclinks.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

#include "core/copy.h"
#include "core/dispose.h"
#include "core/groups.h"
#include "core/object_testing.h"
#include "edit/edit.h"
#include "kv/tasks.h"
#include "kvs_doclinks.h"
#include "kvs_files.h"

// The record the links dialog reads: the text fields at the offsets the dialog knows, the
// pointers native.
static_assert(offsetof(DocLinkEntry, oldPath) == 1026);
// Two path fields of 1026 bytes come first, 2 * 1026 = 2052. The format and application names are
// 101 bytes each, 2060 to 2161 to 2262.
static_assert(offsetof(DocLinkEntry, docType) == 2052);
static_assert(offsetof(DocLinkEntry, appId) == 2056);
static_assert(offsetof(DocLinkEntry, format) == 2060);
static_assert(offsetof(DocLinkEntry, app) == 2161);
static_assert(offsetof(DocLinkEntry, name) == 2262);
static_assert(offsetof(DocLinkEntry, key) == 3288);
static_assert(offsetof(DocLinkEntry, reserved) == 4314);
// An object's entry agrees with a link's up to the application name. At 2262 it has its key where
// a link has its display name, so code shared by both must go by member and not by offset.
static_assert(offsetof(DocEmbedEntry, docType) == 2052);
static_assert(offsetof(DocEmbedEntry, format) == 2060);
static_assert(offsetof(DocEmbedEntry, app) == 2161);
static_assert(offsetof(DocEmbedEntry, key) == 2262);
// Only a lower bound, because the exact place of the pointer depends on the platform's alignment.
static_assert(offsetof(DocEmbedEntry, links) >= 2368);

namespace {

// Fixture with a document in a temporary directory. The helpers append straight to the document's
// lists, without the code under test, so a fault there cannot hide in the setup.
class DocLinks : public ObjectDoc {
protected:
    // The base goes first because it provides the document whose path is set here. With the
    // document beside the files that write() makes, a relative link such as a.txt finds its file.
    void SetUp() override {
        ObjectDoc::SetUp();
        dir = kvs::tempDir();
        setDocPath(dir + "/doc.gtx");
    }
    void setDocPath(const std::string& p) {
        std::snprintf(gfx->docInfo.path, sizeof gfx->docInfo.path, "%s", p.c_str());
    }
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir + "/" + name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Appends a link and returns its index, counted from 0; display names count from 1, so index 0
    // is shown as Link_1. The new entry is cleared first because the grown list's last element
    // holds no defined values.
    int link(const char* path, int type = 201, const char* app = nullptr, const char* format = nullptr) {
        const int n = gfx->nlinks;
        gfx->links = static_cast<LinkInfo*>(regloc(gfx, gfx->links, sizeof(LinkInfo) * (n + 1)));
        LinkInfo& l = gfx->links[n];
        std::memset(&l, 0, sizeof l);
        l.path = geDupStr(gfx, path);
        l.inset.name = geDupStr(gfx, app);
        l.inset.text = geDupStr(gfx, format);
        l.inset.docType = type;
        // The low bit is the only part of iflags that a conversion carries over to the new object,
        // so it is set here for the localizing test to find again.
        l.inset.iflags = 1;
        gfx->nlinks = n + 1;
        return n;
    }
    // Appends an object whose data is hex text. The length counts the bytes and not the digits: 9
    // bytes are stored as 18 digits with length 9.
    int embed(const std::string& bytes, int type = 201) {
        const int n = gfx->nembeds;
        gfx->embeds = static_cast<EmbedInfo*>(regloc(gfx, gfx->embeds, sizeof(EmbedInfo) * (n + 1)));
        EmbedInfo& e = gfx->embeds[n];
        std::memset(&e, 0, sizeof e);
        const std::string h = hex(bytes);
        e.data = geDupStr(gfx, h.c_str());
        e.length = static_cast<int>(bytes.size());
        e.inset.docType = type;
        gfx->nembeds = n + 1;
        return n;
    }
    static std::string hex(const std::string& bytes) {
        static const char d[] = "0123456789ABCDEF";
        std::string h;
        // The unsigned type matters: a byte of 0x80 or more in a signed char would give a negative
        // index into the digits.
        for (unsigned char c : bytes) {
            h += d[c >> 4];
            h += d[c & 15];
        }
        return h;
    }
    // Makes an inset with its kind in bits 6 to 8 of iflags and its index counted from 0. Sounds
    // differ: their kind is in bits 1 and 2 and their entry counts from 1.
    thing* inset(int kind, int index, thing* into = nullptr) {
        thing* t = makeThing(gfx, INSET, nullptr);
        auto* d = static_cast<InsetData*>(t->data);
        d->iflags = kind << 6;
        d->index = index;
        tAddToGroup(gfx, into ? into : gfx->rootGroup, t, -1);
        return t;
    }
    static int kindOf(thing* t) { return insetKind(static_cast<InsetData*>(t->data)); }
    static int indexOf(thing* t) { return static_cast<InsetData*>(t->data)->index; }
    void pages(int n) { pagesUpTo(gfx, n); }
    // The paths of the host calls with this name, in call order and cut to the file name, since
    // the directory differs from run to run.
    std::vector<std::string> calls(const char* name) {
        std::vector<std::string> out;
        for (const auto& c : kvs::docLinkCalls())
            if (c.name == name) out.push_back(c.path.substr(c.path.find_last_of('/') + 1));
        return out;
    }
    // The dialog's release of the record, as the host documents it.
    static void release(DocLinksInfo* info) {
        // The inner records go first, as the entries pointing to them lie in the one block that is
        // freed last.
        for (int i = 0; i < info->nlinks; ++i) KvFreeDocLinksInfo(info->links[i].links);
        for (int j = 0; j < info->nembeds; ++j) KvFreeDocLinksInfo(info->embeds[j].links);
        TaskFree(KvOwnerOfThisMemory(info), info);
    }
    // Temporary files of objects still in the directory.
    static int madeFiles() {
        // Only names beginning with "lnk" count, so other temporary files do not disturb the
        // check.
        int n = 0;
        for (const std::string& f : kvs::tempFiles()) n += f.compare(f.find_last_of('/') + 1, 3, "lnk") == 0;
        return n;
    }
    std::string dir;
};

TEST_F(DocLinks, NamesAndFinding) {
    link("a.txt");
    link("b.txt");
    embed("xyz");
    char name[DOCLINK_PATH_SIZE];
    g_create_link_name(gfx, 2, name);
    EXPECT_EQ(std::string(name), dir + "/doc.gtx->Link_2");
    std::strcpy(gfx->docInfo.name, "Report");
    // The flag moves the base of every display name from the path to the document's name; the
    // names made from here on begin with "Report".
    gfx->docInfo.flags |= DI_NAMED;
    g_create_embed_name(gfx, 1, name);
    EXPECT_STREQ(name, "Report->Object_1");
    g_create_cart_name(gfx, 4, name);
    EXPECT_STREQ(name, "Report->ClipArt_4");
    // Each row gives the kind asked for, then the kind, index and result expected. Kind 0 searches
    // links and then objects, 1 only links, 2 only objects, and 3 neither. A stored path such as
    // b.txt finds links only.
    struct Case {
        const char* name;
        int kind, foundKind, index, found;
    } cases[] = {
        {"b.txt", 0, 1, 1, 1},
        {"Report->Link_1", 1, 1, 0, 1},
        {"Report->Object_1", 0, 2, 0, 1},
        {"Report->Object_1", 1, 0, 0, 0},
        {"b.txt", 2, 0, 0, 0},
        {"Report->Link_1", 3, 0, 0, 0},
        {"Report->Link_3", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The index starts at 7 so that a miss shows it was set to 0 and not just left alone.
        int kind = c.kind, index = 7;
        EXPECT_EQ(gParseInsetName(gfx, c.name, &kind, &index), c.found) << c.name << " " << c.kind;
        EXPECT_EQ(kind, c.foundKind) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST_F(DocLinks, TheDialogRecordListsLinksAndObjectsWithTheirFilesLinks) {
    // A document with neither links nor objects gives no record at all, not an empty one.
    EXPECT_EQ(GrGetDocLinksInfo(gfx), nullptr);
    write("a.txt", "one\nLINK inner.txt\n");
    link("a.txt", 201, "Sheets", "TXT");
    // The object's bytes have two inner links. They can be listed only by way of a temporary file,
    // since the host reads files.
    embed("LINK x\nLINK y\n", 203);
    DocLinksInfo* info = GrGetDocLinksInfo(gfx);
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->nlinks, 1);
    ASSERT_EQ(info->nembeds, 1);
    const DocLinkEntry& l = info->links[0];
    EXPECT_STREQ(l.path, "a.txt");
    EXPECT_STREQ(l.oldPath, "a.txt");
    EXPECT_EQ(std::string(l.name), dir + "/doc.gtx->Link_1");
    EXPECT_STREQ(l.key, l.name);
    EXPECT_EQ(l.docType, 201);
    EXPECT_EQ(l.appId, GetAppidFromDocType(201));
    EXPECT_STREQ(l.format, "TXT");
    EXPECT_STREQ(l.app, "Sheets");
    ASSERT_NE(l.links, nullptr);
    EXPECT_EQ(kvs::docLinkPaths(l.links), std::vector<std::string>{"inner.txt"});
    const DocEmbedEntry& e = info->embeds[0];
    EXPECT_EQ(std::string(e.name), dir + "/doc.gtx->Object_1");
    EXPECT_STREQ(e.name2, e.name);
    EXPECT_STREQ(e.key, e.name);
    EXPECT_EQ(e.docType, 203);
    EXPECT_STREQ(e.format, "");
    ASSERT_NE(e.links, nullptr);
    EXPECT_EQ(kvs::docLinkPaths(e.links), (std::vector<std::string>{"x", "y"}));
    // The object's file was only needed for its links record.
    EXPECT_EQ(madeFiles(), 0);
    release(info);
    // Both inner records, the link's and the object's, must be gone after the release.
    EXPECT_EQ(kvs::liveDocLinks(), 0);
}

TEST_F(DocLinks, LongTextsAreCutToTheirFieldsAndKeysMatchOnWhatFits) {
    // A document path of 1000 characters: the object's display name does not fit its key.
    setDocPath(dir + "/" + std::string(1000 - dir.size() - 1, 'd'));
    // Longer than the 1026 bytes of the path field, so 1025 characters and the terminator remain.
    const std::string longPath(1500, 'p');
    link(longPath.c_str());
    embed("abc");
    DocLinksInfo* info = GrGetDocLinksInfo(gfx);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::strlen(info->links[0].path), sizeof info->links[0].path - 1u);
    // The display name has 1000 + 10 characters with "->Object_1", far more than the key holds.
    // The key loses its number, and finding the object relies on comparing only the characters
    // that fit.
    EXPECT_EQ(std::strlen(info->embeds[0].key), sizeof info->embeds[0].key - 1u);
    EXPECT_EQ(info->links[0].links, nullptr);  // no such file
    // The host leaves a field unterminated; the object still changes by its cut key.
    std::memset(info->embeds[0].format, 'F', sizeof info->embeds[0].format);
    info->embeds[0].docType = 77;
    EXPECT_EQ(GrSetDocLinksInfo(gfx, info), 0);
    EXPECT_EQ(gfx->embeds[0].inset.docType, 77);
    EXPECT_EQ(std::string(gfx->embeds[0].inset.text), std::string(DOCLINK_NAME_SIZE, 'F'));
    release(info);
}

TEST_F(DocLinks, ChangesApplyByKeyToTheLinkAndItsFile) {
    write("a.txt", "LINK old.txt\nbody\n");
    write("b.txt", "LINK keep.txt\n");
    write("c.txt", "LINK other.txt\n");
    link("a.txt", 201, "App", "Fmt");
    link("b.txt");
    link("c.txt");
    DocLinksInfo* info = GrGetDocLinksInfo(gfx);
    ASSERT_NE(info, nullptr);
    // Link 0 by its display name: a new path, type and no names; its inner record goes to the
    // file named in the entry.
    DocLinkEntry& a = info->links[0];
    std::strcpy(a.path, "moved.txt");
    a.docType = 5;
    // Empty names must become null in the link, not empty strings.
    a.format[0] = a.app[0] = 0;
    // Edits the inner record in place, as the dialog does; applying it rewrites the LINK line of
    // the file.
    kvs::docLinkPaths(a.links)[0] = "new.txt";
    // The link now points to moved.txt, which does not exist. Without this field the inner change
    // would go to that path and a.txt would keep its old line.
    std::strcpy(a.where, "a.txt");
    // Link 1 keyed by its stored path, applied to its own new path.
    DocLinkEntry& b = info->links[1];
    std::strcpy(b.key, "b.txt");
    std::strcpy(b.path, "b.txt");
    kvs::docLinkPaths(b.links)[0] = "changed.txt";
    // Link 2's key no longer names anything: ignored.
    DocLinkEntry& c = info->links[2];
    std::strcpy(c.key, "nothing");
    std::strcpy(c.path, "lost.txt");
    // An entry whose key finds nothing is skipped without an error, so the result is still 0.
    EXPECT_EQ(GrSetDocLinksInfo(gfx, info), 0);
    EXPECT_STREQ(gfx->links[0].path, "moved.txt");
    EXPECT_EQ(gfx->links[0].inset.docType, 5);
    EXPECT_EQ(gfx->links[0].inset.name, nullptr);
    EXPECT_EQ(gfx->links[0].inset.text, nullptr);
    // Only the inner link's line changes; the body stays.
    EXPECT_EQ(read("a.txt"), "LINK new.txt\nbody\n");
    EXPECT_EQ(read("b.txt"), "LINK changed.txt\n");
    EXPECT_STREQ(gfx->links[2].path, "c.txt");
    EXPECT_EQ(read("c.txt"), "LINK other.txt\n");
    release(info);
}

TEST_F(DocLinks, AnObjectTakesItsChangedBytesOnlyWhenTheHostChangedTheFile) {
    embed("LINK one\n");
    DocLinksInfo* info = GrGetDocLinksInfo(gfx);
    ASSERT_NE(info, nullptr);
    kvs::docLinkPaths(info->embeds[0].links)[0] = "two";
    // The host refuses the change, so the temporary file is dropped without being read back.
    kvs::setChangeLinksError(3);
    GrSetDocLinksInfo(gfx, info);
    EXPECT_STREQ(gfx->embeds[0].data, hex("LINK one\n").c_str());
    kvs::setChangeLinksError(0);
    // The changed file cannot be read back: the object keeps its bytes.
    kvs::setHexReadFails(true);
    GrSetDocLinksInfo(gfx, info);
    EXPECT_STREQ(gfx->embeds[0].data, hex("LINK one\n").c_str());
    kvs::setHexReadFails(false);
    // The same record is applied a third time: applying neither uses it up nor frees it, and its
    // edit is still there.
    GrSetDocLinksInfo(gfx, info);
    EXPECT_STREQ(gfx->embeds[0].data, hex("LINK two\n").c_str());
    EXPECT_EQ(gfx->embeds[0].length, 9);
    // The temporary file is deleted on all three ways through: refused, unreadable and changed.
    EXPECT_EQ(madeFiles(), 0);
    release(info);
}

TEST_F(DocLinks, LocalizingEmbedsEachUsedLinkAtItsFirstUseAndStartsOver) {
    write("unused.txt", "U\n");
    write("b.txt", "head\nLINK c.txt\n");
    write("c.txt", "C-DATA\n");
    write("e.txt", "E\n");
    link("unused.txt");
    link("b.txt");
    link("e.txt");
    embed("LINK c.txt\n");
    pages(2);
    // Page 0's sound is embedded already; it does not stop the scan.
    gfx->pages[0].audioFlags = 1 | (2 << 1);
    gfx->pages[0].audioLink = 1;
    thing* first = inset(INSET_LINKED, 1, &gfx->pages[1].root);
    // A second use of link 1 follows the first one to the new object.
    gfx->pages[1].buildSettings.audioFlags = 1 << 1;
    gfx->pages[1].buildSettings.audioEntry = 2;
    // Link 2 is used only in the parts list.
    gfx->parts = static_cast<part*>(gloc(gfx, sizeof(part)));
    std::memset(gfx->parts, 0, sizeof(part));
    gfx->nparts = 1;
    gfx->parts[0].thing = makeThing(gfx, INSET, nullptr);
    static_cast<InsetData*>(gfx->parts[0].thing->data)->iflags = INSET_LINKED << 6;
    // Once b.txt leaves the list, e.txt moves from index 2 to 1. This reference has to be
    // renumbered with it, or the scan would find no use of e.txt.
    static_cast<InsetData*>(gfx->parts[0].thing->data)->index = 2;
    EXPECT_EQ(GrLocalizeDocLinks(gfx), 0);
    // The object's own links were localized first.
    EXPECT_STREQ(gfx->embeds[0].data, hex("C-DATA\n").c_str());
    // A link that nothing uses has no place to be converted at, so it stays a link.
    ASSERT_EQ(gfx->nlinks, 1);
    EXPECT_STREQ(gfx->links[0].path, "unused.txt");
    // The object from the start and one for each of the two converted links; the second use of
    // b.txt makes no copy of its own.
    ASSERT_EQ(gfx->nembeds, 3);
    EXPECT_EQ(kindOf(first), INSET_EMBEDDED);
    EXPECT_EQ(indexOf(first), 1);
    // What the object holds is the localized copy of the linked file.
    EXPECT_STREQ(gfx->embeds[1].data, hex("head\nC-DATA\n").c_str());
    EXPECT_EQ(gfx->embeds[1].inset.iflags, 1u);
    EXPECT_EQ((gfx->pages[1].buildSettings.audioFlags >> 1) & 3, 2);
    // The entry is 2 before and after: first link index 1, now object index 1. Only the kind
    // checked above shows that the sound followed.
    EXPECT_EQ(gfx->pages[1].buildSettings.audioEntry, 2);
    EXPECT_EQ(kindOf(gfx->parts[0].thing), INSET_EMBEDDED);
    EXPECT_EQ(indexOf(gfx->parts[0].thing), 2);
    EXPECT_STREQ(gfx->embeds[2].data, hex("E\n").c_str());
    // Every conversion starts the scan again at the first link.
    std::vector<std::string> order = calls("KvLocalizeDocLinks");
    ASSERT_FALSE(order.empty());
    order.erase(order.begin());  // the object's temporary file
    // unused.txt is passed over, b.txt converts and restarts the scan, unused.txt again, e.txt
    // converts and restarts it, and a last look at unused.txt ends it.
    EXPECT_EQ(order, (std::vector<std::string>{"unused.txt", "b.txt", "unused.txt", "e.txt", "unused.txt"}));
    EXPECT_EQ(madeFiles(), 0);
}

TEST_F(DocLinks, AConversionThatCannotReadItsFileKeepsTheLink) {
    link("missing.txt");
    pages(1);
    thing* t = inset(INSET_LINKED, 0);
    // A linked sound with entry 1, which is link index 0.
    int32_t sound[3] = {1 << 1, 1, 0};
    EXPECT_EQ(gCheckAudioForLinks(gfx, sound, 0), 0);
    // The file is read before anything is changed, so a failed read leaves the sound, the inset
    // and both lists as they were.
    EXPECT_EQ(sound[0], 1 << 1);
    EXPECT_EQ(tEmbedLink(gfx, t, 0), 0);
    // The scan restarts only after a conversion that worked. A link that cannot be read is stepped
    // over, so the loop ends.
    EXPECT_EQ(GrLocalizeDocLinks(gfx), 0);
    EXPECT_EQ(kindOf(t), INSET_LINKED);
    EXPECT_EQ(indexOf(t), 0);
    EXPECT_EQ(gfx->nlinks, 1);
    EXPECT_EQ(gfx->nembeds, 0);
    // Found inside a placeholder's group, once the file is there.
    write("missing.txt", "now\n");
    thing* g = makeThing(gfx, GROUP, nullptr);
    thing* inner = inset(INSET_LINKED, 0, g);
    thing* ph = makeThing(gfx, PLACEHOLDER, nullptr);
    static_cast<PlaceholderData*>(ph->data)->content = g;
    // The search goes from the placeholder to its content and down through the group to the inset.
    // The placeholder was put on no page, so the pass over the document's references does not
    // reach this inset; the search itself changes it.
    EXPECT_EQ(tEmbedLink(gfx, ph, 0), 1);
    EXPECT_EQ(kindOf(inner), INSET_EMBEDDED);
    EXPECT_EQ(kindOf(t), INSET_EMBEDDED);  // on the page, it follows too
    EXPECT_EQ(gfx->nlinks, 0);
    // Nothing in the document owns the placeholder, so the test disposes of it.
    disposeThing(gfx, ph, 1);
}

}  // namespace
