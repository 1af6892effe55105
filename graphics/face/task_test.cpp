/*
 * Runs the graphics editor as a simulated host task and checks what it leaves behind. The run
 * tests go from argument strings through entry() and GEpellock to an exit code, then read the kvs
 * records of windows, calls, exits and leftover memory blocks. A hook called once the task is up
 * sets MF_QUIT, so interactive runs finish without user input. The other tests skip the command
 * line: they build or register a context and call start-up, reading, exit or query functions on it
 * directly. The kvs records add up within a test, so a second run needs a new task and, where
 * calls are counted, cleared records.
 */
#include "core/task.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "builtins/builtins.h"
#include "commands/commands.h"
#include "core/constrain.h"
#include "core/filelock.h"
#include "core/kernel.h"
#include "core/memory.h"
#include "core/mouse.h"
#include "core/options.h"
#include "core/task_testing.h"
#include "edit/edit.h"
#include "face/export.h"
#include "kv/interp.h"
#include "kvs_files.h"
#include "kvs_messages.h"
#include "msgids.h"
#include "pages/pages.h"

namespace {

// Has the plain argc/argv form that kvs::runTask calls. No test expects -999, so that value coming
// back would fail the comparison in the test.
int entry(int argc, char** argv) {
    GEpellock(argc, argv);
    return -999;  // GEpellock never returns
}

// The interactive runs end as soon as they are up: the loop is not what is tested here.
void quitWhenUp(PID task) {
    if (GFX* gfx = KvGetGFXfromPID(task)) gfx->modeFlags |= MF_QUIT;
}

// The base fixture supplies task, g and makeContext(). Tests that use run() get their context from
// the task itself, while the others call makeContext() and work on g.
struct Task : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        // Without a hook that sets MF_QUIT an interactive run() would stay in its loop. A test
        // that installs another hook must therefore set the flag there itself.
        kvs::setOnImOk(quitWhenUp);
    }
    // Runs a graphics task with the arguments; returns its exit code.
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), "graphics");
        std::vector<char*> argv;
        // The pointers are taken only after "graphics" has been inserted as argv[0], because the
        // insertion can move the strings. args is a by-value copy that lives until runTask
        // returns, so the editor gets writable text that stays valid.
        for (auto& a : args) argv.push_back(a.data());
        return kvs::runTask(task, entry, static_cast<int>(argv.size()), argv.data());
    }
    std::string tempFile() {
        // mkstemp writes the generated name over the six X characters, so this has to be a
        // writable array and not a pointer to a literal.
        char name[] = "/tmp/ge-task-XXXXXX";
        int fd = mkstemp(name);
        EXPECT_GE(fd, 0);
        // Only the descriptor is closed. The empty file stays on disk for the caller, whose test
        // checks whether it gets deleted.
        close(fd);
        return name;
    }
};

TEST_F(Task, PasteOnlyRunMakesNoWindowAndEndsWithZero) {
    EXPECT_EQ(run({"-P", "5"}), 0);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    EXPECT_EQ(kvs::lastExit().code, 0);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
    EXPECT_TRUE(kvs::taskSaidOk(task));
    // With no blocks left and no context registered, the run has both freed its memory and taken
    // its context off the list.
    EXPECT_EQ(GrNumGFX(), 0);
}

TEST_F(Task, InteractiveRunOpensAndClosesItsWindow) {
    // The file does not exist, yet the run succeeds and uses the path as window title. With -q
    // added, the same arguments end with an error code and no window, as
    // FailedReadEndsWithItsCodeAndNoWindow shows.
    EXPECT_EQ(run({"-v", "/tmp/no-such-drawing.gr"}), 0);
    ASSERT_NE(kvs::lastWindow(), nullptr);
    EXPECT_EQ(kvs::lastWindow()->title, "/tmp/no-such-drawing.gr");
    // The record of the last window outlives the window itself, so title and status can still be
    // read although none is open any more.
    EXPECT_EQ(kvs::openWindowCount(), 0u);
    EXPECT_EQ(kvs::countCalls("TmTerm"), 1u);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
    EXPECT_EQ(kvs::lastExit().bytesLeft, 0u);
    // The tool palette is in the window by default: no tool box task.
    EXPECT_TRUE(kvs::startedTasks().empty());
    // The status line showed the mode text.
    EXPECT_EQ(kvs::lastWindow()->status, "?t100.0% zoom.");
}

TEST_F(Task, NewDocumentTakesItsWindowSizeFromTheProfile) {
    EXPECT_EQ(run({"-c", "/tmp/no-such-new-drawing.gr"}), 0);
    EXPECT_EQ(kvs::lastCallOf<kvs::TmCreateCall>()->width, 7500);
    // run() works on the fixture's task member, so the second run gets a new PID by replacing it.
    task = kvs::newTask(0, true, "graphics");
    // An existing or opened document brings its window rectangle (here none: the minimum).
    EXPECT_EQ(run({"-v", "/tmp/no-such-new-drawing.gr"}), 0);
    // 5500 is the minimum width, the same value a new context holds in winRect.x1, against 7500
    // for the new document above.
    EXPECT_EQ(kvs::lastCallOf<kvs::TmCreateCall>()->width, 5500);
}

TEST_F(Task, FloatingToolBoxWhenThePaletteIsNotInTheWindow) {
    // The setting must be in place before run(), since the choice between palette and tool box is
    // made while the task comes up.
    kvs::setProfile(5360, "1");
    EXPECT_EQ(run({}), 0);
    ASSERT_EQ(kvs::startedTasks().size(), 1u);
    EXPECT_NE(kvs::startedTasks()[0].args.find(" GR_TOOL_BOX_DLG@"), std::string::npos);
}

TEST_F(Task, NoWindowRunAndBatchRun) {
    EXPECT_EQ(run({"-n"}), 0);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    // Dropping the recorded calls makes the count of 1 below belong to the batch run alone.
    kvs::clearToolkitCalls();
    task = kvs::newTask(0, true, "graphics");
    EXPECT_EQ(run({"-E", "11"}), 0);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 1u);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(Task, FailedReadEndsWithItsCodeAndNoWindow) {
    EXPECT_EQ(run({"-q", "-v", "/tmp/no-such-drawing.gr"}), GE_MSG_NO_FILE_READ_ONLY);
    EXPECT_EQ(kvs::countCalls("TmCreate"), 0u);
    EXPECT_FALSE(kvs::taskSaidOk(task));
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(Task, WindowThatCannotBeMadeEndsTheTask) {
    kvs::setCreateResult(77);
    // The result of the failed creation becomes the exit code unchanged, and the context must
    // still be freed on this path.
    EXPECT_EQ(run({}), 77);
    EXPECT_EQ(kvs::openWindowCount(), 0u);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(Task, BatchRunChoosesTheSaveFormat) {
    // type is the file type asked for, and bits are the save format flags that must be left in
    // optionFlags afterwards.
    struct {
        int type;
        uint32_t bits;
    } cases[] = {{1, OF_SAVE_FORMAT_20},
                 {11, 0},
                 {15, OF_SAVE_FORMAT_19 | OF_SAVE_FORMAT_20},
                 {16, OF_SAVE_FORMAT_19},
                 {4, OF_SAVE_FORMAT_19}};
    for (auto& c : cases) {
        makeContext();
        // Setting the 19 flag beforehand shows what each type does to it: type 1 swaps it for the
        // 20 flag, type 11 clears it, type 15 adds the 20 flag, and types 16 and 4 leave it alone.
        g->optionFlags |= OF_SAVE_FORMAT_19;
        // batchType holds the type plus one: 12 goes in for type 11, and fileType comes out as 11.
        g->docInfo.batchType = c.type + 1;
        EXPECT_EQ(doGraphicsEdStuff(g), 0);
        EXPECT_EQ(g->docInfo.fileType, c.type);
        EXPECT_TRUE(g->docInfo.flags & DI_MODIFIED);
        EXPECT_EQ(g->optionFlags & (OF_SAVE_FORMAT_19 | OF_SAVE_FORMAT_20), c.bits) << c.type;
    }
}

// grDoFiling [1], the host's exit, ends the editor without saving.
TEST_F(Task, ChildEditsSwitchAutosaveOff) {
    makeContext();
    g->optionFlags |= OF_AUTOSAVE;
    // DI_MODIFIED is set along with the child flag so that its absence afterwards shows the exit
    // dropped the changes.
    g->docInfo.flags |= DI_CHILD_T | DI_MODIFIED;
    EXPECT_EQ(doGraphicsEdStuff(g), 0);
    EXPECT_FALSE(g->optionFlags & OF_AUTOSAVE);
    EXPECT_FALSE(g->docInfo.flags & DI_MODIFIED);
}

struct ExitCase {
    std::string path;
    int code;
};
// An entry function receives only argc and argv, so the path and exit code reach exitWithDelete
// through this global. It must be filled before each runTask.
ExitCase g_exit;

// Builds a context inside the running task, points it at the prepared file and leaves through
// grExit. Control does not come back from there, which is why no return statement follows.
int exitWithDelete(int, char**) {
    GFX* gfx = nullptr;
    EXPECT_EQ(GrCreateMainGFX(&gfx), 0);
    grCopyDocField(gfx->docInfo.path, sizeof gfx->docInfo.path, g_exit.path.c_str());
    gfx->modeFlags |= MF_DELETE_AT_EXIT;
    grExit(gfx, g_exit.code);
}

TEST_F(Task, DeleteAtExitRemovesTheDocumentOnlyOnSuccess) {
    g_exit = ExitCase{tempFile(), 3};
    // Code 3 stands for a failed run: the file must survive and no dialog may be told of a
    // deletion.
    EXPECT_EQ(kvs::runTask(task, exitWithDelete, 0, nullptr), 3);
    EXPECT_EQ(access(g_exit.path.c_str(), F_OK), 0);
    EXPECT_EQ(kvs::countCalls("TmPokeDialogs"), 0u);

    task = kvs::newTask(0, true, "graphics");
    // The same path serves again because the first run left the file in place; only the code
    // changes.
    g_exit.code = 0;
    EXPECT_EQ(kvs::runTask(task, exitWithDelete, 0, nullptr), 0);
    EXPECT_NE(access(g_exit.path.c_str(), F_OK), 0);
    const auto c = kvs::lastCallOf<kvs::TmPokeDialogsCall>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->code, POKE_DOC_DELETED);
    EXPECT_EQ(c->arg, g_exit.path);
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);

    // The file is gone: unlink fails, no notice.
    task = kvs::newTask(0, true, "graphics");
    kvs::clearToolkitCalls();
    EXPECT_EQ(kvs::runTask(task, exitWithDelete, 0, nullptr), 0);
    EXPECT_EQ(kvs::countCalls("TmPokeDialogs"), 0u);
}

TEST_F(Task, MainContextIsRegisteredWithTheHost) {
    GFX* gfx = grMainInit(task, 1, 7);
    ASSERT_NE(gfx, nullptr);
    // The 7 passed to grMainInit comes back as the task's data, a small number carried in a
    // pointer, hence the cast.
    EXPECT_EQ(reinterpret_cast<intptr_t>(KvGetTaskData(task)), 7);
    EXPECT_TRUE(gfx->stateFlags & SF_MAIN);
    KvAbortHandler h = kvs::abortHandlerOf(task);
    ASSERT_EQ(h, &grOrnAbortHandler);
    // Clearing the stored error first proves that 4124 was put there by the handler called on the
    // next line.
    kvs::clearRetErr();
    h(4124);
    EXPECT_EQ(kvs::lastRetErr(), 4124);
    EXPECT_EQ(kvs::countCalls("KvMakeMeTopLevelTask"), 1u);
}

// Run inside the task once it is up: every lookup of "the task's own context" goes through its
// top task, which must be the graphics task itself although the host started it under another.
void lookUpThroughTheTopTask(PID task) {
    GFX* gfx = KvGetGFXfromPID(task);
    ASSERT_NE(gfx, nullptr);
    // This hook replaces quitWhenUp, so it has to end the loop itself. The flag is set before the
    // checks, so a later failed ASSERT cannot leave the run going.
    gfx->modeFlags |= MF_QUIT;
    EXPECT_EQ(PellTopPidFromPid(PELLpid()), task);
    double ux = 0, uy = 0, wx = 0, wy = 0;
    EXPECT_EQ(grMouseDotsToUnits(task, 30, 60, &ux, &uy), 1);
    // The same dots are converted once through the PID and once through the context. Exact
    // equality is expected because both must use the same view.
    gConvertDotsToUnits(gfx, 30, 60, &wx, &wy);
    EXPECT_EQ(ux, wx);
    EXPECT_EQ(uy, wy);
    GFX* found = nullptr;
    EXPECT_EQ(extractGraphicFromDataPtr(nullptr, &found), 0);
    EXPECT_EQ(found, gfx);
    // A macro task under the graphics task finds the same context.
    PID macro = kvs::newTask(task);
    kvs::setRunningTask(macro);
    // The pointer is reset so that the result of the earlier lookup cannot satisfy the next check.
    found = nullptr;
    EXPECT_EQ(extractGraphicFromDataPtr(nullptr, &found), 0);
    EXPECT_EQ(found, gfx);
    EXPECT_EQ(grMouseDotsToUnits(macro, 30, 60, &ux, &uy), 1);
    // The graphics task becomes the running one again before the macro task ends, so the rest of
    // the hook does not run as an ended task.
    kvs::setRunningTask(task);
    kvs::endTask(macro);

    // Marks may already have been made while the window came up, so the test looks for one more
    // and not for a fixed total.
    int marks = kvs::lastRulerMark().count;
    MouseRec r{MR_WINDOW | MR_BUTTON2, 70, 80};
    grMouseWindow(gfx, &r, 0);
    EXPECT_EQ(kvs::lastRulerMark().count, marks + 1);
    EXPECT_EQ(kvs::lastRulerMark().x, 70);

    kvs::clearSent();
    grQueueDummy(gfx);
    // With a paste pending, the button release sends GE_MSG_WINXFER and itself reports MOUSE_NONE.
    // The dummy was queued before it and so must come first.
    gfx->event.flags |= GEV_PASTE_PENDING;
    EXPECT_EQ(doMouseUp(gfx, &r), MOUSE_NONE);
    ASSERT_EQ(kvs::sent().size(), 2u);
    EXPECT_EQ(kvs::sent()[0].code, GE_MSG_DUMMY);
    EXPECT_EQ(kvs::sent()[1].code, GE_MSG_WINXFER);
    for (const kvs::Sent& s : kvs::sent()) EXPECT_EQ(s.top, task);
}

TEST_F(Task, ATaskStartedUnderTheMainTaskIsItsOwnTopTask) {
    task = kvs::newTask(1, true, "graphics");  // as the host starts one
    kvs::setOnImOk(lookUpThroughTheTopTask);
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(kvs::taskSaidOk(task));
    EXPECT_EQ(kvs::lastExit().blocksLeft, 0u);
}

TEST_F(Task, NewContextDefaults) {
    makeContext();
    EXPECT_STREQ(g->unitName, "in.");
    EXPECT_EQ(g->unitMils, 1000);
    EXPECT_EQ(g->unitDecimals, 3);
    EXPECT_EQ(g->gridMils, 250);
    EXPECT_EQ(g->print.pageWidth, 8500);
    EXPECT_EQ(g->print.pageHeight, 11000);
    EXPECT_EQ(g->print.leftMargin, 500);
    EXPECT_EQ(g->print.printerLanguage, 1);
    EXPECT_EQ(g->pageOriginX, 60250);
    EXPECT_EQ(g->pageOriginY, 58500);
    EXPECT_EQ(g->scrollMinX, 60250);
    EXPECT_EQ(g->scrollMaxY, 58500);
    EXPECT_EQ(g->winRect.x1, 5500);
    EXPECT_EQ(g->winRect.y1, 5200);
    // The starting point is the middle of the window: 60250 + 5500 / 2 = 63000 across and 58500 +
    // 5200 / 2 = 61100 down.
    EXPECT_EQ(g->event.downX, 63000);
    EXPECT_EQ(g->event.downY, 61100);
    EXPECT_EQ(g->textX, 63000);
    EXPECT_EQ(g->event.flags & 0xff, 0xffu);
    EXPECT_EQ(g->event.scrollStep, 750);
    EXPECT_EQ(g->event.waitMs, 32767);
    EXPECT_EQ(g->pickTolerance, 90);
    EXPECT_EQ(g->dragEchoLimit, 5);
    EXPECT_EQ(g->smoothPasses, 1);
    EXPECT_EQ(g->docInfo.fileType, 11);
    EXPECT_EQ(g->winDesc.kind, 2);
    EXPECT_EQ(g->winDesc.menuBar, 2);
    EXPECT_EQ(g->dotTolX, 70);
    ASSERT_NE(g->scratchPath, nullptr);
    EXPECT_EQ(g->scratchPath->path.npts, 0);
}

TEST_F(Task, MetricContextTakesThePrintSettingsOfANewDocument) {
    // The global must be set before makeContext(), because units and print settings are chosen
    // when the context is made.
    KvMetric = 1;
    makeContext();
    EXPECT_STREQ(g->unitName, "cm");
    // A centimetre is 393.7 thousandths of an inch, kept as 394. The A4 page sizes below are cut
    // off instead: 210 mm is 8267.7 and is stored as 8267.
    EXPECT_EQ(g->unitMils, 394);
    EXPECT_EQ(g->unitDecimals, 2);
    EXPECT_EQ(g->gridMils, 394);
    EXPECT_TRUE(g->modeFlags & MF_METRIC);
    EXPECT_EQ(g->print.pageWidth, 8267);
    EXPECT_EQ(g->print.pageHeight, 11692);
    EXPECT_EQ(g->print.paperWidth, 8267);
    EXPECT_EQ(g->print.topMargin, 394);
    EXPECT_EQ(g->print.bottomMargin, 394);
    // Both origins lie 106 below those of the inch context, the same step as from a margin of 500
    // to one of 394.
    EXPECT_EQ(g->pageOriginX, 60144);
    EXPECT_EQ(g->pageOriginY, 58394);
    EXPECT_EQ(g->winDesc.minW, 5500);
    EXPECT_EQ(g->winDesc.minH, 5200);
}

TEST_F(Task, DisplayDotSize) {
    makeContext();
    // 80 / 6 and 1000 / 75 are both 13.33, held exactly as the fraction 40 / 3. Rounded up this
    // gives a whole dot of 14, and the tolerance of 70 is five of those.
    kvs::setDisplayDots(80, 6, 1000, 75);
    grDeviceInit(g);
    EXPECT_EQ(g->dotMilsX, 40);
    EXPECT_EQ(g->dotDivX, 3);
    EXPECT_EQ(g->dotWholeX, 14);
    EXPECT_EQ(g->dotTolX, 70);
    EXPECT_EQ(g->dotMilsY, 40);
    EXPECT_EQ(g->dotDivY, 3);
    // Zero over zero gives no usable ratio. After this call the fields still read 40 and 14, so
    // neither 10 / 1 nor the zeros have been taken over.
    kvs::setDisplayDots(10, 1, 0, 0);
    grDeviceInit(g);
    EXPECT_EQ(g->dotMilsX, 40);
    EXPECT_EQ(g->dotWholeY, 14);
}

// An empty graphics document and a 2 x 2 image in the host's temporary directory, read through
// the stand-in converter.
static std::string readableDoc(GFX* g, const char* name, const std::string& text) {
    // The converter table stays installed after this helper returns, and the test that uses it
    // must set it back to null.
    kvs::setConverterExports(GEGetExportTable());
    std::string p = kvs::tempDir() + "/" + name;
    std::ofstream(p, std::ios::binary) << text;
    std::snprintf(g->docInfo.path, sizeof g->docInfo.path, "%s", p.c_str());
    return p;
}

TEST_F(Task, ReadingAdjustsKindAndView) {
    makeContext();
    Template* tm = static_cast<Template*>(gloc(g, sizeof(Template)));
    // Every field of the template starts at zero, so the view found in it later was written by the
    // read.
    std::memset(tm, 0, sizeof(Template));
    g->tmpl = tm;
    readableDoc(g, "kind.gtx", "*START GRAPHICS VERSION=210\n*END GRAPHICS\n");
    EXPECT_EQ(grReadFile(g, 1, 0), 0);
    EXPECT_EQ(g->docKind, DOC_PRESENTATION);
    EXPECT_EQ(g->viewMode, VIEW_SLIDES);
    EXPECT_EQ(tm->view, VIEW_SLIDES);
    EXPECT_TRUE(g->drawFlags & DF_FIT_PAGE);
    EXPECT_EQ(kvs::countCalls("KvReloadMenuBar"), 1u);
    EXPECT_EQ(g->reading, 0);
    g->tmpl = nullptr;
    g->viewMode = VIEW_SORTER;
    // The same file is read again without a template: it now counts as a drawing, and the sorter
    // view set just before must fall back to none.
    EXPECT_EQ(grReadFile(g, 1, 0), 0);
    EXPECT_EQ(g->docKind, DOC_DRAWING);
    EXPECT_EQ(g->viewMode, VIEW_NONE);
    g->docKind = DOC_IMAGE;
    // The lock belongs to the path held in docInfo, so it is released before readableDoc
    // overwrites that path with the image's.
    grUnlockFile(g, g->docInfo.path, 0);
    // The length is given outright: seven header characters and one byte for each of the two rows
    // make 9.
    readableDoc(g, "kind.pbm", std::string("P4\n2 2\n\x80\x40", 9));
    EXPECT_EQ(grReadFile(g, 1, 0), 0);
    EXPECT_EQ(g->docInfo.fileType, 4);
    grUnlockFile(g, g->docInfo.path, 0);
    kvs::setConverterExports(nullptr);
}

TEST_F(Task, ReadingABufferAdjustsKindWithoutFittingOrMenus) {
    makeContext();
    Template* tm = static_cast<Template*>(gloc(g, sizeof(Template)));
    std::memset(tm, 0, sizeof(Template));
    g->tmpl = tm;
    DocInfo buffer{};
    char text[] = "*START GRAPHICS VERSION=210\n*END GRAPHICS\n";
    buffer.text = text;
    // The terminating NUL is left out of the length, so the reader sees only the document's own
    // characters.
    buffer.textLength = static_cast<int32_t>(sizeof text - 1);
    kvs::setConverterExports(GEGetExportTable());
    EXPECT_EQ(grReadBuffer(g, &buffer, 0), 0);
    kvs::setConverterExports(nullptr);
    EXPECT_EQ(g->docKind, DOC_PRESENTATION);
    EXPECT_EQ(g->viewMode, VIEW_SLIDES);
    EXPECT_FALSE(g->drawFlags & DF_FIT_PAGE);
    EXPECT_EQ(kvs::countCalls("KvReloadMenuBar"), 0u);
    EXPECT_EQ(g->reading, 0);
}

TEST_F(Task, PixableOnlyWithASingleImage) {
    makeContext();
    EXPECT_EQ(ge_is_pixable(g), 0);
    // A hand-made tree on the stack: a group with one item, whose type is then switched to show
    // that the kind of item counts as well as the number.
    thing image{}, root{};
    image.type = IMAGE;
    thing* items[1] = {&image};
    GroupData gd{};
    gd.nitems = 1;
    gd.items = items;
    root.type = GROUP;
    root.data = &gd;
    g->rootGroup = &root;
    EXPECT_EQ(ge_is_pixable(g), 1);
    image.type = RECT;
    EXPECT_EQ(ge_is_pixable(g), 0);
    // The tree lives on this function's stack, so it is unhooked before the context is cleaned up
    // and could touch it.
    g->rootGroup = nullptr;
}

}  // namespace
