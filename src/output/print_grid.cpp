/*
 * Prints grids and lists as tables, on paper or into the print file. PI_PrintGridData takes the
 * columns and cells of a grid and splits wide ones into bands printed one below the other;
 * PI_PrintGrid and PI_PrintGrid2 print one group of a PrintList. On paper the font is set first,
 * then the columns are fitted to the page, then headings and rows are printed with advance moving
 * down and breaking pages. In the file the same tables are placed by tab positions in characters.
 * The paper paths change the shared printer grid font, and GridSizeKeeper puts its size back.
 */
#include "output/print_grid.h"

#include <algorithm>
#include <functional>

#include "output/grid_protocol.h"
#include "output/print_header.h"
#include "output/view_subjects.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

// The columns in one band, counting the one it shares with the band before it.
constexpr int kPaperBand = 13;
constexpr int kFileBand = 12;
const std::string kTwoBlanks = "  ";

// The fit loop lowers the grid font's size; the user's size comes back
// however the printer ends.
class GridSizeKeeper {
public:
    explicit GridSizeKeeper(Session& s) : entry_(s.fonts[kPrinterGridFont]), size_(entry_.Size) {}
    ~GridSizeKeeper() { entry_.Size = size_; }
    GridSizeKeeper(const GridSizeKeeper&) = delete;
    GridSizeKeeper& operator=(const GridSizeKeeper&) = delete;

private:
    // Must stay in front of size_: members are initialised in the order they are declared, and
    // size_ is read through entry_.
    FontEntry& entry_;
    int16_t size_;
};

// Measured anew at each call, so the line step follows the font size that fitToWidth settled on.
double lineHeight(PrintJob& job) { return PI_PrinterTextHeight(job, kPrinterGridFont, " "); }

// Every move down goes through the page break.
void advance(PrintJob& job, double lines) { job.y = PI_NewPageIfFull(job, job.y + lines * lineHeight(job)); }

void rule(PrintJob& job) {
    const double y = roundEven(job.y);
    job.line(job.limits.L, y, job.limits.R, y);
}

// Sets the grid font before the callers measure any column. The first advance may already start a
// new page.
void prologue(PrintJob& job) {
    advance(job, 0.5);
    rule(job);
    advance(job, 0.2);
    job.x = job.limits.L;
    PI_SetPrinterFont(job, kPrinterGridFont);
}

// Left edges of the columns from L. While the last one ends beyond R the
// grid font loses a point and the widths are measured again, down to the
// smallest size.
std::vector<double> fitToWidth(PrintJob& job, const std::function<std::vector<double>()>& measure) {
    FontEntry& font = job.s.fonts[kPrinterGridFont];
    for (;;) {
        std::vector<double> positions;
        double x = job.limits.L;
        for (double w : measure()) {
            const double left = roundEven(x);
            positions.push_back(left);
            // Adding to the rounded edge keeps the sum in step with where the column is really
            // printed: from L = 1000, widths of 500 and 300 give the edges 1000 and 1500 and an
            // end at 1800.
            x = left + w;
        }
        if (x <= job.limits.R || font.Size <= kSmallestGridFontSize) return positions;
        --font.Size;
        PI_SetPrinterFont(job, kPrinterGridFont);
    }
}

// A row may be shorter than the headings; its absent cells read as empty. The static string gives
// the returned reference something that outlives the call.
const std::string& textOf(const std::vector<std::string>& row, size_t column) {
    static const std::string none;
    return column < row.size() ? row[column] : none;
}

std::vector<HeadingLines> splitHeadings(const std::vector<std::string>& headings) {
    std::vector<HeadingLines> lines;
    for (const std::string& h : headings) lines.push_back(splitHeading(h));
    return lines;
}

// The widest of the texts with two blanks after each, on paper.
std::vector<double> listWidths(PrintJob& job, const PrintList& list, const PrintListGroup& group, bool headings) {
    std::vector<double> widths;
    for (size_t i = 0; i < list.Headings.size(); ++i) {
        double w = 0;
        auto measure = [&](const std::string& text) {
            w = std::max(w, static_cast<double>(roundEven(PI_PrinterTextWidth(job, kPrinterGridFont, text + kTwoBlanks))));
        };
        if (headings) measure(list.Headings[i]);
        for (const auto& row : group.Rows) measure(textOf(row, i));
        widths.push_back(w);
    }
    return widths;
}

// The same in characters, and the tab position of each column.
std::vector<int> listTabs(const PrintList& list, const PrintListGroup& group, bool headings, int& total) {
    std::vector<int> tabs;
    total = 0;
    for (size_t i = 0; i < list.Headings.size(); ++i) {
        size_t w = headings ? list.Headings[i].size() + 2 : 0;
        for (const auto& row : group.Rows) w = std::max(w, textOf(row, i).size() + 2);
        tabs.push_back(total);
        total += static_cast<int>(w);
    }
    return tabs;
}

// Leaves the hourglass on; the callers switch it off after their last line.
void listRowsOnPaper(PrintJob& job, const PrintListGroup& group, const std::vector<double>& positions) {
    platform::Ui& ui = job.s.ui();
    ui.setHourglass(true);
    for (const auto& row : group.Rows) {
        main_do_events(ui);
        for (size_t i = 0; i < positions.size(); ++i) job.printAt(positions[i], job.y, textOf(row, i));
        advance(job, 1);
    }
}

void listRowsInFile(PrintJob& job, const PrintListGroup& group, const std::vector<int>& tabs) {
    for (const auto& row : group.Rows) {
        main_do_events(job.s.ui());
        for (size_t i = 0; i < tabs.size(); ++i) job.file.writeAt(tabs[i], textOf(row, i));
        job.file.endLine();
    }
}

// texts needs an entry for each position, as the index is not checked. The line is printed at one
// y, and advance then moves below it.
void headingLineOnPaper(PrintJob& job, const std::vector<double>& positions, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < positions.size(); ++i) job.printAt(positions[i], job.y, texts[i]);
    advance(job, 1);
}

void headingLineInFile(PrintJob& job, const std::vector<int>& tabs, const std::vector<std::string>& texts) {
    for (size_t i = 0; i < tabs.size(); ++i) job.file.writeAt(tabs[i], texts[i]);
    job.file.endLine();
}

void hyphens(PrintJob& job, int count) {
    job.file.write(std::string(static_cast<size_t>(std::max(0, count)), '-'));
    job.file.endLine();
}

std::vector<std::string> firstLines(const std::vector<HeadingLines>& h) {
    std::vector<std::string> t;
    for (const auto& l : h) t.push_back(l.first);
    return t;
}

std::vector<std::string> secondLines(const std::vector<HeadingLines>& h) {
    std::vector<std::string> t;
    for (const auto& l : h) t.push_back(l.second);
    return t;
}

// ShownGroup counts from 0; a value outside the groups, or a list without groups, raises the
// subscript error.
const PrintListGroup& shownGroup(const PrintList& list) {
    if (list.ShownGroup < 0 || static_cast<size_t>(list.ShownGroup) >= list.Groups.size())
        throw ZbError(err::SubscriptOutOfRange);
    return list.Groups[static_cast<size_t>(list.ShownGroup)];
}

// ---------------------------------------------------------------- grid

struct GridPrint {
    // The struct holds references to the job, columns and data, so it must not outlive the call
    // that made it.
    PrintJob& job;
    const std::vector<GridColumn>& columns;
    const GridData& data;
    std::vector<HeadingLines> headings;
    double screenO;  // the width of "o" on screen in the grid font

    // The data may have fewer columns than the grid has headings; the cells beyond them print as
    // empty.
    std::string value(int32_t row, int column) const {
        return column <= data.columns() ? data.at(row, column) : std::string();
    }
    const GridColumn& column(int number) const { return columns[static_cast<size_t>(number - 1)]; }

    template <class Part>
    std::vector<Part> ofBand(const ColumnBand& band, const std::function<Part(int)>& part) const {
        std::vector<Part> parts;
        for (int c = band.first; c <= band.last; ++c) parts.push_back(part(c));
        return parts;
    }

    void bandOnPaper(const ColumnBand& band) {
        const std::vector<double> positions = fitToWidth(job, [&] {
            // A width is carried over as a number of "o"s: 600 on screen with an "o" of 100 is six
            // of them, and with a printer "o" of 110 it becomes 660. The printer's "o" is measured
            // inside the function, so that it shrinks with the font while fitToWidth tries sizes.
            const double printerO = PI_PrinterTextWidth(job, kPrinterGridFont, "o");
            return ofBand<double>(band, [&](int c) { return column(c).Width * printerO / screenO; });
        });
        headingLineOnPaper(job, positions, ofBand<std::string>(band, [&](int c) { return headings[c - 1].first; }));
        headingLineOnPaper(job, positions, ofBand<std::string>(band, [&](int c) { return headings[c - 1].second; }));
        rule(job);
        advance(job, 0.5);
        platform::Ui& ui = job.s.ui();
        ui.setHourglass(true);
        for (int32_t row = 1; row <= data.rows(); ++row) {
            main_do_events(ui);
            // A column that is not visible keeps its place and its heading; only its cells are
            // left out. The positions count from the start of the band, hence c - band.first.
            for (int c = band.first; c <= band.last; ++c)
                if (column(c).Visible) job.printAt(positions[static_cast<size_t>(c - band.first)], job.y, value(row, c));
            advance(job, 1);
        }
    }

    void bandInFile(const ColumnBand& band) {
        std::vector<int> tabs;
        int t = 0;
        for (int c = band.first; c <= band.last; ++c) {
            tabs.push_back(t);
            // A column takes its width in "o"s plus two blanks. With an "o" of 100, widths of 600
            // and 400 give the tabs 0 and 8 and end at 14, which is also the number of hyphens
            // under the headings.
            t = roundEven(t + 2 + column(c).Width / screenO);
        }
        headingLineInFile(job, tabs, ofBand<std::string>(band, [&](int c) { return headings[c - 1].first; }));
        headingLineInFile(job, tabs, ofBand<std::string>(band, [&](int c) { return headings[c - 1].second; }));
        hyphens(job, t);
        for (int32_t row = 1; row <= data.rows(); ++row) {
            main_do_events(job.s.ui());
            for (int c = band.first; c <= band.last; ++c)
                if (column(c).Visible) job.file.writeAt(tabs[static_cast<size_t>(c - band.first)], value(row, c));
            job.file.endLine();
        }
    }
};

}  // namespace

// Splits the columns from first to count into bands. The step is perBand - 1, so a band begins
// with the last column of the one before it: 20 columns at 13 per band give 1 to 13 and 13 to 20.
// perBand must be at least 2, or the start would not move on. When first is beyond count there are
// no bands.
std::vector<ColumnBand> columnBands(int first, int count, int perBand) {
    std::vector<ColumnBand> bands;
    const int planned = count / perBand + 1;
    for (int k = 0;; ++k) {
        const int start = first + (perBand - 1) * k;
        if (start > count) break;
        // With 25 columns at 13 per band, planned is 2 and the third start is 25. The second band
        // already ends at 25, so the loop stops instead of adding a band of that one column.
        if (k >= planned && bands.back().last >= count) break;
        bands.push_back({start, std::min(start + perBand - 1, count)});
    }
    return bands;
}

// Splits at the first blank, with the first carriage return counted as one: "Points\rPer Game"
// gives "Points" and "Per Game". A heading of one word has an empty second line.
HeadingLines splitHeading(std::string heading) {
    const size_t cr = heading.find('\r');
    if (cr != std::string::npos) heading[cr] = ' ';
    const size_t blank = heading.find(' ');
    if (blank == std::string::npos) return {heading, ""};
    return {heading.substr(0, blank), ltrim(heading.substr(blank + 1))};
}

void PI_PrintGridData(PrintJob& job, const std::vector<GridColumn>& columns, const GridData& data) {
    Session& s = job.s;
    // The team history grid's first column holds only the marks of its
    // expandable rows.
    const int first = s.output.print.PrintKind == print_kind::MainGrid && s.shell.CurrentView == view::TeamHistory ? 2 : 1;
    const int n = static_cast<int>(columns.size());
    std::vector<std::string> captions;
    for (const GridColumn& c : columns) captions.push_back(c.Caption);
    // The initialisers follow the member order of GridPrint. The "o" is measured in the screen
    // grid font, the unit in which the column widths are turned into characters.
    GridPrint grid{job, columns, data, splitHeadings(captions), PI_TextWidth(s, s.fonts[kScreenGridFont], "o")};
    if (job.toFile()) {
        job.file.endLine();
        for (const ColumnBand& band : columnBands(first, n, kFileBand)) grid.bandInFile(band);
        return;
    }
    // Declared before anything changes the font, so the size comes back on an exception too. It
    // spans all the bands, so a size lowered for one band is where the next band starts.
    GridSizeKeeper keep(s);
    prologue(job);
    bool firstBand = true;
    for (const ColumnBand& band : columnBands(first, n, kPaperBand)) {
        // A later band is set off from the one above by a rule with space around it. The first
        // band has had the same from prologue.
        if (!firstBand) {
            advance(job, 0.5);
            rule(job);
            advance(job, 0.2);
            job.x = job.limits.L;
        }
        firstBand = false;
        grid.bandOnPaper(band);
    }
    s.ui().setHourglass(false);
}

// Prints one group with its title above the headings, each heading on a single line and counted in
// the column widths. The group is given by the argument, not by ShownGroup.
void PI_PrintGrid(PrintJob& job, const PrintList& list, size_t group) {
    if (group >= list.Groups.size()) throw ZbError(err::SubscriptOutOfRange);
    const PrintListGroup& g = list.Groups[group];
    if (job.toFile()) {
        int total = 0;
        const std::vector<int> tabs = listTabs(list, g, true, total);
        job.file.write(g.Title);
        job.file.endLine();
        headingLineInFile(job, tabs, list.Headings);
        hyphens(job, total);
        listRowsInFile(job, g, tabs);
        // The empty line separates this group from the next one when several are printed in a row.
        job.file.endLine();
        return;
    }
    GridSizeKeeper keep(job.s);
    prologue(job);
    // Fitted after prologue has set the font. The title takes no part in the fit, as it stands on
    // a line of its own.
    const std::vector<double> positions = fitToWidth(job, [&] { return listWidths(job, list, g, true); });
    job.printAt(job.limits.L, job.y, g.Title);
    advance(job, 1);
    headingLineOnPaper(job, positions, list.Headings);
    rule(job);
    advance(job, 0.5);
    listRowsOnPaper(job, g, positions);
    advance(job, 1);
    job.s.ui().setHourglass(false);
}

// Prints the list's shown group without a title, its headings split over two lines. The column
// widths come from the cells alone, which is what the false passed to listTabs and listWidths
// means; a group without rows therefore has columns of no width.
void PI_PrintGrid2(PrintJob& job, const PrintList& list) {
    const PrintListGroup& g = shownGroup(list);
    const std::vector<HeadingLines> headings = splitHeadings(list.Headings);
    if (job.toFile()) {
        int total = 0;
        const std::vector<int> tabs = listTabs(list, g, false, total);
        headingLineInFile(job, tabs, firstLines(headings));
        headingLineInFile(job, tabs, secondLines(headings));
        hyphens(job, total);
        listRowsInFile(job, g, tabs);
        return;
    }
    GridSizeKeeper keep(job.s);
    prologue(job);
    const std::vector<double> positions = fitToWidth(job, [&] { return listWidths(job, list, g, false); });
    headingLineOnPaper(job, positions, firstLines(headings));
    headingLineOnPaper(job, positions, secondLines(headings));
    rule(job);
    advance(job, 0.5);
    listRowsOnPaper(job, g, positions);
    job.s.ui().setHourglass(false);
}

}  // namespace zb
