#pragma once
// Small text helpers. Text is std::string holding Windows-1252 bytes;
// positions in the 1-based helpers count from 1 as the file formats do.

#include <string>
#include <string_view>
#include <vector>

namespace zb {

std::string upper(std::string_view s);  // ASCII letters only
std::string lower(std::string_view s);
bool iequals(std::string_view a, std::string_view b);
bool istartsWith(std::string_view s, std::string_view prefix);
bool iendsWith(std::string_view s, std::string_view suffix);

std::string trim(std::string_view s);   // blanks, tabs, CR and LF
std::string ltrim(std::string_view s);
std::string rtrim(std::string_view s);
// Blanks only, as a title that ends with a line break keeps it.
std::string trimBlanks(std::string_view s);

// 1-based pieces: mid("abcdef", 2, 3) is "bcd"; out-of-range parts are empty.
std::string mid(std::string_view s, long long start, long long length = -1);
std::string left(std::string_view s, long long n);
std::string right(std::string_view s, long long n);
// 1-based position of needle in s at or after start, 0 when absent.
long long instr(std::string_view s, std::string_view needle, long long start = 1);

std::string replaceAll(std::string s, std::string_view from, std::string_view to);
// The text with the five characters that carry meaning in HTML written as
// entities, so that it shows as written inside a page.
std::string htmlEscape(std::string_view s);
std::vector<std::string> split(std::string_view s, char sep);

// Lines of a text file; accepts CR LF and LF, drops the line ends.
std::vector<std::string> splitLines(std::string_view content);
// Joins lines with CR LF after each line.
std::string joinCrLf(const std::vector<std::string>& lines);

// The value of a hex digit in either case, -1 for any other character.
int hexDigitValue(char c);
// Appends the byte as two upper-case hex digits.
void appendHex(std::string& out, unsigned char byte);

// Parses a whole decimal number (optional sign, blanks around it).
bool parseLong(std::string_view s, long long& out);
// Parses a decimal number with a period as decimal point.
bool parseDouble(std::string_view s, double& out);
// The leading number of a text as far as it reads, 0 when none (like Val).
double valPrefix(std::string_view s);

}  // namespace zb
