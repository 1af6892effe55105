// kvmain's graphics builtin calls: the builtin command through the builtin entry, and the macro
// messages 163 and 203 of the loop command with a builtin id and value.
#include <gtest/gtest.h>

#include <string>

#include "kvmain_testing.h"

namespace {

using kvtest::Kvmain;
using kvtest::kvmain;

TEST_F(Kvmain, ABuiltinShowsItsValueOrTheErrorItRaised) {
    const std::string kNotABuiltin = "builtin: error 4124: This is not a graphics builtin.";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string first;
    };
    const Case cases[] = {
        // No operation: a null value.
        {{"builtin", "7013", "[1, 2]"}, 0, "builtin 7013 -> none"},
        // An id that is no graphics builtin fails with the library's own error, as message 163
        // answers it.
        {{"builtin", "7337", "[]"}, 1, kNotABuiltin},
        {{"builtin", "6999", "[]"}, 1, kNotABuiltin},
        {{"builtin", "99999", "0"}, 1, kNotABuiltin},
        {{"builtin", "-5", "0"}, 1, kNotABuiltin},
        {{"builtin", "4124", "0"}, 1, kNotABuiltin},
        // The current page, numbered from 1.
        {{"builtin", "7209", "[]"}, 0, "builtin 7209 -> 1"},
        {{"builtin", "72x", "[]"}, 2, "builtin: ID is a whole number of 32 bits, not \"72x\""},
        {{"builtin", "7013", "[1"}, 2, "builtin: not a list: \"[1\""},
    };
    for (const Case& c : cases) {
        kvtest::Outcome o = kvmain(c.args);
        EXPECT_EQ(o.status, c.status) << o.output;
        EXPECT_EQ(o.firstLine(), c.first) << o.output;
    }
}

TEST_F(Kvmain, ABuiltinOnADocumentRunsInItsTask) {
    // The filing exit [1] ends the editor: the task ends at once, with 0.
    kvtest::Outcome o =
        kvmain({"builtin", "7062", "[1]", std::string(KV_SOURCE_DIR) + "/host/kvmain/samples/shapes.gtx"});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(o.firstLine(), "builtin 7062 -> none");
    kvtest::Outcome missing = kvmain({"builtin", "7209", "[]", (dir / "none.gtx").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(
        missing.firstLine().rfind("builtin: the graphics task ended before the call, with code 10254: ", 0),
        0u)
        << missing.output;
}

TEST_F(Kvmain, MacroMessagesOfTheLoopCarryTheirIdAndValueAndShowTheAnswer) {
    kvtest::Outcome o = kvmain({"loop", "sync:7337", "sync:7013,[1]", "async:6999", "async:7013,[\"a\"]"});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("message 163 (macro request): left, answered with error 4124:"),
              std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find("message 163 (macro request): left, answered \"\""), std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find("message 203 (macro message): absorbed, refused\n"), std::string::npos)
        << o.output;
    EXPECT_NE(o.output.find("message 203 (macro message): absorbed, answered \"\""), std::string::npos)
        << o.output;
    // The filing exit by message ends the task before the host has to ask.
    kvtest::Outcome quit = kvmain({"loop", "async:7062,[4]", "dummy"});
    EXPECT_EQ(quit.status, 0) << quit.output;
    EXPECT_NE(quit.output.find("message 203 (macro message): absorbed, answered \"\""), std::string::npos)
        << quit.output;
    for (const char* bad : {"sync:", "sync:x", "async:7013,[1"}) {
        kvtest::Outcome b = kvmain({"loop", bad});
        EXPECT_EQ(b.status, 2) << bad;
        EXPECT_EQ(b.firstLine(), std::string("loop: not a message: \"") + bad + "\"") << b.output;
    }
}

}  // namespace
