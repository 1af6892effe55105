// The builtins of whole contexts, called as the host calls them: made, freed, handed over,
// attached and found; read from files and texts and written to them, with the context's own
// description and the temporary files checked after every call.
#include "builtins/wholegraphics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "builtins/builtins.h"
#include "core/filelock.h"
#include "core/memory.h"
#include "core/registry.h"
#include "face/export.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kv/interp.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kvs_files.h"
#include "kvstandin.h"
#include "msgids.h"
#include "thing.h"

namespace {

namespace fs = std::filesystem;

// The rect and the ellipse are what things() counts, so a full read gives 2; the page line adds
// nothing. The revision test turns the 210 in the header into 200 to get an older text.
const char kDrawing[] =
    "*START GRAPHICS VERSION=210\n"
    "page\n"
    "rect 1 61000 60000 63000 61000\n"
    "ellipse 2 63500 60000 65500 61500\n"
    "*END GRAPHICS\n";
// One bit a pixel, 8 by 2, with no NUL among its bytes.
const char kImage[] = "P4\n8 2\n\xff\x81";

// What one builtin call left behind. rc stays -1 when the builtin raised and never returned, and
// result belongs to the test, which must free it with KvFreeData.
struct Outcome {
    bool raised = false;
    int code = 0;
    std::string text, detail;
    int rc = -1;
    DataPtr result = nullptr;
};

// Each test starts with two running tasks, of which only task has a context. Builtins run as task
// unless a test switches the running task, and files go into a folder of the test's own.
struct WholeGraphics : ::testing::Test {
    PID task = 0;   // the calling graphics task
    PID plain = 0;  // a task that is no graphics task
    GFX* own = nullptr;
    fs::path dir;
    void SetUp() override {
        kvs::reset();
        grResetRegistry();
        kvs::setConverterExports(GEGetExportTable());
        task = kvs::newTask(0, true, "graphics");
        plain = kvs::newTask(0, false, "sheet");
        kvs::setRunningTask(task);
        // The creation gives a uid, not a pointer, so the context is looked up. The assertions
        // below make sure that uid and PID lead to the same one.
        own = KvGetGFXfromUID(GrCreateGFX(task, 1));
        ASSERT_NE(own, nullptr);
        ASSERT_EQ(KvGetGFXfromPID(task), own);
        // The process id in the name keeps test processes running at the same time out of each
        // other's folders.
        dir = fs::path(kvs::tempDir()) / ("whole" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        // With an error code passed in, a failed removal does not throw out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
        // Taken down in the reverse order of SetUp: converter table, registry, then the host.
        kvs::setConverterExports(nullptr);
        grResetRegistry();
        kvs::reset();
    }
    // The builtin as the interpreter calls it: the values freed after, the result taken.
    template <class F, class... More>
    static Outcome call(F fn, DataPtr v, More... more) {
        // Runs one builtin and gathers its return code, raised error and result in one Outcome.
        // The arguments are used up by the call, so a value must not be passed twice.
        Outcome o;
        // OrnRetData is a global, so a result left by an earlier call would otherwise be taken for
        // this one's.
        OrnRetData = nullptr;
        try {
            // The simulated host reports a raised error as a C++ exception, which leaves the
            // builtin at that point; the assignment to rc is then skipped.
            o.rc = fn(v, more...);
        } catch (const kvs::OrnAbort& e) {
            o.raised = true;
            o.code = e.code;
            o.text = e.text;
            o.detail = e.detail;
        }
        // Taken after the catch as well, so that a builtin which set a result and then raised is
        // noticed by expectRaised.
        o.result = OrnRetData;
        OrnRetData = nullptr;
        // The values are freed here whether the builtin returned or raised, just once, since the
        // builtin leaves its arguments to the caller.
        if (v) KvFreeData(v);
        ((more ? KvFreeData(more) : void()), ...);
        return o;
    }
    // An array of the values in order; none leaves the element missing.
    static DataPtr arr(std::initializer_list<DataPtr> v) {
        // The array gets its full length first, so a null entry leaves a gap and does not shorten
        // it: arr({x, nullptr}) has two elements, the second missing. That differs from an element
        // holding KvMakeNullData().
        DataPtr a = KvMakeArray(static_cast<long>(v.size()));
        long i = 0;
        for (DataPtr e : v) {
            // The array pointer is taken back from each call, as adding an element may yield a
            // different one.
            if (e) a = KvAddDataToArray(a, i, e);
            ++i;
        }
        return a;
    }
    static DataPtr num(long n) { return KvMakeIntData(n); }
    // Only a C string is handed over, so a text ends at its first NUL. Test data passed through
    // here must not contain one.
    static DataPtr str(const std::string& s) { return KvMakeStrData(-1, s.c_str()); }
    static DataPtr handle(GFX* g) { return KvMakeGFXData(g); }
    static std::string catalogue(int id) {
        char buf[1025];
        return StrGet(id, buf);
    }
    static int uidOf(PID t) { return PellUIDPid(t); }
    // A new context of the caller's through the builtin.
    GFX* created() {
        Outcome o = call(OrnbCreateGraphic, nullptr);
        EXPECT_FALSE(o.raised) << o.text;
        GFX* g = KvGFXFromData(o.result);
        // Freeing the handle value does not free the context, which the test goes on using through
        // the pointer.
        KvFreeData(o.result);
        return g;
    }
    static int things(GFX* g) {
        // Counts the direct items of the root group only; a context without a root or without
        // group data counts as 0.
        if (!g->rootGroup || !g->rootGroup->data) return 0;
        return static_cast<GroupData*>(g->rootGroup->data)->nitems;
    }
    std::string file(const std::string& name, const std::string& text) const {
        std::string p = (dir / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file is complete before its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The files of the host's temporary directory, outside the test's own folder.
    static std::set<std::string> temporaries() {
        // Tests compare this set before and after a call, which catches a leftover temporary file
        // whatever its name. Folders are skipped, so the test's own one never counts.
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(kvs::tempDir()))
            if (e.is_regular_file()) out.insert(e.path().filename().string());
        return out;
    }
    // msg names the catalogue text expected. code is the general builtin error by default, and
    // callers pass it where the error is raised under its own id.
    void expectRaised(const Outcome& o, int msg, int code = GE_ERR_BUILTIN_TEXT) const {
        EXPECT_TRUE(o.raised);
        EXPECT_EQ(o.code, code);
        EXPECT_EQ(o.text, catalogue(msg));
        EXPECT_EQ(o.result, nullptr);
    }
    // Gives a context a path of its own (no file behind it) and a document of two things.
    void fill(GFX* g, const std::string& path) {
        Outcome o = call(OrnbReadGraphicBuffer, arr({handle(g), str(kDrawing)}));
        ASSERT_FALSE(o.raised) << o.text;
        // The path is set after the read so that the name stays the test's own whatever the read
        // did to it.
        std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", path.c_str());
        ASSERT_EQ(things(g), 2);
    }
};

TEST_F(WholeGraphics, CreateMakesAContextOfTheCallersTopLevelTaskOrOfTheTaskNamed) {
    // The caller is a task under the graphics task: its top-level task owns the new context.
    PID child = kvs::newTask(task);
    kvs::setRunningTask(child);
    // No value, an empty array and an element holding null all mean that no task was named, and
    // each must give a context.
    for (DataPtr v : {DataPtr(nullptr), KvMakeArray(0), arr({KvMakeNullData()})}) {
        Outcome o = call(OrnbCreateGraphic, v);
        ASSERT_FALSE(o.raised) << o.text;
        EXPECT_EQ(o.rc, 0);
        GFX* g = KvGFXFromData(o.result);
        KvFreeData(o.result);
        ASSERT_NE(g, nullptr);
        EXPECT_NE(g, own);
        // The owner is the graphics task, not the child that made the call.
        EXPECT_EQ(g->pid, task);
        EXPECT_EQ(g->shell, nullptr);
        EXPECT_EQ(things(g), 0);
    }
    Outcome o = call(OrnbCreateGraphic, arr({num(uidOf(plain))}));
    GFX* g = KvGFXFromData(o.result);
    KvFreeData(o.result);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->pid, plain);
    // A uid no running task has would make a context no task frees.
    expectRaised(call(OrnbCreateGraphic, arr({num(uidOf(plain) + 50)})), GE_ERR_NOT_A_HOST_TASK);
}

TEST_F(WholeGraphics, GetGivesTheTasksContextOrNone) {
    // A missing element stands for the calling task, so the answer is its own context.
    Outcome mine = call(OrnbGetGraphic, arr({nullptr}));
    EXPECT_FALSE(mine.raised);
    EXPECT_EQ(KvGFXFromData(mine.result), own);
    KvFreeData(mine.result);
    Outcome none = call(OrnbGetGraphic, arr({num(uidOf(plain))}));
    EXPECT_FALSE(none.raised);
    EXPECT_EQ(none.rc, 0);
    // A task without a context is no error: the call returns 0 and simply sets no result.
    EXPECT_EQ(none.result, nullptr);
    // Unlike OrnbCreateGraphic, which accepts an empty array, this builtin needs the element to be
    // there.
    expectRaised(call(OrnbGetGraphic, KvMakeArray(0)), GE_ERR_NO_BUILTIN_CALL);
}

TEST_F(WholeGraphics, DestroyFreesAContextButNotTheCallingTasksOwn) {
    GFX* g = created();
    ASSERT_NE(g, nullptr);
    // The uid is kept aside because g must not be followed once the context is destroyed.
    const int uid = g->uid;
    Outcome o = call(OrnbDestroyGraphic, arr({num(uid)}));
    EXPECT_FALSE(o.raised) << o.text;
    EXPECT_EQ(KvGetGFXfromUID(uid), nullptr);

    struct Case {
        const char* what;
        DataPtr value;
        int msg;
    };
    // All argument values are made here and used up one by one in the loop. The caller's own
    // context and one already freed are refused with the same message.
    const Case cases[] = {
        {"own context", arr({handle(own)}), GE_ERR_NO_SUCH_UID},
        {"no handle", arr({KvMakeNullData()}), GE_ERR_BUILTIN_TEXT},
        {"no elements", KvMakeArray(0), GE_ERR_NO_BUILTIN_CALL},
        {"no array", nullptr, GE_ERR_NO_BUILTIN_CALL},
        {"freed already", arr({num(uid)}), GE_ERR_NO_SUCH_UID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRaised(call(OrnbDestroyGraphic, c.value), c.msg);
    }
    // After all the refusals the caller's own context must still be registered.
    EXPECT_EQ(KvGetGFXfromPID(task), own);
}

TEST_F(WholeGraphics, AssignHandsTheMemoryOverOnlyToAnotherTask) {
    GFX* g = created();
    ASSERT_NE(g, nullptr);
    // Emptied so that the checks below see only what the assignments did, not the creation.
    kvs::clearHandOvers();
    // The missing second element means the calling task, which owns the context already, so no
    // memory changes hands.
    EXPECT_FALSE(call(OrnbAssignGraphic, arr({handle(g), nullptr})).raised);
    EXPECT_TRUE(kvs::handOvers().empty());
    EXPECT_EQ(grGetGraphicPid(g), task);

    EXPECT_FALSE(call(OrnbAssignGraphic, arr({handle(g), num(uidOf(plain))})).raised);
    EXPECT_FALSE(kvs::handOvers().empty());
    EXPECT_EQ(grGetGraphicPid(g), plain);
    // The owner is checked on the memory as well as in the context, since the two records must
    // change together.
    EXPECT_EQ(KvOwnerOfThisMemory(g), plain);

    expectRaised(call(OrnbAssignGraphic, arr({handle(g)})), GE_ERR_NO_BUILTIN_CALL);
    expectRaised(call(OrnbAssignGraphic, arr({handle(g), num(uidOf(plain) + 50)})), GE_ERR_NOT_A_HOST_TASK);
    // Neither refused call may have moved the context away from the task that got it.
    EXPECT_EQ(grGetGraphicPid(g), plain);
}

TEST_F(WholeGraphics, LoadAttachesToATaskThatFreesItWhenItEnds) {
    GFX* g = created();
    ASSERT_NE(g, nullptr);
    const int uid = g->uid;
    // Here a missing task element is an error, whereas OrnbAssignGraphic takes it for the calling
    // task.
    expectRaised(call(OrnbLoadGraphic, arr({handle(g), nullptr})), GE_ERR_NOT_A_HOST_TASK);
    expectRaised(call(OrnbLoadGraphic, arr({handle(g), num(uidOf(plain) + 50)})), GE_ERR_NOT_A_HOST_TASK);
    expectRaised(call(OrnbLoadGraphic, arr({KvMakeNullData(), num(uidOf(plain))})), GE_ERR_BUILTIN_TEXT);
    expectRaised(call(OrnbLoadGraphic, arr({handle(g)})), GE_ERR_NO_BUILTIN_CALL);

    // The memory is given to the task first and the context attached to it afterwards, so owner
    // and user agree when the task ends.
    EXPECT_FALSE(call(OrnbAssignGraphic, arr({handle(g), num(uidOf(plain))})).raised);
    Outcome o = call(OrnbLoadGraphic, arr({handle(g), num(uidOf(plain))}));
    EXPECT_FALSE(o.raised) << o.text;
    EXPECT_EQ(KvGetGFXfromPID(plain), g);
    kvs::endTask(plain);
    // Looked up by the saved uid because the pointer is no longer valid: the ending task has taken
    // its attached context with it.
    EXPECT_EQ(KvGetGFXfromUID(uid), nullptr);
}

TEST_F(WholeGraphics, ReadRasterBufferReadsTheImageUnderTheContextsOwnNameAndLeavesNoFile) {
    GFX* g = created();
    fill(g, (dir / "mine.gtx").string());
    // Taken after fill(), so anything extra found later was left by the raster call.
    const auto before = temporaries();
    // The last argument tells how the second element is read: with a value it is the image text
    // itself, with null it is a file name.
    Outcome o = call(OrnbReadRasterInfo, arr({handle(g), str(kImage)}), num(1));
    ASSERT_FALSE(o.raised) << o.text;
    EXPECT_EQ(o.rc, 0);
    EXPECT_EQ(g->docKind, DOC_IMAGE);
    EXPECT_EQ(g->docInfo.fileType, 4);
    // The count is asserted before items[0] is touched below. It also shows that the image
    // replaced the two filled things and was not added to them.
    ASSERT_EQ(things(g), 1);
    auto* root = static_cast<GroupData*>(g->rootGroup->data);
    EXPECT_EQ(root->items[0]->type, IMAGE);
    EXPECT_EQ(std::string(g->docInfo.path), (dir / "mine.gtx").string());
    EXPECT_FALSE(g->docInfo.flags & DI_LOCKED);
    EXPECT_EQ(temporaries(), before);
}

TEST_F(WholeGraphics, ReadRasterErrorsLeaveTheDocumentAndNoFile) {
    GFX* g = created();
    fill(g, (dir / "mine.gtx").string());
    const auto before = temporaries();
    // An empty image text: the one block of the temporary file is not written.
    DataPtr h = handle(g), empty = str("");
    // Called directly and not through call(), since this function returns its error code where
    // OrnbReadRasterInfo raises it. The arguments therefore have to be freed by hand.
    EXPECT_EQ(OrnbReadRasterBuffer(h, empty, nullptr), GE_MSG_FILE_ERRNO);
    KvFreeData(h);
    KvFreeData(empty);
    Outcome raised = call(OrnbReadRasterInfo, arr({handle(g), str("")}), num(1));
    EXPECT_TRUE(raised.raised);
    EXPECT_EQ(raised.code, GE_ERR_BUILTIN_TEXT);
    // The number 5 is no text in either mode, but the message follows the mode: missing image text
    // here, a bad file name on the next line.
    expectRaised(call(OrnbReadRasterInfo, arr({handle(g), num(5)}), num(1)), GE_ERR_NO_IMAGE_TEXT);
    expectRaised(call(OrnbReadRasterInfo, arr({handle(g), num(5)}), nullptr), GE_ERR_BAD_FILE_NAME);
    expectRaised(call(OrnbReadRasterInfo, arr({handle(g)}), num(1)), GE_ERR_NO_BUILTIN_CALL);
    // A missing image file is raised with its path and its own id.
    const std::string missing = (dir / "none.pbm").string();
    Outcome none = call(OrnbReadRasterInfo, arr({handle(g), str(missing)}), nullptr);
    expectRaised(none, GE_MSG_NO_FILE_READ_ONLY, GE_MSG_NO_FILE_READ_ONLY);
    EXPECT_EQ(none.detail, missing);
    // None of the failures so far got as far as emptying the context, so its two things, kind and
    // name are intact.
    EXPECT_EQ(things(g), 2);
    EXPECT_EQ(g->docKind, DOC_DRAWING);
    EXPECT_EQ(std::string(g->docInfo.path), (dir / "mine.gtx").string());
    EXPECT_EQ(temporaries(), before);

    // An image that cannot be read: the context is left empty under its own name.
    Outcome bad = call(OrnbReadRasterInfo, arr({handle(g), str("P4\n8 9\n\x01")}), num(1));
    // The header promises nine rows of eight pixels, one byte a row, but a single byte follows.
    EXPECT_TRUE(bad.raised);
    EXPECT_EQ(bad.code, GE_ERR_BUILTIN_TEXT);
    // Unlike the refusals above, this failure comes after the old document has gone, so nothing is
    // left but the name.
    EXPECT_EQ(things(g), 0);
    EXPECT_EQ(std::string(g->docInfo.path), (dir / "mine.gtx").string());
    EXPECT_FALSE(g->docInfo.flags & DI_LOCKED);
    EXPECT_EQ(temporaries(), before);

    // An image file is read as the buffer is.
    Outcome o = call(OrnbReadRasterInfo, arr({handle(g), str(file("a.pbm", kImage))}), nullptr);
    ASSERT_FALSE(o.raised) << o.text;
    EXPECT_EQ(things(g), 1);
    EXPECT_EQ(std::string(g->docInfo.path), (dir / "mine.gtx").string());
    // The image file must not stay locked once it has been read.
    EXPECT_EQ(kvs::lockOwner((dir / "a.pbm").string()), 0);
}

TEST_F(WholeGraphics, ReadGraphicFileKeepsThePathAndTakesTheNameAndCallerValue) {
    GFX* g = created();
    const std::string mine = (dir / "mine.gtx").string(), other = file("other.gtx", kDrawing);
    // Only the name is set here; the file mine.gtx is not written until further down.
    std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", mine.c_str());
    Outcome o =
        call(OrnbReadGraphicFile, arr({handle(g), str(other), num(0), num(0), str("Report"), num(42)}));
    ASSERT_FALSE(o.raised) << o.text;
    EXPECT_EQ(o.rc, 0);
    EXPECT_EQ(things(g), 2);
    // The context keeps its own path although the things came from the other file.
    EXPECT_EQ(std::string(g->docInfo.path), mine);
    EXPECT_STREQ(g->docInfo.name, "Report");
    EXPECT_TRUE(g->docInfo.flags & DI_NAMED);
    EXPECT_TRUE(g->docInfo.flags & DI_LOCKOPT);  // the access was given
    EXPECT_FALSE(g->docInfo.flags & DI_READONLY);
    EXPECT_TRUE(g->docInfo.flags & DI_IMPORT);
    EXPECT_EQ(g->docInfo.readOptions, 42);
    EXPECT_EQ(kvs::lockOwner(other), 0);
    EXPECT_EQ(kvs::lastLockAsk(), 0);  // access given: the user is not asked

    // The context's own file stays locked by it through a read of another file and of itself.
    file("mine.gtx", kDrawing);
    int ro = 0;
    // The lock is taken outside the builtin, as for a context editing its own file. The reads
    // below must neither release it nor leave one on the other file.
    ASSERT_EQ(grLockFile(g, mine.c_str(), 0, &ro), 0);
    for (const std::string& path : {other, mine}) {
        SCOPED_TRACE(path);
        o = call(OrnbReadGraphicFile, arr({handle(g), str(path), num(0)}));
        ASSERT_FALSE(o.raised) << o.text;
        EXPECT_EQ(kvs::lockOwner(mine), task);
        EXPECT_EQ(kvs::lockOwner(other), 0);
        EXPECT_TRUE(g->docInfo.flags & DI_LOCKED);
    }
    // Given back by hand, since the reads left the lock in place.
    grUnlockFile(g, mine.c_str(), 0);

    // Without the optional elements: read-only, no name, no caller value.
    o = call(OrnbReadGraphicFile, arr({handle(g), str(other)}));
    ASSERT_FALSE(o.raised) << o.text;
    // The same context is read into again, so the access flags, the name and the caller value's
    // flag from the first read have to be cleared and not just left unset.
    EXPECT_TRUE(g->docInfo.flags & DI_READONLY);
    EXPECT_FALSE(g->docInfo.flags & (DI_NAMED | DI_IMPORT | DI_LOCKOPT));
    EXPECT_STREQ(g->docInfo.name, "");
    EXPECT_EQ(kvs::lastLockAsk(), 1);  // no access given: a file in use may open read-only
}

TEST_F(WholeGraphics, ReadGraphicFileErrorsReachTheMacroOnceAndLoseNothing) {
    GFX* g = created();
    const std::string mine = (dir / "mine.gtx").string();
    fill(g, mine);
    const std::string missing = (dir / "none.gtx").string();
    // The file is absent, and the error carries its own id as code with the path as detail, not
    // the general builtin code.
    Outcome none = call(OrnbReadGraphicFile, arr({handle(g), str(missing)}));
    expectRaised(none, GE_MSG_NO_FILE_READ_ONLY, GE_MSG_NO_FILE_READ_ONLY);
    EXPECT_EQ(none.detail, missing);

    struct Case {
        const char* what;
        DataPtr value;
        int msg, code;
    };
    // Text and code are the same id in each row, unlike the destroy cases, which are all raised
    // under the general code. A name of 1026 characters is one more than the path buffer takes.
    const Case cases[] = {
        {"too short", arr({handle(g)}), GE_ERR_NO_BUILTIN_CALL, GE_ERR_NO_BUILTIN_CALL},
        {"name no text", arr({handle(g), num(3)}), GE_ERR_BAD_FILE_NAME, GE_ERR_BAD_FILE_NAME},
        {"name too long", arr({handle(g), str(std::string(1026, 'a'))}), GE_ERR_BAD_FILE_NAME,
         GE_ERR_BAD_FILE_NAME},
        {"no context", arr({num(g->uid + 100), str(missing)}), GE_ERR_NO_SUCH_UID, GE_ERR_NO_SUCH_UID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRaised(call(OrnbReadGraphicFile, c.value), c.msg, c.code);
    }
    // A file name of 1025 characters fits the path buffer; the host refuses it as a path.
    Outcome longest = call(OrnbReadGraphicFile, arr({handle(g), str("/" + std::string(1024, 'a'))}));
    EXPECT_TRUE(longest.raised);
    // Just the length check is ruled out here; which error the host gives for such a path is left
    // open.
    EXPECT_NE(longest.code, GE_ERR_BAD_FILE_NAME);

    // A read-only file asked for writing, the access given explicitly.
    if (geteuid() != 0) {
        const std::string locked = file("ro.gtx", kDrawing);
        // Mode 0444 stops only an ordinary user from writing. Root passes the permission check, so
        // the case is skipped for it.
        chmod(locked.c_str(), 0444);
        Outcome ro = call(OrnbReadGraphicFile, arr({handle(g), str(locked), num(0)}));
        expectRaised(ro, GE_MSG_ACCESS_CHANGED, GE_MSG_ACCESS_CHANGED);
        EXPECT_EQ(ro.detail, locked);
    }
    // The context must come out of all these failures with its document and name unchanged.
    EXPECT_EQ(things(g), 2);
    EXPECT_EQ(std::string(g->docInfo.path), mine);
}

TEST_F(WholeGraphics, ReadGraphicBufferLooksAtTheTextBeforeTheDocumentGoes) {
    GFX* g = created();
    fill(g, (dir / "mine.gtx").string());
    struct Case {
        const char* what;
        const char* text;
        int msg;
    };
    // The first three texts fail to show a graphics header. The last has a well-formed header of
    // another kind and gets a different message.
    const Case cases[] = {
        {"no star", "START GRAPHICS VERSION=210\n", GE_MSG_NOT_GRAPHICS},
        {"empty", "", GE_MSG_NOT_GRAPHICS},
        {"no header", "*nothing\n", GE_MSG_NOT_GRAPHICS},
        {"another kind", "*START CHART VERSION=210\n*END CHART\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectRaised(call(OrnbReadGraphicBuffer, arr({handle(g), str(c.text)})), c.msg);
        // Checked after each case, so a text that empties the context before being refused is
        // caught at once.
        EXPECT_EQ(things(g), 2);
    }
    expectRaised(call(OrnbReadGraphicBuffer, arr({handle(g), num(1)})), GE_ERR_NO_IMAGE_TEXT);
    expectRaised(call(OrnbReadGraphicBuffer, arr({handle(g)})), GE_ERR_NO_BUILTIN_CALL);
    EXPECT_EQ(things(g), 2);
}

TEST_F(WholeGraphics, ReadGraphicBufferReadsCurrentAndOlderRevisions) {
    GFX* g = created();
    const std::string mine = (dir / "mine.gtx").string();
    fill(g, mine);
    // Set after fill() so that the reads below can show they leave the flag as they found it.
    g->docInfo.flags |= DI_READONLY;
    const std::string one =
        "*START GRAPHICS VERSION=210\npage\nline 4 61000 62000 65000 62000\n*END GRAPHICS\n";
    Outcome o = call(OrnbReadGraphicBuffer, arr({handle(g), str(one), num(0)}));
    ASSERT_FALSE(o.raised) << o.text;
    // One thing and not three: a read replaces the document and does not add to it.
    EXPECT_EQ(things(g), 1);
    EXPECT_TRUE(g->docInfo.flags & DI_READONLY);  // the context's own access stays

    const auto before = temporaries();
    std::string older = kDrawing;
    // The first 210 in the text is the one in the header, so only the version changes and the
    // drawing stays the same.
    older.replace(older.find("210"), 3, "200");
    // A value other than 0 is put in so that the 0 found below must come from the read.
    g->docInfo.fileType = 11;
    o = call(OrnbReadGraphicBuffer, arr({handle(g), str(older)}));
    ASSERT_FALSE(o.raised) << o.text;
    EXPECT_EQ(things(g), 2);
    EXPECT_EQ(g->docInfo.fileType, 0);  // the converted file's, as it was read
    EXPECT_EQ(std::string(g->docInfo.path), mine);
    EXPECT_TRUE(g->docInfo.flags & DI_READONLY);
    EXPECT_FALSE(g->docInfo.flags & DI_LOCKED);
    // The older text is converted by way of a temporary file, which must be gone afterwards.
    EXPECT_EQ(temporaries(), before);

    // No temporary file for the older text: raised by its code alone, the document kept.
    kvs::setTempFileRefused(true);
    o = call(OrnbReadGraphicBuffer, arr({handle(g), str(older)}));
    // Lifted straight after the call, before any check, so the refusal cannot reach later reads.
    kvs::setTempFileRefused(false);
    EXPECT_TRUE(o.raised);
    // Checked field by field because expectRaised would look for a catalogue text, which this
    // error does not carry.
    EXPECT_EQ(o.code, GE_ERR_BUILTIN_TEXT);
    EXPECT_EQ(o.text, "");
    EXPECT_EQ(o.detail, "");
    EXPECT_EQ(things(g), 2);
    EXPECT_EQ(temporaries(), before);
}

TEST_F(WholeGraphics, WriteGraphicBufferGivesTheWholeTextAndKeepsNoBuffer) {
    GFX* g = created();
    fill(g, (dir / "mine.gtx").string());
    // Set to show that writing works on a read-only context and leaves the flag alone.
    g->docInfo.flags |= DI_READONLY;
    Outcome o = call(OrnbWriteGraphicBuffer, arr({handle(g)}));
    ASSERT_FALSE(o.raised) << o.text;
    ASSERT_TRUE(o.result && KvIsString(o.result));
    // Copied with pointer and length before the value is freed on the next line.
    const std::string text(KvStrPtrFromDataPtr(o.result), KvStrLenFromDataPtr(o.result));
    KvFreeData(o.result);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(text.rfind("*START GRAPHICS", 0), 0u) << text;
    EXPECT_NE(text.find("*END GRAPHICS"), std::string::npos) << text;
    // The buffer went to the result, so the context must hold neither its address nor its length,
    // or it would later point at freed text.
    EXPECT_EQ(g->docInfo.text, nullptr);
    EXPECT_EQ(g->docInfo.textLength, 0);
    EXPECT_TRUE(g->docInfo.flags & DI_READONLY);

    // The text reads back into another context whole.
    GFX* again = created();
    Outcome back = call(OrnbReadGraphicBuffer, arr({handle(again), str(text)}));
    ASSERT_FALSE(back.raised) << back.text;
    // Both things survive a full round trip through the text, which the checks for its first and
    // last lines alone would not show.
    EXPECT_EQ(things(again), 2);
    expectRaised(call(OrnbWriteGraphicBuffer, KvMakeArray(0)), GE_ERR_NO_BUILTIN_CALL);
}

TEST_F(WholeGraphics, WriteGraphicFileSavesACopyAndTheContextKeepsItsName) {
    GFX* g = created();
    const std::string mine = (dir / "mine.gtx").string(), copy = (dir / "copy.gtx").string();
    fill(g, mine);
    // Set beforehand so that a save which wrongly counts as saving the context's own document
    // would clear it visibly.
    g->docInfo.flags |= DI_MODIFIED;
    Outcome o = call(OrnbWriteGraphicFile, arr({handle(g), str(copy)}));
    ASSERT_FALSE(o.raised) << o.text;
    EXPECT_EQ(std::string(g->docInfo.path), mine);
    EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);  // the context's own file is not saved
    // fill() only names this file and never makes it, so finding it here would mean that the write
    // went to the wrong path.
    EXPECT_FALSE(fs::exists(mine));
    EXPECT_EQ(kvs::lockOwner(copy), 0);
    EXPECT_EQ(kvs::lastLockAsk(), 0);  // a copy is written or refused, never opened read-only
    EXPECT_EQ(read(copy).rfind("*START GRAPHICS", 0), 0u);

    // Read into a new context, the copy holds the things.
    GFX* again = created();
    Outcome back = call(OrnbReadGraphicFile, arr({handle(again), str(copy)}));
    ASSERT_FALSE(back.raised) << back.text;
    EXPECT_EQ(things(again), 2);

    expectRaised(call(OrnbWriteGraphicFile, arr({handle(g), num(1)})), GE_ERR_BAD_FILE_NAME);
    // At 1026 characters the name is refused for its length before anything is written, as it is
    // when reading.
    expectRaised(call(OrnbWriteGraphicFile, arr({handle(g), str(std::string(1026, 'a'))})),
                 GE_ERR_BAD_FILE_NAME);
    expectRaised(call(OrnbWriteGraphicFile, arr({handle(g)})), GE_ERR_NO_BUILTIN_CALL);
    // The name is checked once more, since a write to another path must put it back on the failing
    // ways out too.
    EXPECT_EQ(std::string(g->docInfo.path), mine);
}

}  // namespace
