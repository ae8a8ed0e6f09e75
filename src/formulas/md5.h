#pragma once
// The digest behind the signature line of formula files. It is the MD5
// transform with its own final padding: for some message lengths the stored
// signatures, and the warehouse's duplicate test, depend on that padding,
// so a standard MD5 library would give other signatures.

#include <array>
#include <cstdint>
#include <string>

namespace zb {

class MD5 {
public:
    // The digest of the text's bytes as 32 upper-case hexadecimal digits.
    std::string DigestStrToHexStr(const std::string& text);

    void MD5Init();
    // Takes in n bytes; a negative n lowers the byte counter by |n| and
    // takes in nothing (the final padding relies on that).
    void MD5Update(int32_t n, const uint8_t* bytes);
    void MD5Final();
    // The registers A, B, C, D, each low byte first, in hexadecimal.
    std::string GetValues() const;

private:
    void transform(const uint8_t* block);

    std::array<uint32_t, 4> reg_{};
    std::array<uint8_t, 64> buffer_{};
    int32_t count_ = 0;
};

}  // namespace zb
