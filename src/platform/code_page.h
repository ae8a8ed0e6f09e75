#pragma once
// Windows-1252, the code page of every text file of the system, and its
// Unicode code points.

#include <string>
#include <string_view>

namespace zb {

// The Unicode code point of a Windows-1252 byte; the five bytes the code
// page leaves unused keep their own value.
char16_t cp1252CodePoint(unsigned char c);
// Windows-1252 text as UTF-8.
std::string cp1252ToUtf8(std::string_view s);

}  // namespace zb
