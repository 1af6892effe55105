/*
 * Feeds argument vectors to grParseArgs and checks the fields and flags they leave in a graphics
 * context. The fixture makes a context for each test, and parse builds the argument vector, runs
 * the scan and checks that it reached the end. Several tests call parse more than once on the same
 * context, so flags and values from an earlier call are still set in the next, and some cases
 * depend on that or reset a field first.
 */
#include "core/options.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/task_testing.h"

namespace {

struct Options : TaskFixture {
    void SetUp() override {
        TaskFixture::SetUp();
        makeContext();
    }
    // Puts a program name at index 0, because scanning starts at 1. The char pointers refer into
    // args, the function's own copy, so they stay valid for the whole call.
    void parse(std::vector<std::string> args) {
        args.insert(args.begin(), "graphics");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        EXPECT_EQ(grParseArgs(g, static_cast<int>(argv.size()), argv.data()), static_cast<int>(argv.size()));
    }
};

TEST_F(Options, ValueAttachedOrInTheNextArgument) {
    for (auto args : {std::vector<std::string>{"-m3"}, std::vector<std::string>{"-m", "3"}}) {
        g->smoothPasses = 1;
        parse(args);
        EXPECT_EQ(g->smoothPasses, 3);
    }
}

TEST_F(Options, PasteOnlyAndNoWindow) {
    parse({"-n", "-P", "5"});
    // The atom is stored plus one, so 5 becomes 6 and 0 can mean no paste.
    EXPECT_EQ(g->docInfo.pasteAtom, 6);
    EXPECT_FALSE(g->optionFlags & OF_NO_WINDOW);
    // Without this reset the -n below would be ignored for the atom left by the first parse,
    // whatever the new order of options did.
    g->docInfo.pasteAtom = 0;
    parse({"-P", "5", "-n"});
    EXPECT_FALSE(g->optionFlags & OF_NO_WINDOW);
    g->docInfo.pasteAtom = 0;
    parse({"-n"});
    EXPECT_TRUE(g->optionFlags & OF_NO_WINDOW);
}

TEST_F(Options, MenuBarIsSixteenBitsAndPositive) {
    struct {
        const char* v;
        // The number is narrowed to 16 bits before the test for positive: 65543 is 65536 + 7 and
        // gives 7. "x" reads as 0, and 0 or less gives 2.
        short bar;
    } cases[] = {{"0", 2}, {"-4", 2}, {"7", 7}, {"65543", 7}, {"x", 2}};
    for (auto& c : cases) {
        parse({"-W", c.v});
        EXPECT_EQ(g->winDesc.menuBar, c.bar) << c.v;
    }
}

TEST_F(Options, ImageTaskTakesThreePositions) {
    parse({"-I", "-Ih", "100", "-Iw", "200", "-Id", "8"});
    EXPECT_EQ(g->docKind, DOC_IMAGE);
    EXPECT_EQ(g->winDesc.kind, 9);
    EXPECT_EQ(g->newImageHeight, 100);
    EXPECT_EQ(g->newImageWidth, 200);
    EXPECT_EQ(g->newImageColor, 1);

    // -Iw is not "-Ih", 200 is not "-Iw", -q is the third position: all three are consumed.
    GFX* second = grMainInit(task, 0, 2);
    g = second;
    parse({"-I", "-Iw", "200", "-q", "-T"});
    EXPECT_EQ(g->newImageWidth, 0);
    EXPECT_EQ(g->newImageHeight, 0);
    EXPECT_FALSE(g->docInfo.flags & DI_READONLY);
    EXPECT_TRUE(g->docInfo.flags & DI_CHILD_T);
}

TEST_F(Options, ImageKeysPastTheEndAreNotRead) {
    // The key matches but no value follows, so the scan stops with the height untouched.
    parse({"-I", "-Ih"});
    EXPECT_EQ(g->docKind, DOC_IMAGE);
    EXPECT_EQ(g->newImageHeight, 0);
    parse({"-I", "-Ih", "50", "-Iw"});
    EXPECT_EQ(g->newImageHeight, 50);
    EXPECT_EQ(g->newImageWidth, 0);
}

TEST_F(Options, UnknownLettersAndNonOptionsChangeNothing) {
    // A byte copy of the whole context shows a change in whichever field it happens.
    std::vector<unsigned char> before(reinterpret_cast<unsigned char*>(g),
                                      reinterpret_cast<unsigned char*>(g) + sizeof(GFX));
    parse({"-C", "-O", "-x", "-", "file", "-Cvalue"});
    EXPECT_EQ(std::memcmp(before.data(), g, sizeof(GFX)), 0);
}

TEST_F(Options, ValueThatIsAnOptionIsAlsoApplied) {
    parse({"-N", "-q"});
    // -N only looks ahead for its value, so "-q" becomes the name and is then scanned as an option
    // itself.
    EXPECT_STREQ(g->docInfo.name, "-q");
    EXPECT_EQ(g->docInfo.flags & (DI_NAMED | DI_READONLY | DI_LOCKOPT), DI_NAMED | DI_READONLY | DI_LOCKOPT);
    // The flags of the first parse are still set; -z drops read-only and keeps the lock.
    parse({"-z"});
    EXPECT_EQ(g->docInfo.flags & (DI_READONLY | DI_LOCKOPT), DI_LOCKOPT);
}

TEST_F(Options, FlagsAndValuesOfTheTable) {
    parse({"-B", "-D", "-E", "11", "-L", "-Q", "/a/b", "-S", "-X", "-r", "20", "-a"});
    const DocInfo& d = g->docInfo;
    EXPECT_EQ(d.batchType, 12);
    EXPECT_STREQ(d.path, "/a/b");
    EXPECT_EQ(d.flags, DI_MENUBAR | DI_CHILD_L | DI_LOCKOPT | DI_READONLY | DI_CHILD_S);
    EXPECT_TRUE(g->optionFlags & OF_UNMAPPED);
    EXPECT_TRUE(g->optionFlags & OF_NO_BUSY_CURSOR);
    EXPECT_EQ(g->winDesc.kind, 33);
    EXPECT_EQ(g->event.scrollStep, 20);
    EXPECT_EQ(g->docKind, DOC_PRESENTATION);
    // -c replaces the path that -Q stored, and -R replaces the kind that -a stored.
    parse({"-c", "new.gr", "-R"});
    EXPECT_TRUE(g->docInfo.flags & DI_CREATE);
    EXPECT_STREQ(g->docInfo.path, "new.gr");
    EXPECT_EQ(g->docKind, DOC_IMAGE);
}

TEST_F(Options, OptionWithoutValueIsIgnored) {
    parse({"-N"});
    EXPECT_FALSE(g->docInfo.flags & DI_NAMED);
    parse({"-P"});
    EXPECT_EQ(g->docInfo.pasteAtom, 0);
}

TEST_F(Options, LongPathsAndNamesAreCutToTheField) {
    // Both texts exceed the 1024 characters that fit before the terminator; one comes as the next
    // argument, the other attached.
    std::string longPath(3000, 'p'), longName(1500, 'n');
    parse({"-v", longPath, "-N" + longName});
    EXPECT_EQ(std::strlen(g->docInfo.path), 1024u);
    EXPECT_EQ(std::strlen(g->docInfo.name), 1024u);
}

TEST_F(Options, NumbersBeyondTheIntRangeAreHeld) {
    // The first number is cut to the int maximum while reading; for both, adding one then stays at
    // that maximum instead of wrapping.
    parse({"-E", "99999999999", "-P", "2147483647"});
    EXPECT_EQ(g->docInfo.batchType, 2147483647);
    EXPECT_EQ(g->docInfo.pasteAtom, 2147483647);
}

}  // namespace
