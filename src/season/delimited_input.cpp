/*
 * Cuts a text into values from a position that only moves forward. Each read takes one field and
 * the delimiter after it, so values must be read in the order they were written.
 */
#include "season/delimited_input.h"

#include "season/errors.h"
#include "season/numeric.h"
#include "season/text.h"

namespace zb {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
}  // namespace

std::string DelimitedInput::field(bool number) {
    while (pos_ < s_.size() && (isBlank(s_[pos_]) || isLineEnd(s_[pos_]))) ++pos_;
    if (pos_ >= s_.size()) throw ZbError(err::InputPastEnd);
    std::string value;
    if (s_[pos_] == '"') {
        size_t close = s_.find('"', pos_ + 1);
        // A quote left open takes all the remaining text.
        if (close == std::string_view::npos) close = s_.size();
        value = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
        // Whatever follows the closing quote, up to the next comma or line end, is dropped.
        pos_ = close < s_.size() ? close + 1 : close;
        while (pos_ < s_.size() && s_[pos_] != ',' && !isLineEnd(s_[pos_])) ++pos_;
    } else {
        size_t start = pos_;
        while (pos_ < s_.size() && s_[pos_] != ',' && !isLineEnd(s_[pos_]) && !(number && isBlank(s_[pos_]))) ++pos_;
        value = std::string(s_.substr(start, pos_ - start));
    }
    while (pos_ < s_.size() && isBlank(s_[pos_])) ++pos_;
    // At most one delimiter is taken, with \r\n counting as one. A number ended by a blank may
    // have none, so 12 34 reads as 12 and then 34.
    if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
    } else if (pos_ < s_.size() && s_[pos_] == '\r') {
        ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
    } else if (pos_ < s_.size() && s_[pos_] == '\n') {
        ++pos_;
    }
    return value;
}

double DelimitedInput::number() {
    std::string t = trim(field(true));
    if (t.empty()) return 0;
    double v = 0;
    if (!parseDouble(t, v)) throw ZbError(err::TypeMismatch);
    return v;
}

std::string DelimitedInput::text() {
    return field(false);
}
int16_t DelimitedInput::int16() {
    return roundEven<int16_t>(number());
}
int32_t DelimitedInput::int32() {
    return roundEven<int32_t>(number());
}

}  // namespace zb
