#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "builtins/builtins.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/registry.h"
#include "kv/data.h"
#include "kv/mailhost.h"
#include "kv/toolkit.h"
#include "kvs_mailhost.h"
#include "kvs_messages.h"
#include "kvs_print.h"
#include "kvstandin.h"
#include "pages/print_testing.h"

namespace {

struct PrintBuiltin : PrintDoc {
    // The request of the print builtin; a negative kind leaves the last element out.
    static DataPtr request(const std::string& target, const std::string& job, int copies, const char* cls,
                           int option, int all, int first, int last, DataPtr extra, int kind) {
        DataPtr r = KvMakeArray(0);
        r = KvAddStrToArray(r, 0, target.c_str());
        r = KvAddStrToArray(r, 1, job.c_str());
        r = KvAddIntToArray(r, 2, copies);
        if (cls) r = KvAddStrToArray(r, 3, cls);
        r = KvAddIntToArray(r, 4, 1);
        r = KvAddIntToArray(r, 5, option);
        r = KvAddIntToArray(r, 6, all);
        r = KvAddIntToArray(r, 7, first);
        r = KvAddIntToArray(r, 8, last);
        if (extra) r = KvAddDataToArray(r, 9, extra);
        if (kind >= 0) r = KvAddIntToArray(r, 10, kind);
        return r;
    }
    // Runs the builtin; its error text ("" for none), freed from the task's memory.
    std::string run(DataPtr req) {
        DataPtr result = KvMakeIntData(5);
        DataPtr slot = result;
        char* text = grPrint(g, req, &slot);
        EXPECT_EQ(slot, nullptr);
        KvFreeData(result);
        KvFreeData(req);
        std::string s = text ? text : "";
        if (text) gfree(g, text);
        return s;
    }
};

TEST_F(PrintBuiltin, TheRequestsElementsReachTheJobInTheirOrder) {
    for (int p = 0; p < 3; ++p) rect(p, 1000, 1000, 3000, 3000, red);
    DataPtr extra = KvAddIntToArray(KvMakeArray(0), 0, 9);
    EXPECT_EQ(run(request("lp2", "report", 3, "laser colour", 7, 1, 0, 0, extra, print_pages)), "");
    ASSERT_EQ(kvs::printFinishes().size(), 1u);
    const kvs::PrintFinish& f = kvs::printFinishes()[0];
    EXPECT_EQ(f.target, "lp2");
    EXPECT_EQ(f.copies, 3);
    EXPECT_EQ(f.option, 7);
    EXPECT_EQ(f.printerClass, "laser colour");
    EXPECT_TRUE(f.extra);
    EXPECT_EQ(f.fileName, kvs::lastPrintFile());
    EXPECT_EQ(pdfPages(f.fileName), 3);

    // Pages 2 to 2, counted from 1; no printer class and no extra values pass on as none.
    EXPECT_EQ(run(request("lp", "report", 1, nullptr, 0, 0, 2, 2, nullptr, print_pages)), "");
    EXPECT_EQ(sheets(), 1u);
    ASSERT_EQ(kvs::printFinishes().size(), 2u);
    EXPECT_EQ(kvs::printFinishes()[1].printerClass, "");
    EXPECT_FALSE(kvs::printFinishes()[1].extra);
    // The kind chooses the drawer: the notes of a page without notes print its things.
    g->pages[0].notes = nullptr;
    EXPECT_EQ(run(request("lp", "report", 1, nullptr, 0, 0, 1, 1, nullptr, print_notes)), "");
    EXPECT_EQ(sheets(), 1u);
}

TEST_F(PrintBuiltin, AFailedJobGivesBothTextsJoinedByAColon) {
    rect(0, 1000, 1000, 3000, 3000, red);
    kvs::setTempfileFailure(true);
    const std::string text = run(request("lp", "report", 1, nullptr, 0, 1, 0, 0, nullptr, print_pages));
    EXPECT_EQ(text, std::string("report:") + KvGetStr(kvs::kErrnoBase + EACCES));
    // A job name of 1024 characters is the job's own; a longer text is refused before
    // anything prints, never cut (a cut target would print to another file).
    const std::string name(1024, 'j');
    EXPECT_EQ(run(request("lp", name, 1, nullptr, 0, 1, 0, 0, nullptr, print_pages)),
              name + ":" + KvGetStr(kvs::kErrnoBase + EACCES));
    kvs::setTempfileFailure(false);
    const size_t finishes = kvs::printFinishes().size();
    for (const std::string& target : {std::string(1025, 't'), std::string("lp")}) {
        const std::string job = target == "lp" ? std::string(3000, 'j') : "report";
        EXPECT_EQ(run(request(target, job, 1, nullptr, 0, 1, 0, 0, nullptr, print_pages)),
                  "A print text is too long.");
    }
    EXPECT_EQ(
        run(request("lp", "report", 1, std::string(1025, 'c').c_str(), 0, 1, 0, 0, nullptr, print_pages)),
        "A print text is too long.");
    EXPECT_EQ(kvs::printFinishes().size(), finishes);
}

TEST_F(PrintBuiltin, MissingElementsAndAValueThatIsNoArrayPrintNothing) {
    rect(0, 1000, 1000, 3000, 3000, red);
    DataPtr empty = KvMakeArray(0);
    EXPECT_EQ(run(empty), "");
    EXPECT_EQ(sheets(), 0u);  // no page range asked for
    EXPECT_EQ(run(KvMakeStrData(-1, "print")), "");
    EXPECT_EQ(sheets(), 0u);
    EXPECT_EQ(kvs::printFinishes().size(), 2u);
    // A kind outside the print kinds prints pages.
    EXPECT_EQ(run(request("lp", "report", 1, nullptr, 0, 1, 0, 0, KvMakeIntData(4), 99)), "");
    EXPECT_EQ(sheets(), 1u);
    EXPECT_FALSE(kvs::printFinishes().back().extra);
}

// The macro builtin's call [7099, none (the task's own context), request] prints as the
// document's print command does; a failure is raised with both texts.
TEST_F(PrintBuiltin, TheMacroBuiltinPrintsThePagesOrRaisesTheJoinedTexts) {
    // A context the builtin entry finds by its handle, drawn as the fixture's own.
    GFX* own = g;
    const int uid = GrCreateGFX(task, 0);
    g = KvGetGFXfromUID(uid);
    ASSERT_NE(g, nullptr);
    initGE(g, 1);
    letter(&g->print);
    for (int p = 0; p < 2; ++p) rect(p, 1000, 1000, 3000, 3000, red);
    auto call = [uid](DataPtr req) {
        DataPtr c = KvMakeArray(3);
        c = KvAddIntToArray(c, 0, 7099);
        c = KvAddIntToArray(c, 1, uid);
        c = KvAddDataToArray(c, 2, req);
        std::string raised;
        try {
            OrnbGraphicFuncs(c);
        } catch (const kvs::OrnAbort& a) {
            raised = a.text;
        }
        KvFreeData(c);
        return raised;
    };
    EXPECT_EQ(call(request("lp", "report", 1, nullptr, 0, 1, 0, 0, nullptr, print_pages)), "");
    ASSERT_EQ(kvs::printFinishes().size(), 1u);
    EXPECT_EQ(pdfPages(kvs::printFinishes()[0].fileName), 2);
    kvs::setTempfileFailure(true);
    EXPECT_EQ(call(request("lp", "report", 1, nullptr, 0, 1, 0, 0, nullptr, print_pages)),
              std::string("report:") + KvGetStr(kvs::kErrnoBase + EACCES));
    GrFreeGFXbyUID(uid);
    g = own;
}

TEST_F(PrintBuiltin, AMacroMessageOfAnotherTaskPrintsOrRaisesTheText) {
    rect(0, 1000, 1000, 3000, 3000, red);
    DataPtr req = request("lp", "report", 1, nullptr, 0, 1, 0, 0, nullptr, print_pages);
    kvs::postAsyncMacro(task, 7099, req);
    kvs::clearRetErr();
    EXPECT_EQ(getEvent(g, &g->event), MOUSE_NONE);
    EXPECT_EQ(kvs::lastRetErr(), 0);
    EXPECT_EQ(sheets(), 1u);
    EXPECT_EQ(kvs::taken(task).back().disposal, kvs::Disposal::Absorbed);

    kvs::setTempfileFailure(true);
    kvs::postAsyncMacro(task, 7099, req);
    KvFreeData(req);
    getEvent(g, &g->event);
    EXPECT_EQ(kvs::lastRetErr(), 4135);
    EXPECT_EQ(kvs::lastRetErrText(), std::string("report:") + KvGetStr(kvs::kErrnoBase + EACCES));
    EXPECT_EQ(kvs::taken(task).back().reply.kind, kvs::Reply::Kind::TextError);
    EXPECT_EQ(kvs::taken(task).back().reply.text, kvs::lastRetErrText());
}

}  // namespace
