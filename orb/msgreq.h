// The GIOP 1.0 Request header: written for calls to remote objects, read for calls that
// remote peers make on this process's callback objects.
#ifndef ORB_MSGREQ_H
#define ORB_MSGREQ_H

#include <string>

#include "msgbase.h"

// Offset of the response-expected octet in a Request written by msgreq.
constexpr int GIOP_RESPONSE_EXPECTED_OFFSET = 20;

class msgreq : public virtual msgbase {
public:
    msgreq(char* message, cdr* coder) : msgbase(message, coder) {}
    ~msgreq() override;

    // Writes the GIOP header and the Request header (no service contexts, response
    // expected, the key, the operation and the user's name as principal). Leaves the coder
    // as a writer behind the principal and returns that index, the header length.
    virtual int write_header(CORBA_ULong request_id, IIOP_BYTE_ORDER order, const void* key, int key_len,
                             const char* operation);
    // Patches the response-expected octet to 0 (the caller puts the index back).
    virtual void make_request_oneway();
    // Reads an incoming Request header from the coder (a reader positioned at 12); returns
    // the number of bytes it took.
    virtual int read_header(cdr* coder);

    const char* operation_name() const { return operation.c_str(); }
    CORBA_ULong request_id() const { return req_id; }
    int response_expected() const { return response; }
    const CORBA_Octet* object_key() const { return key; }
    CORBA_ULong object_key_len() const { return key_len; }
    // Decoded from the first eight key octets (big-endian); 0 when the key is shorter.
    CORBA_Long object_dex() const { return dex; }
    CORBA_Long object_uid() const { return uid; }

protected:
    CORBA_ULong req_id = 0;
    int response = 0;
    CORBA_ULong key_len = 0;
    CORBA_Octet* key = nullptr;
    std::string operation;
    std::string principal;
    CORBA_Long dex = 0;
    CORBA_Long uid = 0;
};

#endif
