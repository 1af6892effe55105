/*
 * Reads a library file into an opened document with xLibrary, then compares the target's parts by
 * order, name, type and owning task.
 */
#include "pages/docimport.h"

#include "core/docopen.h"
#include "core/docs_testing.h"
#include "core/filelock.h"
#include "kv/files.h"
#include "msgids.h"

using OpenTest = DocFixture;

TEST_F(OpenTest, LibraryPartsAreAppendedInOrder) {
    std::string lib =
        file("lib.gtx",
             "*START GRAPHICS VERSION=210\npart Arrow\nline 1 0 0 10 10\npart Box\nrect 2 0 0 5 5\n"
             "part Star\npoly 3 3 0 0 5 5 10 0\n*END GRAPHICS\n");
    std::string own =
        file("own.gtx", "*START GRAPHICS VERSION=210\npart Mine\nrect 9 0 0 1 1\n*END GRAPHICS\n");
    setPath(own);
    ASSERT_EQ(GEOpenDoc(g, &g->docInfo, 0), 0);
    ASSERT_EQ(g->nparts, 1);
    EXPECT_EQ(xLibrary(g, nullptr), 0);
    ASSERT_EQ(xLibrary(g, lib.c_str()), 0);
    ASSERT_EQ(g->nparts, 4);
    const char* names[] = {"Mine", "Arrow", "Box", "Star"};
    int types[] = {RECT, LINE, RECT, POLY};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        std::string n(g->parts[i].name, g->parts[i].name + g->parts[i].nameLength);
        EXPECT_EQ(n, names[i]);
        EXPECT_EQ(g->parts[i].thing->type, types[i]);
        // The scratch open makes its blocks for task 0, so this holds only because xLibrary hands
        // each part's thing to the target's task.
        EXPECT_EQ(KvOwnerOfThisMemory(g->parts[i].thing), task);
    }
    EXPECT_EQ(kvs::lockReaders(lib), 0);  // the library's hold is released with the scratch
    // The scratch context opens with DI_READONLY, so a missing file is an error here and not a new
    // empty document.
    EXPECT_EQ(xLibrary(g, (dir + "/missing.gtx").c_str()), GE_MSG_NO_FILE_READ_ONLY);
}
