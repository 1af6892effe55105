// Inset settings and their macro forms, the rendering state of an inset, the sound macro's
// argument, icon file names and pasted insets.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "core/context.h"
#include "core/docs_testing.h"
#include "core/groups.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/tasks.h"
#include "kvs_callbyname.h"
#include "kvs_files.h"
#include "kvs_insets.h"
#include "pages/insetstate.h"
#include "pages/pages.h"

namespace {

// The fixture gives the tests here a document of three pages: the one initGE leaves and two
// appended. Page clamping relies on that count, so another page added here changes the expected
// last index, which is 2.
struct InsetRequests : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
        gAppendPage(g);
        gAppendPage(g);
    }
    // Builds an array whose elements are the given integers in order, position 0 first. The list
    // must therefore be as long as the highest position a test wants read.
    static DataPtr ints(std::initializer_list<long> v) {
        DataPtr a = KvMakeArray(static_cast<long>(v.size()));
        long i = 0;
        for (long n : v) a = KvAddIntToArray(a, i++, n);
        return a;
    }
};

// The mode lands in a bit field of the presence word, so both the given bit and the field are
// checked. The integer 17 is 0x11, and its low four bits give mode 1. "Slide" fails because names
// are compared with case, and a float is neither text nor integer, so it changes nothing.
TEST_F(InsetRequests, ClearAndScaleModesByNameOrLowBits) {
    struct Case {
        DataPtr value;
        bool given;
        int mode;
    } cases[] = {
        {KvMakeStrData(-1, "slide with border"), true, 10},
        {KvMakeIntData(13), true, 13},
        {KvMakeIntData(14), false, 14},  // refused, the bits stay
        {KvMakeIntData(17), true, 1},
        {KvMakeStrData(-1, "Slide"), false, 0},
        {KvMakeFloatData(2.0), false, 0},
    };
    for (const Case& c : cases) {
        InsetSettings s{};
        extractClearModeFromORN(c.value, &s);
        EXPECT_EQ((s.presence & IS_CLEAR_MODE) != 0, c.given) << c.mode;
        EXPECT_EQ(insetClearMode(&s), c.mode);
        KvFreeData(c.value);
    }
    InsetSettings s{};
    extractScaleModeFromORN(KvMakeStrData(-1, "scale if clips"), &s);
    EXPECT_EQ(insetScaleMode(&s), ISM_SCALE_IF_CLIPS);
    InsetSettings t{};
    // The scale field has two bits and room for 3, but the highest mode is 2. The value is refused
    // by leaving the given bit off.
    extractScaleModeFromORN(KvMakeIntData(3), &t);
    EXPECT_FALSE(t.presence & IS_SCALE_MODE);
    // Rows 3 and 5 of the option table are the same; 13 fills like 9.
    EXPECT_EQ(grClearModeOptions(3), grClearModeOptions(5));
    EXPECT_EQ(grClearModeOptions(13), KV_IO_CLEAR | KV_IO_FILL);
    // Row 6 sets the clear, border and inactive content columns but not the fill column. The
    // border column is a style number shifted into place, hence the 1u shifted by
    // KV_IO_BORDER_SHIFT.
    EXPECT_EQ(grClearModeOptions(6), KV_IO_CLEAR | (1u << KV_IO_BORDER_SHIFT) | KV_IO_INACTIVE_CONTENT);
}

// The numbers sit on both sides of the limits. 150.5 becomes 1505 tenths, 5 becomes 50 and is
// raised to 100, page 99 ends at index 2 of three pages, and volume 250 is cut to 100.
TEST_F(InsetRequests, SettingsArrayPrescalesPagesAndAudio) {
    ASSERT_EQ(g->pageCount, 3);
    DataPtr a = KvMakeArray(15);
    a = KvAddFloatToArray(a, 3, 150.5);
    a = KvAddIntToArray(a, 4, 5);
    a = KvAddIntToArray(a, 10, 99);
    a = KvAddIntToArray(a, 12, 1);
    a = KvAddIntToArray(a, 13, 250);
    InsetSettings s{};
    extractInsetFromORN(g, a, &s);
    EXPECT_EQ(s.prescaleX, 1505);
    EXPECT_EQ(s.prescaleY, 100);
    EXPECT_EQ(s.pageIndex, 2);
    EXPECT_EQ(s.audioVolume, 100);
    EXPECT_EQ(s.widget, g->shell);  // a null widget element: the shell
    // Audio enabled without a path is turned off by the defaults.
    s.widget = reinterpret_cast<void*>(1);
    // The path element is null, and null elements are skipped before the path case can turn the
    // sound off. That is left to grSetInsetDefaults, which returns at once without a widget, so a
    // non-null one was put in first.
    EXPECT_TRUE(s.presence & IS_AUDIO_ENABLE);
    grSetInsetDefaults(g, &s);
    EXPECT_FALSE(s.presence & IS_AUDIO_ENABLE);
    EXPECT_EQ(s.audioEnable, 0);
    KvFreeData(a);
    // Zeros at the three area positions are not arrays and are passed over. Page 0 becomes -1
    // after the step to a 0-based index and is clamped to 0.
    DataPtr b = ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    b = KvAddIntToArray(b, 10, 0);
    InsetSettings t{};
    t.widget = reinterpret_cast<void*>(2);
    extractInsetFromORN(g, b, &t);
    EXPECT_EQ(t.pageIndex, 0);
    EXPECT_EQ(t.widget, reinterpret_cast<void*>(2));  // eleven elements: no widget read
    KvFreeData(b);
}

// The value is made and read back through the host's record, so the test covers both directions.
// Flag 0x4 is the proportional bit and 0x20 asks for inactive content. With xscale 500 the zoom
// 2000 is halved to 1000, and the inclusive corners 10 and 109 give a width of 100.
TEST_F(InsetRequests, InfoOfAnInsetThingScalesTheZoom) {
    InsetData d{};
    d.xscale = 500;
    d.iflags = (1 << 6) | 0x4 | 0x20;
    const GRect clip{0, 0, 99, 49};
    DataPtr v = grMakeInsetInfo(g, 10, 20, 109, 69, 2000, 2000, 1, &d, &clip);
    InsetInfoRecord r{};
    ASSERT_EQ(KvExtractInsetFromORN(v, &r), 0);
    EXPECT_EQ(r.xZoom, 1000);
    EXPECT_EQ(r.yZoom, 2000);  // word 5 of 0 counts as 1000
    EXPECT_EQ(r.destW, 100);
    EXPECT_EQ(r.destH, 50);
    EXPECT_TRUE(r.options & KV_IO_PROPORTIONAL);
    EXPECT_TRUE(r.options & KV_IO_ICON_ONLY);
    EXPECT_TRUE(r.options & KV_IO_INACTIVE_CONTENT);
    EXPECT_TRUE(r.options & KV_IO_CLEAR);
    KvFreeData(v);
}

// A source of 10000 by 5000 in a 1000 square needs a factor of 0.1, which is zoom 100. Keeping
// proportions gives 1000 by 500, and centring splits the 500 dots left over in height, so the
// drawing runs from 250 to 750.
TEST_F(InsetRequests, ScaleToFitProportionalCentresTheDrawing) {
    InsetInfoRecord info{};
    info.options = (ISM_SCALE_TO_FIT << KV_IO_SCALE_SHIFT) | KV_IO_PROPORTIONAL | KV_IO_CENTERED;
    info.destW = info.destH = info.clipW = info.clipH = 1000;
    const InsetSource src{0, 1, 0, 0, 10000, 5000};
    const int oldZoom = g->zoomX;
    {
        // The block ends the guard's life before the last check, which proves that the zoom
        // changed by geInsetInit is put back. The guard needs geInsetInit's return value in
        // zoomChanged for that.
        InsetStateGuard keep(g);
        int w = 0, h = 0;
        keep.zoomChanged = geInsetInit(g, &info, g->shell, &src, &w, &h, 0);
        EXPECT_EQ(g->zoomX, 100);
        EXPECT_EQ(g->zoomY, 100);
        EXPECT_EQ(w, 1000);
        EXPECT_EQ(h, 500);
        GRect vp{};
        gGetDrawableVP(g, &info, w, h, &vp);
        EXPECT_EQ(vp.x0, 0);
        EXPECT_EQ(vp.y0, 250);
        EXPECT_EQ(vp.y1, 750);
        // A destination far smaller than the source still zooms no lower than 100.
        info.destW = info.destH = 10;
        // The factor would now be 10 / 10000, a zoom of 1, so the expected 100 comes from the
        // lower limit.
        geInsetInit(g, &info, g->shell, &src, &w, &h, 0);
        EXPECT_EQ(g->zoomX, 100);
    }
    EXPECT_EQ(g->zoomX, oldZoom);
}

// The path holds a space, quotes and a final backslash. Inner quotes gain a backslash and the
// backslash is doubled; otherwise it would escape the closing quote and draw the gain into the
// path.
TEST_F(InsetRequests, SoundPathIsOneQuotedArgument) {
    char* args = insetAudioArgs(g->pid, "/a b/x\" 9 \"y\\", 40);
    ASSERT_NE(args, nullptr);
    EXPECT_STREQ(args, "\"/a b/x\\\" 9 \\\"y\\\\\" 40 ");
    TaskFree(g->pid, args);
}

TEST_F(InsetRequests, IconFileByDocumentType) {
    kvs::setHomeDir("/home/suite");
    char* a = KvGetIconFileFromApp(3, g->pid);
    // A type without an icon of its own gets the file for unknown objects, not a null name. Both
    // names are allocated in the task and must be freed there.
    char* b = KvGetIconFileFromApp(77, g->pid);
    EXPECT_STREQ(a, "/home/suite/ssobj.vg");
    EXPECT_STREQ(b, "/home/suite/unkobj.vg");
    TaskFree(g->pid, a);
    TaskFree(g->pid, b);
}

struct InsetPaste : InsetRequests {
    // A transfer value of the given kind, body and scales.
    static DataPtr transfer(DataPtr kind, const char* body, double sx, double sy) {
        // The body at position 11 is a path when the document is linked and the document's bytes
        // when it is embedded. With a null body the position stays unset, which the malformed case
        // uses.
        DataPtr v = KvMakeArray(13);
        v = KvAddDataToArray(v, 0, kind);
        v = KvAddStrToArray(v, 3, "text a");
        v = KvAddStrToArray(v, 4, "text b");
        v = KvAddFloatToArray(v, 6, sx);
        v = KvAddFloatToArray(v, 7, sy);
        v = KvAddStrToArray(v, 8, "clip to fit");
        v = KvAddIntToArray(v, 9, 1);
        if (body) v = KvAddStrToArray(v, 11, body);
        return v;
    }
    // Finds a pasted inset as the last item of the current page's root group, so it must be called
    // again after another paste. An empty page gives null.
    const InsetData* lastInset() {
        auto* d = tData<GroupData>(&g->pages[g->curPage].root);
        if (!d || d->nitems == 0) return nullptr;
        return tData<InsetData>(d->items[d->nitems - 1]);
    }
    // Counts regular files in the temporary directory; a test compares the count before and after
    // a paste to see that nothing was left there.
    size_t tempFiles() {
        size_t n = 0;
        for (auto& e : std::filesystem::directory_iterator(kvs::tempDir())) n += e.is_regular_file();
        return n;
    }
};

// Scales arrive as percentages and are stored in tenths, so 50 becomes 500 and 200 becomes 2000.
// The kind sits in three bits of iflags from bit 6: 1 for a link, 2 for an embed. "Linked" with a
// capital letter ends as an embed.
TEST_F(InsetPaste, KindScalesAndModeOfThePastedInset) {
    const std::string doc = file("linked.vg", "x");
    ASSERT_EQ(grCreateInsetFromPaste(transfer(KvMakeIntData(0), doc.c_str(), 50, 200), g), 0);
    const InsetData* d = lastInset();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ((d->iflags >> 6) & 7, 1);
    EXPECT_EQ(d->xscale, 500);
    EXPECT_EQ(d->yscale, 2000);
    EXPECT_EQ(d->iflags & 3, ISM_CLIP_TO_FIT);
    EXPECT_TRUE(d->iflags & 0x4);
    ASSERT_EQ(g->nlinks, 1);
    EXPECT_STREQ(g->links[0].path, doc.c_str());
    const size_t before = tempFiles();
    for (const char* kind : {"embedded", "Linked"}) {
        ASSERT_EQ(grCreateInsetFromPaste(transfer(KvMakeStrData(-1, kind), "document bytes", 100, 100), g),
                  0);
        d = lastInset();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ((d->iflags >> 6) & 7, 2) << kind;
    }
    ASSERT_EQ(g->nembeds, 2);
    // "document bytes" is 14 characters, so the stored length leaves out the terminating zero.
    EXPECT_EQ(g->embeds[1].length, 14);
    EXPECT_EQ(tempFiles(), before);  // the document's bytes are not left behind
}

// A null kind, a missing body and a value that is no array each return 1, and neither a link nor a
// thing may remain from the attempt.
TEST_F(InsetPaste, MalformedValuesCreateNothing) {
    const int links = g->nlinks;
    EXPECT_EQ(grCreateInsetFromPaste(transfer(KvMakeNullData(), "p", 100, 100), g), 1);
    EXPECT_EQ(grCreateInsetFromPaste(transfer(KvMakeIntData(0), nullptr, 100, 100), g), 1);
    EXPECT_EQ(grCreateInsetFromPaste(KvMakeIntData(3), g), 1);
    EXPECT_EQ(g->nlinks, links);
    EXPECT_EQ(lastInset(), nullptr);
}

TEST_F(InsetPaste, AFailedWriteOfTheEmbeddedBytesLeavesNoTemporaryFile) {
    // Files may grow to 16 bytes for the call, so the document's 4096 bytes cannot be written.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the file size limit raises SIGXFSZ, whose default action ends the process.
    // Ignored, it lets the write fail with an error that the paste can return.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowering just the soft limit allows it to be raised again afterwards without privileges.
    small.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const size_t before = tempFiles();
    const std::string body(4096, 'x');
    const int s = grCreateInsetFromPaste(transfer(KvMakeStrData(-1, "embedded"), body.c_str(), 100, 100), g);
    // The old limit and handler come back before the checks, so the reporting of a failure is not
    // held to 16 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_NE(s, 0);
    EXPECT_NE(s, 1);  // the file system's code
    EXPECT_EQ(tempFiles(), before);
    EXPECT_EQ(g->nembeds, 0);
    EXPECT_EQ(lastInset(), nullptr);
}

// Kind 1 looks in the links and kind 2 in the embeds. With one link, index 0 paints while 1 and -1
// lie outside the table. Painting shows as a recorded macro call.
TEST_F(InsetRequests, AnotherApplicationsInsetNeedsAnEntryOfItsTable) {
    g->shell = createDummyWidget();
    ASSERT_NE(g->shell, nullptr);
    g->links = static_cast<LinkInfo*>(gloc(g, sizeof(LinkInfo)));
    *g->links = LinkInfo{};
    g->links[0].inset.data = KvMakeIntData(7);
    g->nlinks = 1;
    struct Case {
        int kind, index;
        bool painted;
    } cases[] = {
        {1, 0, true}, {1, 1, false}, {1, -1, false}, {2, 0, false},  // no embeds at all
    };
    for (const Case& c : cases) {
        InsetData d{};
        d.iflags = static_cast<uint32_t>(c.kind) << 6;
        d.index = c.index;
        const size_t calls = kvs::macroCalls().size();
        GERenderOtherInset(g, 0, 0, 999, 999, &d);
        const bool painted = kvs::macroCalls().size() > calls;
        EXPECT_EQ(painted, c.painted) << c.kind << " " << c.index;
        if (painted) {
            EXPECT_EQ(kvs::macroCalls().back().name, "paint_inset_object$");
            EXPECT_EQ(kvs::macroCalls().back().args[1], g->links[0].inset.data);
        }
    }
    // The value was made by this test, so it is freed here, and the count goes to 0 with it so
    // that the table no longer offers a freed value.
    KvFreeData(g->links[0].inset.data);
    g->nlinks = 0;
    KvDestroyWidget(g->shell);
    g->shell = nullptr;
}

// Sizes of zero would otherwise be divisors when the zoom is worked out. The first half has no
// destination height and expects no host call at all; the second has a destination but a source of
// no width.
TEST_F(InsetRequests, AnEmptyDestinationOrSourceDrawsNothing) {
    InsetInfoRecord info{};
    info.options = (ISM_SCALE_TO_FIT << KV_IO_SCALE_SHIFT) | KV_IO_DIRECT_RENDER | KV_IO_CLEAR;
    info.destW = info.clipW = 1000;
    info.clipH = 1000;  // no destination height
    InsetSource src{0, 1, 0, 0, 1000, 1000};
    InsetObjectInfo obj{};
    obj.graphic = g;
    obj.source = &src;
    // A copy of the whole structure, against which zoom, window and shell are compared to show
    // that the early exits leave the state unchanged.
    const GFX before = *g;
    kvs::clearInsetCalls();
    GERenderInset(g, g->shell, &info, &obj, nullptr);
    GERenderBuildInset(g, g->shell, &info, &obj, nullptr);
    EXPECT_EQ(geInsetCreateBuildImage(g, g->shell, &info, &obj, nullptr), nullptr);
    EXPECT_TRUE(kvs::insetCalls().empty());
    // An empty source only clears the area; nothing divides by its size.
    info.destH = 1000;
    src.width = 0;
    GERenderInset(g, g->shell, &info, &obj, nullptr);
    GERenderBuildInset(g, g->shell, &info, &obj, nullptr);
    EXPECT_EQ(kvs::countInsetCalls("KvLoadScratchMap"), 0u);
    EXPECT_EQ(kvs::countInsetCalls("KvCreateBackUpPixmap"), 0u);
    EXPECT_EQ(g->zoomX, before.zoomX);
    EXPECT_EQ(g->winRect.x1, before.winRect.x1);
    EXPECT_EQ(g->shell, before.shell);
}

TEST_F(InsetRequests, ALongSoundPathIsCutToItsArea) {
    const std::string path(3000, 'p');
    InsetSettings s{};
    s.widget = reinterpret_cast<void*>(1);
    s.presence = IS_AUDIO_ENABLE | IS_AUDIO_PATH;
    s.audioEnable = 1;
    s.audioPath = const_cast<char*>(path.c_str());
    DataPtr out = nullptr;
    grConvertInsetForORN(g, &s, &out);
    ASSERT_NE(out, nullptr);
    InsetInfoRecord r{};
    ASSERT_EQ(KvExtractInsetFromORN(KvArrayElement(out, 1), &r), 0);
    // The last byte of the record's area is the terminator, so one character fewer than its size
    // survives of the 3000. The information record is element 1 of the result; the object is
    // element 0.
    EXPECT_EQ(std::string(r.audioPath), path.substr(0, sizeof r.audioPath - 1));
    KvFreeData(out);
}

}  // namespace
