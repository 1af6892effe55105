// The Common Data Representation coder (CORBA 2.0) over a byte buffer that it does not own.
//
// A coder is a writer (it has a grow function and may enlarge the buffer it writes into) or
// a reader (no grow function; it reads a buffer that holds a whole received message). Every
// value is aligned to its own size, counted from the start of the buffer or, inside an
// encapsulation, from the encapsulation's order octet.
//
// Readers trust nothing: every read is checked against the end of the buffer (and of the
// encapsulation being read) and throws a kvorb_exception rather than read past it.
#ifndef ORB_CDR_H
#define ORB_CDR_H

#include <bit>
#include <cstring>
#include <limits>
#include <string>

#include "exception.h"
#include "kv/data.h"
#include "orbdefs.h"

enum CDR_BASE_TYPE {
    CDR_CHAR = 0,
    CDR_OCTET = 1,
    CDR_BOOLEAN = 2,
    CDR_SHORT = 3,
    CDR_USHORT = 4,
    CDR_LONG = 5,
    CDR_ULONG = 6,
    CDR_ENUM = 7,
    CDR_FLOAT = 8,
    CDR_STRING = 9,
    CDR_DOUBLE = 10,
};

// Size and alignment of each basic kind in bytes (a string aligns as its length word).
extern const int CDR_BASE_SIZES[11];

// Called when a write would pass the end of the buffer. It enlarges the block (it may move
// it: the new address is stored through buffer) and returns the new size in bytes.
typedef int (*cdr_grow_fn)(char** buffer, void* arg);
// Optional, beside a grow function: enlarges the block to at least end bytes in one go and
// returns the new size, so that a large write grows the block once rather than step by step.
typedef int (*cdr_reserve_fn)(char** buffer, int end, void* arg);
// A grow function for a writer into a std::vector<char> (the argument): doubles the vector.
int cdr_grow_vector(char** buffer, void* vector);

class cdr {
public:
    cdr(char* buffer, int size, cdr_grow_fn grow = nullptr, void* grow_arg = nullptr);
    virtual ~cdr() = default;

    // Sets the byte order and index and leaves any encapsulation. A reader loses its grow
    // function.
    void init_writer(int order, int index);
    void init_reader(int order, int index);
    // A writer whose grow function has a one-step counterpart (called with the grow argument).
    void set_reserve(cdr_reserve_fn reserve) { reserve_ = reserve; }

    int index() const { return index_; }
    void set_index(int i);
    int size() const { return size_; }
    int byte_order() const { return order_; }
    char* data() const { return buf_; }
    // Bytes left to read before the end of the buffer or of the open encapsulation.
    int remaining() const { return limit() - index_; }
    // Points the coder at another block of the given size (the caller moved the buffer).
    void rebind(char* buffer, int size);

    // Stream writers: align, put the value in the coder's byte order, advance.
    void write_boolean(CORBA_BOOL b) { write_octet(b ? 1 : 0); }
    void write_char(char c) { write_octet(static_cast<CORBA_Octet>(c)); }
    void write_octet(CORBA_Octet o) {
        room(1);
        buf_[index_++] = static_cast<char>(o);
    }
    void write_short(CORBA_Short v) { put16(static_cast<uint16_t>(v)); }
    void write_ushort(CORBA_UShort v) { put16(v); }
    void write_long(CORBA_Long v) { put32(static_cast<uint32_t>(v)); }
    void write_ulong(CORBA_ULong v) { put32(v); }
    void write_enum(CORBA_ULong v) { put32(v); }
    void write_float(float f) { put32(std::bit_cast<uint32_t>(f)); }
    void write_double(double d) { put64(std::bit_cast<uint64_t>(d)); }
    // ulong length strlen + 1, the characters and a NUL; a null text is the empty string.
    void write_string(const char* s);
    void write_string(const char* s, size_t len);
    // len bytes with no alignment.
    void write_octets(const void* src, int len);
    // The elements of a sequence or array of a fixed-size kind, in bulk: aligned and sized
    // once, then copied as they are in the host's order or swapped in one loop. n zero
    // writes nothing, not even padding. The length word of a sequence is the caller's.
    void write_array(const CORBA_Octet* v, CORBA_ULong n) { put_array<1>(v, n); }
    void write_array(const CORBA_Short* v, CORBA_ULong n) { put_array<2>(v, n); }
    void write_array(const CORBA_UShort* v, CORBA_ULong n) { put_array<2>(v, n); }
    void write_array(const CORBA_Long* v, CORBA_ULong n) { put_array<4>(v, n); }
    void write_array(const CORBA_ULong* v, CORBA_ULong n) { put_array<4>(v, n); }
    void write_array(const float* v, CORBA_ULong n) { put_array<4>(v, n); }
    void write_array(const double* v, CORBA_ULong n) { put_array<8>(v, n); }

    // Stream readers.
    char read_char() { return static_cast<char>(read_octet()); }
    CORBA_Octet read_octet() {
        need(1);
        return static_cast<CORBA_Octet>(buf_[index_++]);
    }
    // Any nonzero octet is true (1).
    CORBA_BOOL read_boolean() { return read_octet() ? 1 : 0; }
    CORBA_Short read_short() { return static_cast<CORBA_Short>(get16()); }
    CORBA_UShort read_ushort() { return get16(); }
    CORBA_Long read_long() { return static_cast<CORBA_Long>(get32()); }
    CORBA_ULong read_ulong() { return get32(); }
    CORBA_ULong read_enum() { return get32(); }
    float read_float() { return std::bit_cast<float>(get32()); }
    double read_double() { return std::bit_cast<double>(get64()); }
    // A new NUL-terminated array (delete[] it) of the characters up to the string's NUL.
    char* read_string();
    // The same as a std::string.
    std::string read_string_s();
    // A new array (delete[] it) of len bytes with no alignment; len -1 takes every byte up
    // to the end. The count is stored in out_len when it is given.
    unsigned char* read_octets(int len, int* out_len);
    // Moves over len bytes with no alignment.
    void skip(int len);
    // n elements of a fixed-size kind into out, in bulk: aligned and checked against the end
    // once (too few bytes throw before anything is stored), then copied or swapped.
    void read_array(CORBA_Octet* out, CORBA_ULong n) { get_array<1>(out, n); }
    void read_array(CORBA_Short* out, CORBA_ULong n) { get_array<2>(out, n); }
    void read_array(CORBA_UShort* out, CORBA_ULong n) { get_array<2>(out, n); }
    void read_array(CORBA_Long* out, CORBA_ULong n) { get_array<4>(out, n); }
    void read_array(CORBA_ULong* out, CORBA_ULong n) { get_array<4>(out, n); }
    void read_array(float* out, CORBA_ULong n) { get_array<4>(out, n); }
    void read_array(double* out, CORBA_ULong n) { get_array<8>(out, n); }
    // A sequence or list length, checked so that count elements of at least min_size bytes
    // each fit into what is left to read.
    CORBA_ULong read_seq_length(int min_size);

    // Position writers and readers: one value at an address inside the buffer, in the
    // coder's byte order, without touching the index. An address outside the buffer throws.
    void write_octet(char* p, CORBA_Octet v);
    void write_char(char* p, char v);
    void write_short(char* p, CORBA_Short v);
    void write_ushort(char* p, CORBA_UShort v);
    void write_long(char* p, CORBA_Long v);
    void write_float(char* p, float v);
    void write_double(char* p, double v);
    void read_char(const char* p, char* v) const;
    void read_octet(const char* p, CORBA_Octet* v) const;
    void read_short(const char* p, CORBA_Short* v) const;
    void read_ushort(const char* p, CORBA_UShort* v) const;
    void read_long(const char* p, CORBA_Long* v) const;
    void read_enum(const char* p, CORBA_ULong* v) const;
    void read_float(const char* p, float* v) const;
    void read_double(const char* p, double* v) const;
    // Patches a GIOP message size at p.
    void msg_len(char* p, CORBA_ULong len) { write_long(p, static_cast<CORBA_Long>(len)); }

    void align_index(CDR_BASE_TYPE kind) { align(CDR_BASE_SIZES[kind]); }
    void advance_index(CDR_BASE_TYPE kind);
    // Makes sure a writer's buffer holds end bytes, growing it as often as needed.
    void chk_buf_size(int end);

    // Writing an encapsulation: begin nonzero writes a length placeholder and the order
    // octet and switches the coder to that order; begin zero closes the innermost one,
    // patching its length (order octet included) and restoring the outer order.
    void write_encapsulation(IIOP_BYTE_ORDER order, int begin);
    // Reading one: reads the length and the order octet, switches to the encapsulation's own
    // byte order and confines reading to its bytes; returns the length. end_encapsulation()
    // moves behind it (whatever was left unread) and restores the outer order.
    CORBA_ULong read_encapsulation();
    void end_encapsulation();
    CORBA_ULong encapsulation_length() const { return encap_len_; }

    // Aligns for kind and returns a new block (free() it) of the kind's size, zero-filled;
    // for long and ulong the value is read into it.
    void* buffer(CDR_BASE_TYPE kind);

    // Macro values to the wire and back. A kind outside the table writes or yields nothing.
    void encode(DataPtr value, CDR_BASE_TYPE kind);
    DataPtr decode(CDR_BASE_TYPE kind);

    // The double-precision helpers: the 8 bytes of the IEEE 754 binary64 image in
    // little-endian bit numbering (bit n is bit n mod 8 of byte n div 8).
    static void Write8ByteIeee(unsigned char* out, double x);
    static double Read8ByteIeee(const unsigned char* in, int n);
    static void WriteBits(unsigned first, unsigned last, unsigned value, unsigned char* out);

private:
    struct encap_frame {
        int origin;       // absolute position of the order octet
        int end;          // reading: end of the encapsulation; writing: the length word
        int outer_order;  // byte order outside it
        bool reading;
    };
    static constexpr int kMaxEncapDepth = 16;

    int limit() const { return limit_; }
    // Recomputes what the hot paths keep at hand after the size, order or nesting changed.
    void sync_state() {
        const encap_frame* f = depth_ ? &frames_[depth_ - 1] : nullptr;
        origin_ = f ? f->origin : 0;
        limit_ = f && f->reading ? f->end : size_;
        swap_ = (order_ != 0) != (std::endian::native == std::endian::little);
    }
    void align(int s) {
        int rel = (index_ - origin_) % s;
        if (rel == 0) return;
        int pad = s - rel;
        if (grow_) {
            room(pad);
            std::memset(buf_ + index_, 0, static_cast<size_t>(pad));
        } else {
            need(pad);
        }
        index_ += pad;
    }
    void need(int n) const {
        if (n < 0 || limit() - index_ < n) read_overrun();
    }
    void room(int n) {
        if (size_ - index_ < n) chk_buf_size(index_ + n);
    }
    [[noreturn]] static void read_overrun();
    template <int S>
    void put_array(const void* v, CORBA_ULong n);
    template <int S>
    void get_array(void* out, CORBA_ULong n);
    void check_pos(const char* p, int n) const;

    void put16(uint16_t v) {
        align(2);
        room(2);
        store16(buf_ + index_, v);
        index_ += 2;
    }
    void put32(uint32_t v) {
        align(4);
        room(4);
        store32(buf_ + index_, v);
        index_ += 4;
    }
    void put64(uint64_t v) {
        align(8);
        room(8);
        store64(buf_ + index_, v);
        index_ += 8;
    }
    uint16_t get16() {
        align(2);
        need(2);
        uint16_t v = load16(buf_ + index_);
        index_ += 2;
        return v;
    }
    uint32_t get32() {
        align(4);
        need(4);
        uint32_t v = load32(buf_ + index_);
        index_ += 4;
        return v;
    }
    uint64_t get64() {
        align(8);
        need(8);
        uint64_t v = load64(buf_ + index_);
        index_ += 8;
        return v;
    }
    // The wire bytes of a value in the coder's order: the host's own order is copied as it
    // is, the other one byte-swapped.
    bool swap() const { return swap_; }
    void store16(char* p, uint16_t v) const {
        if (swap()) v = __builtin_bswap16(v);
        std::memcpy(p, &v, 2);
    }
    void store32(char* p, uint32_t v) const {
        if (swap()) v = __builtin_bswap32(v);
        std::memcpy(p, &v, 4);
    }
    void store64(char* p, uint64_t v) const {
        if (swap()) v = __builtin_bswap64(v);
        std::memcpy(p, &v, 8);
    }
    uint16_t load16(const char* p) const {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return swap() ? __builtin_bswap16(v) : v;
    }
    uint32_t load32(const char* p) const {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return swap() ? __builtin_bswap32(v) : v;
    }
    uint64_t load64(const char* p) const {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return swap() ? __builtin_bswap64(v) : v;
    }

    int index_;
    int size_;
    int order_;
    CORBA_ULong encap_len_;
    char* buf_;
    cdr_grow_fn grow_;
    void* grow_arg_;
    cdr_reserve_fn reserve_ = nullptr;
    int depth_ = 0;
    int origin_ = 0;
    int limit_ = 0;
    bool swap_ = false;
    encap_frame frames_[kMaxEncapDepth];
};

static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the coder copies IEEE 754 bit images");

#endif
