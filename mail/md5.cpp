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

inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
    return (x & y) | (~x & z);
}
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) {
    return (x & z) | (y & ~z);
}
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) {
    return x ^ y ^ z;
}
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) {
    return y ^ (x | ~z);
}
inline uint32_t rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

#define MD5_STEP(f, a, b, c, d, x, s, ac)               \
    do {                                                \
        (a) += f((b), (c), (d)) + (x) + (uint32_t)(ac); \
        (a) = rotl((a), (s));                           \
        (a) += (b);                                     \
    } while (0)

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

void Decode(uint32_t* out, const unsigned char* in, unsigned int len) {
    for (unsigned int i = 0, j = 0; j < len; i++, j += 4)
        out[i] = (uint32_t)in[j] | ((uint32_t)in[j + 1] << 8) | ((uint32_t)in[j + 2] << 16) |
                 ((uint32_t)in[j + 3] << 24);
}

void MD5Transform(uint32_t state[4], const unsigned char block[64]) {
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3], x[16];
    Decode(x, block, 64);

    MD5_STEP(F, a, b, c, d, x[0], S11, 0xd76aa478);
    MD5_STEP(F, d, a, b, c, x[1], S12, 0xe8c7b756);
    MD5_STEP(F, c, d, a, b, x[2], S13, 0x242070db);
    MD5_STEP(F, b, c, d, a, x[3], S14, 0xc1bdceee);
    MD5_STEP(F, a, b, c, d, x[4], S11, 0xf57c0faf);
    MD5_STEP(F, d, a, b, c, x[5], S12, 0x4787c62a);
    MD5_STEP(F, c, d, a, b, x[6], S13, 0xa8304613);
    MD5_STEP(F, b, c, d, a, x[7], S14, 0xfd469501);
    MD5_STEP(F, a, b, c, d, x[8], S11, 0x698098d8);
    MD5_STEP(F, d, a, b, c, x[9], S12, 0x8b44f7af);
    MD5_STEP(F, c, d, a, b, x[10], S13, 0xffff5bb1);
    MD5_STEP(F, b, c, d, a, x[11], S14, 0x895cd7be);
    MD5_STEP(F, a, b, c, d, x[12], S11, 0x6b901122);
    MD5_STEP(F, d, a, b, c, x[13], S12, 0xfd987193);
    MD5_STEP(F, c, d, a, b, x[14], S13, 0xa679438e);
    MD5_STEP(F, b, c, d, a, x[15], S14, 0x49b40821);

    MD5_STEP(G, a, b, c, d, x[1], S21, 0xf61e2562);
    MD5_STEP(G, d, a, b, c, x[6], S22, 0xc040b340);
    MD5_STEP(G, c, d, a, b, x[11], S23, 0x265e5a51);
    MD5_STEP(G, b, c, d, a, x[0], S24, 0xe9b6c7aa);
    MD5_STEP(G, a, b, c, d, x[5], S21, 0xd62f105d);
    MD5_STEP(G, d, a, b, c, x[10], S22, 0x02441453);
    MD5_STEP(G, c, d, a, b, x[15], S23, 0xd8a1e681);
    MD5_STEP(G, b, c, d, a, x[4], S24, 0xe7d3fbc8);
    MD5_STEP(G, a, b, c, d, x[9], S21, 0x21e1cde6);
    MD5_STEP(G, d, a, b, c, x[14], S22, 0xc33707d6);
    MD5_STEP(G, c, d, a, b, x[3], S23, 0xf4d50d87);
    MD5_STEP(G, b, c, d, a, x[8], S24, 0x455a14ed);
    MD5_STEP(G, a, b, c, d, x[13], S21, 0xa9e3e905);
    MD5_STEP(G, d, a, b, c, x[2], S22, 0xfcefa3f8);
    MD5_STEP(G, c, d, a, b, x[7], S23, 0x676f02d9);
    MD5_STEP(G, b, c, d, a, x[12], S24, 0x8d2a4c8a);

    MD5_STEP(H, a, b, c, d, x[5], S31, 0xfffa3942);
    MD5_STEP(H, d, a, b, c, x[8], S32, 0x8771f681);
    MD5_STEP(H, c, d, a, b, x[11], S33, 0x6d9d6122);
    MD5_STEP(H, b, c, d, a, x[14], S34, 0xfde5380c);
    MD5_STEP(H, a, b, c, d, x[1], S31, 0xa4beea44);
    MD5_STEP(H, d, a, b, c, x[4], S32, 0x4bdecfa9);
    MD5_STEP(H, c, d, a, b, x[7], S33, 0xf6bb4b60);
    MD5_STEP(H, b, c, d, a, x[10], S34, 0xbebfbc70);
    MD5_STEP(H, a, b, c, d, x[13], S31, 0x289b7ec6);
    MD5_STEP(H, d, a, b, c, x[0], S32, 0xeaa127fa);
    MD5_STEP(H, c, d, a, b, x[3], S33, 0xd4ef3085);
    MD5_STEP(H, b, c, d, a, x[6], S34, 0x04881d05);
    MD5_STEP(H, a, b, c, d, x[9], S31, 0xd9d4d039);
    MD5_STEP(H, d, a, b, c, x[12], S32, 0xe6db99e5);
    MD5_STEP(H, c, d, a, b, x[15], S33, 0x1fa27cf8);
    MD5_STEP(H, b, c, d, a, x[2], S34, 0xc4ac5665);

    MD5_STEP(I, a, b, c, d, x[0], S41, 0xf4292244);
    MD5_STEP(I, d, a, b, c, x[7], S42, 0x432aff97);
    MD5_STEP(I, c, d, a, b, x[14], S43, 0xab9423a7);
    MD5_STEP(I, b, c, d, a, x[5], S44, 0xfc93a039);
    MD5_STEP(I, a, b, c, d, x[12], S41, 0x655b59c3);
    MD5_STEP(I, d, a, b, c, x[3], S42, 0x8f0ccc92);
    MD5_STEP(I, c, d, a, b, x[10], S43, 0xffeff47d);
    MD5_STEP(I, b, c, d, a, x[1], S44, 0x85845dd1);
    MD5_STEP(I, a, b, c, d, x[8], S41, 0x6fa87e4f);
    MD5_STEP(I, d, a, b, c, x[15], S42, 0xfe2ce6e0);
    MD5_STEP(I, c, d, a, b, x[6], S43, 0xa3014314);
    MD5_STEP(I, b, c, d, a, x[13], S44, 0x4e0811a1);
    MD5_STEP(I, a, b, c, d, x[4], S41, 0xf7537e82);
    MD5_STEP(I, d, a, b, c, x[11], S42, 0xbd3af235);
    MD5_STEP(I, c, d, a, b, x[2], S43, 0x2ad7d2bb);
    MD5_STEP(I, b, c, d, a, x[9], S44, 0xeb86d391);

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    MD5_memset(reinterpret_cast<unsigned char*>(x), 0, sizeof x);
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
        for (i = partLen; i + 63 < inputLen; i += 64) MD5Transform(context->state, &input[i]);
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
