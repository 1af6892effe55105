// MD5 message digests as RFC 1321 defines them, with the string and file digests of the
// mail macros (APOP logins, attachment checks).
#include <cstdio>
#include <cstring>
#include <memory>

#include "mail.h"

namespace {

constexpr int S11 = 7, S12 = 12, S13 = 17, S14 = 22;
constexpr int S21 = 5, S22 = 9, S23 = 14, S24 = 20;
constexpr int S31 = 4, S32 = 11, S33 = 16, S34 = 23;
constexpr int S41 = 6, S42 = 10, S43 = 15, S44 = 21;

const unsigned char PADDING[64] = {0x80};

inline uint32_t rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

void MD5_memcpy(unsigned char* out, const unsigned char* in, unsigned int len) {
    if (len) std::memcpy(out, in, len);
}
void MD5_memset(unsigned char* out, int value, unsigned int len) {
    std::memset(out, value, len);
}

// 32-bit words to little-endian bytes; len is a multiple of 4.
void Encode(unsigned char* out, const uint32_t* in, unsigned int len) {
    for (unsigned int i = 0, j = 0; j < len; i++, j += 4) {
        out[j] = (unsigned char)(in[i] & 0xff);
        out[j + 1] = (unsigned char)((in[i] >> 8) & 0xff);
        out[j + 2] = (unsigned char)((in[i] >> 16) & 0xff);
        out[j + 3] = (unsigned char)((in[i] >> 24) & 0xff);
    }
}

// Little-endian bytes to 32-bit words; len is a multiple of 4.
[[maybe_unused]] void Decode(uint32_t* out, const unsigned char* in, unsigned int len) {
    for (unsigned int i = 0, j = 0; j < len; i++, j += 4)
        out[i] = (uint32_t)in[j] | ((uint32_t)in[j + 1] << 8) | ((uint32_t)in[j + 2] << 16) |
                 ((uint32_t)in[j + 3] << 24);
}

// The block's words. On a little-endian host a word is a plain load from the block: decoding
// byte by byte into a copy is turned into vector shuffles by the compiler, which costs more
// than the rounds can hide, and the copy would then have to be cleared.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline uint32_t blockWord(const unsigned char* block, int i) {
    uint32_t w;
    std::memcpy(&w, block + 4 * i, 4);
    return w;
}
#define MD5_WORDS(block) const unsigned char* x = (block)
#define X(i) blockWord(x, (i))
#define MD5_CLEAR_WORDS()
#else
#define MD5_WORDS(block) \
    uint32_t x[16];      \
    Decode(x, (block), 64)
#define X(i) x[i]
#define MD5_CLEAR_WORDS() MD5_memset(reinterpret_cast<unsigned char*>(x), 0, sizeof x)
#endif

// The steps of the four rounds. Each adds the message word and the constant to a first, which
// is ready long before b, the word the previous step has just made; only the part of the round
// function that needs b waits for it. F's two terms have no bit in common, so
// (b & c) | (~b & d) is their sum. G = (b & d) | (c & ~d) likewise, and c & ~d, which does not
// need b, is added early.
#define STEP_F(a, b, c, d, k, s, ac)  \
    do {                              \
        (a) += X(k) + (uint32_t)(ac); \
        (a) += ~(b) & (d);            \
        (a) += (b) & (c);             \
        (a) = rotl((a), (s)) + (b);   \
    } while (0)
#define STEP_G(a, b, c, d, k, s, ac)                 \
    do {                                             \
        (a) += X(k) + (uint32_t)(ac) + ((c) & ~(d)); \
        (a) += (b) & (d);                            \
        (a) = rotl((a), (s)) + (b);                  \
    } while (0)
#define STEP_H(a, b, c, d, k, s, ac)  \
    do {                              \
        (a) += X(k) + (uint32_t)(ac); \
        (a) += (b) ^ ((c) ^ (d));     \
        (a) = rotl((a), (s)) + (b);   \
    } while (0)
#define STEP_I(a, b, c, d, k, s, ac)  \
    do {                              \
        (a) += X(k) + (uint32_t)(ac); \
        (a) += (c) ^ ((b) | ~(d));    \
        (a) = rotl((a), (s)) + (b);   \
    } while (0)

// Runs n 64-byte blocks through the state, keeping it in registers from block to block.
void md5Blocks(uint32_t state[4], const unsigned char* p, size_t n) {
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (; n > 0; --n, p += 64) {
        MD5_WORDS(p);
        const uint32_t a0 = a, b0 = b, c0 = c, d0 = d;

        STEP_F(a, b, c, d, 0, S11, 0xd76aa478);
        STEP_F(d, a, b, c, 1, S12, 0xe8c7b756);
        STEP_F(c, d, a, b, 2, S13, 0x242070db);
        STEP_F(b, c, d, a, 3, S14, 0xc1bdceee);
        STEP_F(a, b, c, d, 4, S11, 0xf57c0faf);
        STEP_F(d, a, b, c, 5, S12, 0x4787c62a);
        STEP_F(c, d, a, b, 6, S13, 0xa8304613);
        STEP_F(b, c, d, a, 7, S14, 0xfd469501);
        STEP_F(a, b, c, d, 8, S11, 0x698098d8);
        STEP_F(d, a, b, c, 9, S12, 0x8b44f7af);
        STEP_F(c, d, a, b, 10, S13, 0xffff5bb1);
        STEP_F(b, c, d, a, 11, S14, 0x895cd7be);
        STEP_F(a, b, c, d, 12, S11, 0x6b901122);
        STEP_F(d, a, b, c, 13, S12, 0xfd987193);
        STEP_F(c, d, a, b, 14, S13, 0xa679438e);
        STEP_F(b, c, d, a, 15, S14, 0x49b40821);

        STEP_G(a, b, c, d, 1, S21, 0xf61e2562);
        STEP_G(d, a, b, c, 6, S22, 0xc040b340);
        STEP_G(c, d, a, b, 11, S23, 0x265e5a51);
        STEP_G(b, c, d, a, 0, S24, 0xe9b6c7aa);
        STEP_G(a, b, c, d, 5, S21, 0xd62f105d);
        STEP_G(d, a, b, c, 10, S22, 0x02441453);
        STEP_G(c, d, a, b, 15, S23, 0xd8a1e681);
        STEP_G(b, c, d, a, 4, S24, 0xe7d3fbc8);
        STEP_G(a, b, c, d, 9, S21, 0x21e1cde6);
        STEP_G(d, a, b, c, 14, S22, 0xc33707d6);
        STEP_G(c, d, a, b, 3, S23, 0xf4d50d87);
        STEP_G(b, c, d, a, 8, S24, 0x455a14ed);
        STEP_G(a, b, c, d, 13, S21, 0xa9e3e905);
        STEP_G(d, a, b, c, 2, S22, 0xfcefa3f8);
        STEP_G(c, d, a, b, 7, S23, 0x676f02d9);
        STEP_G(b, c, d, a, 12, S24, 0x8d2a4c8a);

        STEP_H(a, b, c, d, 5, S31, 0xfffa3942);
        STEP_H(d, a, b, c, 8, S32, 0x8771f681);
        STEP_H(c, d, a, b, 11, S33, 0x6d9d6122);
        STEP_H(b, c, d, a, 14, S34, 0xfde5380c);
        STEP_H(a, b, c, d, 1, S31, 0xa4beea44);
        STEP_H(d, a, b, c, 4, S32, 0x4bdecfa9);
        STEP_H(c, d, a, b, 7, S33, 0xf6bb4b60);
        STEP_H(b, c, d, a, 10, S34, 0xbebfbc70);
        STEP_H(a, b, c, d, 13, S31, 0x289b7ec6);
        STEP_H(d, a, b, c, 0, S32, 0xeaa127fa);
        STEP_H(c, d, a, b, 3, S33, 0xd4ef3085);
        STEP_H(b, c, d, a, 6, S34, 0x04881d05);
        STEP_H(a, b, c, d, 9, S31, 0xd9d4d039);
        STEP_H(d, a, b, c, 12, S32, 0xe6db99e5);
        STEP_H(c, d, a, b, 15, S33, 0x1fa27cf8);
        STEP_H(b, c, d, a, 2, S34, 0xc4ac5665);

        STEP_I(a, b, c, d, 0, S41, 0xf4292244);
        STEP_I(d, a, b, c, 7, S42, 0x432aff97);
        STEP_I(c, d, a, b, 14, S43, 0xab9423a7);
        STEP_I(b, c, d, a, 5, S44, 0xfc93a039);
        STEP_I(a, b, c, d, 12, S41, 0x655b59c3);
        STEP_I(d, a, b, c, 3, S42, 0x8f0ccc92);
        STEP_I(c, d, a, b, 10, S43, 0xffeff47d);
        STEP_I(b, c, d, a, 1, S44, 0x85845dd1);
        STEP_I(a, b, c, d, 8, S41, 0x6fa87e4f);
        STEP_I(d, a, b, c, 15, S42, 0xfe2ce6e0);
        STEP_I(c, d, a, b, 6, S43, 0xa3014314);
        STEP_I(b, c, d, a, 13, S44, 0x4e0811a1);
        STEP_I(a, b, c, d, 4, S41, 0xf7537e82);
        STEP_I(d, a, b, c, 11, S42, 0xbd3af235);
        STEP_I(c, d, a, b, 2, S43, 0x2ad7d2bb);
        STEP_I(b, c, d, a, 9, S44, 0xeb86d391);
        a += a0;
        b += b0;
        c += c0;
        d += d0;
        MD5_CLEAR_WORDS();
    }
    state[0] = a;
    state[1] = b;
    state[2] = c;
    state[3] = d;
}

void MD5Transform(uint32_t state[4], const unsigned char block[64]) {
    md5Blocks(state, block, 1);
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

extern "C" {

void MD5Init(MD5_CTX* context) {
    context->count[0] = context->count[1] = 0;
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
}

void MD5Update(MD5_CTX* context, const unsigned char* input, unsigned int inputLen) {
    unsigned int index = (unsigned int)((context->count[0] >> 3) & 0x3F);
    if ((context->count[0] += ((uint32_t)inputLen << 3)) < ((uint32_t)inputLen << 3)) context->count[1]++;
    context->count[1] += ((uint32_t)inputLen >> 29);
    unsigned int partLen = 64 - index, i;
    if (inputLen >= partLen) {
        MD5_memcpy(&context->buffer[index], input, partLen);
        MD5Transform(context->state, context->buffer);
        unsigned int blocks = (inputLen - partLen) / 64;
        md5Blocks(context->state, &input[partLen], blocks);
        i = partLen + blocks * 64;
        index = 0;
    } else {
        i = 0;
    }
    MD5_memcpy(&context->buffer[index], &input[i], inputLen - i);
}

void MD5Final(unsigned char digest[16], MD5_CTX* context) {
    unsigned char bits[8];
    Encode(bits, context->count, 8);
    unsigned int index = (unsigned int)((context->count[0] >> 3) & 0x3f);
    unsigned int padLen = (index < 56) ? (56 - index) : (120 - index);
    MD5Update(context, PADDING, padLen);
    MD5Update(context, bits, 8);
    Encode(digest, context->state, 16);
    MD5_memset(reinterpret_cast<unsigned char*>(context), 0, sizeof(*context));
}

void MDFormat(const unsigned char digest[16], char* out) {
    for (int i = 0; i < 16; ++i) std::snprintf(out + 2 * i, 3, "%02x", digest[i]);
}

void MDString(const char* text, char* out) {
    MD5_CTX ctx;
    unsigned char digest[16];
    MD5Init(&ctx);
    if (text) {
        auto* p = reinterpret_cast<const unsigned char*>(text);
        for (size_t len = std::strlen(text); len > 0;) {
            unsigned int part = len > (1u << 30) ? (1u << 30) : (unsigned int)len;
            MD5Update(&ctx, p, part);
            p += part;
            len -= part;
        }
    }
    MD5Final(digest, &ctx);
    MDFormat(digest, out);
}

void MDFile(const char* path, char* out) {
    out[0] = 0;
    if (!path) return;
    std::unique_ptr<FILE, FileCloser> f(std::fopen(path, "rb"));
    if (!f) return;
    MD5_CTX ctx;
    unsigned char buf[1024], digest[16];
    MD5Init(&ctx);
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) MD5Update(&ctx, buf, (unsigned int)n);
    MD5Final(digest, &ctx);
    MDFormat(digest, out);
}

}  // extern "C"
