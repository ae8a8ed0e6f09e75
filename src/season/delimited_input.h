#pragma once
// Reads delimited values from a text, the way the league's text files are
// written: a value ends at a comma or at the end of a line, blanks before
// it are skipped, and a text in double quotes may hold commas. A number
// also ends at a blank. Errors raise the run-time errors the read-error
// messages describe (input past end, type mismatch, overflow).

#include <cstdint>
#include <string>
#include <string_view>

namespace zb {

class DelimitedInput {
public:
    explicit DelimitedInput(std::string_view text) : s_(text) {}

    std::string text();
    int16_t int16();
    int32_t int32();
    // What has not been read yet.
    std::string_view rest() const { return s_.substr(pos_); }

private:
    std::string field(bool number);
    double number();

    std::string_view s_;
    size_t pos_ = 0;
};

}  // namespace zb
