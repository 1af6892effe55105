// Fuzz target: GIOP messages as they arrive from peers, Replies to our calls and Requests to
// our callback objects, and the CDR values of their bodies.
//
// The input is one message: the 12-byte header, then the size it gives. What follows the
// message is a script of kinds (one octet each) by which the body is read on: the basic kinds
// through the coder's decode, then any values, TypeCodes and references. A reply's exception
// and forward bodies are read as the request reads them. Every failure must be a
// kvorb_exception; a header that is read must agree with the bytes it came from.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz_input.h"
#include "ior.h"
#include "kvstandin.h"
#include "msgreply.h"
#include "msgreq.h"
#include "typecode.h"

namespace {

uint32_t word(const uint8_t* p, int order) {
    return order ? (uint32_t)p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24
                 : (uint32_t)p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Reads the body on by the kinds of the script until it ends or a read fails.
void readBody(cdr& rd, FuzzInput& script) {
    for (int i = 0; i < 64 && !script.empty(); ++i) {
        int k = script.byte() % 14;
        if (k <= CDR_DOUBLE) {
            DataPtr v = rd.decode(static_cast<CDR_BASE_TYPE>(k));
            KvFreeData(v);
        } else if (k == 11) {
            any a(&rd);
            (void)a.long_value();
            (void)a.double_value();
            (void)a.string_value();
        } else if (k == 12) {
            TypeCode t(&rd);
            std::unique_ptr<TypeCode> copy(t.clone());
        } else {
            ior r(&rd, IOR_BINARY);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kvs::reset();
    if (size < GIOP_HEADER_SIZE) return 0;
    std::vector<char> hdr(data, data + GIOP_HEADER_SIZE);
    cdr hc(hdr.data(), GIOP_HEADER_SIZE);
    msgbase head(hdr.data(), &hc);
    try {
        if (!head.read_giop_header()) {
            FUZZ_ASSERT(std::memcmp(data, "GIOP", 4) != 0);
            return 0;
        }
    } catch (const kvorb_exception&) {
        FUZZ_ASSERT(false);  // twelve bytes always hold a header
    }
    int order = data[6] ? 1 : 0;
    FUZZ_ASSERT(head.msgType() == data[7]);
    FUZZ_ASSERT(head.msgByteOrder() == order);
    FUZZ_ASSERT(head.msgSize() == word(data + 8, order));
    // The message as the connection reads it: a header and exactly the size it gives.
    size_t body = size - GIOP_HEADER_SIZE;
    size_t msgSize = head.msgSize() < body ? head.msgSize() : body;
    std::vector<char> msg(data, data + GIOP_HEADER_SIZE + msgSize);
    FuzzInput script(data + msg.size(), size - msg.size());

    cdr rd(msg.data(), static_cast<int>(msg.size()));
    rd.init_reader(order, GIOP_HEADER_SIZE);
    try {
        if (head.msgType() == MSG_REPLY) {
            msgreply m(msg.data(), &rd);
            m.read_header(&rd);
            switch (m.reply_status()) {
                case USER_EXCEPTION:
                case SYSTEM_EXCEPTION: {
                    std::string id = rd.read_string_s();
                    if (rd.remaining() >= 4) (void)rd.read_ulong();
                    break;
                }
                case LOCATION_FORWARD: {
                    ior target(&rd, IOR_BINARY);
                    break;
                }
                default:
                    readBody(rd, script);
            }
        } else if (head.msgType() == MSG_REQUEST) {
            msgreq m(msg.data(), &rd);
            m.read_header(&rd);
            FUZZ_ASSERT(rd.index() <= static_cast<int>(msg.size()));
            if (m.object_key_len() >= 8) {
                FUZZ_ASSERT(static_cast<uint32_t>(m.object_dex()) == word(m.object_key(), 0));
                FUZZ_ASSERT(static_cast<uint32_t>(m.object_uid()) == word(m.object_key() + 4, 0));
            }
            (void)m.operation_name();
            readBody(rd, script);
        }
    } catch (const kvorb_exception&) {
    }
    FUZZ_ASSERT(rd.index() >= 0 && rd.index() <= static_cast<int>(msg.size()));
    return 0;
}
