/*
 * Checks how linked and embedded insets get their size, their table entry and their content
 * through the gr_get_ins_size$, gr_ins$ and gr_clear_ins$ macros. The table tests start from a
 * file holding the two bytes AB, build an argument array for the builtin, then read the entry it
 * made and the record of macro calls. That record grows during a test, so a count is compared
 * either with one taken just before the call or with the total expected so far. The last test uses
 * a context of its own and looks at the busy bit while an inset macro runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "builtins/handlers_testing.h"
#include "core/copy.h"
#include "core/memory.h"
#include "core/registry.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kvs_callbyname.h"
#include "kvs_files.h"
#include "kvstandin.h"
#include "msgids.h"

namespace {

class InsetTables : public FolderDoc {
protected:
    InsetTables() : FolderDoc("ins") {}
    void SetUp() override {
        FolderDoc::SetUp();
        doc = fileWith("sheet.ss", "AB");
    }
    // A null entry adds nothing but still uses up its index, so the strings after it keep their
    // positions and the caller can put a number in the gap. The add call returns the array to go
    // on with, which is why its result is kept each time.
    static DataPtr strs(std::initializer_list<const char*> v) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (const char* s : v) {
            if (s) a = KvAddStrToArray(a, i, s);
            ++i;
        }
        return a;
    }
    // The calls of one inset macro, oldest first.
    static std::vector<kvs::MacroCall> callsOf(const std::string& name) {
        std::vector<kvs::MacroCall> v;
        for (const auto& c : kvs::macroCalls())
            if (c.name == name) v.push_back(c);
        return v;
    }
    // The task id in the form in which the macro record shows it, for comparison with the first
    // argument of a call.
    std::string uid() const { return std::to_string(PellUIDPid(gfx->pid)); }
    std::string doc;
};

TEST_F(InsetTables, AnInsetWithoutASizeIsTheIconsSize) {
    int index = 0, open = 0;
    kvs::setInsetSize(300, 200);
    ASSERT_EQ(grAddLinkInfo(gfx, strs({doc.c_str()}), &index, &open), nullptr);
    InsetData d{};
    // The kind of inset sits above the low six bits of iflags, and index then counts within the
    // table of that kind.
    d.iflags = INSET_LINKED << 6;
    d.index = index;
    // Only the near corner is given. The same d serves all the cases, so each call must also
    // overwrite the far corner left by the one before.
    d.rect = GRect{100, 200, 0, 0};
    struct Case {
        bool sized, icon;
        int w, h;
    } cases[] = {{true, false, 300, 200}, {false, false, 614, 480}, {true, true, 614, 480}};
    for (const Case& c : cases) {
        if (c.sized)
            kvs::setInsetSize(300, 200);
        else
            kvs::clearInsetSize();
        // Bit 0 of the entry's flags makes it an icon; the third case shows that this wins over a
        // size the content does have.
        gfx->links[index].inset.iflags = c.icon ? 1 : 0;
        const size_t asked = callsOf("gr_get_ins_size$").size();
        grGetAreaFromInset(gfx, &d);
        // The far corner is inclusive: 300 wide from 100 ends at 399.
        EXPECT_EQ(d.rect.x1, 100 + c.w - 1);
        EXPECT_EQ(d.rect.y1, 200 + c.h - 1);
        // An icon has its size without asking the content.
        EXPECT_EQ(callsOf("gr_get_ins_size$").size(), asked + (c.icon ? 0 : 1));
    }
    // A size the content cannot have is the icon's too.
    kvs::setInsetSize(-5, 200000);
    gfx->links[index].inset.iflags = 0;
    grGetAreaFromInset(gfx, &d);
    // Neither -5 nor 200000 is used: 713 is 100 + 614 - 1 and 679 is 200 + 480 - 1.
    EXPECT_EQ(d.rect.x1, 713);
    EXPECT_EQ(d.rect.y1, 679);
}

TEST_F(InsetTables, ALinkLoadsThroughTheInsetMacroAndKeepsThePathAsGiven) {
    int index = -1, open = -1;
    // Not a string, or a file the macro cannot read: no entry.
    DataPtr notString = KvAddIntToArray(KvMakeArray(0), 0, 5);
    char* e = grAddLinkInfo(gfx, notString, &index, &open);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(std::string(e), catalogue(GE_MSG_NO_INSET_FILE));
    // The message text belongs to the caller and goes back to the context it was allocated from.
    gfree(gfx, e);
    KvFreeData(notString);
    DataPtr missing = strs({(dir / "none.ss").c_str()});
    e = grAddLinkInfo(gfx, missing, &index, &open);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e, "The inset file cannot be read.");
    gfree(gfx, e);
    KvFreeData(missing);
    // Neither failure may leave a half-made entry behind.
    EXPECT_EQ(gfx->nlinks, 0);

    // The file is open in another task: the link says so.
    PID other = kvs::newTask(0, false, "sheet");
    int ro = 0;
    ASSERT_EQ(KFTaskLockFile(doc.c_str(), other, &ro, 0), 0);
    DataPtr args = strs({doc.c_str(), "", "Sheet1", nullptr});
    // Element 3 is the icon flag and element 4 the value. The 7 is checked below as bit 0 of
    // iflags and as -1 in the macro call.
    args = KvAddIntToArray(args, 3, 7);
    args = KvAddIntToArray(args, 4, 42);
    ASSERT_EQ(grAddLinkInfo(gfx, args, &index, &open), nullptr);
    KvFreeData(args);
    ASSERT_EQ(gfx->nlinks, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(open, 1);
    const LinkInfo& l = gfx->links[0];
    EXPECT_STREQ(l.path, doc.c_str());
    EXPECT_EQ(l.inset.name, nullptr);  // an empty text is kept as none
    EXPECT_STREQ(l.inset.text, "Sheet1");
    EXPECT_EQ(l.inset.docType, 1);
    EXPECT_EQ(l.inset.iflags & 1u, 1u);
    ASSERT_NE(l.inset.data, nullptr);
    EXPECT_EQ(std::string(KvStrPtrFromDataPtr(l.inset.data)), "inset:" + doc);
    // The macro had the task, the path, the text, the icon flag as -1 and the value wrapped.
    const auto loads = callsOf("gr_ins$");
    // The missing file had reached the macro too, while the argument that was no string was turned
    // down before it, so the good load is the second call.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1].shown, (std::vector<std::string>{uid(), "\"" + doc + "\"", "\"Sheet1\"", "-1",
                                                        "[null, null, 42, null, null]"}));
    KFTaskUnlockFile(doc.c_str(), other, 0);
}

TEST_F(InsetTables, ANewEmbedLoadsAsAnIconAndKeepsItsOwnIconFlag) {
    int index = -1, isNew = -1;
    DataPtr args = strs({"Object", doc.c_str(), "first", ""});
    // Element 4 is the entry's own icon flag. It is 0 here while the macro is called with -1, so
    // the two can be told apart.
    args = KvAddIntToArray(args, 4, 0);
    args = KvAddIntToArray(args, 5, 1);
    ASSERT_EQ(grAddEmbedInfo(gfx, args, &index, &isNew), nullptr);
    KvFreeData(args);
    EXPECT_EQ(isNew, 1);
    ASSERT_EQ(gfx->nembeds, 1);
    const EmbedInfo& e = gfx->embeds[0];
    EXPECT_EQ(e.reload, 1);
    // The length counts the bytes of the file and data holds them as hex, two digits a byte: A and
    // B are 0x41 and 0x42.
    EXPECT_EQ(e.length, 2);
    EXPECT_STREQ(e.data, "4142");
    EXPECT_STREQ(e.inset.name, "first");
    EXPECT_EQ(e.inset.text, nullptr);
    EXPECT_EQ(e.inset.iflags & 1u, 0u);  // element 4's flag, not the one loaded
    const auto loads = callsOf("gr_ins$");
    ASSERT_EQ(loads.size(), 1u);
    // The empty text reaches the macro as null, not as an empty string.
    EXPECT_EQ(loads[0].shown[2], "null");
    EXPECT_EQ(loads[0].shown[3], "-1");
    // Still new, it has the icon's size, whatever size its content has.
    kvs::setInsetSize(300, 200);
    InsetData d{};
    d.iflags = INSET_EMBEDDED << 6;
    d.index = index;
    d.rect = GRect{100, 200, 0, 0};
    grGetAreaFromInset(gfx, &d);
    EXPECT_EQ(d.rect.x1, 100 + 614 - 1);
    EXPECT_EQ(d.rect.y1, 200 + 480 - 1);

    // A name that is no string, and a file that cannot be read.
    DataPtr bad = KvAddIntToArray(KvMakeArray(0), 0, 1);
    char* t = grAddEmbedInfo(gfx, bad, &index, &isNew);
    // The message is the file name, a colon and the reason. With no name to show, it begins with
    // the colon.
    EXPECT_EQ(std::string(t), ":" + catalogue(GE_MSG_NO_INSET_FILE));
    gfree(gfx, t);
    KvFreeData(bad);
    const std::string gone = (dir / "gone.ss").string();
    DataPtr absent = strs({gone.c_str()});
    t = grAddEmbedInfo(gfx, absent, &index, &isNew);
    ASSERT_NE(t, nullptr);
    // rfind from position 0 can only match at the start, so this asks whether the message begins
    // with the name.
    EXPECT_EQ(std::string(t).rfind(gone + ":", 0), 0u);
    gfree(gfx, t);
    KvFreeData(absent);
    EXPECT_EQ(gfx->nembeds, 1);
}

TEST_F(InsetTables, AReloadReadsTheFileOnlyForANewEntryThatAsksForIt) {
    int index = 0, isNew = 0;
    DataPtr args = strs({doc.c_str()});
    args = KvAddIntToArray(args, 5, 1);
    ASSERT_EQ(grAddEmbedInfo(gfx, args, &index, &isNew), nullptr);
    KvFreeData(args);
    EmbedInfo& e = gfx->embeds[0];
    // The file now differs from what was loaded, so data tells a real read, 58595A, from a kept
    // entry, 4142.
    FILE* f = std::fopen(doc.c_str(), "wb");
    std::fputs("XYZ", f);
    std::fclose(f);
    // Only the last case has both the new flag and the request bits. It has to stay last, because
    // its read replaces the data the others expect to find unchanged.
    struct Case {
        int newFlag;
        uint32_t bits;
        bool reads;
    } cases[] = {{0, 0x4, false}, {1, 0x0, false}, {1, 0x6, true}};
    for (const Case& c : cases) {
        e.reload = c.newFlag;
        e.inset.iflags = c.bits;
        const size_t loads = callsOf("gr_ins$").size();
        EXPECT_EQ(grReloadEmbed(gfx, doc.c_str(), &e), nullptr);
        EXPECT_EQ(callsOf("gr_ins$").size(), loads + (c.reads ? 1 : 0));
        EXPECT_STREQ(e.data, c.reads ? "58595A" : "4142");
    }
    EXPECT_EQ(e.reload, 0);
    EXPECT_EQ(e.inset.iflags & 0x6u, 0u);
    EXPECT_EQ(e.inset.docType, 1);  // the number stays
    // The pending clear went through its macro first.
    EXPECT_EQ(callsOf("gr_clear_ins$").size(), 1u);
}

TEST_F(InsetTables, AnInsetMacroCallingABuiltinOnItsOwnContextIsRefused) {
    // A context the builtin entry finds by its handle.
    const int uid = GrCreateGFX(gfx->pid, 0);
    GFX* g = KvGetGFXfromUID(uid);
    ASSERT_NE(g, nullptr);
    std::string raised;
    bool busyInside = false;
    // For gr_ins$ the hook makes the nested call and leaves the macro's result unset, so the load
    // below ends with an error and no data.
    kvs::setMacroHook([&](const kvs::MacroCall& c, DataPtr*) {
        if (c.name != "gr_ins$") return 0;
        busyInside = (g->stateFlags & SF_BUSY) != 0;
        DataPtr call = KvMakeArray(0);
        // The entry takes an array of the operation, the context handle and the arguments of that
        // operation.
        call = KvAddIntToArray(call, 0, GR_GET_MODIFIED);
        call = KvAddIntToArray(call, 1, uid);
        call = KvAddDataToArray(call, 2, KvMakeArray(0));
        // The refusal arrives as an exception. It is caught here so that it does not unwind
        // through gLoadInset and the call array is still freed.
        try {
            OrnbGraphicFuncs(call);
        } catch (const kvs::OrnAbort& a) {
            raised = a.text;
        }
        KvFreeData(call);
        return 1;
    });
    const uint32_t before = g->stateFlags;
    int icon = 0, number = 0;
    DataPtr data = nullptr;
    char* e = gLoadInset(g, doc.c_str(), "", &icon, &number, &data);
    ASSERT_NE(e, nullptr);
    gfree(g, e);
    EXPECT_TRUE(busyInside);
    EXPECT_NE(raised.find("macro of its own"), std::string::npos) << raised;
    // The busy bit seen inside the macro must be gone again even though the load failed.
    EXPECT_EQ(g->stateFlags, before);
    EXPECT_EQ(icon, 1);
    EXPECT_EQ(data, nullptr);
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    kvs::setMacroHook(nullptr);
    GrFreeGFXbyUID(uid);
}

}  // namespace
