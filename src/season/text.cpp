/*
 * Byte-wise text helpers: ASCII case folding, trimming, 1-based slicing and searching, splitting
 * and joining, and number parsing in a strict and a lenient form. The helpers share no state, and
 * those that return text return their own copy, so a result stays valid after the viewed input is
 * gone. The 1-based functions turn positions into 0-based offsets at their edge and clamp or
 * reject odd values there, because substr throws on an offset past the end. The strict parsers
 * must consume the whole trimmed text, while valPrefix takes whatever number the text starts with.
 */
#include "season/text.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace zb {

namespace {
// Small ASCII letters lie 32 above their capitals: 'a' is 97, 'A' is 65. Accented Windows-1252
// bytes fall outside the range and pass unchanged, so they compare equal only to themselves.
char up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char low(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
}  // namespace

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = up(c);
    return r;
}

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = low(c);
    return r;
}

bool iequals(std::string_view a, std::string_view b) {
    // Lets one index serve both texts; without it b[i] could run past the end of a shorter b.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (up(a[i]) != up(b[i])) return false;
    return true;
}

bool istartsWith(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && iequals(s.substr(0, prefix.size()), prefix);
}

bool iendsWith(std::string_view s, std::string_view suffix) {
    // The size test has to come first: with a suffix longer than s the subtraction would wrap
    // round and substr would throw. An empty suffix matches every text.
    return s.size() >= suffix.size() && iequals(s.substr(s.size() - suffix.size()), suffix);
}

std::string ltrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string rtrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && isSpace(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

// The temporary from rtrim lives until ltrim has made its own copy, so the view between them never
// dangles.
std::string trim(std::string_view s) { return ltrim(rtrim(s)); }

std::string trimBlanks(std::string_view s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    // Once a is found, a last non-blank exists too, so this search cannot return npos. For "  ab "
    // a is 2 and the last is 3, which gives a length of 2.
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

std::string mid(std::string_view s, long long start, long long length) {
    // Moving start up to 1 does not shorten the piece: mid("abc", -1, 2) is "ab".
    if (start < 1) start = 1;
    if (start > static_cast<long long>(s.size())) return {};
    size_t from = static_cast<size_t>(start - 1);
    // A negative length, the default, means the rest of the text; a length beyond the end is cut
    // off by substr below.
    if (length < 0) return std::string(s.substr(from));
    return std::string(s.substr(from, static_cast<size_t>(length)));
}

std::string left(std::string_view s, long long n) {
    if (n <= 0) return {};
    return std::string(s.substr(0, static_cast<size_t>(n)));
}

std::string right(std::string_view s, long long n) {
    if (n <= 0) return {};
    // Also keeps the subtraction below from wrapping when n exceeds the size.
    if (n >= static_cast<long long>(s.size())) return std::string(s);
    return std::string(s.substr(s.size() - static_cast<size_t>(n)));
}

long long instr(std::string_view s, std::string_view needle, long long start) {
    if (start < 1) start = 1;
    // One past the last character is still a valid start, so an empty needle is found there:
    // instr("abc", "", 4) is 4.
    if (start > static_cast<long long>(s.size()) + 1) return 0;
    size_t p = s.find(needle, static_cast<size_t>(start - 1));
    return p == std::string_view::npos ? 0 : static_cast<long long>(p) + 1;
}

std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    // An empty pattern matches everywhere without moving done forward, so the loop below would
    // never end.
    if (from.empty()) return s;
    size_t p = s.find(from);
    if (p == std::string::npos) return s;
    // Built anew in one pass: replacing in place moves the rest of a long
    // text at every match.
    std::string out;
    out.reserve(s.size());
    size_t done = 0;
    // p is the current match and done the first byte not yet copied. The search goes on behind the
    // match in the source, so inserted text is never searched again: "aaa" with "aa" replaced by
    // "b" gives "ba".
    for (; p != std::string::npos; p = s.find(from, done)) {
        out.append(s, done, p - done);
        out += to;
        done = p + from.size();
    }
    out.append(s, done, std::string::npos);
    return out;
}

std::vector<std::string> split(std::string_view s, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            // The piece after the last separator is added even when empty, so n separators give n
            // + 1 parts: "a,,b" gives "a", "", "b", and an empty text gives one empty part.
            parts.emplace_back(s.substr(start));
            return parts;
        }
        parts.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
}

std::vector<std::string> splitLines(std::string_view content) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A line end at the very end of the text opens no further line: "a\r\n\r\nb\n" gives "a", "",
    // "b", and empty content gives no lines.
    while (start < content.size()) {
        size_t p = content.find('\n', start);
        size_t end = p == std::string_view::npos ? content.size() : p;
        size_t stop = end;
        // Drops a single CR, and the test against start keeps an empty line from reaching back
        // into the one before.
        if (stop > start && content[stop - 1] == '\r') --stop;
        lines.emplace_back(content.substr(start, stop - start));
        if (p == std::string_view::npos) break;
        start = p + 1;
    }
    return lines;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

void appendHex(std::string& out, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
}

bool parseLong(std::string_view s, long long& out) {
    std::string t = trim(s);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    // from_chars reads a leading minus but refuses a plus, so the plus is stepped over here.
    if (*b == '+') ++b;
    auto [ptr, ec] = std::from_chars(b, e, out);
    // Rejects trailing characters and overflow. For "12a" out already holds 12 when false comes
    // back, so callers must go by the result, not by out.
    return ec == std::errc() && ptr == e;
}

bool parseDouble(std::string_view s, double& out) {
    std::string t = trim(s);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (*b == '+') ++b;
    // The general format also takes an exponent, so "1e3" is 1000, and from_chars ignores the
    // locale, so the decimal point is a period everywhere.
    auto [ptr, ec] = std::from_chars(b, e, out, std::chars_format::general);
    return ec == std::errc() && ptr == e;
}

std::string htmlEscape(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    // Each input character is handled once, so the & of an entity just written is not escaped
    // again.
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\'': r += "&#39;"; break;
            default: r += c;
        }
    }
    return r;
}

double valPrefix(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    // Tells a real number from a lone sign or point: "-" and "." leave it false and give 0, while
    // "-.5x" gives -0.5. Exponents are not scanned, so "1e3" reads as 1.
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, digits = true;
    }
    if (!digits) return 0;
    double v = 0;
    std::string t(s.substr(start, i - start));
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

}  // namespace zb
