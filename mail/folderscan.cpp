// Counting the new messages of a folder file without taking its lines one at a time.
//
// The file is read in 64 KiB blocks. A first pass over a block finds, 64 bytes at a time, its
// line ends (a bit mask per 64 bytes, and the number of line ends before each mask), and lists
// the "@" characters that begin a line and the numbers of the lines holding an "N" after their
// first character. The reader then goes from one line-initial "@" to the next by line number:
// an "@" line among the m element lines of the message before it is not a message, and a
// message is new when its STATUS, the fifth line after its "@" line, is in the list of "N"
// lines. So only the "@" lines are read, and finding the next message never waits on reading
// the one before. What it counts is exactly what reading line by line counts: lines are whole whatever
// their length, and a message, "@" line or STATUS line that spans two blocks is followed line
// by line across the boundary.
//
// The mask pass uses AVX2 where the processor has it (chosen once, at run time), SSE2 on
// other x86-64 processors and 8-byte words elsewhere.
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
    uint64_t* ends;      // ends[w]: the line ends among bytes [64w, 64w + 64)
    uint32_t* cum;       // cum[w]: the line ends before byte 64w; cum[windows]: all of them
    uint32_t* headAt;    // the positions of the "@" that begin a line, in order
    uint32_t* headLine;  // and the numbers of their lines (the line ends before them)
    uint32_t* nLine;     // the numbers of the lines holding an "N" after their first character
};

// The numbers of the lines of an "N" set in `ns`, appended to list; n: line ends before the
// window.
template <class Ops>
inline size_t listNs(uint64_t ns, uint64_t ends, uint32_t n, uint32_t* list, size_t count) {
    for (; ns; ns &= ns - 1) list[count++] = n + Ops::popcount(ends & ((ns & -ns) - 1));
    return count;
}

// The lowest set bit of m; any value when m is 0.
inline unsigned lowestBit(uint64_t m) {
    return (unsigned)__builtin_ctzll(m | (1ull << 63));
}

// Marks the line ends of `windows` windows and lists the line-initial "@"; returns how many.
template <class Ops>
size_t markBlock(const char* buf, size_t windows, bool lineStart, const Masks& mk, size_t& nCount) {
    uint32_t n = 0;
    uint64_t carry = lineStart ? 1 : 0;
    size_t heads = 0;
    nCount = 0;
    for (size_t w = 0; w < windows; ++w) {
        uint64_t ends, ats, ns;
        Ops::window(buf + 64 * w, ends, ats, ns);
        mk.ends[w] = ends;
        mk.cum[w] = n;
        uint64_t starts = (ends << 1) | carry;
        uint64_t h = ats & starts;
        carry = ends >> 63;
        // Mostly one "N" in a window or none, as for the "@" lines.
        uint64_t nb = ns & ~starts;
        mk.nLine[nCount] = n + Ops::popcount(ends & ((1ull << lowestBit(nb)) - 1));
        nCount += nb != 0;
        if (nb & (nb - 1)) nCount = listNs<Ops>(nb & (nb - 1), ends, n, mk.nLine, nCount);
        // Mostly one "@" line in a window or none: the first is written without a branch.
        unsigned bit = lowestBit(h);
        mk.headAt[heads] = (uint32_t)(64 * w + bit);
        mk.headLine[heads] = n + Ops::popcount(ends & ((1ull << bit) - 1));
        heads += h != 0;
        for (h &= h - 1; h; h &= h - 1) {
            bit = lowestBit(h);
            mk.headAt[heads] = (uint32_t)(64 * w + bit);
            mk.headLine[heads] = n + Ops::popcount(ends & ((1ull << bit) - 1));
            ++heads;
        }
        n += (uint32_t)Ops::popcount(ends);
    }
    mk.cum[windows] = n;
    return heads;
}

// One block: buf[0, end) followed by 64 zero bytes.
template <class Ops>
void scanBlock(ScanState& s, const char* buf, size_t end, const Masks& mk) {
    size_t windows = (end + 63) / 64;
    size_t nCount;
    const size_t heads = markBlock<Ops>(buf, windows, s.lineStart, mk, nCount);
    size_t nNext = 0;  // the next entry of the list of "N" lines
    s.lineStart = buf[end - 1] == '\n';
    const uint64_t* masks = mk.ends;
    const uint32_t* cum = mk.cum;
    const uint64_t total = cum[windows];
    size_t pos = 0, w = 0;
    size_t next = 0;  // the next line-initial "@" of the list
    uint64_t r = 0;   // number of the first line end at or after pos
    // The position of line end number k < total, searched from window wl on (which it moves
    // to k's window). k is mostly less than two windows on, which is done without branches.
    auto lineEndFrom = [&](size_t& wl, uint64_t k) -> size_t {
        wl += cum[wl + 1] <= k;
        wl += cum[wl + 1] <= k;
        while (cum[wl + 1] <= k) ++wl;
        return 64 * wl + Ops::select(masks[wl], (unsigned)(k - cum[wl]));
    };
    // The slow path's line ends, which never go back within a block.
    auto lineEnd = [&](uint64_t k) { return lineEndFrom(w, k); };
    for (;;) {
        switch (s.mode) {
            case ScanState::kSkip:
                if (s.skip == 0) {
                    s.mode = s.after;
                } else if (r + s.skip <= total) {
                    pos = lineEnd(r + s.skip - 1) + 1;
                    r += s.skip;
                    s.skip = 0;
                    s.mode = s.after;
                } else {
                    s.skip -= total - r;
                    return;
                }
                break;
            case ScanState::kHeadSeek:
                // At line r. The first line-initial "@" from line r on begins the next message;
                // messages that lie whole in the block are counted here, one after the other.
                for (;; ++next) {
                    if (next >= heads) goto noHead;
                    uint64_t line = mk.headLine[next];
                    if (line < r) continue;  // an element line of the message before
                    size_t at = mk.headAt[next];
                    // The "@" line, or the STATUS, does not end in this block: line by line.
                    if (line >= total) {
                        pos = at;
                        r = line;
                        s.mode = ScanState::kHeadLine;
                        break;
                    }
                    // The plain "@digits" line is read in place; any other through its line end.
                    uint64_t m = 0;
                    size_t i = at + 1;
                    for (; i < at + 12 && (unsigned char)(buf[i] - '0') < 10; ++i)
                        m = m * 10 + (uint64_t)(buf[i] - '0');
                    if (i == at + 1 || buf[i] != '\n') {
                        size_t wl = at / 64;
                        size_t e = lineEndFrom(wl, line);
                        m = elementCount(buf + at, e + 1 - at);
                    }
                    if (m > 4) {
                        if (line + 5 >= total) {
                            pos = at;
                            r = line;
                            s.mode = ScanState::kHeadLine;
                            break;
                        }
                        // New when an "N" stands in the STATUS line after its type character.
                        while (nNext < nCount && mk.nLine[nNext] < line + 5) ++nNext;
                        if (nNext < nCount && mk.nLine[nNext] == line + 5) {
                            ++s.hits;
                            if (s.firstOnly) {
                                s.done = true;
                                return;
                            }
                        }
                    }
                    r = line + 1 + m;
                }
                break;
            noHead:
                // No message begins in the rest of the block.
                if (r > total) {
                    s.skip = r - total;
                    s.after = ScanState::kHeadSeek;
                    s.mode = ScanState::kSkip;
                } else if (!s.lineStart) {
                    s.skip = 1;  // the block ends inside a line that is no "@" line
                    s.after = ScanState::kHeadSeek;
                    s.mode = ScanState::kSkip;
                }
                return;
            case ScanState::kHeadLine: {
                if (r >= total) {
                    s.head.append(buf + pos, end - pos);
                    return;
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
                break;
            }
            case ScanState::kStatus:
                if (pos >= end) return;
                s.found = false;
                s.mode = ScanState::kStatusRest;
                if (buf[pos] != '\n') ++pos;  // the type character
                break;
            case ScanState::kStatusRest: {
                size_t e = r < total ? lineEnd(r) : end;
                if (!s.found && e > pos && holdsN(buf + pos, e - pos)) s.found = true;
                if (r >= total) return;
                pos = e + 1;
                ++r;
                if (s.found) {
                    ++s.hits;
                    if (s.firstOnly) {
                        s.done = true;
                        return;
                    }
                }
                s.skip = s.rest;
                s.after = ScanState::kHeadSeek;
                s.mode = ScanState::kSkip;
                break;
            }
        }
    }
}

// The k-th (from 0) set bit of m, which has more than k.
inline unsigned selectBit(uint64_t m, unsigned k) {
    for (; k; --k) m &= m - 1;
    return (unsigned)__builtin_ctzll(m);
}

// 8-byte words: the bytes equal to a character found with the carry-free zero-byte test.
struct WordOps {
    static uint64_t equal8(uint64_t v, uint64_t pattern) {
        v ^= pattern;
        uint64_t t = ((v & 0x7f7f7f7f7f7f7f7full) + 0x7f7f7f7f7f7f7f7full) | v;
        uint64_t z = ~t & 0x8080808080808080ull;  // 0x80 in each byte that matched
        return ((z >> 7) * 0x0102040810204080ull) >> 56;
    }
    static void window(const char* p, uint64_t& ends, uint64_t& ats, uint64_t& ns) {
        ends = ats = ns = 0;
        for (int i = 0; i < 8; ++i) {
            uint64_t v;
            std::memcpy(&v, p + 8 * i, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
            v = __builtin_bswap64(v);
#endif
            ends |= equal8(v, 0x0a0a0a0a0a0a0a0aull) << (8 * i);
            ats |= equal8(v, 0x4040404040404040ull) << (8 * i);
            ns |= equal8(v, 0x4e4e4e4e4e4e4e4eull) << (8 * i);
        }
    }
    static unsigned popcount(uint64_t m) {
        return (unsigned)__builtin_popcountll(m);
    }
    static unsigned select(uint64_t m, unsigned k) {
        return selectBit(m, k);
    }
};

#if defined(__x86_64__)
struct Sse2Ops {
    static void window(const char* p, uint64_t& ends, uint64_t& ats, uint64_t& ns) {
        const __m128i nl = _mm_set1_epi8('\n'), at = _mm_set1_epi8('@'), cn = _mm_set1_epi8('N');
        ends = ats = ns = 0;
        for (int i = 0; i < 4; ++i) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            ends |= (uint64_t)(uint16_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v, nl)) << (16 * i);
            ats |= (uint64_t)(uint16_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v, at)) << (16 * i);
            ns |= (uint64_t)(uint16_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v, cn)) << (16 * i);
        }
    }
    static unsigned popcount(uint64_t m) { return (unsigned)__builtin_popcountll(m); }
    static unsigned select(uint64_t m, unsigned k) { return selectBit(m, k); }
};

// Built for AVX2 function by function: g++ and clang both take the attribute.
#define MAIL_AVX2 __attribute__((target("avx2,bmi,bmi2,popcnt")))
struct Avx2Ops {
    MAIL_AVX2 static void window(const char* p, uint64_t& ends, uint64_t& ats, uint64_t& ns) {
        const __m256i nl = _mm256_set1_epi8('\n'), at = _mm256_set1_epi8('@'), cn = _mm256_set1_epi8('N');
        __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        ends = (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, nl)) |
               (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, nl)) << 32;
        ats = (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, at)) |
              (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, at)) << 32;
        ns = (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, cn)) |
             (uint64_t)(uint32_t)_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, cn)) << 32;
    }
    MAIL_AVX2 static unsigned popcount(uint64_t m) { return (unsigned)_mm_popcnt_u64(m); }
    MAIL_AVX2 static unsigned select(uint64_t m, unsigned k) {
        return (unsigned)_tzcnt_u64(_pdep_u64(1ull << k, m));
    }
};
// For processors whose bit deposit is slow microcode.
struct Avx2NoPdepOps : Avx2Ops {
    MAIL_AVX2 static unsigned select(uint64_t m, unsigned k) { return selectBit(m, k); }
};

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
#endif
    // The block and what the first pass finds in it, kept from call to call: the lists are
    // large and would otherwise be fresh pages on every count.
    struct Scratch {
        alignas(64) char buf[kBlock + 64];  // the 64 zero bytes that the last window may read
        uint64_t ends[kWindows];
        uint32_t cum[kWindows + 1];
        // An "@" that begins a line follows a line end, or begins the block.
        uint32_t headAt[kBlock / 2 + 2], headLine[kBlock / 2 + 2];
        uint32_t nLine[kBlock + 1];
    };
    thread_local std::unique_ptr<Scratch> scratch;
    if (!scratch) scratch.reset(new Scratch);
    char* buf = scratch->buf;
    const Masks mk{scratch->ends, scratch->cum, scratch->headAt, scratch->headLine, scratch->nLine};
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
