/*
 * Compares the MD5 class with the standard algorithm and fixes where the two part. The helpers
 * build standard padding by hand and run it through the class's bare transform, giving a reference
 * that differs from DigestStrToHexStr in padding alone. The standard vectors confirm that
 * reference first; the later tests then use it to map the lengths at which the class's own padding
 * gives another digest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formulas/md5.h"

using namespace zb;

namespace {

// The transform run over raw bytes whose length is a multiple of 64: the
// registers after it, with no padding of the class's own.
std::string rawDigest(const std::string& bytes) {
    MD5 md5;
    md5.MD5Init();
    md5.MD5Update(static_cast<int32_t>(bytes.size()), reinterpret_cast<const uint8_t*>(bytes.data()));
    return md5.GetValues();
}

// The message length in bits, low byte first. Only the low four bytes are filled, which is enough
// for these short messages: 120 bytes are 960 bits, stored as C0 03 and six zeros.
std::string lengthField(size_t n) {
    std::string l(8, '\0');
    uint32_t bits = static_cast<uint32_t>(8 * n);
    for (int i = 0; i < 4; ++i) l[i] = static_cast<char>(bits >> (8 * i));
    return l;
}

// MD5 as RFC 1321 pads it.
std::string rfc1321(const std::string& message) {
    // The marker byte is added before the zeros, so a 56-byte message already stands at 57 and is
    // filled up to 120; the length field then makes two full blocks.
    std::string m = message + '\x80';
    while (m.size() % 64 != 56) m += '\0';
    return rawDigest(m + lengthField(message.size()));
}

}  // namespace

TEST(SignatureDigest, StandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (const auto& [text, digest] : vectors) {
        EXPECT_EQ(MD5().DigestStrToHexStr(text), digest) << text;
        // Checks the helper itself against the known digests. The 62-character text also makes the
        // padding spill into a second block.
        EXPECT_EQ(rfc1321(text), digest) << text;
    }
}

TEST(SignatureDigest, OwnPaddingVectors) {
    EXPECT_EQ(MD5().DigestStrToHexStr(std::string(56, '0')), "174B1185A6642F42FF71CF225B87D4A8");
    EXPECT_NE(rfc1321(std::string(56, '0')), "174B1185A6642F42FF71CF225B87D4A8");

    // 125 bytes are one block and 61 more. The digest leaves out the five bytes from index 120 on,
    // so replacing them with 12345 changes nothing.
    std::string zeros125(125, '0');
    EXPECT_EQ(MD5().DigestStrToHexStr(zeros125), "94CB0A28046376ADC7CA25737BBC2597");
    EXPECT_EQ(MD5().DigestStrToHexStr(zeros125.substr(0, 120) + "12345"), "94CB0A28046376ADC7CA25737BBC2597");
    EXPECT_NE(rfc1321(zeros125), "94CB0A28046376ADC7CA25737BBC2597");

    // 120 bytes: the length follows the message directly in the second block.
    std::string text(120, '7');
    // No marker byte comes between message and length here: 120 + 8 bytes make exactly two blocks.
    EXPECT_EQ(MD5().DigestStrToHexStr(text), rawDigest(text + lengthField(120)));
    EXPECT_NE(MD5().DigestStrToHexStr(text), rfc1321(text));
}

TEST(SignatureDigest, DiffersFromRfc1321ExactlyWhereThePaddingDoes) {
    // The byte pattern varies so that dropped bytes would be noticed.
    std::string all;
    for (int i = 0; i < 300; ++i) all += static_cast<char>('0' + (i * 7) % 10);
    for (size_t n = 0; n <= 300; ++n) {
        std::string text = all.substr(0, n);
        size_t r = n % 64;
        // Lengths 57 to 63 agree with the standard, but the same remainders in later blocks do
        // not: 60 agrees, 124 differs. A remainder of 56 differs at any length tested.
        bool same = r <= 55 || (r >= 57 && n <= 63);
        if (same)
            EXPECT_EQ(MD5().DigestStrToHexStr(text), rfc1321(text)) << n;
        else
            EXPECT_NE(MD5().DigestStrToHexStr(text), rfc1321(text)) << n;
        if (r > 56 && n > 63) {
            // The last bytes past position 56 of the final block are not digested.
            std::string changed = text;
            // The new digit is sure to differ from the old one. At remainder 57 it is the first
            // byte left out.
            changed.back() = changed.back() == '0' ? '1' : '0';
            EXPECT_EQ(MD5().DigestStrToHexStr(changed), MD5().DigestStrToHexStr(text)) << n;
        }
    }
}

TEST(SignatureDigest, ObjectCanBeReused) {
    MD5 md5;
    std::string first = md5.DigestStrToHexStr("abc");
    // The 200 bytes span several blocks, so any count, buffer or register carried over would alter
    // the second digest of "abc".
    md5.DigestStrToHexStr(std::string(200, 'x'));
    EXPECT_EQ(md5.DigestStrToHexStr("abc"), first);
}
