// Object references checked against omniORB: references made by omniORB's genior and by
// omniORB's own coder parse to what omniORB's catior prints for them, and references the
// project writes are read back by catior.
#include <gtest/gtest.h>
#include <omniORB4/CORBA.h>

#include <string>

#include "ior.h"
#include "omni_env.h"
#include "peer_support.h"

namespace {

// Checks the ior class against omniORB's catior, which serves as the reference reader in all three
// tests. Two tests obtain a stringified reference from omniORB, once from the genior tool and once
// marshalled by hand in omni_reference(), and pass it with catior's view of it to expect_same(),
// which parses the text with ior and compares field by field. The third goes the other way: ior
// builds the reference and catior's view is compared with the inputs. Keys are compared as hex,
// since they may hold zero bytes.
void expect_same(const std::string& text, const peer::catior_view& v) {
    ASSERT_TRUE(v.ok) << v.raw;
    ior r(text.c_str(), IOR_STRING);
    EXPECT_EQ(r.typeId(), v.type_id);
    EXPECT_EQ(r.major_version(), v.major);
    EXPECT_EQ(r.minor_version(), v.minor);
    EXPECT_EQ(r.host(), v.host);
    EXPECT_EQ(r.port(), v.port);
    EXPECT_EQ(peer::hex(r.objectKey(), r.objectKeyLen()), v.key_hex) << text;
}

TEST(IorWitness, GeniorReferences) {
    struct Case {
        const char* type_id;
        const char* host;
        int port;
        const char* key;
        bool hex;
    } cases[] = {
        {"IDL:T:1.0", "10.0.0.1", 1717, "abc", false},
        {"IDL:omg.org/CosNaming/NamingContext:1.0", "127.0.0.1", 2809, "NameService", false},
        {"IDL:a/b:1.0", "some.host.example", 65535, "0x00ff0001feedbeef", true},
        {"IDL:X:1.0", "h", 1, "0x01", true},
    };
    for (auto& c : cases) {
        // With -x genior takes the key as hex digits, which is how the cases with zero and high
        // bytes get through a command line.
        std::string cmd = std::string("genior ") + (c.hex ? "-x " : "") + c.type_id + " " + c.host + " " +
                          std::to_string(c.port) + " " + c.key;
        std::string text = peer::trim(peer::run(cmd));
        // rfind with position 0 can match only at the start, so this is a prefix test; it stops
        // the case if genior printed something else.
        ASSERT_EQ(text.rfind("IOR:", 0), 0u) << text;
        auto v = peer::catior(text);
        // genior makes IIOP 1.2 profiles carrying components behind the key.
        EXPECT_EQ(v.minor, 2);
        EXPECT_NE(v.raw.find("TAG_ORB_TYPE"), std::string::npos);
        expect_same(text, v);
    }
}

// A reference marshalled by omniORB's coder in the given byte orders, with an IIOP profile of
// version 1.minor (components for 1.1 and later) and, on request, a second profile behind it.
std::string omni_reference(bool outer_le, bool profile_le, int minor, bool second_profile,
                           const char* type_id, const char* host, CORBA::UShort port,
                           const std::string& key) {
    peer::orb();
    // The profile body is an encapsulation: it gets its own stream so that alignment counts from
    // its own first octet, and that octet states its byte order independently of the outer one.
    cdrMemoryStream body;
    body.setByteSwapFlag(profile_le);
    body.marshalOctet(profile_le ? 1 : 0);
    body.marshalOctet(1);
    body.marshalOctet(static_cast<CORBA::Octet>(minor));
    body.marshalString(host);
    port >>= body;
    // The object key is a counted octet sequence, so its bytes are copied as they are and may
    // include zeros.
    CORBA::ULong klen = static_cast<CORBA::ULong>(key.size());
    klen >>= body;
    body.put_octet_array(reinterpret_cast<const CORBA::Octet*>(key.data()), static_cast<int>(key.size()));
    if (minor > 0) {
        CORBA::ULong ncomp = 2;
        ncomp >>= body;
        // TAG_ORB_TYPE with an encapsulated ulong, TAG_CODE_SETS with opaque data.
        CORBA::ULong tag = IOP::TAG_ORB_TYPE, len = 8;
        tag >>= body;
        len >>= body;
        const CORBA::Octet orb_type[8] = {0, 0, 0, 0, 0x41, 0x54, 0x54, 0x00};
        body.put_octet_array(orb_type, 8);
        tag = IOP::TAG_CODE_SETS;
        // Five octets leave the profile at a length that is not a multiple of four, so whatever
        // follows it in the outer stream needs padding again.
        len = 5;
        tag >>= body;
        len >>= body;
        const CORBA::Octet sets[5] = {1, 2, 3, 4, 5};
        body.put_octet_array(sets, 5);
    }
    cdrMemoryStream out;
    out.setByteSwapFlag(outer_le);
    out.marshalOctet(outer_le ? 1 : 0);
    out.marshalString(type_id);
    // The length can be taken only here, when the body is complete, because it precedes the body
    // in the outer stream.
    CORBA::ULong count = second_profile ? 2 : 1, tag = IOP::TAG_INTERNET_IOP, blen = body.bufSize();
    count >>= out;
    tag >>= out;
    blen >>= out;
    out.put_octet_array(static_cast<const CORBA::Octet*>(body.bufPtr()), static_cast<int>(blen));
    // The extra profile follows the IIOP one, so a parser has to honour the profile count and
    // still report the address of the first.
    if (second_profile) {
        tag = IOP::TAG_MULTIPLE_COMPONENTS;
        CORBA::ULong plen = 8;
        tag >>= out;
        plen >>= out;
        const CORBA::Octet mc[8] = {0, 0, 0, 0, 0, 0, 0, 0};  // order octet, padding, no components
        out.put_octet_array(mc, 8);
    }
    return "IOR:" + peer::hex(out.bufPtr(), out.bufSize());
}

TEST(IorWitness, OmniMarshalledReferencesInBothOrders) {
    // The explicit length is needed because the key begins with a zero byte, at which a plain C
    // string would end.
    const std::string key("\x00\x01key\xff", 6);
    // Two outer orders, two profile orders, two minor versions and the second profile on or off
    // make 16 references.
    for (int outer = 0; outer < 2; outer++)
        for (int prof = 0; prof < 2; prof++)
            for (int minor : {0, 2})
                for (bool second : {false, true}) {
                    std::string text = omni_reference(outer, prof, minor, second, "IDL:Demo/Thing:1.0",
                                                      "192.168.7.9", 40001, key);
                    SCOPED_TRACE(text);
                    expect_same(text, peer::catior(text));
                }
}

TEST(IorWitness, ProjectReferencesReadByCatior) {
    // The key is a std::string here so that its length goes along with it: the second case has 15
    // bytes, most of them zero, and the third has none.
    struct Case {
        const char* host;
        CORBA::UShort port;
        std::string key;
    } cases[] = {{"10.0.0.1", 1717, "abc"},
                 {"127.0.0.1", 0, std::string("\0\0\0\5\0\0\0\7\0\0\0\0\0\0\0", 15)},
                 {"a.host.example", 65535, ""}};
    for (auto& c : cases) {
        ior r(c.key.data(), static_cast<int>(c.key.size()), c.port, c.host);
        std::string text = r.toString();
        auto v = peer::catior(text);
        ASSERT_TRUE(v.ok) << v.raw;
        EXPECT_EQ(v.type_id, "IDL:kv_call_back:1.0");
        EXPECT_EQ(v.host, c.host);
        // Port 0 is expected to come out as 1717; any other port, up to 65535, is written
        // unchanged.
        EXPECT_EQ(v.port, c.port ? c.port : 1717);
        EXPECT_EQ(v.key_hex, peer::hex(c.key.data(), c.key.size()));
        EXPECT_EQ(v.major, 1);
        // Unlike the genior references, these carry an IIOP 1.0 profile, which has no component
        // list after the key.
        EXPECT_EQ(v.minor, 0);
    }
    // The reference of the example, as catior reads it.
    auto v = peer::catior(
        "IOR:"
        "000000000000000a49444c3a543a312e3000000000000001000000000000001b000100000000000931302e302e302e310000"
        "06b5"
        "00000003616263");
    EXPECT_EQ(v.type_id, "IDL:T:1.0");
    EXPECT_EQ(v.host, "10.0.0.1");
    // The port is the two bytes 06b5 in big-endian order: 6 * 256 + 181 = 1717.
    EXPECT_EQ(v.port, 1717);
    EXPECT_EQ(v.key_hex, "616263");
}

}  // namespace
