/*
 * Builds the shared parts of a printout: measured fonts, header, page break and scaled picture.
 * The header's texts are gathered first and then go one of two ways: into the print file as tabbed
 * lines, or onto paper, where job.x and job.y carry the position from one text to the next.
 * PI_NewPageIfFull raises PageNumber and runs the header again on each new page. Measuring a text
 * also switches the printer's font, so code that draws afterwards depends on which entry was
 * applied last.
 */
#include "output/print_header.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "output/html_page.h"
#include "season/errors.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr char kProductLine[] = "Zembra, Release 26.00";
// Right-hand texts of the header end this far short of the right limit.
constexpr double kRightGap = 100;
constexpr int kFilePageTab = 74;
constexpr int kFileFormulaTab = 62;
constexpr int kFileDateTab = 48;
constexpr size_t kFileRuleLength = 79;

const char* const kTabLinesTitles[] = {"Downloaded Lines", "My Lines 1", "My Lines 2", "My Lines 3"};

std::string two(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

std::string datePrinted(const Session& s) {
    // The clock is read once, so date and time belong to the same moment. 9 March 2025 at 7:05
    // becomes "03-09-2025, 07:05".
    platform::CivilTime t = s.services.clock.now();
    return two(t.month) + "-" + two(t.day) + "-" + std::to_string(t.year) + ", " + two(t.hour) + ":" + two(t.minute);
}

// Heading panel lines split at carriage returns; each part after the first
// loses its surrounding blanks, and an empty last part is left out.
void historyLines(std::string text, std::vector<std::string>& lines) {
    // trim sees the whole remainder, not one part, so blanks just before a later carriage return
    // stay: "A\r B \r C" gives "A", "B " and "C".
    for (size_t cr = text.find('\r'); cr != std::string::npos; cr = text.find('\r')) {
        lines.push_back(text.substr(0, cr));
        text = trim(text.substr(cr + 1));
    }
    if (!text.empty()) lines.push_back(text);
}

// Prints the text so that it ends short of the right limit; the line ends.
void printRight(PrintJob& job, const std::string& text) {
    // Measuring applies the header font, which print then draws with. With R at 11000 and a text
    // 900 wide, x is 10000 and the text ends at 10900.
    job.x = (job.limits.R - kRightGap) - PI_PrinterTextWidth(job, kPrinterHeaderFont, text);
    job.print(text);
}

}  // namespace

void PI_SetPrinterFont(PrintJob& job, int entry) { job.surface().setFont(job.s.fonts[entry]); }

double PI_PrinterTextWidth(PrintJob& job, int entry, const std::string& text) {
    PI_SetPrinterFont(job, entry);
    return job.surface().textWidth(text);
}

double PI_PrinterTextHeight(PrintJob& job, int entry, const std::string& text) {
    PI_SetPrinterFont(job, entry);
    return job.surface().textHeight(text);
}

// Kinds without a case, such as the charts, give an empty list, and the header then has no title
// line.
std::vector<std::string> headerTitleLines(PrintJob& job) {
    const int16_t kind = job.s.output.print.PrintKind;
    std::vector<std::string> lines;
    switch (kind) {
        case print_kind::MainGrid: lines.push_back(job.s.output.page.cell(1, 1).CellText); break;
        case print_kind::EnterLines:
        case print_kind::EnterScores:
        case print_kind::EditFormula: lines.push_back(job.source.Caption); break;
        case print_kind::History: {
            historyLines(job.source.HistoryHeading, lines);
            const PrintList* list = job.source.list;
            // The negative test comes before the cast, which would turn -1 into a huge index.
            if (!list || list->ShownGroup < 0 || static_cast<size_t>(list->ShownGroup) >= list->Groups.size())
                throw ZbError(err::SubscriptOutOfRange);
            lines.push_back("Trend for Team:  " + list->Groups[static_cast<size_t>(list->ShownGroup)].Title);
            break;
        }
        case print_kind::TrendWatch: lines.push_back("MyTrends Report"); break;
        default:
            if (kind >= print_kind::TabLines && kind <= print_kind::TabLines + 3)
                lines.push_back(kTabLinesTitles[kind - print_kind::TabLines]);
            break;
    }
    return lines;
}

void PI_PrintPageHeader(PrintJob& job) {
    const Session& s = job.s;
    const std::string page = "Page " + std::to_string(s.output.print.PageNumber);
    const std::string database = "Database:  " + s.season.FMD_Database;
    const std::string formula = "Formula:  " + s.formulas.CurrentFormula.Name;
    const std::string date = "For:  " + trim(job.s.mainWindow().dateSelectorText());
    const std::string printed = "Date Printed:  " + datePrinted(s);
    // Gathered before anything is written or drawn, so an error thrown for a bad history group
    // leaves no half-printed header.
    const std::vector<std::string> titles = headerTitleLines(job);

    if (job.toFile()) {
        PrintFile& f = job.file;
        f.write(kProductLine);
        f.writeAt(kFilePageTab, page);
        f.endLine();
        for (const std::string& t : titles) {
            f.write(t);
            f.endLine();
        }
        f.write(database);
        f.writeAt(kFileFormulaTab, formula);
        f.endLine();
        f.write(date);
        f.writeAt(kFileDateTab, printed);
        f.endLine();
        f.write(std::string(kFileRuleLength, '-'));
        f.endLine();
        return;
    }

    const PageLimits& p = job.limits;
    PI_SetPrinterFont(job, kPrinterHeaderFont);
    job.line(p.L, p.T, p.R, p.T);
    job.x = p.L;
    job.y = p.T + 5;
    job.print(kProductLine, false);
    printRight(job, page);
    for (const std::string& t : titles) {
        job.x = p.L;
        job.print(t);
    }
    job.x = p.L;
    // Without a line end y stays put, so the right-hand text lands on the same row; printRight
    // then sets its own x and ends the line.
    job.print(database, false);
    printRight(job, formula);
    job.x = p.L;
    job.print(date, false);
    printRight(job, printed);
    const double y = job.y;
    job.line(p.L, y + 5, p.R, y + 5);
    // Drawing the rule left the position at its right end. The empty text draws nothing but sets x
    // to 0, not to L, and moves y down one line.
    job.print("");
}

// Only y itself is tested: with B at 15000, a line starting at 14999 still prints on this page.
// Callers must go on with the returned y, since a break moves it back to the top.
double PI_NewPageIfFull(PrintJob& job, double y) {
    if (y < job.limits.B) return y;
    job.surface().newPage();
    job.x = 0;
    job.y = 0;
    // Raised before the header is printed, because the header shows this number.
    addTo(job.s.output.print.PageNumber, 1);
    PI_PrintPageHeader(job);
    // The header leaves its own font applied; a caller that prints in another font than the grid's
    // must set it again after a break.
    PI_SetPrinterFont(job, kPrinterGridFont);
    return job.y;
}

void PI_PrintPicture(PrintJob& job, const PrintPicture& picture) {
    PrintSurface& paper = job.surface();
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Pixels.size() != static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height))
        throw ZbError(err::InvalidCall, "The clipboard holds no picture");
    const double tx = paper.twipsPerPixelX(), ty = paper.twipsPerPixelY();
    const PageLimits& p = job.limits;
    // The corner and size are rounded to whole printer dots and turned back into twips when drawn.
    const double x1 = std::round(job.x / tx), y1 = std::round(job.y / ty);
    // The width runs from L to R whatever job.x is, the height from the current y down to B.
    const double across = (p.R - p.L) / tx, down = (p.B - job.y) / ty;
    // The tighter direction decides: an 800 by 600 picture with 1600 by 900 dots of room gets
    // min(2, 1.5) and prints at 1200 by 900.
    const double scale = std::min(across / picture.Width, down / picture.Height);
    // Zero or less when y has reached B; written as a negation so that NaN is refused too.
    if (!(scale > 0)) throw ZbError(err::InvalidCall, "No room for the picture on this page");
    const double w = std::round(picture.Width * scale), h = std::round(picture.Height * scale);
    paper.drawPicture(picture, x1 * tx, y1 * ty, w * tx, h * ty);
}

}  // namespace zb
