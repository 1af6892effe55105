// Object references: parsed from "IOR:" texts and from replies, written back, forwarded, and made
// for the callback server.
#include "ior.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "kv/interp.h"
#include "kv/texts.h"

// Turns object references into IORStruct records and back. A hex text is decoded to bytes and then
// read by the same binary parser that handles references inside replies; in the other direction
// toString wraps the output of writeIOR in hex. An ior owns two records: its own reference and,
// after a forward, a second one that app_terminated drops again. Text parsing and forwarding fill
// a fresh record and swap it in only after the whole parse succeeded, so a failure leaves the old
// one untouched.
const int IOR_SIZE[2] = {4, 8};

namespace {

// Allocated with new[] because free_ior_struct releases the texts with delete[].
char* dup_text(const std::string& s) {
    char* p = new char[s.size() + 1];
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Returns 0 to 15, or -1 for any other character: 'b' gives 98 - 97 + 10 = 11.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps a struct being filled safe until it is handed over.
struct struct_holder {
    IORStruct* s;
    ~struct_holder() { free_ior_struct(s); }
    // Clearing s leaves the destructor nothing to free, so the caller becomes the owner.
    IORStruct* release() {
        IORStruct* r = s;
        s = nullptr;
        return r;
    }
};

}  // namespace

// The pointers start null, so a record can be freed at any stage of being filled.
IORStruct* new_ior_struct() {
    return new IORStruct{1, 0, 0, nullptr, 0, nullptr, nullptr, 0};
}

void free_ior_struct(IORStruct* s) {
    if (!s) return;
    delete[] s->host;
    delete[] s->type_id;
    delete[] s->object_key;
    delete s;
}

ior::ior(const char* text, IOR_MODE mode) : reference(new_ior_struct()), forwarded(nullptr), byte_order(0) {
    if (mode != IOR_STRING) return;
    try {
        parseIORString(text);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the record is freed here.
        // parseIORString replaces it only as its last step, so it is still the blank one.
        free_ior_struct(reference);
        throw;
    }
}

ior::ior(cdr* coder, IOR_MODE mode) : reference(new_ior_struct()), forwarded(nullptr), byte_order(0) {
    if (mode != IOR_BINARY || !coder) return;
    try {
        parseIORBinary(coder, reference);
    } catch (...) {
        free_ior_struct(reference);
        throw;
    }
}

// Copies the key and host, so the caller keeps its own. A null host becomes this machine's
// address, port 0 the default port, and a negative key length counts as 0.
ior::ior(const void* key, int key_len, CORBA_UShort port, const char* host)
    : reference(new_ior_struct()), forwarded(nullptr), byte_order(0) {
    reference->major = 1;
    reference->minor = 0;
    reference->profile_id = KVORB_TAG_INTERNET_IOP;
    reference->host = dup_text(host ? std::string(host) : getMyIPAddress());
    reference->port = port ? port : KVORB_DEFAULT_PORT;
    reference->type_id = dup_text("IDL:kv_call_back:1.0");
    if (key_len < 0) key_len = 0;
    // An empty key still gets a one-byte array, so object_key is not null here.
    reference->object_key = new CORBA_Octet[key_len ? key_len : 1];
    if (key_len) std::memcpy(reference->object_key, key, static_cast<size_t>(key_len));
    reference->object_key_len = static_cast<CORBA_ULong>(key_len);
}

ior::~ior() {
    free_ior_struct(reference);
    free_ior_struct(forwarded);
}

void ior::parseIORString(const char* text) {
    // The four characters of the prefix are skipped, not compared.
    if (!text || strnlen(text, 4) < 4)
        kvorb_throw("Invalid object reference: the text ends before its fields do.");
    const char* digits = text + 4;
    size_t n = std::strlen(digits);
    if (n % 2) kvorb_throw("Invalid object reference: odd number of hex digits.");
    if (n / 2 > static_cast<size_t>(KVORB_MAX_MESSAGE)) kvorb_throw("Invalid object reference: too long.");
    std::vector<char> bytes(n / 2 ? n / 2 : 1);
    for (size_t i = 0; i < n; i += 2) {
        int hi = hex_value(digits[i]), lo = hex_value(digits[i + 1]);
        if (hi < 0 || lo < 0) kvorb_throw("Invalid object reference: a character that is not a hex digit.");
        // The first digit is the high half: "4f" gives 4 << 4 | 15 = 79.
        bytes[i / 2] = static_cast<char>(hi << 4 | lo);
    }
    // Odd lengths are already refused, so this catches a text with no digits, which lacks even the
    // order octet.
    if (n < 2) kvorb_throw("Invalid object reference: the text ends before its fields do.");
    // The digits are one encapsulation: the order octet, then the binary reference aligned
    // from that octet.
    cdr reader(bytes.data(), static_cast<int>(n / 2));
    byte_order = bytes[0] ? 1 : 0;
    reader.init_reader(byte_order, 1);
    IORStruct* fresh = new_ior_struct();
    struct_holder hold{fresh};
    try {
        parseIORBinary(&reader, fresh);
    } catch (const kvorb_exception& e) {
        // The nil error passes through unchanged, while other reader errors get one common text.
        // The match is by message, so this literal must equal the one parseIORBinary throws, to
        // the letter.
        if (e.message == XLT("Invalid or nil object referece encountered.")) throw;
        kvorb_throw("Invalid object reference: the text ends before its fields do.");
    }
    free_ior_struct(reference);
    reference = hold.release();
}

// A throw can leave the record partly filled, so callers pass one they discard on failure.
void ior::parseIORBinary(cdr* coder, IORStruct* into) {
    std::string type_id = coder->read_string_s();
    CORBA_ULong count = coder->read_seq_length(8);
    if (count < 1) kvorb_throw("Invalid or nil object referece encountered.");
    bool have_iiop = false;
    CORBA_ULong first_tag = 0;
    for (CORBA_ULong i = 0; i < count; i++) {
        CORBA_ULong tag = coder->read_ulong();
        if (i == 0) first_tag = tag;
        // Each profile is an encapsulation in its own byte order, left by its length, so
        // whatever it holds behind the key (components) never disturbs what follows.
        coder->read_encapsulation();
        // The first IIOP profile wins; later ones and other tags are skipped.
        if (tag == KVORB_TAG_INTERNET_IOP && !have_iiop) {
            into->major = coder->read_char();
            into->minor = coder->read_char();
            std::string host = coder->read_string_s();
            into->port = coder->read_ushort();
            CORBA_ULong key_len = coder->read_seq_length(1);
            int got = 0;
            // Held by a smart pointer until the record takes it, so a throw while the host is
            // copied does not leak the key.
            std::unique_ptr<unsigned char[]> key(coder->read_octets(static_cast<int>(key_len), &got));
            delete[] into->host;
            into->host = dup_text(host);
            delete[] into->object_key;
            into->object_key = key.release();
            into->object_key_len = key_len;
            into->profile_id = tag;
            have_iiop = true;
        }
        coder->end_encapsulation();
    }
    // A reference without an IIOP profile is still accepted: it keeps its first tag, and no host
    // or key is set.
    if (!have_iiop) into->profile_id = first_tag;
    delete[] into->type_id;
    into->type_id = dup_text(type_id);
}

void ior::forwardedTo(cdr* coder) {
    IORStruct* fresh = new_ior_struct();
    struct_holder hold{fresh};
    parseIORBinary(coder, fresh);
    free_ior_struct(forwarded);
    forwarded = hold.release();
}

void ior::app_terminated() {
    free_ior_struct(forwarded);
    forwarded = nullptr;
}

void ior::writeIOR(cdr* coder) const {
    const IORStruct* s = cur();
    coder->write_string(s->type_id ? s->type_id : "");
    coder->write_ulong(1);
    coder->write_ulong(s->profile_id);
    // Opens the profile's encapsulation; the call with 0 at the end closes it, so every profile
    // field must be written between the two.
    coder->write_encapsulation(IIOP_BIG_ENDIAN, 1);
    coder->write_char(s->major);
    coder->write_char(s->minor);
    coder->write_string(s->host ? s->host : "");
    coder->write_ushort(s->port);
    coder->write_ulong(s->object_key_len);
    coder->write_octets(s->object_key, static_cast<int>(s->object_key_len));
    // IIOP 1.1 and later profiles carry a component list behind the key; the reference is
    // passed on without the components it came with.
    if (s->major > 1 || (s->major == 1 && s->minor >= 1)) coder->write_ulong(0);
    coder->write_encapsulation(IIOP_BIG_ENDIAN, 0);
}

std::string ior::toString() const {
    std::vector<char> buf(256);
    cdr w(buf.data(), static_cast<int>(buf.size()), cdr_grow_vector, &buf);
    w.init_writer(IIOP_BIG_ENDIAN, 0);
    // The order octet: 0 stands for big-endian, as the writer was set up, and parseIORString reads
    // it back first.
    w.write_octet(0);
    writeIOR(&w);
    static const char hex[] = "0123456789abcdef";
    std::string out = "IOR:";
    // Taken from the writer, since the buffer may have grown. Unsigned bytes keep the table index
    // within 0 to 15 for values from 128 up.
    const auto* p = reinterpret_cast<const unsigned char*>(w.data());
    for (int i = 0; i < w.index(); i++) {
        out += hex[p[i] >> 4];
        out += hex[p[i] & 15];
    }
    return out;
}

// The first address of this machine's name, or the name itself when it does not resolve.
std::string ior::getMyIPAddress() {
    char name[100] = {0};
    // Passing one byte less than the size keeps the last zero, so a cut-off name still ends.
    gethostname(name, sizeof name - 1);
    const hostent* h = gethostbyname(name);
    if (!h || h->h_addrtype != AF_INET || !h->h_addr_list || !h->h_addr_list[0]) return name;
    in_addr a;
    std::memcpy(&a, h->h_addr_list[0], sizeof a);
    return inet_ntoa(a);
}
