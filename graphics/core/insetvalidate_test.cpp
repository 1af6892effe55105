// Inset validation: a document that is present and current is kept, an index that names no
// entry validates nothing, and a failed reload keeps the inset's data or marks it for later.
#include "core/insetvalidate.h"

#include <cstring>

#include "core/context.h"
#include "core/copy.h"
#include "core/docs_testing.h"
#include "core/memory.h"
#include "kv/data.h"
#include "kv/files.h"
#include "kvs_callbyname.h"

namespace {

struct InsetTest : DocFixture {
    void SetUp() override {
        DocFixture::SetUp();
        initGE(g, 1);
    }
    InsetData inset{};
    int marker = 0;
    DataPtr value() { return reinterpret_cast<DataPtr>(&marker); }
};

}  // namespace

TEST_F(InsetTest, ValidInsetsAreNotReloaded) {
    g->links = static_cast<LinkInfo*>(gloc(g, sizeof(LinkInfo)));
    std::memset(g->links, 0, sizeof(LinkInfo));
    g->nlinks = 1;
    g->links[0].inset.data = value();
    g->links[0].inset.iflags = 1;
    inset.iflags = INSET_LINKED << 6;
    EXPECT_EQ(grValidateInset(g, &inset), 1);
    EXPECT_EQ(g->links[0].inset.data, value());
    inset.index = 3;  // names no entry
    EXPECT_EQ(grValidateInset(g, &inset), 0);
    g->links[0].inset.data = nullptr;
    g->nlinks = 0;
    gfree(g, g->links);
    g->links = nullptr;
}

TEST_F(InsetTest, EmbeddedInsets) {
    g->embeds = static_cast<EmbedInfo*>(gloc(g, sizeof(EmbedInfo)));
    std::memset(g->embeds, 0, sizeof(EmbedInfo));
    g->nembeds = 1;
    EmbedInfo& e = g->embeds[0];
    inset.iflags = INSET_EMBEDDED << 6;
    // A reload request forces the switch on; data present and no flags: no reload.
    e.reload = 1;
    e.inset.data = value();
    EXPECT_EQ(grValidateInset(g, &inset), 1);
    EXPECT_EQ(e.inset.data, value());
    // Data that cannot be written to a temporary file: the inset keeps its data and flags.
    e.reload = 0;
    e.inset.iflags = 0x4;
    char bad[] = "zz";
    e.data = bad;
    e.length = 1;
    EXPECT_EQ(grValidateInset(g, &inset), 0);
    EXPECT_EQ(e.inset.data, value());
    EXPECT_EQ(e.inset.iflags, 0x4u);
    EXPECT_TRUE(kvs::tempFiles().empty());
    // A failing inset macro: no data, word 0, switch set; the next validation loads again.
    // The value it was given is handed over (a copy) and freed.
    kvs::setMacroByName("gr_ins$", 1, "");
    char hex[] = "4142";
    e.data = hex;
    e.length = 2;
    e.inset.docType = 9;
    e.inset.data = KvMakeIntData(3);
    EXPECT_EQ(grValidateInset(g, &inset), 1);
    EXPECT_EQ(e.inset.data, nullptr);
    EXPECT_EQ(e.inset.docType, 0);
    EXPECT_EQ(e.inset.iflags & 1u, 1u);
    EXPECT_TRUE(e.inset.iflags & 0x4);
    EXPECT_TRUE(kvs::tempFiles().empty());
    e.data = nullptr;
    g->nembeds = 0;
    gfree(g, g->embeds);
    g->embeds = nullptr;
}
