// The builtin entry, the two macro messages and the dispatcher, on a context of the registry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "builtins/builtins.h"
#include "builtins/functable.h"
#include "builtins/handlers.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/registry.h"
#include "kv/data.h"
#include "kv/interp.h"
#include "kv/messages.h"
#include "kv/tasks.h"
#include "kv/texts.h"
#include "kvs_messages.h"
#include "kvs_print.h"
#include "kvstandin.h"
#include "msgids.h"

namespace {

struct Outcome {
    bool raised = false;
    int code = 0;
    std::string text;
    int rc = -1;
    DataPtr result = nullptr;
};

struct Dispatch : ::testing::Test {
    PID task = 0;
    GFX* g = nullptr;
    void SetUp() override {
        kvs::reset();
        grResetRegistry();
        kvs::setIdleLimit(0);
        task = kvs::newTask(0, true, "graphics");
        kvs::setRunningTask(task);
        const int uid = GrCreateGFX(task, 1);
        ASSERT_NE(uid, 0);
        g = KvGetGFXfromUID(uid);
        ASSERT_NE(g, nullptr);
    }
    void TearDown() override {
        grResetRegistry();
        kvs::reset();
    }
    // The entry as the interpreter calls it: the call value is freed after, the result taken.
    static Outcome call(DataPtr v) {
        Outcome o;
        OrnRetData = nullptr;
        try {
            o.rc = OrnbGraphicFuncs(v);
        } catch (const kvs::OrnAbort& e) {
            o.raised = true;
            o.code = e.code;
            o.text = e.text;
        }
        o.result = OrnRetData;
        OrnRetData = nullptr;
        if (v) KvFreeData(v);
        return o;
    }
    // [id, handle, argument]; a null handle element leaves it missing.
    static DataPtr callValue(DataPtr id, DataPtr handle, DataPtr arg) {
        DataPtr c = KvMakeArray(3);
        if (id) c = KvAddDataToArray(c, 0, id);
        if (handle) c = KvAddDataToArray(c, 1, handle);
        if (arg) c = KvAddDataToArray(c, 2, arg);
        return c;
    }
    static DataPtr ints(std::initializer_list<long> v) {
        DataPtr a = KvMakeArray(0);
        long i = 0;
        for (long n : v) a = KvAddIntToArray(a, i++, n);
        return a;
    }
    static std::string catalogue(int id) {
        char buf[1025];
        return StrGet(id, buf);
    }
};

TEST_F(Dispatch, AMalformedCallIsRaisedAsTheBuiltinErrorWithItsCatalogueText) {
    struct Case {
        const char* what;
        DataPtr value;
        int msg;
    };
    DataPtr two = KvAddIntToArray(KvAddIntToArray(KvMakeArray(0), 0, 7209), 1, 0);
    const Case cases[] = {
        {"no value", nullptr, GE_ERR_NO_BUILTIN_CALL},
        {"no array", KvMakeIntData(7209), GE_ERR_NO_BUILTIN_CALL},
        {"two elements", two, GE_ERR_NO_BUILTIN_CALL},
        {"null id", callValue(KvMakeNullData(), nullptr, nullptr), GE_ERR_NO_BUILTIN_ID},
        {"missing id", callValue(nullptr, nullptr, nullptr), GE_ERR_NO_BUILTIN_ID},
        {"unknown handle", callValue(KvMakeIntData(7209), KvMakeIntData(g->uid + 100), nullptr),
         GE_ERR_NO_SUCH_UID},
        {"handle not an integer", callValue(KvMakeIntData(7209), KvMakeStrData(-1, "1"), nullptr),
         GE_ERR_NO_SUCH_UID},
    };
    for (const Case& c : cases) {
        Outcome o = call(c.value);
        EXPECT_TRUE(o.raised) << c.what;
        EXPECT_EQ(o.code, GE_ERR_BUILTIN_TEXT) << c.what;
        EXPECT_EQ(o.text, catalogue(c.msg)) << c.what;
        EXPECT_FALSE(o.text.empty()) << c.what;
        EXPECT_EQ(o.result, nullptr) << c.what;
    }
}

TEST_F(Dispatch, ANullHandleIsTheCallersContextAndTheArgumentReachesTheHandler) {
    // Filing ends the editor on [1]: it sees the argument, on the context asked for. Without
    // an argument the command that does nothing is called instead (filing would save).
    Outcome none = call(callValue(KvMakeIntData(GR_CENTER), nullptr, nullptr));
    EXPECT_FALSE(none.raised);
    EXPECT_EQ(none.rc, 0);
    EXPECT_FALSE(g->modeFlags & MF_QUIT);

    Outcome mine = call(callValue(KvMakeIntData(GR_DO_FILING), KvMakeNullData(), ints({1})));
    EXPECT_FALSE(mine.raised);
    EXPECT_EQ(mine.rc, 0);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);

    // From a task under the graphics task: the context of its top-level task.
    g->modeFlags &= ~MF_QUIT;
    const PID child = kvs::newTask(task, false, "macro");
    kvs::setRunningTask(child);
    EXPECT_EQ(call(callValue(KvMakeIntData(GR_DO_FILING), nullptr, ints({1}))).rc, 0);
    kvs::setRunningTask(task);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
    g->modeFlags &= ~MF_QUIT;

    // By its handle, with elements past the third ignored.
    DataPtr c = callValue(KvMakeIntData(GR_DO_FILING), KvMakeGFXData(g), ints({4}));
    c = KvAddIntToArray(c, 3, 99);
    EXPECT_EQ(call(c).rc, 0);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
}

TEST_F(Dispatch, IdsWithoutAnOperationGiveANullResultAndNoError) {
    const double inf = std::numeric_limits<double>::infinity();
    DataPtr ids[] = {KvMakeIntData(6999),           KvMakeIntData(7013),  KvMakeIntData(7337),
                     KvMakeIntData(7312),           KvMakeIntData(-7000), KvMakeIntData(7062 + (1L << 32)),
                     KvMakeFloatData(std::nan("")), KvMakeFloatData(inf), KvMakeStrData(-1, "x")};
    for (DataPtr id : ids) {
        const std::string what = std::to_string(KvIntFromDataPtr(KvIsFloat(id) ? nullptr : id));
        Outcome o = call(callValue(id, nullptr, ints({1})));
        EXPECT_FALSE(o.raised) << what;
        EXPECT_EQ(o.rc, 0) << what;
        EXPECT_EQ(o.result, nullptr) << what;
    }
    // 2^32 + 7062 is no filing call.
    EXPECT_FALSE(g->modeFlags & MF_QUIT);
}

TEST_F(Dispatch, WhileTheContextQuitsNoBuiltinRuns) {
    g->modeFlags |= MF_QUIT;
    kvs::clearSent();
    for (long id : {7062L, 7099L, 7013L, 7337L}) {
        Outcome o = call(callValue(KvMakeIntData(id), nullptr, ints({1})));
        EXPECT_FALSE(o.raised) << id;
        EXPECT_EQ(o.rc, 0) << id;
        EXPECT_EQ(o.result, nullptr) << id;
    }
    // The filing stand-in would have queued the editor's wake-up.
    EXPECT_TRUE(kvs::sent().empty());
}

TEST_F(Dispatch, TheMarkNoticeRunsAfterEveryBuiltin) {
    g->stateFlags |= SF_SELECTION_CHANGED;
    EXPECT_EQ(call(callValue(KvMakeIntData(7013), nullptr, nullptr)).rc, 0);
    EXPECT_FALSE(g->stateFlags & SF_SELECTION_CHANGED);
}

TEST_F(Dispatch, TheSlideSorterRunsOnlyItsIds) {
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SORTER;
    // 7062 is of the sorter set.
    EXPECT_EQ(call(callValue(KvMakeIntData(GR_DO_FILING), nullptr, ints({1}))).rc, 0);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
    g->modeFlags &= ~MF_QUIT;
    for (GrFuncId id : {GR_GET_PAGE, GR_MOUSE_ACTION}) EXPECT_TRUE(grFuncRow(id)->sorter) << id;
    for (GrFuncId id : {GR_GET_COLOR_ATTRS, GR_GET_FILL_STYLE}) EXPECT_FALSE(grFuncRow(id)->sorter) << id;
    for (GrFuncId id : {GR_GET_COLOR_ATTRS, GR_GET_FILL_STYLE, GR_GET_PAGE, GR_MOUSE_ACTION}) {
        DataPtr slot = KvMakeIntData(5);
        DataPtr held = slot;
        char* text = grDoOrnFunc(g, id, nullptr, &slot);
        // The mouse builtin runs in the sorter, and without a mouse code says so.
        EXPECT_STREQ(text, id == GR_MOUSE_ACTION ? "No mouse code." : nullptr) << id;
        if (text) gfree(g, text);
        // The page builtin runs there too: the sorter shows no single page, so page 1.
        if (id == GR_GET_PAGE) {
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(KvIntFromDataPtr(slot), 1);
            KvFreeData(slot);
        } else {
            EXPECT_EQ(slot, nullptr) << id;
        }
        KvFreeData(held);
    }
}

// A context busy around the library's own macro: that macro's builtin cannot wait for itself.
TEST_F(Dispatch, ABusyContextRefusesItsOwnMacrosBuiltinAndWaitsBoundedForOthers) {
    {
        GrOwnMacroBusy busy(g);
        EXPECT_TRUE(g->stateFlags & SF_BUSY);
        Outcome o = call(callValue(KvMakeIntData(GR_DO_FILING), nullptr, ints({1})));
        EXPECT_TRUE(o.raised);
        EXPECT_EQ(o.code, GE_ERR_BUILTIN_TEXT);
        EXPECT_NE(o.text.find("macro of its own"), std::string::npos) << o.text;
        EXPECT_FALSE(g->modeFlags & MF_QUIT);
    }
    EXPECT_FALSE(g->stateFlags & (SF_BUSY | SF_BUSY_OWN_MACRO));

    // Busy for another activity that never lets go: an error after the limit.
    grSetBusyWaitLimit(20);
    g->stateFlags |= SF_BUSY;
    const int sleepsBefore = kvs::sleepCount();
    Outcome o = call(callValue(KvMakeIntData(GR_DO_FILING), nullptr, ints({1})));
    EXPECT_TRUE(o.raised);
    EXPECT_NE(o.text.find("stayed busy"), std::string::npos) << o.text;
    EXPECT_GT(kvs::sleepCount(), sleepsBefore);
    EXPECT_FALSE(g->modeFlags & MF_QUIT);
    grSetBusyWaitLimit(10000);

    // One that lets go while the host runs: the builtin runs then.
    static GFX* s_g;
    s_g = g;
    kvs::setSleepHook([](int) { s_g->stateFlags &= ~SF_BUSY; });
    EXPECT_FALSE(call(callValue(KvMakeIntData(GR_DO_FILING), nullptr, ints({1}))).raised);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
    kvs::setSleepHook(nullptr);
}

TEST_F(Dispatch, TheHandlersErrorIsRaisedAfterItsTextIsFreedAndTheMarkNoticeRan) {
    kvs::setTempfileFailure(true);
    DataPtr req = KvMakeArray(0);
    req = KvAddStrToArray(req, 0, "lp");
    req = KvAddStrToArray(req, 1, "report");
    req = KvAddIntToArray(req, 2, 1);
    g->stateFlags |= SF_SELECTION_CHANGED;
    const size_t blocks = kvs::blockCount(task);
    Outcome o = call(callValue(KvMakeIntData(GR_PRINT), nullptr, req));
    ASSERT_TRUE(o.raised);
    EXPECT_EQ(o.code, GE_ERR_BUILTIN_TEXT);
    EXPECT_EQ(o.text.rfind("report:", 0), 0u) << o.text;
    EXPECT_LE(kvs::blockCount(task), blocks);
    EXPECT_FALSE(g->stateFlags & SF_SELECTION_CHANGED);
    EXPECT_EQ(o.result, nullptr);
}

// The synchronous message answers every request; the asynchronous one is absorbed whatever
// happens, and an id outside the builtins is refused.
TEST_F(Dispatch, MacroMessagesAnswerWithTheErrorTheValueOrAnEmptyText) {
    GeEvent ev{};
    auto take = [&] {
        void* payload = nullptr;
        int wb, code, ref, wa;
        EXPECT_EQ(KvTimedGetMessage(0, &payload, &wb, &code, &ref, &wa), 0);
        ev.payload = payload;
        ev.msgRef = ref;
        return code;
    };
    kvs::postSyncMacro(task, 7337);
    take();
    EXPECT_EQ(GETalkToSyncOrn(g, 7337, &ev), 15);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::Error);
    EXPECT_EQ(kvs::taken(task).back().reply.code, GE_ERR_NOT_A_BUILTIN);

    kvs::postSyncMacro(task, 7013);
    take();
    EXPECT_EQ(GETalkToSyncOrn(g, 7013, &ev), 15);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::Text);
    EXPECT_EQ(kvs::taken(task).back().reply.text, "");
    EXPECT_NE(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);

    // The message's data value is the argument, and is freed after.
    DataPtr exit = ints({1});
    kvs::postSyncMacro(task, GR_DO_FILING, exit);
    KvFreeData(exit);
    take();
    EXPECT_EQ(GETalkToSyncOrn(g, GR_DO_FILING, &ev), 15);
    EXPECT_TRUE(g->modeFlags & MF_QUIT);
    g->modeFlags &= ~MF_QUIT;

    kvs::setTempfileFailure(true);
    DataPtr req = KvAddStrToArray(KvAddStrToArray(KvMakeArray(0), 0, "lp"), 1, "job");
    kvs::postSyncMacro(task, GR_PRINT, req);
    take();
    EXPECT_EQ(GETalkToSyncOrn(g, GR_PRINT, &ev), 15);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::TextError);
    EXPECT_EQ(kvs::taken(task).back().reply.code, GE_ERR_BUILTIN_TEXT);
    EXPECT_FALSE(kvs::taken(task).back().reply.text.empty());

    kvs::postAsyncMacro(task, GR_PRINT, req);
    KvFreeData(req);
    take();
    EXPECT_EQ(GETalkToASyncOrn(g, GR_PRINT, &ev), 15);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::TextError);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);

    kvs::postAsyncMacro(task, 7337, nullptr);
    take();
    EXPECT_EQ(GETalkToASyncOrn(g, 7337, &ev), 15);
    EXPECT_TRUE(kvs::taken(task).back().rejected);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::None);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);

    // No payload at all: no argument.
    kvs::postMessage(task, 203, {});
    take();
    ev.payload = nullptr;
    EXPECT_EQ(GETalkToASyncOrn(g, 7013, &ev), 15);
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::Text);
}

}  // namespace
