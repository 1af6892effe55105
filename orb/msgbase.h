// GIOP 1.0 message framing: msgbase frames the 12-byte GIOP header; msgreq (msgreq.h) the
// Request header and msgreply (msgreply.h) the Reply header. One message object frames one
// message over a buffer and a coder that belong to the request.
#ifndef ORB_MSGBASE_H
#define ORB_MSGBASE_H

#include "cdr.h"

enum MsgTypes {
    MSG_REQUEST = 0,
    MSG_REPLY = 1,
    MSG_CANCEL_REQUEST = 2,
    MSG_LOCATE_REQUEST = 3,
    MSG_LOCATE_REPLY = 4,
    MSG_CLOSE_CONNECTION = 5,
    MSG_MESSAGE_ERROR = 6
};

// Length of the GIOP header that starts every message.
constexpr int GIOP_HEADER_SIZE = 12;
// Where the header keeps, behind "GIOP" and the version octets, the byte order flag, the
// message type and the body's size; requests and the callback server read the order and patch
// the size in place.
constexpr int GIOP_BYTE_ORDER_AT = 6;
constexpr int GIOP_MESSAGE_TYPE_AT = 7;
constexpr int GIOP_MESSAGE_SIZE_AT = 8;

class msgbase {
public:
    // message is the start of the buffer the coder works on; neither is owned.
    msgbase(char* message, cdr* coder)
        : message(message), coder(coder), byte_order(0), message_type(0), message_size(0) {}
    virtual ~msgbase() = default;

    // 0 when the first four bytes are not "GIOP"; otherwise keeps the byte order (byte 6)
    // and type (byte 7), sets the coder as a reader in that order at index 8, reads the
    // message size and returns 1. The version octets are not looked at.
    virtual int read_giop_header();
    // Stores the 12 header bytes (GIOP 1.0) with a zero size for msg_len to patch.
    virtual void write_giop_header(unsigned char order, MsgTypes type);
    virtual int msgType() const { return message_type; }
    virtual CORBA_ULong msgSize() const { return message_size; }
    virtual int msgByteOrder() const { return byte_order; }

protected:
    // Skips a GIOP service context list: a count, then per entry an id and an octet sequence.
    static void skip_service_contexts(cdr* c);

    char* message;
    cdr* coder;
    int byte_order;
    int message_type;
    CORBA_ULong message_size;
};

#endif
