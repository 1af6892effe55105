// The GIOP 1.0 Request header: written for outgoing calls (and marked oneway), read for incoming
// ones.
#include "msgreq.h"

#include <cstring>

#include "kv/data.h"
#include "kv/user.h"

msgreq::~msgreq() {
    delete[] key;
}

int msgreq::write_header(CORBA_ULong request_id, IIOP_BYTE_ORDER order, const void* obj_key, int obj_key_len,
                         const char* op) {
    DataPtr user = KvfUserName();
    const char* name = user ? KvStrPtrFromDataPtr(user) : nullptr;
    principal = name ? name : "";
    if (user) KvFreeData(user);

    write_giop_header(static_cast<unsigned char>(order), MSG_REQUEST);
    coder->init_writer(order, GIOP_HEADER_SIZE);
    coder->write_ulong(0);  // no service contexts
    coder->write_ulong(request_id);
    coder->write_boolean(1);
    if (obj_key_len < 0) obj_key_len = 0;
    coder->write_ulong(static_cast<CORBA_ULong>(obj_key_len));
    coder->write_octets(obj_key, obj_key_len);
    coder->write_string(op ? op : "");
    // The principal is an octet sequence: the name and its NUL.
    coder->write_string(principal.c_str());
    req_id = request_id;
    response = 1;
    operation = op ? op : "";
    int header_len = coder->index();
    coder = nullptr;
    return header_len;
}

void msgreq::make_request_oneway() {
    coder->init_writer(IIOP_BIG_ENDIAN, GIOP_RESPONSE_EXPECTED_OFFSET);
    coder->write_boolean(0);
}

int msgreq::read_header(cdr* c) {
    int start = c->index();
    skip_service_contexts(c);
    req_id = c->read_ulong();
    response = c->read_octet() ? 1 : 0;
    CORBA_ULong len = c->read_seq_length(1);
    int got = 0;
    unsigned char* k = c->read_octets(static_cast<int>(len), &got);
    delete[] key;
    key = k;
    key_len = len;
    operation = c->read_string_s();
    // GIOP 1.0's principal is an octet sequence; a peer may send it empty.
    CORBA_ULong plen = c->read_seq_length(1);
    int pl = 0;
    unsigned char* p = c->read_octets(static_cast<int>(plen), &pl);
    principal.assign(reinterpret_cast<char*>(p),
                     strnlen(reinterpret_cast<char*>(p), static_cast<size_t>(pl)));
    delete[] p;
    dex = uid = 0;
    if (key_len >= 8) {
        cdr keyc(reinterpret_cast<char*>(key), static_cast<int>(key_len));
        keyc.init_reader(IIOP_BIG_ENDIAN, 0);
        dex = keyc.read_long();
        uid = keyc.read_long();
    }
    return c->index() - start;
}
