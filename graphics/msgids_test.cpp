// The numbers of the message ids that the tests assert by name: the names keep the catalogue's
// numbers, so a test that reads GE_MSG_EMPTY_FILE still checks 23576.
#include "msgids.h"

#include <gtest/gtest.h>

namespace {

// One expected value: the spelling is printed when a check fails, id is what the headers give the
// name, and number is what it has to be.
struct Pin {
    const char* name;
    int id;
    int number;
};

// The # operator takes the argument before macro expansion, so the label and the constant come
// from one word and cannot drift apart: PIN(GE_MSG_ZOOMING, 23574) gives the text
// "GE_MSG_ZOOMING", its value and 23574.
#define PIN(name, number)   \
    Pin {                   \
#name, name, number \
    }

// The numbers are written out as literals on purpose: taken from the headers they would match
// after any renumbering. The order of the rows has no effect.
const Pin kPins[] = {
    PIN(GE_MSG_FILE_ERRNO, 10252),
    PIN(GE_MSG_NO_FILE_READ_ONLY, 10254),
    PIN(GE_MSG_NEW_FILE_EXISTS, 10269),
    PIN(GE_MSG_NO_GRAPHICS_SEGMENT, 23575),
    PIN(GE_MSG_EMPTY_FILE, 23576),
    PIN(GE_MSG_NOT_GRAPHICS, 23577),
    PIN(GE_MSG_NO_FILE_NAME, 10251),
    PIN(GE_MSG_NOT_PRINT_SETTINGS, 23600),
    PIN(GE_MSG_READ_ONLY_MARKER, 23615),
    PIN(GE_MSG_OTHER_APPLICATION_DOC, 10436),
    PIN(GE_MSG_ZOOMING, 23574),
    PIN(GE_ERR_BAD_SLOT, 23618),
    PIN(GE_ERR_NO_SUCH_UID, 23623),
    PIN(GE_ERR_NO_BUILTIN_CALL, 23620),
    PIN(GE_ERR_NO_BUILTIN_ID, 23619),
    PIN(GE_MSG_NOTHING_MARKED_QUIET, 23562),
    PIN(GE_MSG_NOTHING_MARKED, 23563),
    PIN(GE_MSG_NOTHING_TO_UNDO, 23568),
    PIN(GE_MSG_FACTOR_OUT_OF_RANGE, 23554),
    PIN(GE_MSG_TOO_LARGE_TO_ROTATE, 23570),
    PIN(GE_MSG_NAME_IN_USE, 23624),
    PIN(GE_MSG_NAME_ALL_DIGITS, 23625),
    PIN(GE_MSG_NO_COMMENT_KEY, 23603),
    PIN(QUERY_MSG_NO_EXPRESSION, 23604),
    PIN(QUERY_MSG_BAD_EXPRESSION, 23605),
    PIN(SCHEME_NAME_FIRST, 23653),
    PIN(SCHEME_NAME_CUSTOM, 23626),
    PIN(SCHEME_NAME_NONE, 23679),
    PIN(GE_MSG_ONE_MARKED, 23564),
    PIN(GE_MSG_TOO_FEW_MARKED, 23565),
    PIN(GE_MSG_WOULD_COLLAPSE, 23580),
    PIN(POKE_DOC_DELETED, 10001),
    PIN(POKE_MARKED, 10201),
    PIN(POKE_UNMARKED, 10202),
    PIN(POKE_ATTRIBUTES, 10204),
    PIN(POKE_TOOL, 10206),
    PIN(POKE_FILLS, 10213),
    PIN(POKE_ZOOM, 10230),
};

#undef PIN

}  // namespace

TEST(MsgIds, TheNamesTheTestsUseKeepTheirNumbers) {
    // EXPECT_EQ carries on after a mismatch, so one run reports each wrong name.
    for (const Pin& p : kPins) EXPECT_EQ(p.id, p.number) << p.name;
}
