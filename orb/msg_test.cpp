// GIOP headers: the Request header's offsets, the GIOP header's checks, the Reply header in both
// byte orders, and incoming Request headers.
#include <gtest/gtest.h>

#include "kvs_toolkit.h"
#include "kvstandin.h"
#include "msgreply.h"
#include "msgreq.h"
#include "test_support.h"

namespace {

class Msg : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::reset();
        kvs::setUserName("ann");
    }
};

TEST_F(Msg, RequestHeaderOffsets) {
    grow_buffer g(384);
    cdr w(g.bytes.data(), 384, grow_buffer::grow, &g);
    msgreq m(g.bytes.data(), &w);
    const char key[] = {1, 2, 3};
    int hl = m.write_header(7, IIOP_BIG_ENDIAN, key, 3, "op");
    EXPECT_EQ(hl, 48);
    w.msg_len(g.bytes.data() + 8, static_cast<CORBA_ULong>(w.index() - 12));
    EXPECT_EQ(hex_of(g.bytes.data(), 48),
              "47494f50"
              "01000000"
              "00000024"  // GIOP 1.0, big-endian, Request, size 36
              "00000000"
              "00000007"
              "01000000"  // no contexts, id 7, response expected
              "00000003"
              "01020300"  // key at 28-30, padding at 31
              "00000003"
              "6f700000"  // operation at 36-38, padding at 39
              "00000004"
              "616e6e00");  // principal at 44-47

    // Oneway differs only in octet 20.
    std::vector<char> two = g.bytes;
    cdr w2(two.data(), 384);
    msgreq o(two.data(), &w2);
    o.make_request_oneway();
    EXPECT_EQ(two[20], 0);
    two[20] = 1;
    EXPECT_EQ(two, g.bytes);

    // A little-endian request says so in octet 6 and writes its numbers that way.
    grow_buffer l(384);
    cdr lw(l.bytes.data(), 384, grow_buffer::grow, &l);
    msgreq le(l.bytes.data(), &lw);
    EXPECT_EQ(le.write_header(7, IIOP_LITTLE_ENDIAN, key, 3, "op"), 48);
    EXPECT_EQ(hex_of(l.bytes.data(), 8), "47494f5001000100");
    EXPECT_EQ(hex_of(l.bytes.data() + 16, 4), "07000000");
}

TEST_F(Msg, GiopHeaderChecks) {
    auto good = bytes_of(
        "47494f50"
        "0909"
        "01"
        "01"
        "10000000");
    cdr c(good.data(), 12);
    msgreply m(good.data(), &c);
    ASSERT_EQ(m.read_giop_header(), 1);  // version octets are not looked at
    EXPECT_EQ(m.msgByteOrder(), 1);
    EXPECT_EQ(m.msgType(), 1);
    EXPECT_EQ(m.msgSize(), 16u);
    auto bad = bytes_of(
        "47494f51"
        "0100"
        "00"
        "01"
        "00000000");
    cdr c2(bad.data(), 12);
    msgreply m2(bad.data(), &c2);
    EXPECT_EQ(m2.read_giop_header(), 0);
    auto shortb = bytes_of("47494f50");
    cdr c3(shortb.data(), 4);
    msgreply m3(shortb.data(), &c3);
    EXPECT_EQ(m3.read_giop_header(), 0);
}

TEST_F(Msg, ReplyHeaderWithContextsInBothOrders) {
    // Two service contexts, then request id 9 and LOCATION_FORWARD.
    auto be = bytes_of(
        "47494f50"
        "01000001"
        "00000000"
        "00000002"
        "00000001"
        "00000002"
        "aabb0000"
        "00000005"
        "00000000"
        "00000009"
        "00000003");
    cdr c(be.data(), static_cast<int>(be.size()));
    msgreply m(be.data(), &c);
    ASSERT_EQ(m.read_giop_header(), 1);
    c.init_reader(m.msgByteOrder(), 12);
    EXPECT_EQ(m.read_header(&c), 32);
    EXPECT_EQ(m.request_id(), 9u);
    EXPECT_EQ(m.reply_status(), static_cast<CORBA_ULong>(LOCATION_FORWARD));

    auto le = bytes_of(
        "47494f50"
        "01000101"
        "08000000"
        "00000000"
        "0a000000"
        "02000000");
    cdr l(le.data(), static_cast<int>(le.size()));
    msgreply ml(le.data(), &l);
    ASSERT_EQ(ml.read_giop_header(), 1);
    EXPECT_EQ(ml.msgSize(), 8u);
    l.init_reader(ml.msgByteOrder(), 12);
    ml.read_header(&l);
    EXPECT_EQ(ml.request_id(), 10u);
    EXPECT_EQ(ml.reply_status(), static_cast<CORBA_ULong>(SYSTEM_EXCEPTION));

    // A context count larger than the message is refused.
    auto bad = bytes_of(
        "47494f50"
        "01000001"
        "00000000"
        "7fffffff"
        "00000001");
    cdr b(bad.data(), static_cast<int>(bad.size()));
    msgreply mb(bad.data(), &b);
    mb.read_giop_header();
    b.init_reader(0, 12);
    EXPECT_THROW(mb.read_header(&b), kvorb_exception);
}

TEST_F(Msg, IncomingRequestHeader) {
    // Key: dex 5, uid 7, seven zeros; operation "ping"; empty principal.
    auto rq = bytes_of(
        "47494f50"
        "01000000"
        "00000000"
        "00000000"
        "00000004"
        "01000000"
        "0000000f"
        "00000005"
        "00000007"
        "00000000000000"
        "00"
        "00000005"
        "70696e6700"
        "000000"
        "00000000");
    cdr c(rq.data(), static_cast<int>(rq.size()));
    msgreq m(rq.data(), &c);
    ASSERT_EQ(m.read_giop_header(), 1);
    c.init_reader(m.msgByteOrder(), 12);
    m.read_header(&c);
    EXPECT_EQ(m.request_id(), 4u);
    EXPECT_EQ(m.response_expected(), 1);
    EXPECT_STREQ(m.operation_name(), "ping");
    EXPECT_EQ(m.object_dex(), 5);
    EXPECT_EQ(m.object_uid(), 7);
    EXPECT_EQ(m.object_key_len(), 15u);
}

}  // namespace
