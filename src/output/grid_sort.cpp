/*
 * Sorts the rows of the main grid by one column, reading its texts as numbers or comparing them as
 * bytes according to the column's kind. A heading click enters at sortGridByHeading, which flips
 * the stored direction and calls UT_SortGridColumn. That asks gridRowsInOrder about pairs of rows
 * and moves them with swapRows, so each row's subject travels along. The kinds and directions have
 * to be in place before the sort; keys are worked out anew for every comparison.
 */
#include "output/grid_sort.h"

#include <charconv>
#include <limits>
#include <map>

#include "output/output_state.h"
#include "season/fn_text.h"
#include "session/session.h"

namespace zb {

namespace {

bool skipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// A cell that reads as no date sorts below every date.
constexpr double kNoDate = -std::numeric_limits<double>::infinity();

// Takes one to four digits off the front of s. With none, or with five or more, it fails and
// leaves s as it was; the limit also keeps the value within an int.
bool readPart(std::string_view& s, int& out) {
    size_t n = 0;
    while (n < s.size() && digit(s[n])) ++n;
    if (n == 0 || n > 4) return false;
    std::from_chars(s.data(), s.data() + n, out);
    s.remove_prefix(n);
    return true;
}

// month/day/year with a two- or four-digit year, blanks around it allowed.
double dateKey(std::string_view s) {
    while (!s.empty() && skipped(s.front())) s.remove_prefix(1);
    while (!s.empty() && skipped(s.back())) s.remove_suffix(1);
    int month = 0, day = 0, year = 0;
    if (!readPart(s, month) || s.empty() || s.front() != '/') return kNoDate;
    s.remove_prefix(1);
    if (!readPart(s, day) || s.empty() || s.front() != '/') return kNoDate;
    s.remove_prefix(1);
    // Taken before readPart shortens s. As nothing may follow the year, the remaining length is
    // its number of digits.
    const size_t yearDigits = s.size();
    if (!readPart(s, year) || !s.empty() || yearDigits == 3) return kNoDate;
    // 29 becomes 2029 and 30 becomes 1930.
    if (yearDigits <= 2) year += year < 30 ? 2000 : 1900;
    if (month < 1 || month > 12 || day < 1) return kNoDate;
    int y, m, d;
    const long long day0 = dayOfCivil(year, month, day);
    // Turning the day number back into a date exposes days the month does not have, such as 2/30:
    // the month or day then differs from the input.
    civilOfDay(day0, y, m, d);
    if (m != month || d != day) return kNoDate;
    return static_cast<double>(day0);
}

// The text before the first "-": the wins of a record.
std::string_view winsPart(std::string_view s) { return s.substr(0, s.find('-')); }

double numberKey(const GridData& g, int32_t row, int16_t column, int16_t kind) {
    const std::string& text = g.at(row, column);
    switch (kind) {
        case sortkind::Date: return dateKey(text);
        case sortkind::Number: return leadingNumber(text);
        case sortkind::Signed: {
            if (text.find(' ') == std::string::npos || text.size() < 2) return leadingNumber(text);
            std::string joined = text;
            joined.erase(1, 1);
            return leadingNumber(joined);
        }
        case sortkind::Record: return leadingNumber(winsPart(text));
        case sortkind::Percent: {
            std::string pct;
            for (char c : text)
                if (c != '%') pct += c;
            // "55.6%" beside "10-8" gives 55.6 + 0.001 = 55.601. The added part is small enough to
            // decide only between equal percentages. Column 1 has no record on its left and adds
            // 0.
            const double wins = column > 1 ? leadingNumber(winsPart(g.at(row, column - 1))) : 0;
            return leadingNumber(pct) + wins / 10000;
        }
        default: return 0;
    }
}

// Has to agree with the cases of numberKey: a kind missing here compares as text, and one missing
// there gives every row the key 0.
bool numericKind(int16_t kind) {
    return kind == sortkind::Date || kind == sortkind::Number || kind == sortkind::Signed ||
           kind == sortkind::Record || kind == sortkind::Percent;
}

}  // namespace

// Collects the accepted characters in n first, because from_chars would stop at a blank inside the
// number. "1 234.5 yd" becomes "1234.5" and ends at the "y".
double leadingNumber(std::string_view text) {
    std::string n;
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && skipped(text[i])) ++i;
    };
    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) n += text[i++];
    bool digits = false, point = false;
    for (skip(); i < text.size(); skip()) {
        const char c = text[i];
        if (digit(c)) {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
        n += c;
        ++i;
    }
    if (!digits) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        // Written in lower case for "E" too, which the search for "e-" below relies on.
        std::string exponent = "e";
        size_t j = i + 1;
        while (j < text.size() && skipped(text[j])) ++j;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        bool expDigits = false;
        for (; j < text.size(); ++j) {
            if (skipped(text[j])) continue;
            if (!digit(text[j])) break;
            exponent += text[j];
            expDigits = true;
        }
        // An "e" without digits after it is no exponent: "12 eggs" reads as 12.
        if (expDigits) n += exponent;
    }
    const char* from = n.data();
    // from_chars accepts a leading minus but no plus.
    if (*from == '+') ++from;
    double v = 0;
    auto r = std::from_chars(from, n.data() + n.size(), v);
    // from_chars leaves v unchanged here, so the result is chosen from the text: "1e-999" gives 0
    // and "-1e999" minus infinity.
    if (r.ec == std::errc::result_out_of_range) {
        const bool negative = n[0] == '-';
        const bool tiny = n.find("e-") != std::string::npos;
        if (tiny) return negative ? -0.0 : 0.0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    return v;
}

bool isSortableView(ViewId v) {
    switch (v) {
        case 9: case 10: case 11: case 12: case 13: case 14: case 16: case 17:
        case 18: case 19: case 20: case 23: case 24: case 34: case 42: case 43: return true;
        default: return false;
    }
}

const std::vector<int16_t>& standardSortKinds(ViewId v) {
    static const std::map<ViewId, std::vector<int16_t>> kinds = {
        {9, {2, 3, 4, 5}},
        {10, {2, 3, 5, 6, 5, 6, 5, 6, 5, 6, 5, 6}},
        {11, {2, 3, 4, 5}},
        {12, {2, 3, 2, 2, 2, 5}},
        {13, {2, 3, 2, 2, 2, 5}},
        {14, {2, 3, 3, 5, 2}},
        {16, {2, 3, 3, 2}},
        {18, {2, 3, 2, 2, 2, 2, 2}},
        {19, {3, 2, 2, 2, 2, 2, 2}},
        {20, {2, 3, 2, 2}},
        {23, {2, 3, 2, 2}},
        {24, {2, 3, 2, 2, 2}},
        {34, {3, 5, 6, 5, 6, 4, 5, 6, 4}},
        {42, {2, 3, 2, 2, 2}},
        {43, {2, 3, 2, 2, 2}},
    };
    static const std::vector<int16_t> none;
    auto it = kinds.find(v);
    // View 17 is sortable but has no entry, so it gets the empty list.
    return it == kinds.end() ? none : it->second;
}

void setSortKinds(OutputState& out, const std::vector<int16_t>& kinds) {
    // Columns beyond the end of the list keep the kind they had, which is text after PI_InitGrid.
    for (size_t c = 1; c <= kinds.size() && c < out.GridColumnKind.size(); ++c) out.GridColumnKind[c] = kinds[c - 1];
}

bool gridRowsInOrder(const OutputState& out, int32_t r1, int32_t r2, int16_t column, int16_t kind,
                     int16_t direction) {
    const GridData& g = out.grid.data;
    int order;
    if (numericKind(kind)) {
        const double a = numberKey(g, r1, column, kind), b = numberKey(g, r2, column, kind);
        order = a < b ? -1 : (a > b ? 1 : 0);
    } else {
        // By character code: std::string compares its bytes unsigned.
        const int c = g.at(r1, column).compare(g.at(r2, column));
        order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Both directions accept equal keys, so two equal rows are not swapped when compared.
    return direction == -1 ? order >= 0 : order <= 0;
}

void UT_SortGridColumn(OutputState& out, int16_t column) {
    GridData& g = out.grid.data;
    if (column < 1 || column > g.columns() || static_cast<size_t>(column) >= out.GridSortOrder.size() ||
        static_cast<size_t>(column) >= out.GridColumnKind.size())
        return;
    const int32_t n = g.rows();
    const int16_t d = out.GridSortOrder[static_cast<size_t>(column)];
    const int16_t k = out.GridColumnKind[static_cast<size_t>(column)];
    auto inOrder = [&](int32_t a, int32_t b) { return gridRowsInOrder(out, a, b, column, k, d); };
    // Gap-halving Shell sort; the pass with gap 0 would compare each row
    // with itself only.
    for (int32_t gap = n / 2; gap >= 1; gap /= 2) {
        // 10 rows are sorted with gaps 5, 2 and 1. When a pair is out of order, the lower row
        // moves up in steps of gap until the row above it fits. Equal rows can still change their
        // order, because swaps over a wide gap jump across the rows between.
        for (int32_t i = 1; i <= n - gap; ++i) {
            if (inOrder(i, i + gap)) continue;
            int32_t j = i;
            do {
                g.swapRows(j, j + gap);
                j -= gap;
            } while (j >= 1 && !inOrder(j, j + gap));
        }
    }
}

void sortGridByHeading(Session& s, int16_t column) {
    OutputState& out = s.output;
    if (!isSortableView(s.shell.CurrentView)) return;
    // The grid counts columns from 0, the sort tables and GridData from 1.
    const int32_t c = static_cast<int32_t>(column) + 1;
    if (c < 1 || c > out.grid.data.columns() || static_cast<size_t>(c) >= out.GridSortOrder.size()) return;
    out.GridSortColumn = static_cast<int16_t>(c);
    int16_t& order = out.GridSortOrder[static_cast<size_t>(c)];
    // Has to precede the sort, which reads the direction back from GridSortOrder.
    order = static_cast<int16_t>(-order);
    UT_SortGridColumn(out, static_cast<int16_t>(c));
    s.mainWindow().gridChanged();
}

}  // namespace zb
