/*
 * Turns the current view into plain text and hands it to the window layer's clipboard function.
 * clipboardText picks the source by view: free pages have their HTML stripped by HTML2Text, while
 * the others are read cell by cell, first the page's table, then the grid's captions and data.
 */
#include "output/clipboard_text.h"

#include <algorithm>

#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr char kTab = '\t';
constexpr char kLineEnd[] = "\r\n";

bool lineBreakTag(std::string_view tag) {
    for (std::string_view t : {"<TABLE>", "<TR>", "</TR>", "<BR>", "<P>", "</P>"})
        if (iequals(tag, t)) return true;
    return false;
}

bool cellEndTag(std::string_view tag) { return iequals(tag, "</TD>") || iequals(tag, "</TH>"); }

// The views whose pages are free text rather than a table and a grid.
bool freePageView(ViewId v) {
    switch (v) {
        case 0: case 1: case 2: case 15: case 22: case 29: case 31: case 32: case 33: case 35: return true;
        default: return false;
    }
}

}  // namespace

std::string HTML2Text(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    // Starting as if a break had just been written drops break tags at the beginning.
    // "<P>A</P><BR>B" gives A, one line break and B.
    bool justBroke = true;
    size_t i = 0;
    while (i < html.size()) {
        const size_t lt = html.find('<', i);
        const size_t gt = lt == std::string_view::npos ? lt : html.find('>', lt);
        if (gt == std::string_view::npos) break;
        const std::string_view text = html.substr(i, lt - i);
        out.append(text);
        // Text breaks a run too, so that a line break after it is kept.
        if (text.find_first_not_of(" \t\r\n") != std::string_view::npos) justBroke = false;
        const std::string_view tag = html.substr(lt, gt - lt + 1);
        if (lineBreakTag(tag)) {
            if (!justBroke) out += kLineEnd;
            justBroke = true;
        } else if (cellEndTag(tag)) {
            out += kTab;
            justBroke = false;
        } else {
            // Any other tag ends a run of breaks as well, so "A<BR><B><BR>" gives two line breaks.
            justBroke = false;
        }
        i = gt + 1;
    }
    out.append(html.substr(std::min(i, html.size())));
    return replaceAll(out, "&nbsp;", " ");
}

std::optional<std::string> clipboardText(const Session& s) {
    const ViewId v = s.shell.CurrentView;
    if (v == view::None || v == view::WebPage) return std::nullopt;
    const OutputState& out = s.output;
    if (freePageView(v)) return HTML2Text(out.page.buffer.str());
    std::string t;
    const HtmlPage& page = out.page;
    // For the situation analysis at most the first three table rows are copied.
    const int rows = v == view::SituationAnalysis ? std::min<int>(3, page.HtmlRowCount) : page.HtmlRowCount;
    for (int r = 1; r <= rows; ++r) {
        // Table cells are each followed by a tab, the last one too; the grid below puts tabs
        // between its cells only.
        for (int c = 1; c <= page.HtmlColumnCount; ++c) t += page.cell(r, c).CellText + kTab;
        t += kLineEnd;
    }
    const MainGrid& grid = out.grid;
    for (size_t c = 0; c < grid.columns.size(); ++c) t += (c ? "\t" : "") + grid.columns[c].Caption;
    t += kLineEnd;
    for (int32_t r = 1; r <= grid.data.rows(); ++r) {
        for (int32_t c = 1; c <= static_cast<int32_t>(grid.columns.size()); ++c) {
            if (c > 1) t += kTab;
            // The grid may have more captions than data columns, and reading past the data would
            // throw. Such a cell stays empty but keeps its tab, so later cells do not shift.
            if (c <= grid.data.columns()) t += grid.data.at(r, c);
        }
        t += kLineEnd;
    }
    return t;
}

void CopyClipboard(Session& s) {
    std::optional<std::string> text = clipboardText(s);
    // Without text or without a clipboard function nothing happens, and the clipboard keeps what
    // it held.
    if (text && s.output.windows.setClipboard) s.output.windows.setClipboard(*text);
}

}  // namespace zb
