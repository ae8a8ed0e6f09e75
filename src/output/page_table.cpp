/*
 * Turns the HTML of a report page into a table of cells for export. PI_HTMLToText rewrites the
 * tags as marks in the text: "|" for a cell, "~" for a break inside a line, a line feed for a new
 * line. pageTableOf then walks that text line by line and puts the pieces into a WorkArea, which
 * is copied into a VariantTable at the end. PI_HTMLToTable does this for the page on screen and
 * leaves the result in the session's output state.
 */
#include "output/page_table.h"

#include <algorithm>
#include <initializer_list>

#include "output/page_files.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "session/session.h"

namespace zb {

namespace {

// Every match of "<" prefix "[^>]*>" (one of the prefixes, letter case as
// written), leftmost first and never overlapping, replaced by `by`: the
// regular expressions of the conversion without a regular-expression
// engine, one pass each.
std::string replaceTags(const std::string& s, std::initializer_list<std::string_view> prefixes, std::string_view by) {
    std::string out;
    out.reserve(s.size());
    // gt remembers the last ">" found. It is searched for again only once the scan has passed it,
    // so text with many "<" is not scanned over and over.
    size_t i = 0, gt = 0;
    bool gtKnown = false;
    while (i < s.size()) {
        const size_t lt = s.find('<', i);
        if (lt == std::string::npos) break;
        size_t after = std::string::npos;
        for (std::string_view p : prefixes)
            if (s.compare(lt + 1, p.size(), p) == 0) {
                after = lt + 1 + p.size();
                break;
            }
        if (after == std::string::npos) {
            // A "<" that starts none of the prefixes is copied with the text before it, and the
            // scan goes on right behind it, so a tag further on is still found.
            out.append(s, i, lt + 1 - i);
            i = lt + 1;
            continue;
        }
        if (!gtKnown || (gt != std::string::npos && gt < after)) {
            gt = s.find('>', after);
            gtKnown = true;
        }
        if (gt == std::string::npos) break;  // no closing bracket further on: no more matches
        out.append(s, i, lt - i);
        out += by;
        i = gt + 1;
    }
    if (i < s.size()) out.append(s, i, std::string::npos);
    return out;
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// `from` is lower case; matched in any letter case.
std::string replaceNoCase(const std::string& s, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        bool match = i + from.size() <= s.size();
        for (size_t k = 0; match && k < from.size(); ++k) match = lowerAscii(s[i + k]) == from[k];
        if (match) {
            out += to;
            i += from.size();
        } else {
            out += s[i++];
        }
    }
    return out;
}

// The work area of the conversion: 10000 rows by 1000 columns, the last row
// and column of which stay empty.
constexpr int32_t kMaxRows = 10000;
constexpr int32_t kMaxColumns = 1000;

// Cells collected under row and column numbers from 1. The storage grows as cells arrive, so rows
// may differ in length; table() squares them off. What falls outside the limits is dropped without
// an error.
class WorkArea {
public:
    void put(int32_t row, int32_t column, std::string text) {
        if (row >= kMaxRows || column >= kMaxColumns) return;
        if (rows_.size() < static_cast<size_t>(row)) rows_.resize(static_cast<size_t>(row));
        auto& cells = rows_[static_cast<size_t>(row - 1)];
        if (cells.size() < static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column));
        cells[static_cast<size_t>(column - 1)] = std::move(text);
    }
    VariantTable table(int32_t rows, int32_t columns) const {
        // The size is cut to the limits, and put keeps stored cells below them, so the copy stays
        // in range as long as the caller's counts cover the cells it put.
        VariantTable t(std::min(rows, kMaxRows), std::min(columns, kMaxColumns));
        for (size_t r = 0; r < rows_.size(); ++r)
            for (size_t c = 0; c < rows_[r].size(); ++c)
                if (!rows_[r][c].empty()) t.at(static_cast<int32_t>(r + 1), static_cast<int32_t>(c + 1)) = rows_[r][c];
        return t;
    }

private:
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace

// The order of the passes matters. Line feeds of the source go first, so that those left
// afterwards all stand for tags. The empty prefix matches any tag and must follow the passes that
// look for particular ones. The entities come after the tags, or "&lt;" would open a tag, and
// "&amp;" comes last, so that "&amp;lt;" ends as "&lt;" and not as "<". For example,
// "<TR><TD>A</TD><TD>5</TD>" becomes a line feed and "|A|5".
std::string PI_HTMLToText(std::string_view html) {
    std::string s = replaceNoCase(std::string(html), "&nbsp;", " ");
    s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
    s = replaceTags(s, {"BR", "/BR"}, "~");
    s = replaceTags(s, {"/H"}, "~");
    s = replaceTags(s, {"TD"}, "|");
    s = replaceTags(s, {"P", "/P"}, "\n");
    s = replaceTags(s, {"TR"}, "\n");
    s = replaceTags(s, {"TABLE", "/TABLE"}, "\n");
    s = replaceTags(s, {""}, "");
    s = replaceNoCase(s, "&gt;", ">");
    s = replaceNoCase(s, "&lt;", "<");
    return replaceNoCase(s, "&amp;", "&");
}

VariantTable pageTableOf(std::string_view page) {
    std::string joined;
    joined.reserve(page.size());
    for (char c : page)
        if (c != '\r' && c != '\n') joined += c;
    // The added line feed ends the last line, which the loop below would otherwise not see.
    const std::string t = PI_HTMLToText(joined) + "\n";

    WorkArea area;
    int32_t row = 1, width = 1;
    // Being not empty, the marker lets a blank first line have its row.
    std::string lastPlain = "\x01";  // a marker: not empty
    bool previousTable = false;
    auto textCell = [](std::string_view text) { return "'" + std::string(text); };
    // Runs of line feeds are skipped as one, so a line reaches the loop body only with something
    // in it, if only blanks.
    size_t pos = t.find_first_not_of('\n');
    size_t lf;
    while (pos != std::string::npos && (lf = t.find('\n', pos)) != std::string::npos) {
        std::string line = trimBlanks(std::string_view(t).substr(pos, lf - pos));
        if (!line.empty() && line.back() == '~') line.pop_back();
        if (line.find('|') != std::string::npos) {
            // Inside a table row a break stays in its cell as a line feed instead of starting a
            // new row.
            std::replace(line.begin(), line.end(), '~', '\n');
            // Cells start behind a bar, so text in front of the first one is not taken over.
            // "|Bears|12" puts 'Bears in column 1 and 12 in column 2, and width becomes 3 with the
            // empty last column.
            size_t bar = line.find('|');
            int32_t j = 0;
            while (bar != std::string::npos) {
                const size_t next = line.find('|', bar + 1);
                std::string cell = line.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
                ++j;
                area.put(row, j, isNumericText(cell) ? cell : textCell(cell));
                width = std::max(width, j + 1);
                bar = next;
            }
            ++row;
            previousTable = true;
        } else {
            std::string_view rest = line;
            // In a plain line each "~" closes a row of its own in column 1: "a~b" gives the rows
            // 'a and 'b.
            for (size_t tilde; (tilde = rest.find('~')) != std::string_view::npos; rest.remove_prefix(tilde + 1))
                area.put(row++, 1, textCell(rest.substr(0, tilde)));
            // An empty line gets a row after a table row or after a plain line with text. A second
            // empty line in a row finds lastPlain empty and adds nothing, so gaps shrink to one
            // row.
            if (!rest.empty() || !lastPlain.empty() || previousTable) {
                area.put(row++, 1, textCell(rest));
                lastPlain = std::string(rest);
            }
            previousTable = false;
        }
        pos = t.find_first_not_of('\n', lf);
    }
    // row already stands one past the last row filled, which gives the table its empty last row.
    return area.table(row, width);
}

bool PI_HTMLToTable(Session& s) {
    std::string path = s.shell.BrowseTarget;
    // The "#" is looked for behind the last "/", so one in a folder name stays:
    // "/a#b/html3.htm#top" becomes "/a#b/html3.htm".
    const size_t anchor = path.find('#', path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
    if (anchor != std::string::npos) path.erase(anchor);
    std::optional<std::string> page;
    // A path that is no report page is not read at all and ends in the same error as a file that
    // cannot be read. The earlier ExportPageTable is then still in place.
    if (isReportPage(s.season, path)) page = readFile(path);
    if (!page) throw ZbError(err::FileNotFound, "The page on screen cannot be read: " + s.shell.BrowseTarget);
    s.output.ExportPageTable = pageTableOf(*page);
    return s.output.ExportPageTable.rows() >= 1 && s.output.ExportPageTable.columns() >= 1;
}

}  // namespace zb
