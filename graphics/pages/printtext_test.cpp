// Printed texts are the host's characters: a header held as Windows-1252 bytes prints as the
// characters they stand for, so a reader of the file finds them.
#include <gtest/gtest.h>

#include <cstring>

#include "core/memory.h"
#include "kv/toolkit.h"
#include "pages/print_testing.h"

TEST_F(PrintDoc, AHeaderInHostBytesPrintsItsCharacters) {
    if (!kvs::xAvailable()) GTEST_SKIP() << "no X server";
    rect(0, 2000, 3000, 5000, 6000, red);
    pageHeader("Caf\xe9 \x80 5 \x97 \x93\xfc\x94 #g");
    ASSERT_EQ(print(), 0) << e1 << ":" << e2;
    const std::string said = outputOf("pdftotext -enc UTF-8 '" + kvs::lastPrintFile() + "' -");
    for (const char* word : {"Caf\u00e9", "\u20ac", "\u2014", "\u201c\u00fc\u201d"})
        EXPECT_NE(said.find(word), std::string::npos) << word << " in\n" << said;
}
