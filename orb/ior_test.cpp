// Object references: parsing and writing back, little-endian texts and a second profile, bad
// texts, forwarding and the callback reference.
#include "ior.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

const char* kExample =
    "IOR:"
    "000000000000000a49444c3a543a312e3000000000000001000000000000001b000100000000000931302e302e302e31000006b5"
    "00000003616263";

TEST(Ior, ExampleReferenceParses) {
    ior r(kExample, IOR_STRING);
    EXPECT_STREQ(r.typeId(), "IDL:T:1.0");
    EXPECT_EQ(r.major_version(), 1);
    EXPECT_EQ(r.minor_version(), 0);
    EXPECT_STREQ(r.host(), "10.0.0.1");
    EXPECT_EQ(r.port(), 1717);
    EXPECT_EQ(r.profileId(), 0u);
    ASSERT_EQ(r.objectKeyLen(), 3u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.objectKey()), 3), "abc");
    EXPECT_EQ(r.order(), 0);
}

TEST(Ior, WrittenBackGivesTheSameOctets) {
    ior r(kExample, IOR_STRING);
    grow_buffer g(16);
    cdr w(g.bytes.data(), 16, grow_buffer::grow, &g);
    w.init_writer(0, 1);
    r.writeIOR(&w);
    EXPECT_EQ(hex_of(g.bytes.data() + 1, w.index() - 1), std::string(kExample + 6));
    EXPECT_EQ(w.encapsulation_length(), 27u);
    EXPECT_EQ(r.toString(), kExample);
}

TEST(Ior, LittleEndianTextAndSecondProfile) {
    // Little-endian, an IIOP 1.2 profile with one component behind its key, then a second
    // profile of another tag: the first profile is read by its own order and length, the
    // second is skipped.
    std::string le =
        "IOR:01000000"
        "04000000"
        "49443a00"
        "02000000"
        "00000000"
        "28000000"
        "01"
        "01"
        "02"
        "00"
        "0a000000"
        "3132372e302e302e3100"
        "0104"
        "03000000"
        "6b6579"
        "00"
        "01000000"
        "00000000"
        "00000000"
        "07000000"
        "04000000"
        "00010203";
    ior r(le.c_str(), IOR_STRING);
    EXPECT_STREQ(r.typeId(), "ID:");
    EXPECT_STREQ(r.host(), "127.0.0.1");
    EXPECT_EQ(r.port(), 1025);
    EXPECT_EQ(r.minor_version(), 2);
    EXPECT_EQ(r.objectKeyLen(), 3u);
    EXPECT_EQ(r.order(), 1);
}

// The prefix is not compared: a text with other first four characters is read from its fifth
// all the same.
TEST(Ior, TheFirstFourCharactersAreSkipped) {
    std::string example = kExample;
    for (const std::string& prefix : {std::string("XOR:"), std::string("ior:"), std::string("    ")}) {
        ior r((prefix + example.substr(4)).c_str(), IOR_STRING);
        EXPECT_STREQ(r.typeId(), "IDL:T:1.0") << prefix;
        EXPECT_STREQ(r.host(), "10.0.0.1") << prefix;
        EXPECT_EQ(r.port(), 1717) << prefix;
    }
}

TEST(Ior, BadTextsAreRejected) {
    std::string example = kExample;
    const std::string cases[] = {
        example.substr(0, example.size() - 1),              // odd number of digits
        example.substr(0, 20) + "zz" + example.substr(22),  // not hex
        example.substr(0, 60),                              // truncated body
        "IOR:",                                             // nothing
        "IOR",                                              // not even the prefix
        "IOR:00000000000000010000000000000000",             // nil: empty type, no profiles
        // a key length far behind the end of the profile
        "IOR:"
        "000000000000000a49444c3a543a312e3000000000000001000000000000001b000100000000000931302e302e302e310000"
        "06b5"
        "7fffffff616263",
    };
    for (auto& t : cases) {
        try {
            ior r(t.c_str(), IOR_STRING);
            ADD_FAILURE() << "accepted " << t;
        } catch (const kvorb_exception& e) {
            EXPECT_EQ(e.code, 1u);
            EXPECT_NE(std::string(e.text()).find("bject refere"), std::string::npos) << e.text();
        }
    }
}

TEST(Ior, ForwardingAndCallbackReference) {
    ior r(kExample, IOR_STRING);
    ior target("k", 1, 2000, "10.1.1.1");
    grow_buffer g(16);
    cdr w(g.bytes.data(), 16, grow_buffer::grow, &g);
    w.init_writer(0, 0);
    target.writeIOR(&w);
    cdr rd(g.bytes.data(), w.index());
    rd.init_reader(0, 0);
    r.forwardedTo(&rd);
    EXPECT_EQ(rd.index(), w.index());
    EXPECT_STREQ(r.host(), "10.1.1.1");
    EXPECT_EQ(r.port(), 2000);
    EXPECT_EQ(r.objectKeyLen(), 1u);
    EXPECT_STREQ(r.typeId(), "IDL:kv_call_back:1.0");
    r.app_terminated();
    EXPECT_STREQ(r.host(), "10.0.0.1");
    EXPECT_EQ(r.port(), 1717);

    ior cb("", 0, 0, "127.0.0.1");
    EXPECT_EQ(cb.port(), 1717);
    EXPECT_EQ(cb.objectKeyLen(), 0u);
    ior back(cb.toString().c_str(), IOR_STRING);
    EXPECT_EQ(back.objectKeyLen(), 0u);
    EXPECT_EQ(back.port(), 1717);
    EXPECT_EQ(back.major_version(), 1);  // IIOP 1.0
    EXPECT_EQ(back.minor_version(), 0);
    EXPECT_FALSE(ior::getMyIPAddress().empty());
}

}  // namespace
