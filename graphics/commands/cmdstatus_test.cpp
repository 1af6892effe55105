/*
 * Checks the answers GECmdStatus gives for menu commands by writing state straight into a graphics
 * context and then asking for an offset from the base macro id. The fixture finds the context
 * through a task and makes sure it has a page; its helpers send the question and supply marked
 * things for commands that depend on the selection. A serial passed with the question decides
 * whether the selection is counted again, so a test that changes marks must ask with a new serial
 * to see the change.
 */
#include <vector>

#include "commands/commands.h"
#include "commands/undo.h"
#include "core/groups.h"
#include "core/memory.h"
#include "core/object_testing.h"
#include "core/ornmacro.h"
#include "core/registry.h"
#include "core/task.h"
#include "core/task_testing.h"
#include "core/things.h"
#include "edit/edit.h"
#include "gfx.h"

namespace {

// The fixture shares its name with the enum in the commands header. Inside this unnamed namespace
// the name means the fixture, while enumerators such as CMD_GREY stay reachable because the enum
// is unscoped.
struct CmdStatus : TaskFixture {
    // GoogleTest builds a new fixture for each test, so the first fresh question of a test carries
    // serial 101.
    int serial = 100;
    void SetUp() override {
        TaskFixture::SetUp();
        g = KvGetGFXfromUID(GrCreateGFX(task, 1));  // the task's own context, found through the task
        // A failed ASSERT here is fatal, and GoogleTest then skips the test body, so no test runs
        // on a wrong context.
        ASSERT_EQ(KvGetGFXfromPID(task), g);
        // rootData and addMarked work on the page's root group, so it has to exist before a test
        // body starts.
        if (!g->rootGroup) onePage(g);
    }
    // The status of command offset at a new menu update (fresh: a new serial first).
    int ask(int offset, bool fresh = true) {
        // With fresh false the previous serial is sent again, which lets a test see the answer
        // drawn from counts already taken.
        if (fresh) ++serial;
        return GECmdStatus(0, serial, 0, GEOrnMacroId(0) + offset);
    }
    GroupData* rootData() { return tData<GroupData>(g->rootGroup); }
    // Returns a marked thing of the given type with one path of two points, from (0, 0) to (100,
    // 100). It joins the page's paint list, and a second call adds to the marks: two calls leave
    // two things marked.
    thing* addMarked(int type) {
        thing* t = makeThing(g, type, &g->newAttr);
        t->paths = static_cast<Path*>(gloc(g, sizeof(Path)));
        t->npaths = 1;
        t->paths[0] = Path{2, 0, static_cast<GPoint*>(gloc(g, 2 * sizeof(GPoint))), nullptr};
        t->paths[0].pts[0] = GPoint{0, 0};
        t->paths[0].pts[1] = GPoint{100, 100};
        tAddToPaintList(g, t, -1, 1);
        markPart(g, t, 1, 0);
        return t;
    }
};

// The host reads the answers as these numbers.
TEST(CmdStatusCodes, TheStatesKeepTheHostsNumbers) {
    // The array lists the states in numeric order, so CMD_HIDDEN must sit at index 6. A new state
    // needs an entry here and a larger bound in the loop below.
    const int states[] = {CMD_ENABLED,   CMD_GREY,     CMD_TICKED, CMD_UNTICKED,
                          CMD_RADIO_OFF, CMD_RADIO_ON, CMD_HIDDEN, CMD_PIXEL_EDITOR_OFF};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(states[k], k);
}

TEST_F(CmdStatus, ZoomRadios) {
    g->zoomX = 330;
    EXPECT_EQ(ask(30), CMD_RADIO_ON);
    EXPECT_EQ(ask(831), CMD_RADIO_OFF);  // 330 is a radio item
    EXPECT_EQ(ask(28), CMD_RADIO_OFF);
    // 600 matches none of the zoom radio items, so the custom zoom item 831 takes over the mark.
    g->zoomX = 600;
    EXPECT_EQ(ask(831), CMD_RADIO_ON);
    // Fit-page outranks the stored zoom: zoomX is still 600, yet 831 goes off and 142 is the one
    // that is on.
    g->drawFlags |= DF_FIT_PAGE;
    for (int off : {24, 26, 28, 30, 32, 34}) EXPECT_EQ(ask(off), CMD_RADIO_OFF) << off;
    EXPECT_EQ(ask(142), CMD_RADIO_ON);
    EXPECT_EQ(ask(831), CMD_RADIO_OFF);
}

TEST_F(CmdStatus, PixelEditorItemsAndViews) {
    EXPECT_EQ(ask(10), CMD_PIXEL_EDITOR_OFF);  // pixel editor off
    EXPECT_EQ(ask(12), CMD_HIDDEN);
    g->modeFlags |= MF_PIXEL_EDIT;
    EXPECT_EQ(ask(10), CMD_RADIO_OFF);  // its zoom is not 1400 %
    EXPECT_EQ(ask(262), CMD_GREY);
    g->modeFlags &= ~MF_PIXEL_EDIT;
    // The view items 670 to 684 apply to presentations, so a drawing hides them whatever its view
    // mode.
    g->docKind = DOC_DRAWING;
    for (int off : {670, 672, 674, 676, 678, 680, 682, 684}) EXPECT_EQ(ask(off), CMD_HIDDEN) << off;
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SLIDES;
    EXPECT_EQ(ask(670), CMD_RADIO_ON);
    EXPECT_EQ(ask(672), CMD_RADIO_OFF);
    EXPECT_EQ(ask(-5), CMD_ENABLED);   // below offset 0
    EXPECT_EQ(ask(999), CMD_ENABLED);  // listed nowhere
}

TEST_F(CmdStatus, SorterUndoAnswersOneExactlyForKindZero) {
    g->docKind = DOC_PRESENTATION;
    g->viewMode = VIEW_SORTER;
    // The bound is inclusive, so the last undo kind is tested too; kind 0 means there is nothing
    // to undo and is the one that greys the command.
    for (int kind = 0; kind <= UNDO_KIND_LAST; ++kind) {
        g->undoKind = kind;
        EXPECT_EQ(ask(496), kind == 0 ? CMD_GREY : CMD_ENABLED) << kind;
    }
    g->undoKind = 0;
}

TEST_F(CmdStatus, ARepeatedSerialAnswersFromTheOldCounters) {
    addMarked(LINE);
    addMarked(LINE);
    EXPECT_EQ(ask(799), CMD_ENABLED);  // two marked: enabled
    // The marks change behind the counters' back: only a refresh recounts them.
    for (int i = 0; i < rootData()->nitems; ++i) rootData()->items[i]->flags &= ~MARKED;
    EXPECT_EQ(ask(799, false), CMD_ENABLED);  // same serial: the old counts
    EXPECT_EQ(ask(799), CMD_GREY);            // a new one recounts
}

TEST_F(CmdStatus, TheFirstCallRefreshesWhateverItsSerial) {
    addMarked(RECT);
    // A new context's cache serial is -1: even the serial -1 itself refreshes.
    EXPECT_EQ(GECmdStatus(0, -1, 0, GEOrnMacroId(0) + 730), CMD_ENABLED);
    // The key equals the serial both before and after this call, so comparing the two alone could
    // not tell a first call from a repeated one.
    EXPECT_EQ(g->cmdStatusKey, -1);
}

TEST_F(CmdStatus, ARectangleKindEnablesTheRectangleDialog) {
    thing* r = addMarked(RECT);
    // One nonzero radius is enough to make a rectangle count as rounded.
    static_cast<RectData*>(r->data)->xRad = 50;  // rounded: still the rectangle type
    EXPECT_EQ(ask(730), CMD_ENABLED);
    addMarked(LINE);
    // The rectangle is still marked, but a line marked beside it makes the selection mixed, which
    // greys the dialog.
    EXPECT_EQ(ask(730), CMD_GREY);
}

// The commands whose answer is the same in every state of a view, as the host's menus list
// them: each is asked with nothing marked and again with a rectangle marked and the pixel
// editor's flag up, and must answer the same.
TEST_F(CmdStatus, EachViewsFixedAnswers) {
    enum { kBaseView, kOutlineView, kSorterView };
    const struct {
        int view, state;
        std::vector<int> offsets;
    } rows[] = {
        {kBaseView, CMD_ENABLED, {747, 750, 751, 753}},
        {kBaseView, CMD_HIDDEN, {136, 264, 502, 703, 704, 706, 707, 708, 709, 785, 787, 841, 842, 845, 917}},
        {kBaseView, CMD_GREY, {761, 762, 763, 764, 765, 766, 767, 768, 769, 770, 771, 772,
                               773, 775, 776, 777, 778, 779, 780, 781, 782, 783, 784, 812}},
        {kOutlineView,
         CMD_ENABLED,
         {71, 79, 83, 318, 519, 521, 706, 707, 708, 709, 750, 751, 753, 758, 846, 852, 854}},
        {kOutlineView, CMD_HIDDEN, {10,  12,  14,  16,  18,  20,  22,  136, 264, 421, 502, 717,
                                    718, 719, 720, 721, 722, 723, 724, 734, 785, 787, 831, 841,
                                    842, 845, 847, 848, 850, 851, 853, 857, 858, 917}},
        {kOutlineView,
         CMD_GREY,
         {42,  43,  51,  53,  69,  91,  106, 120, 122, 128, 130, 142, 222, 225, 227, 228, 229, 230,
          231, 232, 260, 262, 271, 283, 291, 293, 295, 296, 298, 304, 306, 310, 312, 316, 360, 364,
          415, 417, 419, 423, 425, 427, 498, 510, 512, 518, 624, 626, 630, 632, 634, 636, 656, 658,
          660, 662, 687, 689, 691, 693, 697, 699, 725, 726, 727, 728, 729, 730, 731, 732, 733, 735,
          736, 737, 738, 739, 740, 741, 742, 743, 744, 745, 747, 749, 752, 757, 759, 761, 762, 763,
          764, 765, 766, 767, 768, 769, 770, 771, 772, 773, 775, 776, 777, 778, 779, 780, 781, 782,
          783, 784, 790, 791, 792, 795, 801, 808, 811, 812, 814, 815, 825, 826, 827, 828, 829, 830,
          832, 843, 844, 859, 860, 861, 862, 863, 864, 865, 866, 867, 868, 869, 870, 871, 872, 873}},
        {kSorterView, CMD_ENABLED, {283, 293, 296, 298, 318, 750, 751, 758}},
        {kSorterView, CMD_HIDDEN, {10,  12,  14,  16,  18,  20,  22,  128, 136, 264, 502, 703, 704,
                                   706, 707, 708, 709, 731, 732, 785, 787, 831, 841, 842, 845, 917}},
        {kSorterView,
         CMD_GREY,
         {42,  43,  51,  53,  59,  69,  91,  106, 122, 130, 142, 144, 146, 222, 225, 227, 228, 229, 230,
          231, 232, 260, 262, 269, 271, 291, 295, 304, 306, 310, 312, 316, 360, 364, 415, 417, 419, 421,
          423, 425, 427, 435, 437, 439, 441, 443, 445, 447, 449, 453, 455, 457, 459, 461, 463, 467, 475,
          477, 479, 481, 494, 498, 510, 512, 518, 519, 521, 624, 626, 630, 632, 634, 636, 656, 658, 660,
          662, 687, 689, 691, 693, 697, 699, 717, 718, 719, 720, 721, 722, 723, 724, 726, 727, 728, 729,
          730, 733, 734, 735, 736, 737, 738, 739, 740, 741, 742, 743, 744, 745, 747, 749, 752, 757, 759,
          761, 762, 763, 764, 765, 766, 767, 768, 769, 770, 771, 772, 773, 775, 776, 777, 778, 779, 780,
          781, 782, 783, 784, 790, 791, 792, 795, 799, 805, 808, 811, 812, 813, 814, 815, 825, 826, 827,
          828, 829, 830, 832, 833, 834, 835, 839, 840, 843, 844, 846, 847, 848, 851, 852, 853, 857, 858,
          859, 860, 861, 862, 863, 864, 865, 866, 867, 868, 869, 870, 871, 872, 873}},
        {kSorterView, CMD_RADIO_OFF, {670, 672, 676, 682, 684}},
        {kSorterView, CMD_RADIO_ON, {674}},
    };
    for (const auto& row : rows) {
        // Rows share one context, so both fields are set anew for each; the base view is tested as
        // a drawing, the outline and sorter views as presentations.
        g->docKind = row.view == kBaseView ? DOC_DRAWING : DOC_PRESENTATION;
        g->viewMode = row.view == kOutlineView  ? VIEW_OUTLINER
                      : row.view == kSorterView ? VIEW_SORTER
                                                : VIEW_SLIDES;
        // Pass 0 asks with nothing marked, pass 1 with the rectangle and the flag.
        for (int busy = 0; busy < 2; ++busy) {
            if (busy) {
                addMarked(RECT);
                g->modeFlags |= MF_PIXEL_EDIT;
            }
            for (int off : row.offsets)
                EXPECT_EQ(ask(off), row.state)
                    << "view " << row.view << " offset " << off << " busy " << busy;
            // Without this cleanup the next row's pass 0 would start with a marked rectangle and
            // the flag up. The rectangles are unmarked, not removed, so later rows run on a page
            // that already holds some.
            g->modeFlags &= ~MF_PIXEL_EDIT;
            unMarkAll(g);
        }
    }
    g->docKind = DOC_DRAWING;
    g->viewMode = VIEW_SLIDES;
}

}  // namespace
