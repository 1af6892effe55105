// kvmain's strictness at its edges: files that are not readable files, script lines that are
// not text, tasks that do not exist, and CORBA calls whose values the method's declared types
// refuse before anything is sent.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kvmain_testing.h"

namespace {

using namespace kvtest;

// The lines printed after the script's echo of line, up to the next echo.
std::vector<std::string> linesAfter(const Outcome& r, const std::string& line) {
    std::vector<std::string> out;
    // The newline ends the needle, so the whole line must match: "orb-invoke probe counter" does
    // not find the echo of "orb-invoke probe counter 5". Where a script repeats a line, the first
    // echo counts. A line that was not echoed gives an empty list.
    size_t at = r.output.find("> " + line + "\n");
    if (at == std::string::npos) return out;
    // Three more than the line: two for the "> " before it and one for the newline after. An echo
    // of "orb-peers", 9 characters, takes 12, so the output starts 12 past the match.
    at += line.size() + 3;
    // Here at stands at the start of an output line, so a "> " further along a line does not end
    // the list. The size test must come first: after a last line without a newline, at is one past
    // the end, and compare would throw there.
    while (at < r.output.size() && r.output.compare(at, 2, "> ") != 0) {
        size_t end = r.output.find('\n', at);
        if (end == std::string::npos) end = r.output.size();
        out.push_back(r.output.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

TEST_F(Kvmain, WhatIsNotAReadableFileFailsWithTheSystemsReason) {
    const std::string folder = (dir / "folder").string(), fifo = (dir / "fifo").string();
    fs::create_directory(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::vector<std::string> args;
        std::string first;
    };
    // In each case the path is the second argument, which the failure messages below rely on. A
    // folder and a missing file give the system's own error text; a device and a pipe are named by
    // their kind.
    const Case cases[] = {
        {{"mail-md5-file", folder}, "mail-md5-file: cannot read " + folder + ": Is a directory"},
        {{"mail-md5-file", "/nonexistent/f"},
         "mail-md5-file: cannot read /nonexistent/f: No such file or directory"},
        {{"mail-md5-file", "/dev/null"},
         "mail-md5-file: cannot read /dev/null: it is a device, not a regular file"},
        // A pipe with no writer would block a reader that waited for one.
        {{"mail-md5-file", fifo},
         "mail-md5-file: cannot read " + fifo + ": it is a FIFO (a named pipe), not a regular file"},
        {{"--script", folder}, "cannot read script " + folder + ": Is a directory"},
        {{"--script", "/dev/zero"}, "cannot read script /dev/zero: it is a device, not a regular file"},
    };
    for (const Case& c : cases) {
        Outcome r = kvmain(c.args);
        EXPECT_EQ(r.status, 1) << c.args[1] << "\n" << r.output;
        EXPECT_EQ(r.firstLine(), c.first);
    }
    // A script longer than one read of the reader is read whole.
    std::string lines;
    // Each line is 27 bytes (6 for "#note ", 20 of x, the newline), so 4000 of them put 108000
    // bytes before the one command. Its sum can appear only if the reader got to the end.
    for (int i = 0; i < 4000; ++i) lines += "#note " + std::string(20, 'x') + "\n";
    Outcome whole = script(lines + "mail-md5 last\n");
    EXPECT_EQ(whole.status, 0) << whole.output;
    EXPECT_EQ(whole.after("mail-md5 last"), "md5 \"last\" = " + md5sum("last"));
    // Root reads a file whatever its mode.
    if (geteuid() != 0) {
        // The test above asks for the effective user, since that is the one the system checks file
        // permissions against. The file is written first and locked afterwards, as its mode would
        // also refuse the writing.
        const std::string locked = write("locked", "text");
        fs::permissions(locked, fs::perms::none);
        Outcome r = kvmain({"mail-md5-file", locked});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.firstLine(), "mail-md5-file: cannot read " + locked + ": Permission denied");
    }
}

TEST_F(Kvmain, AScriptLineThatIsNotTextIsReportedByItsNumberAndNotEchoed) {
    // Bytes are counted from 1: "mail-md5 " fills 1 to 9, so a bad byte right after it is at 10,
    // and the one after "caf" at 13. The NUL case gives its length, 12, because a plain literal
    // would end at the NUL. The literal before "2J" is split because a hex escape would take the 2
    // as another of its digits.
    const std::pair<std::string, std::string> lines[] = {
        {std::string("mail-md5 a\0b", 12), "a NUL at byte 11"},
        {"mail-md5 caf\xe9", "bytes that are not UTF-8 at byte 13"},
        {"mail-md5 \xc3", "bytes that are not UTF-8 at byte 10"},
        {"mail-md5 \xed\xa0\x80", "bytes that are not UTF-8 at byte 10"},  // a surrogate
        {"mail-md5 \x1b[2J", "a control character (U+001B) at byte 10"},
        {"# a bell \x07", "a control character (U+0007) at byte 10"},
        {"mail-md5 \xc2\x9b"
         "2J",
         "a control character (U+009B) at byte 10"},  // C1 CSI
        {"mail-md5 \x7f", "a control character (U+007F) at byte 10"},
        {"mail-md5 fake\rmail-md5", "a control character (U+000D) at byte 14"},
    };
    for (auto& [line, why] : lines) {
        // The bad line stands second, which is the 2 in "s.kvs:2:". The commands around it show
        // where the script stops: the first has run and printed its sum, the third must leave no
        // trace.
        Outcome r = script("mail-md5 first\n" + line + "\nmail-md5 third\n");
        EXPECT_EQ(r.status, 2) << why;
        EXPECT_NE(r.output.find("md5 \"first\" = "), std::string::npos) << why;
        EXPECT_NE(r.output.find("s.kvs:2: the line is not text: " + why + "\n"), std::string::npos)
            << why << "\n"
            << r.output;
        // The raw line is looked for, control bytes included: an echo would hand them to the
        // terminal. The search goes by the string's length, so the line with a NUL is compared
        // whole too.
        EXPECT_EQ(r.output.find(line), std::string::npos) << "echoed: " << why;
        EXPECT_EQ(r.output.find("third"), std::string::npos) << why;
    }
    // UTF-8 text, tabs and a carriage return at the end are text.
    Outcome r = script("mail-md5\t\"d\xc3\xa9j\xc3\xa0 \xe2\x82\xac\"\r\n");
    EXPECT_EQ(r.status, 0) << r.output;
    // The sum is that of the quoted text alone. It would differ if the tab had not parted the
    // words, or if the quotes or the carriage return had been kept in the value.
    EXPECT_NE(r.output.find(md5sum("d\xc3\xa9j\xc3\xa0 \xe2\x82\xac")), std::string::npos) << r.output;
}

TEST_F(Kvmain, FreeingTheContextsOfATaskThatDoesNotExistFails) {
    Outcome r = kvmain({"gfx-free-task", "99999"});
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.firstLine(), "gfx-free-task: no task 99999 is running");
    // The same command with task 1 succeeds, so the failure above comes from the number and not
    // from the command.
    EXPECT_EQ(kvmain({"gfx-free-task", "1"}).status, 0);
}

TEST_F(Kvmain, ListWordsInAScriptKeepTheirBlanks) {
    Outcome r = script("fails orb-invoke p m [1, [2, \"a ] b\"]] x\nfails mail-md5 [1, 2\n");
    EXPECT_EQ(r.status, 2);
    // The list is one word, so the object is looked up: the value was well formed.
    EXPECT_EQ(r.after("fails orb-invoke p m [1, [2, \"a ] b\"]] x").rfind("orb-invoke: no object p: ", 0), 0u)
        << r.output;
    EXPECT_NE(r.output.find("s.kvs:2: no closing ] in the line"), std::string::npos) << r.output;
}

// The signature as kvmain prints it under a refusal, its two leading blanks included. Two of the
// parameters are "in" and one is "out", hence the "2 values, or 3 with the places of its out
// values" in the messages below.
const char kMixed[] = "  tk_long mixed( in tk_long a, out tk_string b, in tk_double c )";

// One accepted call goes first, then the refused ones, then a question to the peer about its last
// call. If any refused call had been sent, the answer would no longer be the accepted one.
TEST_F(Kvmain, OrbInvokeReadsEachValueByItsDeclaredTypeAndSendsNothingItRefuses) {
    if (!peersBuilt()) GTEST_SKIP() << "omniORB test peers not built";
    struct Refused {
        std::string line, why, signature;
    };
    // The number of values decides which parameter each belongs to. With three, the middle one is
    // the place of b; with two, they are a and c. So in "mixed 7 \"\"" the empty text is read as c
    // and refused as a tk_double, while in "mixed 7 \"\" 2.5" it only holds the place of b.
    const Refused refused[] = {
        {"orb-invoke probe mixed 99999999999 \"\" 2.5",
         "a is a tk_long: a whole number from -2147483648 to 2147483647, not \"99999999999\"", kMixed},
        {"orb-invoke probe mixed x \"\" 2.5",
         "a is a tk_long: a whole number from -2147483648 to 2147483647, not \"x\"", kMixed},
        {"orb-invoke probe mixed 7 \"\" 2,5", "c is a tk_double: a number, not \"2,5\"", kMixed},
        {"orb-invoke probe mixed 7 \"\"", "c is a tk_double: a number, not \"\"", kMixed},
        {"orb-invoke probe mixed 7", "mixed takes 2 values, or 3 with the places of its out values, not 1",
         kMixed},
        {"orb-invoke probe mixed 7 \"\" 2.5 9",
         "mixed takes 2 values, or 3 with the places of its out values, not 4", kMixed},
        {"orb-invoke probe mixed", "mixed takes 2 values, or 3 with the places of its out values, not 0",
         kMixed},
        {"orb-invoke probe shorts 32768 1 0",
         "s is a tk_short: a whole number from -32768 to 32767, not \"32768\"",
         "  tk_short shorts( in tk_short s, inout tk_short t, out tk_ushort u )"},
        {"orb-invoke probe ulongs -1", "v is a tk_ulong: a whole number from 0 to 4294967295, not \"-1\"",
         "  tk_ulong ulongs( in tk_ulong v )"},
        {"orb-invoke probe floats 1e39", "f is a tk_float: a number within the float range, not \"1e39\"",
         "  tk_float floats( in tk_float f )"},
        {"orb-invoke probe flags 2", "b is a tk_boolean: 0 (false), or 1 or -1 (true), not \"2\"",
         "  tk_boolean flags( in tk_boolean b )"},
        {"orb-invoke probe letter ab", "c is a tk_char: one character, not \"ab\"",
         "  tk_char letter( in tk_char c )"},
        {"orb-invoke probe text \xe2\x82\xac 0",
         "s is a tk_string: a text in Latin-1, and it holds a character that Latin-1 lacks (U+20AC), not "
         "\"\xe2\x82\xac\"",
         "  tk_string text( in tk_string s, out tk_string upper )"},
        {"orb-invoke probe ping 1", "ping takes no value, not 1", "  tk_long ping(  )"},
        {"orb-invoke probe counter 1 2", "counter takes no value (to read it) or one (to set it), not 2",
         "  tk_long counter( ) / tk_null counter(tk_long)"},
        {"orb-invoke probe counter x",
         "value is a tk_long: a whole number from -2147483648 to 2147483647, not \"x\"",
         "  tk_long counter( ) / tk_null counter(tk_long)"},
    };
    std::string text = "orb-peers\norb-object probe @probe\norb-invoke probe mixed 7 \"\" 2.5\n";
    // Without "fails" the first refusal would stop the script, and the later lines and the final
    // lastCall would not run. With it, the script as a whole ends with status 0.
    for (const Refused& c : refused) text += "fails " + c.line + "\n";
    text += "orb-invoke probe lastCall\n";
    Outcome r = script(text);
    ASSERT_EQ(r.status, 0) << r.output;
    for (const Refused& c : refused) {
        const std::vector<std::string> lines = linesAfter(r, "fails " + c.line);
        // Exactly four lines: the reason, the signature, the usage and the note on the expected
        // failure. This has to stop the test when it does not hold, since the lines are then read
        // by index.
        ASSERT_EQ(lines.size(), 4u) << c.line << "\n" << r.output;
        EXPECT_EQ(lines[0], "orb-invoke: " + c.why) << c.line;
        EXPECT_EQ(lines[1], c.signature) << c.line;
        EXPECT_EQ(lines[2], "usage: kvmain orb-invoke NAME METHOD [VALUE...]");
        // Status 2 is for values the signature refuses. A method the object does not have gives
        // status 1, as the next test shows.
        EXPECT_EQ(lines[3], "(failed with status 2, as the script expects)") << c.line;
    }
    // The peer's last call is still the one before them.
    EXPECT_EQ(r.after("orb-invoke probe lastCall"), "lastCall -> \"mixed 7 2.5\"");
}

TEST_F(Kvmain, OrbInvokeSendsWhatTheTypesTakeAndShowsRemoteTextsInUtf8) {
    if (!peersBuilt()) GTEST_SKIP() << "omniORB test peers not built";
    // Each call, and what the peer says it received.
    const std::pair<std::string, std::string> calls[] = {
        {"orb-invoke probe shorts -32768 5 \"\"", "shorts -32768 5"},
        {"orb-invoke probe mixed -7 2.5", "mixed -7 2.5"},  // the out value's place left out
        {"orb-invoke probe ulongs 4294967295", "ulongs 4294967295"},
        {"orb-invoke probe flags -1", "flags true"},
        {"orb-invoke probe text 7 \"\"", "text 7"},  // a text, where the type is a string
        {"orb-invoke probe text \"Ada \xc3\xa9migr\xc3\xa9\" \"\"", "text Ada \xc3\xa9migr\xc3\xa9"},
        {"orb-invoke probe letter \xc3\xa9", "letter \xc3\xa9"},
        {"orb-invoke probe longs [1, 2, 3]", "longs 1 2 3"},
        {"orb-invoke probe points [[1, 2], [3, 4]]", "points 1,2 3,4"},
        {"orb-invoke probe shape [[1, 2], [3], [4, 5, 6], \"a b\"]", "shape 1 2 [3] [4 5 6] a b"},
        {"orb-invoke probe counter 5", "_set_counter 5"},
    };
    std::string text = "orb-peers\norb-object probe @probe\n";
    // The peer is asked after each call, before the next one replaces what it remembers. Asking
    // does not count as a call: lastCall answers with the one before it.
    for (auto& [call, seen] : calls) text += call + "\norb-invoke probe lastCall\n";
    text +=
        "orb-invoke probe counter\n"
        "fails orb-help probe nosuch\n"
        "fails orb-invoke probe nosuch\n"
        "orb-invoke probe text \"bell\\n\" \"\"\n"
        "orb-mode probe 3\n"
        "orb-invoke probe ping\n"
        "orb-result probe 0\n"
        "orb-formats Probe\n"
        "orb-list @repository\n"
        "orb-formats Bank:Account\n";
    Outcome r = script(text);
    ASSERT_EQ(r.status, 0) << r.output;
    size_t from = 0;
    for (auto& [call, seen] : calls) {
        size_t at = r.output.find("> " + call + "\n", from);
        ASSERT_NE(at, std::string::npos) << call;
        const std::string rest = r.output.substr(at);
        EXPECT_NE(rest.find("> orb-invoke probe lastCall\nlastCall -> \"" + seen + "\"\n"), std::string::npos)
            << call << "\n"
            << rest.substr(0, 400);
        // The next echo is looked for only after this one, so the calls must appear in the order
        // they were written.
        from = at + 1;
    }
    // The peer's Latin-1 reply, in UTF-8: toupper of the C locale leaves "é" as it is.
    EXPECT_EQ(r.after("orb-invoke probe text \"Ada \xc3\xa9migr\xc3\xa9\" \"\""),
              "text -> [\"Ada \xc3\xa9migr\xc3\xa9\", \"ADA \xc3\xa9MIGR\xc3\xa9\"]");
    // The character is two bytes in UTF-8 but one in Latin-1, so it passes as a single tk_char,
    // where "ab" is refused.
    EXPECT_EQ(r.after("orb-invoke probe letter \xc3\xa9"), "letter -> \"\xc3\xa9\"");
    EXPECT_EQ(r.after("orb-invoke probe longs [1, 2, 3]"), "longs -> [1, 2, 3, 3]");
    // The 5 was set by the last call of the table, so this read has to come after the table in the
    // script.
    EXPECT_EQ(r.after("orb-invoke probe counter"), "counter -> 5");  // read, not set
    EXPECT_EQ(r.after("fails orb-help probe nosuch"),
              "orb-help: probe has no method \"nosuch\" (orb-methods probe lists them)");
    EXPECT_EQ(linesAfter(r, "fails orb-help probe nosuch").back(),
              "(failed with status 1, as the script expects)");
    EXPECT_EQ(linesAfter(r, "fails orb-invoke probe nosuch").back(),
              "(failed with status 1, as the script expects)");
    // After "orb-mode probe 3" the call prints a request number in place of a value. The value,
    // 42, is then fetched with orb-result under that number, so the three lines of the script must
    // keep their order.
    EXPECT_EQ(r.after("orb-invoke probe ping"), "ping: request 0 sent");
    EXPECT_EQ(r.after("orb-result probe 0"), "result 0 -> 42");
    // A control character from the peer is shown, not sent to the terminal.
    EXPECT_EQ(r.after("orb-invoke probe text \"bell\\n\" \"\""), "text -> [\"bell\\x0a\", \"BELL\\x0a\"]");
    EXPECT_EQ(r.after("orb-formats Probe"), "Probe: no typedefs, structs, constants or exceptions");
    // The type texts under their headings; the heading of no exceptions is left out.
    const std::vector<std::string> formats = linesAfter(r, "orb-formats Bank:Account");
    // An empty list has no front, so the test must stop here rather than go on.
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.front(), "'Typedefines..., Structs...");
    // Whole lines are compared, not parts of them: the member x must come with its blank, its tab
    // and its comma.
    auto has = [&](const std::string& line) {
        return std::find(formats.begin(), formats.end(), line) != formats.end();
    };
    EXPECT_TRUE(has("format Point"));
    EXPECT_TRUE(has(" \tx,"));
    EXPECT_TRUE(has("'Constants..."));
    EXPECT_TRUE(has("tk_long MAX_ACCOUNTS 10"));
    EXPECT_FALSE(has("'Exceptions..."));
}

}  // namespace
