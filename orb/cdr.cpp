// The CDR coder: aligned reads and writes of the basic types in either byte order, strings,
// octets, bulk arrays, encapsulations, and macro values to and from the wire.
#include "cdr.h"

#include <cstdlib>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "kv/texts.h"

// Indexed directly by CDR_BASE_TYPE, so the entries must stay in the order of the enumerators:
// CDR_USHORT (4) finds 2 and CDR_DOUBLE (10) finds 8.
const int CDR_BASE_SIZES[11] = {1, 1, 1, 2, 2, 4, 4, 4, 4, 4, 8};

// The vector must start with at least one byte: doubling an empty one gives 0 again, which
// chk_buf_size() rejects as no growth. The address is taken after the resize, because that may
// move the block.
int cdr_grow_vector(char** buffer, void* vector) {
    auto* v = static_cast<std::vector<char>*>(vector);
    v->resize(v->size() * 2);
    *buffer = v->data();
    return static_cast<int>(v->size());
}

cdr::cdr(char* buffer, int size, cdr_grow_fn grow, void* grow_arg)
    : index_(0),
      size_(size < 0 ? 0 : size),
      order_(0),
      encap_len_(0),
      buf_(buffer),
      grow_(grow),
      grow_arg_(grow_arg) {
    // limit_ starts at 0, so without this call a reader would have nothing left to read.
    sync_state();
}

// The nesting is dropped before sync_state(), so alignment counts from the buffer start again and
// the limit is the whole size. An index outside the buffer throws, but only after order and
// nesting have changed.
void cdr::init_writer(int order, int index) {
    order_ = order ? 1 : 0;
    depth_ = 0;
    sync_state();
    set_index(index);
}

// Without a grow function align() skips padding instead of writing zeros, and a need for more room
// throws.
void cdr::init_reader(int order, int index) {
    init_writer(order, index);
    grow_ = nullptr;
    grow_arg_ = nullptr;
    reserve_ = nullptr;
}

void cdr::set_index(int i) {
    // An index equal to size_ is valid: it stands just behind the last byte, where a full buffer
    // ends.
    if (i < 0 || i > size_) kvorb_throw("CDR Exception: Position outside the buffer.");
    index_ = i;
}

// The index is kept, or pulled back to the new end. Open encapsulations survive a move because
// their frames hold offsets, not addresses.
void cdr::rebind(char* buffer, int size) {
    buf_ = buffer;
    size_ = size < 0 ? 0 : size;
    if (index_ > size_) index_ = size_;
    sync_state();
}

void cdr::read_overrun() {
    kvorb_throw("CDR Exception: Read past the end of the buffer.");
}

// The test is against the whole buffer, not the open encapsulation. No alignment is asked of p,
// since the load and store helpers go through memcpy.
void cdr::check_pos(const char* p, int n) const {
    if (!buf_ || p < buf_ || p + n > buf_ + size_) kvorb_throw("CDR Exception: Position outside the buffer.");
}

// Steps over one value without touching its bytes or aligning first; align_index() does the
// aligning. A writer grows if it must, a reader throws.
void cdr::advance_index(CDR_BASE_TYPE kind) {
    int s = CDR_BASE_SIZES[kind];
    if (grow_)
        room(s);
    else
        need(s);
    index_ += s;
}

// end is an offset from the buffer start, not a count of extra bytes. Any growth may move the
// block, so addresses taken from buf_ or data() before this call must be taken again.
void cdr::chk_buf_size(int end) {
    // One call replaces the steps below: from 1024 bytes to an end of 5000, a doubling grow
    // function would run three times (2048, 4096, 8192). An end above the message limit falls
    // through to the loop, which throws.
    if (end > size_ && grow_ && reserve_ && end <= KVORB_MAX_MESSAGE) {
        int n = reserve_(&buf_, end, grow_arg_);
        if (n < end || !buf_) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
        size_ = n;
        sync_state();
        return;
    }
    while (end > size_) {
        // A writer never grows past the ORB's message limit, so a runaway value cannot
        // exhaust memory.
        if (!grow_ || end > KVORB_MAX_MESSAGE) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
        int n = grow_(&buf_, grow_arg_);
        // Each step must really enlarge the block, or this loop would never end.
        if (n <= size_ || !buf_) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
        size_ = n;
        // limit_ holds a copy of size_, so it has to follow every change of size.
        sync_state();
    }
}

void cdr::write_string(const char* s) {
    // strlen must not see a null pointer, so a null text is given length 0 here.
    write_string(s, s ? std::strlen(s) : 0);
}

// "abc" goes out as the length word 4, the three characters and a NUL; an empty text as the length
// word 1 and a NUL. A NUL inside s is written too, but read_string_s() later returns only what
// stands before it.
void cdr::write_string(const char* s, size_t len) {
    // Checked as size_t, before the cast, so that len + 1 is sure to fit an int.
    if (len >= static_cast<size_t>(KVORB_MAX_MESSAGE)) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
    int n = static_cast<int>(len) + 1;
    write_ulong(static_cast<CORBA_ULong>(n));
    room(n);
    if (len) std::memcpy(buf_ + index_, s, len);
    buf_[index_ + n - 1] = 0;
    index_ += n;
}

void cdr::write_octets(const void* src, int len) {
    if (len <= 0) return;
    room(len);
    std::memcpy(buf_ + index_, src, static_cast<size_t>(len));
    index_ += len;
}

namespace {

#if defined(__SSE2__)
// Byte reversal of every 2-, 4- or 8-byte lane of a vector, with SSE2 alone (the build's
// baseline): swap the bytes of each 16-bit half, then the halves.
inline __m128i swap_lanes16(__m128i v) {
    // In each 16-bit lane the two shifts move the bytes past each other: 0x1122 gives 0x2200 and
    // 0x0011, together 0x2211.
    return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}
// For S 2 the first step is the whole job. For S 4, 0x11223344 becomes 0x22114433 and then, with
// its halves exchanged, 0x44332211.
template <int S>
inline __m128i swap_lanes(__m128i v) {
    v = swap_lanes16(v);
    if constexpr (S == 4) {
        // The low and high shuffles each handle four of the eight 16-bit halves, so both are
        // needed to cover the vector.
        v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
        v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    } else if constexpr (S == 8) {
        // Here the four halves of each 8-byte lane are put in reverse order.
        v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
        v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    }
    return v;
}
#endif

#if defined(__x86_64__)
// Whether the string move is the fastest copy of a block past the second-level cache. Where
// the processor has fast string moves, the C library copies such blocks with it on Intel
// processors but with a vector loop on AMD ones, which on family 0x1A measures about a quarter
// slower for 8 MB; older AMD families are left to the C library.
bool string_move_is_fastest() {
    // A static local, so the processor is queried once, on the first call.
    static const bool fastest = [] {
        unsigned a, b, c, d;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d) || !(b & (1u << 9))) return false;  // ERMS
        unsigned vendor[3];
        // The vendor text lies in EBX, EDX, ECX in that order, while the call returns EBX, ECX,
        // EDX; hence the indexes 0, 2, 1.
        if (!__get_cpuid(0, &a, &vendor[0], &vendor[2], &vendor[1])) return false;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        // The extended family field counts only when the base field is 0xF: 0xF + 0xB gives 0x1A.
        const unsigned family = ((a >> 8) & 0xf) + (((a >> 8) & 0xf) == 0xf ? (a >> 20) & 0xff : 0);
        if (std::memcmp(vendor, "GenuineIntel", 12) == 0) return true;
        return std::memcmp(vendor, "AuthenticAMD", 12) == 0 && family >= 0x1a;
    }();
    return fastest;
}
#endif

// A whole sequence's bytes: blocks of a megabyte or more with the string move where that is
// the fastest copy, the C library's copy otherwise.
inline void copy_elements(void* dst, const void* src, size_t n) {
#if defined(__x86_64__)
    if (n >= (1u << 20) && string_move_is_fastest()) {
        // The instruction changes all three registers, so they are in-out operands; the memory
        // clobber tells the compiler that the bytes at dst change, and volatile keeps the
        // statement although nothing reads its outputs.
        asm volatile("rep movsb" : "+D"(dst), "+S"(src), "+c"(n) : : "memory");
        return;
    }
#endif
    std::memcpy(dst, src, n);
}

// n values of S bytes from src to dst with their bytes reversed: 32 bytes a step where the
// host has vectors, one word at a time for the rest.
template <int S>
void swap_copy(char* dst, const char* src, size_t n) {
    using word = std::conditional_t<S == 2, uint16_t, std::conditional_t<S == 4, uint32_t, uint64_t>>;
    size_t i = 0;
#if defined(__SSE2__)
    // Counted in elements: 16, 8 or 4 for S 2, 4 or 8. With S 4 and n 11, one vector step takes 8
    // values and the loop below the other 3.
    constexpr size_t step = 32 / S;
    for (; i + step <= n; i += step) {
        // Unaligned loads and stores are required: values in an encapsulation are aligned from its
        // order octet, which can lie at any address.
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * S));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * S + 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * S), swap_lanes<S>(a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * S + 16), swap_lanes<S>(b));
    }
#endif
    for (; i < n; i++) {
        word v;
        std::memcpy(&v, src + i * S, S);
        if constexpr (S == 2)
            v = __builtin_bswap16(v);
        else if constexpr (S == 4)
            v = __builtin_bswap32(v);
        else
            v = __builtin_bswap64(v);
        std::memcpy(dst + i * S, &v, S);
    }
}

}  // namespace

template <int S>
void cdr::put_array(const void* v, CORBA_ULong n) {
    // Leaves before align(), as get_array() does, so that both sides agree that an empty run has
    // no padding.
    if (n == 0) return;
    // A writer never grows past the message limit; checking here also keeps n * S in range.
    if (n > static_cast<CORBA_ULong>(KVORB_MAX_MESSAGE / S))
        kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
    int bytes = static_cast<int>(n) * S;
    if constexpr (S > 1) align(S);
    // buf_ + index_ may be formed only after this call, since growing can move the block and
    // align() has moved the index.
    room(bytes);
    if constexpr (S > 1) {
        if (swap()) {
            swap_copy<S>(buf_ + index_, static_cast<const char*>(v), n);
            index_ += bytes;
            return;
        }
    }
    copy_elements(buf_ + index_, v, static_cast<size_t>(bytes));
    index_ += bytes;
}

template <int S>
void cdr::get_array(void* out, CORBA_ULong n) {
    if (n == 0) return;
    if constexpr (S > 1) align(S);
    // Runs after align(), so padding is not counted as data. Dividing avoids an overflow in n * S:
    // with 10 bytes left and S 4, at most 2 elements pass.
    if (n > static_cast<CORBA_ULong>(remaining() / S)) read_overrun();
    int bytes = static_cast<int>(n) * S;
    if constexpr (S > 1) {
        if (swap()) {
            swap_copy<S>(static_cast<char*>(out), buf_ + index_, n);
            index_ += bytes;
            return;
        }
    }
    copy_elements(out, buf_ + index_, static_cast<size_t>(bytes));
    index_ += bytes;
}

// The array overloads in cdr.h call these templates from other source files, which do not see the
// bodies, so each element size in use has to be instantiated here.
template void cdr::put_array<1>(const void*, CORBA_ULong);
template void cdr::put_array<2>(const void*, CORBA_ULong);
template void cdr::put_array<4>(const void*, CORBA_ULong);
template void cdr::put_array<8>(const void*, CORBA_ULong);
template void cdr::get_array<1>(void*, CORBA_ULong);
template void cdr::get_array<2>(void*, CORBA_ULong);
template void cdr::get_array<4>(void*, CORBA_ULong);
template void cdr::get_array<8>(void*, CORBA_ULong);

char* cdr::read_string() {
    // Reading into a std::string first means that a throw on bad input comes before the array is
    // allocated.
    std::string s = read_string_s();
    char* out = new char[s.size() + 1];
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

std::string cdr::read_string_s() {
    CORBA_ULong len = read_ulong();
    // Compared as unsigned before any cast to int, so a length of 0xFFFFFFFF is refused rather
    // than becoming -1. A length of 0 passes and gives an empty string.
    if (len > static_cast<CORBA_ULong>(remaining())) read_overrun();
    const char* p = buf_ + index_;
    // The characters up to the NUL; a string that lacks its NUL keeps all its bytes.
    size_t n = strnlen(p, len);
    std::string s(p, n);
    // Moves by the stated length even if a NUL came sooner: for length 4 and the bytes a, b, NUL,
    // x the result is "ab" and the index still advances 4.
    index_ += static_cast<int>(len);
    return s;
}

unsigned char* cdr::read_octets(int len, int* out_len) {
    if (len == -1) len = remaining();
    if (len < 0) read_overrun();
    // Checked before the allocation, so a false length cannot ask for more memory than the message
    // has bytes.
    need(len);
    // A zero length still returns an array that the caller can delete[].
    auto* out = new unsigned char[len ? len : 1];
    if (len) std::memcpy(out, buf_ + index_, static_cast<size_t>(len));
    index_ += len;
    if (out_len) *out_len = len;
    return out;
}

void cdr::skip(int len) {
    // A negative len throws here, so skip() cannot move backwards.
    need(len);
    index_ += len;
}

// Call it before allocating for the elements. With 100 bytes left and min_size 8, a count up to 12
// passes. Padding is not considered, so this is an upper bound and the element reads still make
// their own checks.
CORBA_ULong cdr::read_seq_length(int min_size) {
    CORBA_ULong n = read_ulong();
    if (min_size < 1) min_size = 1;
    if (n > static_cast<CORBA_ULong>(remaining() / min_size))
        kvorb_throw("CDR Exception: Sequence length larger than the message.");
    return n;
}

void cdr::write_octet(char* p, CORBA_Octet v) {
    check_pos(p, 1);
    *p = static_cast<char>(v);
}
void cdr::write_char(char* p, char v) {
    check_pos(p, 1);
    *p = v;
}
// Like the other position calls, this uses the byte order now in force, which inside an
// encapsulation is the encapsulation's own.
void cdr::write_short(char* p, CORBA_Short v) {
    check_pos(p, 2);
    store16(p, static_cast<uint16_t>(v));
}
void cdr::write_ushort(char* p, CORBA_UShort v) {
    check_pos(p, 2);
    store16(p, v);
}
// msg_len() comes through here, so a message size must be patched while the coder has the byte
// order of the message.
void cdr::write_long(char* p, CORBA_Long v) {
    check_pos(p, 4);
    store32(p, static_cast<uint32_t>(v));
}
void cdr::write_float(char* p, float v) {
    check_pos(p, 4);
    store32(p, std::bit_cast<uint32_t>(v));
}
void cdr::write_double(char* p, double v) {
    check_pos(p, 8);
    store64(p, std::bit_cast<uint64_t>(v));
}
void cdr::read_char(const char* p, char* v) const {
    check_pos(p, 1);
    *v = *p;
}
void cdr::read_octet(const char* p, CORBA_Octet* v) const {
    check_pos(p, 1);
    *v = static_cast<CORBA_Octet>(*p);
}
void cdr::read_short(const char* p, CORBA_Short* v) const {
    check_pos(p, 2);
    *v = static_cast<CORBA_Short>(load16(p));
}
void cdr::read_ushort(const char* p, CORBA_UShort* v) const {
    check_pos(p, 2);
    *v = load16(p);
}
void cdr::read_long(const char* p, CORBA_Long* v) const {
    check_pos(p, 4);
    *v = static_cast<CORBA_Long>(load32(p));
}
void cdr::read_enum(const char* p, CORBA_ULong* v) const {
    check_pos(p, 4);
    *v = load32(p);
}
void cdr::read_float(const char* p, float* v) const {
    check_pos(p, 4);
    *v = std::bit_cast<float>(load32(p));
}
void cdr::read_double(const char* p, double* v) const {
    check_pos(p, 8);
    *v = std::bit_cast<double>(load64(p));
}

void cdr::write_encapsulation(IIOP_BYTE_ORDER order, int begin) {
    if (begin) {
        if (depth_ >= kMaxEncapDepth) kvorb_throw("CDR Exception: Encapsulations nested too deeply.");
        // This write aligns first, so only afterwards is the length word known to lie at index_ -
        // 4 and the order octet at index_.
        write_ulong(0);
        frames_[depth_++] = encap_frame{index_, index_ - 4, order_, false};
        sync_state();
        write_boolean(order ? 1 : 0);
        order_ = order ? 1 : 0;
        sync_state();
        return;
    }
    // A close with nothing open, or with a reading frame innermost, does nothing.
    if (!depth_ || frames_[depth_ - 1].reading) return;
    encap_frame f = frames_[--depth_];
    // The length word belongs to the outer data, so the outer order must be back before store32()
    // patches it.
    order_ = f.outer_order;
    sync_state();
    // With the length word at 8, the order octet is at 12; if writing stopped at 20, the length is
    // 8.
    CORBA_ULong len = static_cast<CORBA_ULong>(index_ - f.origin);
    store32(buf_ + f.end, len);
    encap_len_ = len;
}

CORBA_ULong cdr::read_encapsulation() {
    if (depth_ >= kMaxEncapDepth) kvorb_throw("CDR Exception: Encapsulations nested too deeply.");
    CORBA_ULong len = read_ulong();
    // The order octet is part of the length, so 0 is invalid. remaining() stops at the end of an
    // enclosing encapsulation, so an inner one cannot reach beyond its outer one.
    if (len < 1 || len > static_cast<CORBA_ULong>(remaining()))
        kvorb_throw("CDR Exception: Encapsulation length larger than the message.");
    int origin = index_;
    CORBA_Octet o = read_octet();
    // For an origin of 12 and a length of 8 the end is 20. After sync_state() reads stop there and
    // alignment counts from 12, so a long following the order octet at 12 starts at 16.
    frames_[depth_++] = encap_frame{origin, origin + static_cast<int>(len), order_, true};
    order_ = o ? 1 : 0;
    sync_state();
    encap_len_ = len;
    return len;
}

void cdr::end_encapsulation() {
    if (!depth_ || !frames_[depth_ - 1].reading) return;
    encap_frame f = frames_[--depth_];
    order_ = f.outer_order;
    // The end comes from the frame, not from what was read, so unknown trailing members are passed
    // over.
    index_ = f.end;
    sync_state();
}

// For kinds other than long and ulong the index is only aligned: the block stays zero and the
// value is not consumed.
void* cdr::buffer(CDR_BASE_TYPE kind) {
    int s = CDR_BASE_SIZES[kind];
    align(s);
    void* blk = std::calloc(1, static_cast<size_t>(s));
    if (!blk) kvorb_throw("Memory Exception: in cdr alloc_mem_fn");
    try {
        if (kind == CDR_LONG) {
            CORBA_Long v = read_long();
            std::memcpy(blk, &v, sizeof v);
        } else if (kind == CDR_ULONG) {
            CORBA_ULong v = read_ulong();
            std::memcpy(blk, &v, sizeof v);
        }
    } catch (...) {
        // A read past the end throws, and the block has no other owner yet.
        std::free(blk);
        throw;
    }
    return blk;
}

void cdr::encode(DataPtr value, CDR_BASE_TYPE kind) {
    switch (kind) {
        case CDR_CHAR:
        case CDR_OCTET: {
            // All 8 bits go out, for a char as for an octet.
            const char* s = KvStrPtrFromDataPtr(value);
            // A null text pointer is sent as octet 0; of a longer text only the first character
            // goes out.
            write_octet(s ? static_cast<CORBA_Octet>(s[0]) : 0);
            break;
        }
        case CDR_BOOLEAN:
            // Any nonzero integer is true, the macro language's -1 as well as a C-style 1.
            write_boolean(KvIntFromDataPtr(value) != 0);
            break;
        case CDR_SHORT:
        case CDR_USHORT:
            // Signed and unsigned share one path because only the low 16 bits matter: -1 and 65535
            // both go out as 0xFFFF. The 32-bit kinds below work the same way.
            write_short(static_cast<CORBA_Short>(KvIntFromDataPtr(value)));
            break;
        case CDR_LONG:
        case CDR_ULONG:
        case CDR_ENUM:
            write_long(static_cast<CORBA_Long>(KvIntFromDataPtr(value)));
            break;
        case CDR_FLOAT:
            write_float(static_cast<float>(KvFloatFromDataPtr(value)));
            break;
        case CDR_STRING: {
            const char* s = KvStrPtrFromDataPtr(value);
            // The length comes from the value rather than from strlen, so characters after an
            // inner NUL are still sent.
            write_string(s ? s : "", s ? static_cast<size_t>(KvStrLenFromDataPtr(value)) : 0);
            break;
        }
        case CDR_DOUBLE:
            write_double(KvFloatFromDataPtr(value));
            break;
    }
}

DataPtr cdr::decode(CDR_BASE_TYPE kind) {
    switch (kind) {
        case CDR_CHAR:
        case CDR_OCTET: {
            char c = read_char();
            // The length is given as 1, so a NUL octet still makes a one-character string.
            return KvMakeStrData(1, &c);
        }
        case CDR_BOOLEAN:
            // True comes back as 1, so a -1 given to encode() does not return as -1.
            return KvMakeIntData(read_boolean());
        case CDR_SHORT:
            return KvMakeIntData(read_short());
        case CDR_USHORT:
            return KvMakeIntData(read_ushort());
        case CDR_LONG:
            return KvMakeIntData(read_long());
        case CDR_ULONG:
        case CDR_ENUM:
            // The macro integer of the same 32 bits.
            return KvMakeIntData(static_cast<CORBA_Long>(read_ulong()));
        case CDR_FLOAT:
            return KvMakeFloatData(read_float());
        case CDR_STRING: {
            std::string s = read_string_s();
            return KvMakeStrData(static_cast<long>(s.size()), s.c_str());
        }
        case CDR_DOUBLE:
            return KvMakeFloatData(read_double());
    }
    return nullptr;
}

// The lowest bit of value lands at first. With first 6, last 9 and value 5, bits 6 and 8 are set
// and 7 and 9 cleared, that is, the top two bits of out[0] and the low two of out[1]. Other bits
// keep their state, and positions from 64 up are ignored.
void cdr::WriteBits(unsigned first, unsigned last, unsigned value, unsigned char* out) {
    for (unsigned bit = first; bit <= last && bit < 64; bit++, value >>= 1) {
        unsigned char mask = static_cast<unsigned char>(1u << (bit % 8));
        if (value & 1)
            out[bit / 8] |= mask;
        else
            out[bit / 8] &= static_cast<unsigned char>(~mask);
    }
}

void cdr::Write8ByteIeee(unsigned char* out, double x) {
    // The bits are copied, so infinities, NaNs and subnormal values keep their exact image.
    uint64_t v = std::bit_cast<uint64_t>(x);
    // Shifting makes the result independent of the host's byte order: 1.0 gives 0xF0 in out[6],
    // 0x3F in out[7] and zeros elsewhere.
    for (int i = 0; i < 8; i++) out[i] = static_cast<unsigned char>(v >> (8 * i));
}

double cdr::Read8ByteIeee(const unsigned char* in, int n) {
    uint64_t v = 0;
    // With n below 8 the missing high bytes count as zero, so n 0 gives 0.0; bytes past the eighth
    // are ignored.
    for (int i = 0; i < n && i < 8; i++) v |= static_cast<uint64_t>(in[i]) << (8 * i);
    return std::bit_cast<double>(v);
}
