// Counting the new messages of a folder file without taking its lines one at a time.
//
// The file is read in 64 KiB blocks. A first pass over a block finds, 64 bytes at a time, its
// line ends: a bit mask per 64 bytes, the number of line ends before each mask, and for each
// line end the window that holds it, so that line end k is found with one bit select and no
// search. The reader then goes from message to message by line number: from an "@" line of
// count m it selects the start of the STATUS (element 4) and checks only that short line for
// an "N", then selects the line after the m element lines, where the next message mostly
// begins. The count of an "@" line that repeats the one before is known from its first bytes,
// so finding the next message never waits on reading this one. What it counts is exactly what
// reading line by line counts: lines are whole whatever their length, an "@" line among the
// element lines of a message is not a message, and a message that spans two blocks is followed
// line by line across the boundary.
//
// The mask pass uses AVX-512 or AVX2 where the processor has it (chosen once, at run time),
// SSE2 on other x86-64 processors and 8-byte words elsewhere.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "mail.h"

namespace {

constexpr size_t kBlock = 1 << 16, kWindows = kBlock / 64;

// Where the reader stands between two blocks.
struct ScanState {
    enum Mode : uint8_t {
        kSkip,        // pass `skip` line ends, then go on as `after` says
        kHeadSeek,    // at the start of a line that may begin a message
        kHeadLine,    // in an "@" line (its start, from earlier blocks, is in `head`)
        kStatus,      // at the start of a STATUS line
        kStatusRest,  // in a STATUS line, after its type character
    };
    Mode mode = kSkip, after = kHeadSeek;
    uint64_t skip = 1;  // line 1 holds the folder's count and is passed over
    uint64_t rest = 0;  // element lines after the STATUS of the current message
    bool found = false;
    bool lineStart = false;  // the block begins a line
    bool firstOnly = false;
    bool done = false;
    long hits = 0;
    std::string head;
};

// Element lines of a message from its "@" line (with its line end); a count that is not a
// number is 0. The plain "@digits" is read here, anything else as countOf reads it.
inline uint64_t elementCount(const char* line, size_t n) {
    if (n >= 3 && n <= 12) {
        uint64_t m = 0;
        size_t i = 1;
        for (; i + 1 < n && (unsigned char)(line[i] - '0') < 10; ++i) m = m * 10 + (uint64_t)(line[i] - '0');
        if (i + 1 == n) return m;
    }
    return (uint64_t)mail::countOf(std::string_view(line, n));
}

// Whether text[0, n) holds an "N"; a STATUS is a few letters.
inline bool holdsN(const char* text, size_t n) {
    if (n > 16) return std::memchr(text, 'N', n) != nullptr;
    for (size_t i = 0; i < n; ++i)
        if (text[i] == 'N') return true;
    return false;
}

// What the first pass finds in a block.
struct Masks {
    uint64_t* ends;     // ends[w]: the line ends among bytes [64w, 64w + 64)
    uint32_t* cum;      // cum[w]: the line ends before byte 64w; cum[windows]: all of them
    uint16_t* lineWin;  // lineWin[k]: the window of line end k
};

// 8 bytes from p, the first in the low byte.
inline uint64_t load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}

// 0x80 in each byte of v that is 0, nothing elsewhere (no carry crosses a byte).
inline uint64_t zeroBytes(uint64_t v) {
    return ~(((v & 0x7f7f7f7f7f7f7f7full) + 0x7f7f7f7f7f7f7f7full) | v) & 0x8080808080808080ull;
}

// Marks the line ends of `windows` windows, counts them, and notes the window of each.
template <class Ops>
void markBlock(const char* buf, size_t windows, const Masks& mk) {
    uint64_t* __restrict endsOut = mk.ends;
    uint32_t* __restrict cumOut = mk.cum;
    uint16_t* __restrict winOut = mk.lineWin;
    uint32_t n = 0;
    for (size_t w = 0; w < windows; ++w) {
        uint64_t ends = Ops::newlines(buf + 64 * w);
        unsigned c = Ops::popcount(ends);
        endsOut[w] = ends;
        cumOut[w] = n;
        // Stores of whole vectors: the entries past this window's are written again by the
        // windows after it.
        Ops::fill(winOut + n, (uint16_t)w, c);
        n += c;
    }
    cumOut[windows] = n;
}

// The last plain "@digits" line read, its first bytes (masked) and its count: the next
// message mostly has the same, and then its count is known without waiting for its text.
struct HeadCache {
    uint64_t mask = 0, word = 1, count = 0;
};

// How walkMessages stopped: at the end of the block's line ends, at a message that does not
// lie whole in the block (its "@" line at pos), or at the first new message (firstOnly).
enum class Walk { kEnd, kSlow, kFound };

// From the start of line r (at pos) on, counts the new messages that lie whole in the block.
// Line ends are found by number without a search, so that finding those of one message never
// waits on finding those of the message before.
template <class Ops, bool kFirstOnly>
inline Walk walkMessages(const char* buf, const Masks& mk, uint64_t total, uint64_t& rInOut, size_t& posInOut,
                         long& hitsInOut, HeadCache& hc) {
    // Kept in registers: nothing the loop stores may change them.
    const uint64_t* const masks = mk.ends;
    const uint32_t* const cum = mk.cum;
    const uint16_t* const lineWin = mk.lineWin;
    auto lineEnd = [=](uint64_t k) -> size_t {
        size_t w = lineWin[k];
        return 64 * w + Ops::select(masks[w], (unsigned)(k - cum[w]));
    };
    uint64_t r = rInOut;
    size_t pos = posInOut;
    long hits = hitsInOut;
    uint64_t headMask = hc.mask, headWord = hc.word, headCount = hc.count;
    Walk why;
    for (;;) {
        if (r >= total) {
            why = Walk::kEnd;
            break;
        }
        const uint64_t word = load8(buf + pos);
        uint64_t m;
        if ((word & headMask) == headWord) {
            m = headCount;
        } else if (buf[pos] != '@') {
            pos = lineEnd(r) + 1;  // not a message: the next line
            ++r;
            continue;
        } else {
            size_t i = pos + 1;
            m = 0;
            for (; i < pos + 12 && (unsigned char)(buf[i] - '0') < 10; ++i)
                m = m * 10 + (uint64_t)(buf[i] - '0');
            if (i == pos + 1 || buf[i] != '\n') {
                m = elementCount(buf + pos, lineEnd(r) + 1 - pos);
            } else if (i - pos < 8) {
                // The line's bytes, its line end among them: all eight of the word for "@" and
                // six digits.
                headMask = i - pos == 7 ? ~0ull : (1ull << (8 * (i - pos + 1))) - 1;
                headWord = word & headMask;
                headCount = m;
            }
        }
        if (r + m >= total) {
            why = Walk::kSlow;
            break;
        }
        if (m > 4) {
            // STATUS, element 4: new when an "N" follows its type character.
            const size_t st = lineEnd(r + 4) + 1;
            bool isNew;
#if defined(__x86_64__)
            // 16 bytes compared at once, with no constants to keep in general registers.
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buf + st));
            const unsigned nl = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
            if (nl) {
                // The bytes after the type character and before the line end.
                unsigned text = ((nl & -nl) - 1) & ~1u;
                isNew = ((unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('N'))) & text) != 0;
            } else {
                isNew = holdsN(buf + st + 1, lineEnd(r + 5) - st - 1);
            }
#else
            const uint64_t v = load8(buf + st);
            const uint64_t nl = zeroBytes(v ^ 0x0a0a0a0a0a0a0a0aull);
            if (nl) {
                uint64_t text = ((nl & -nl) - 1) & ~0xffull;
                isNew = (zeroBytes(v ^ 0x4e4e4e4e4e4e4e4eull) & text) != 0;
            } else {
                isNew = holdsN(buf + st + 1, lineEnd(r + 5) - st - 1);
            }
#endif
            hits += isNew;
            if (kFirstOnly && isNew) {
                why = Walk::kFound;
                break;
            }
        }
        r += 1 + m;
        pos = lineEnd(r - 1) + 1;
    }
    rInOut = r;
    posInOut = pos;
    hitsInOut = hits;
    hc.mask = headMask;
    hc.word = headWord;
    hc.count = headCount;
    return why;
}

// The position of line end number k < total.
template <class Ops>
inline size_t lineEndOf(const Masks& mk, uint64_t k) {
    size_t w = mk.lineWin[k];
    return 64 * w + Ops::select(mk.ends[w], (unsigned)(k - mk.cum[w]));
}

// One block being scanned: buf[0, end) followed by 64 zero bytes, with its total of line ends.
// Each step works in one mode of the scan state and says whether the block has more for the
// next one; pos is the next byte, r the number of the first line end at or after pos.
template <class Ops>
struct BlockScan {
    ScanState& s;
    const char* buf;
    size_t end;
    const Masks& mk;
    uint64_t total;
    bool firstOnly;
    size_t pos = 0;
    uint64_t r = 0;
    HeadCache head;

    // The position of line end number k < total. No search, so that finding the line ends of
    // one message never waits on finding those of the message before.
    size_t lineEnd(uint64_t k) const { return lineEndOf<Ops>(mk, k); }

    bool skip() {
        if (s.skip == 0) {
            s.mode = s.after;
        } else if (r + s.skip <= total) {
            pos = lineEnd(r + s.skip - 1) + 1;
            r += s.skip;
            s.skip = 0;
            s.mode = s.after;
        } else {
            s.skip -= total - r;
            return false;
        }
        return true;
    }

    // Messages that lie whole in the block are counted one after the other; any other goes
    // line by line.
    bool headSeek() {
        switch (firstOnly ? walkMessages<Ops, true>(buf, mk, total, r, pos, s.hits, head)
                          : walkMessages<Ops, false>(buf, mk, total, r, pos, s.hits, head)) {
            case Walk::kFound:
                s.done = true;
                return false;
            case Walk::kSlow:
                s.mode = ScanState::kHeadLine;
                return true;
            case Walk::kEnd:
                break;
        }
        // The block ends inside line r, or at a line end.
        if (pos < end && buf[pos] == '@') {
            s.mode = ScanState::kHeadLine;
            return true;
        }
        if (pos < end) {
            s.skip = 1;  // a line that is no "@" line: passed over
            s.after = ScanState::kHeadSeek;
            s.mode = ScanState::kSkip;
        }
        return false;
    }

    bool headLine() {
        if (r >= total) {
            s.head.append(buf + pos, end - pos);
            return false;
        }
        size_t e = lineEnd(r);
        uint64_t m;
        if (s.head.empty()) {
            m = elementCount(buf + pos, e + 1 - pos);
        } else {
            s.head.append(buf + pos, e + 1 - pos);
            m = elementCount(s.head.data(), s.head.size());
            s.head.clear();
        }
        pos = e + 1;
        ++r;
        // Element lines FROM, REPLY, DATE, SUBJECT, then STATUS.
        if (m > 4) {
            s.skip = 4;
            s.after = ScanState::kStatus;
            s.rest = m - 5;
        } else {
            s.skip = m;
            s.after = ScanState::kHeadSeek;
        }
        s.mode = ScanState::kSkip;
        return true;
    }

    bool status() {
        if (pos >= end) return false;
        s.found = false;
        s.mode = ScanState::kStatusRest;
        if (buf[pos] != '\n') ++pos;  // the type character
        return true;
    }

    bool statusRest() {
        size_t e = r < total ? lineEnd(r) : end;
        if (!s.found && e > pos && holdsN(buf + pos, e - pos)) s.found = true;
        if (r >= total) return false;
        pos = e + 1;
        ++r;
        if (s.found) {
            ++s.hits;
            if (s.firstOnly) {
                s.done = true;
                return false;
            }
        }
        s.skip = s.rest;
        s.after = ScanState::kHeadSeek;
        s.mode = ScanState::kSkip;
        return true;
    }
};

// One block: buf[0, end) followed by 64 zero bytes.
template <class Ops>
void scanBlock(ScanState& s, const char* buf, size_t end, const Masks& mk) {
    const size_t windows = (end + 63) / 64;
    markBlock<Ops>(buf, windows, mk);
    s.lineStart = buf[end - 1] == '\n';
    BlockScan<Ops> b{s, buf, end, mk, mk.cum[windows], s.firstOnly, 0, 0, HeadCache{}};
    for (bool more = true; more;) {
        switch (s.mode) {
            case ScanState::kSkip:
                more = b.skip();
                break;
            case ScanState::kHeadSeek:
                more = b.headSeek();
                break;
            case ScanState::kHeadLine:
                more = b.headLine();
                break;
            case ScanState::kStatus:
                more = b.status();
                break;
            case ScanState::kStatusRest:
                more = b.statusRest();
                break;
        }
    }
}

// The k-th (from 0) set bit of m, which has more than k.
inline unsigned selectBit(uint64_t m, unsigned k) {
    for (; k; --k) m &= m - 1;
    return (unsigned)__builtin_ctzll(m);
}

// Stores w in entries [0, c) of p, and up to 63 entries past them, 8 at a time.
inline void fillWords(uint16_t* p, uint16_t w, unsigned c) {
    const uint64_t v = 0x0001000100010001ull * w;
    for (unsigned j = 0; j < c; j += 8) {
        std::memcpy(p + j, &v, 8);
        std::memcpy(p + j + 4, &v, 8);
    }
}

// 8-byte words: the line ends found with the carry-free zero-byte test.
struct WordOps {
    static uint64_t newlines(const char* p) {
        uint64_t ends = 0;
        for (int i = 0; i < 8; ++i) {
            uint64_t z = zeroBytes(load8(p + 8 * i) ^ 0x0a0a0a0a0a0a0a0aull);
            ends |= (((z >> 7) * 0x0102040810204080ull) >> 56) << (8 * i);
        }
        return ends;
    }
    static unsigned popcount(uint64_t m) { return (unsigned)__builtin_popcountll(m); }
    static unsigned select(uint64_t m, unsigned k) { return selectBit(m, k); }
    static void fill(uint16_t* p, uint16_t w, unsigned c) { fillWords(p, w, c); }
};

#if defined(__x86_64__)
struct Sse2Ops {
    static uint64_t newlines(const char* p) {
        const __m128i nl = _mm_set1_epi8('\n');
        uint64_t ends = 0;
        for (int i = 0; i < 4; ++i) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            ends |= (uint64_t)(uint16_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v, nl)) << (16 * i);
        }
        return ends;
    }
    static unsigned popcount(uint64_t m) { return (unsigned)__builtin_popcountll(m); }
    static unsigned select(uint64_t m, unsigned k) { return selectBit(m, k); }
    static void fill(uint16_t* p, uint16_t w, unsigned c) {
        const __m128i v = _mm_set1_epi16((short)w);
        for (unsigned j = 0; j < c; j += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + j), v);
    }
};

// Built for AVX2 function by function: g++ and clang both take the attribute.
#define MAIL_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))
struct Avx2Ops {
    MAIL_AVX2 static uint64_t newlines(const char* p) {
        const __m256i nl = _mm256_set1_epi8('\n');
        __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        return (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, nl)) |
               (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, nl)) << 32;
    }
    MAIL_AVX2 static unsigned popcount(uint64_t m) { return (unsigned)_mm_popcnt_u64(m); }
    MAIL_AVX2 static unsigned select(uint64_t m, unsigned k) {
        return (unsigned)_tzcnt_u64(_pdep_u64(1ull << k, m));
    }
    // Two stores cover the line ends of any window but one of very short lines, without a
    // branch that text of short and long lines would keep mispredicting.
    MAIL_AVX2 static void fill(uint16_t* p, uint16_t w, unsigned c) {
        const __m256i v = _mm256_set1_epi16((short)w);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + 16), v);
        for (unsigned j = 32; j < c; j += 16) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p + j), v);
    }
};
// For processors whose bit deposit is slow microcode.
struct Avx2NoPdepOps : Avx2Ops {
    MAIL_AVX2 static unsigned select(uint64_t m, unsigned k) { return selectBit(m, k); }
};

// AVX-512: a window's line ends in one compare.
#define MAIL_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,avx2,bmi,bmi2,popcnt")))
struct Avx512Ops : Avx2Ops {
    MAIL_AVX512 static uint64_t newlines(const char* p) {
        return _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), _mm512_set1_epi8('\n'));
    }
    MAIL_AVX512 static void fill(uint16_t* p, uint16_t w, unsigned c) {
        const __m512i v = _mm512_set1_epi16((short)w);
        _mm512_storeu_si512(p, v);
        if (c > 32) _mm512_storeu_si512(p + 32, v);
    }
};

MAIL_AVX512 __attribute__((flatten)) void scanBlockAvx512(ScanState& s, const char* buf, size_t end,
                                                          const Masks& mk) {
    scanBlock<Avx512Ops>(s, buf, end, mk);
}

// Inline the block scanner, and with it the AVX2 operations, into code built for AVX2.
MAIL_AVX2 __attribute__((flatten)) void scanBlockAvx2(ScanState& s, const char* buf, size_t end,
                                                      const Masks& mk) {
    scanBlock<Avx2Ops>(s, buf, end, mk);
}
MAIL_AVX2 __attribute__((flatten)) void scanBlockAvx2NoPdep(ScanState& s, const char* buf, size_t end,
                                                            const Masks& mk) {
    scanBlock<Avx2NoPdepOps>(s, buf, end, mk);
}

__attribute__((flatten)) void scanBlockSse2(ScanState& s, const char* buf, size_t end, const Masks& mk) {
    scanBlock<Sse2Ops>(s, buf, end, mk);
}
#endif

[[maybe_unused]] __attribute__((flatten)) void scanBlockWords(ScanState& s, const char* buf, size_t end,
                                                              const Masks& mk) {
    scanBlock<WordOps>(s, buf, end, mk);
}

using BlockScanner = void (*)(ScanState&, const char*, size_t, const Masks&);

BlockScanner blockScanner() {
#if defined(__x86_64__)
    static const BlockScanner chosen = [] {
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2"))
            return scanBlockAvx512;
        if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("bmi2") ||
            !__builtin_cpu_supports("popcnt"))
            return scanBlockSse2;
        // Bit deposit is slow microcode there.
        if (__builtin_cpu_is("znver1") || __builtin_cpu_is("znver2")) return scanBlockAvx2NoPdep;
        return scanBlockAvx2;
    }();
    return chosen;
#else
    return scanBlockWords;
#endif
}

}  // namespace

namespace mail {

long countNewMessages(FILE* f, bool firstOnly, CountScan how) {
    BlockScanner scan = blockScanner();
    if (how == CountScan::kWords) scan = scanBlockWords;
#if defined(__x86_64__)
    if (how == CountScan::kSse2) scan = scanBlockSse2;
    if (how == CountScan::kAvx2 && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi2"))
        scan = scanBlockAvx2;
    if (how == CountScan::kAvx2NoPdep && __builtin_cpu_supports("avx2")) scan = scanBlockAvx2NoPdep;
    if (how == CountScan::kAvx512 && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2"))
        scan = scanBlockAvx512;
#endif
    // The block and what the first pass finds in it, kept from call to call: fresh pages on
    // every count would cost more than the count.
    struct Scratch {
        alignas(64) char buf[kBlock + 64];  // the 64 zero bytes that the last window may read
        uint64_t ends[kWindows];
        uint32_t cum[kWindows + 1];
        // A line end per byte at most, and the stores past them.
        uint16_t lineWin[kBlock + 64];
    };
    thread_local std::unique_ptr<Scratch> scratch;
    if (!scratch) scratch.reset(new Scratch);
    char* buf = scratch->buf;
    const Masks mk{scratch->ends, scratch->cum, scratch->lineWin};
    ScanState s;
    s.firstOnly = firstOnly;
    bool first = true;
    size_t got;
    while (!s.done && (got = std::fread(buf, 1, kBlock, f)) > 0) {
        if (first && buf[0] != '@') return 0;
        first = false;
        std::memset(buf + got, 0, 64);
        scan(s, buf, got, mk);
    }
    if (first) return 0;
    // A STATUS line that ends the file without a line end.
    if (!s.done && s.mode == ScanState::kStatusRest && s.found) ++s.hits;
    if (firstOnly) return s.hits > 0 ? -1 : 0;
    return s.hits;
}

}  // namespace mail
