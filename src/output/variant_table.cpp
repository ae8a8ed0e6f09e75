/*
 * Turns cells into text, whole tables into CSV, and text back into numbers. The CSV writer passes
 * its cells through the cell-to-text function, so both show a value alike. The numeric test and
 * the number reader strip sign and blanks through one shared helper and so agree on where the
 * number starts. The reader does not repeat the test: callers run the test first.
 */
#include "output/variant_table.h"

#include <charconv>
#include <utility>

#include "season/errors.h"
#include "season/fn_text.h"

namespace zb {

std::string variantText(const VariantCell& cell) {
    if (const auto* text = std::get_if<std::string>(&cell)) return *text;
    if (const auto* n = std::get_if<int64_t>(&cell)) return std::to_string(*n);
    // Negative zero compares equal to 0 and is replaced by plain 0.0, so its minus sign does not
    // reach the text.
    if (const auto* d = std::get_if<double>(&cell)) return generalText(*d == 0 ? 0.0 : *d);
    return {};
}

std::string csvText(const VariantTable& table) {
    std::string out;
    for (int32_t r = 1; r <= table.rows(); ++r) {
        for (int32_t c = 1; c <= table.columns(); ++c) {
            out += '"';
            for (char ch : variantText(table.at(r, c))) {
                if (ch == '"') out += '"';
                out += ch;
            }
            out += '"';
            out += c < table.columns() ? "," : "\r\n";
        }
    }
    return out;
}

namespace {
bool blank(char c) { return c == ' ' || c == '\t'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmedBlanks(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The sign, when there is one, and the number after it without the
// blanks that may stand between them ("+  4.383" is 4.383).
std::pair<bool, std::string_view> signAndNumber(std::string_view text) {
    std::string_view s = trimmedBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        // One sign is taken off at most: "--5" leaves "-5", which the numeric test then refuses.
        s = trimmedBlanks(s.substr(1));
    }
    return {negative, s};
}
}  // namespace

bool isNumericText(std::string_view text) {
    const std::string_view s = signAndNumber(text).second;
    size_t i = 0;
    // Set by a digit on either side of the point, so "5." and ".5" pass while "." and an empty
    // text fail.
    bool digits = false;
    while (i < s.size() && digit(s[i])) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, digits = true;
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        bool exponent = false;
        while (i < s.size() && digit(s[i])) ++i, exponent = true;
        if (!exponent) return false;
    }
    return i == s.size();
}

double numericValue(std::string_view text) {
    const auto [negative, s] = signAndNumber(text);
    double v = 0;
    // from_chars accepts neither a leading "+" nor blanks, which is why both are gone by now; it
    // also ignores the locale, so the point is always a period.
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) throw ZbError(err::Overflow);
    return negative ? -v : v;
}

}  // namespace zb
