/*
 * Computes the MD5 digest of a string as hexadecimal text. DigestStrToHexStr shows the required
 * order: MD5Init, MD5Update, MD5Final, GetValues. Between calls, count_ holds the bytes taken so
 * far, reg_ the running digest and buffer_ the bytes that do not yet fill a 64-byte block. Each
 * full block goes through transform, which folds it into reg_.
 */
#include "formulas/md5.h"

#include <cstring>
#include <vector>

#include "season/numeric.h"
#include "season/text.h"

namespace zb {

namespace {

// Entry i belongs to step i of transform; a changed entry changes the digests.
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Four rounds of 16 steps, each round repeating its own four rotations.
constexpr int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Needs s from 1 to 31, since a shift by 32 is undefined; kShift stays within 4 to 23.
uint32_t rotl(uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

}  // namespace

void MD5::MD5Init() {
    count_ = 0;
    reg_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    buffer_.fill(0);
}

void MD5::transform(const uint8_t* block) {
    uint32_t x[16];
    // Builds words low byte first whatever the machine's byte order: bytes 01 02 03 04 give
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = static_cast<uint32_t>(block[4 * i]) | static_cast<uint32_t>(block[4 * i + 1]) << 8 |
               static_cast<uint32_t>(block[4 * i + 2]) << 16 | static_cast<uint32_t>(block[4 * i + 3]) << 24;
    uint32_t a = reg_[0], b = reg_[1], c = reg_[2], d = reg_[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            // Each later round reads the 16 words in another order: step 16 takes word 1 and step
            // 17 word 6.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Relies on unsigned sums wrapping at 32 bits, and is computed before the shuffle below
        // because it needs the old a and b.
        uint32_t next = b + rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the earlier values, not replacing them, chains each block to those before it.
    reg_[0] += a;
    reg_[1] += b;
    reg_[2] += c;
    reg_[3] += d;
}

// Takes n bytes into the digest; a count of zero or less only moves the counter and never touches
// the pointer.
void MD5::MD5Update(int32_t n, const uint8_t* bytes) {
    if (n <= 0) {
        count_ = to32(static_cast<long long>(count_) + n);
        return;
    }
    // The fill of the buffer must be taken before count_ moves on.
    int32_t r = count_ % 64;
    count_ = to32(static_cast<long long>(count_) + n);
    int32_t used = 0;
    // With 10 bytes waiting and 200 arriving, 54 complete the buffer, two blocks are taken
    // straight from the input, and the last 18 go to the buffer's start.
    if (n >= 64 - r) {
        used = 64 - r;
        std::memcpy(buffer_.data() + r, bytes, static_cast<size_t>(used));
        transform(buffer_.data());
        for (; used + 64 <= n; used += 64) transform(bytes + used);
        r = 0;
    }
    std::memcpy(buffer_.data() + r, bytes + used, static_cast<size_t>(n - used));
}

void MD5::MD5Final() {
    // Saved first because the padding also passes through MD5Update and changes count_, while the
    // length must be that of the message alone.
    int32_t n = count_;
    int32_t r = n % 64;
    int32_t bits = to32(8LL * n);
    uint8_t length[8] = {};
    // Low byte first: 3 bytes are 24 bits, so length[0] is 0x18. The upper four bytes stay zero
    // because the bit count is held in 32 bits.
    for (int i = 0; i < 4; ++i) length[i] = static_cast<uint8_t>(static_cast<uint32_t>(bits) >> (8 * i));
    // Up to 56 bytes in the last block the padding fills it to 56; past 56
    // the amount is taken from the whole count, which for messages longer
    // than 120 bytes is negative and only moves the counter back.
    int32_t pad = r <= 56 ? 56 - r : 120 - n;
    if (pad > 0) {
        std::vector<uint8_t> bytes(static_cast<size_t>(pad), 0);
        // Padding is one 0x80 byte followed by zeros. A 3-byte message gets 53 bytes, and the 8
        // length bytes then complete the block of 64 and trigger its transform.
        bytes[0] = 0x80;
        MD5Update(pad, bytes.data());
    } else {
        MD5Update(pad, nullptr);
    }
    MD5Update(8, length);
}

std::string MD5::GetValues() const {
    std::string out;
    // Writes each register low byte first, so 0x67452301 would come out as 01 23 45 67.
    for (uint32_t v : reg_)
        for (int i = 0; i < 4; ++i) appendHex(out, static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

std::string MD5::DigestStrToHexStr(const std::string& text) {
    // Starting afresh lets one object digest several texts in turn.
    MD5Init();
    MD5Update(to32(static_cast<long long>(text.size())), reinterpret_cast<const uint8_t*>(text.data()));
    MD5Final();
    return GetValues();
}

}  // namespace zb
