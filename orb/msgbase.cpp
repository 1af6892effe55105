// The GIOP header, written and checked, and the service contexts that a header skips.
#include "msgbase.h"

// Checks and decodes the header that starts a message, writes one for outgoing messages, and steps
// over service contexts for the Request and Reply readers. The size test comes first because the
// bytes are then indexed directly.
int msgbase::read_giop_header() {
    if (!message || !coder || coder->size() < GIOP_HEADER_SIZE) return 0;
    if (message[0] != 'G' || message[1] != 'I' || message[2] != 'O' || message[3] != 'P') return 0;
    byte_order = message[GIOP_BYTE_ORDER_AT] ? 1 : 0;
    message_type = static_cast<unsigned char>(message[GIOP_MESSAGE_TYPE_AT]);
    coder->init_reader(byte_order, GIOP_MESSAGE_SIZE_AT);
    message_size = coder->read_ulong();
    return 1;
}

void msgbase::write_giop_header(unsigned char order, MsgTypes type) {
    coder->init_writer(order, 0);
    coder->write_octets("GIOP", 4);
    coder->write_octet(1);
    coder->write_octet(0);
    coder->write_octet(order ? 1 : 0);
    coder->write_octet(static_cast<CORBA_Octet>(type));
    coder->write_ulong(0);
}

void msgbase::skip_service_contexts(cdr* c) {
    // An entry takes at least 8 bytes, a four-byte id and a four-byte length, which bounds the
    // count.
    CORBA_ULong n = c->read_seq_length(8);
    for (CORBA_ULong i = 0; i < n; i++) {
        c->read_ulong();
        CORBA_ULong len = c->read_seq_length(1);
        c->skip(static_cast<int>(len));
    }
}
