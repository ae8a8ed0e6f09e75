/*
 * Runs a printout from the print dialog to the finished document or text file. PI_Print asks for
 * the target, builds a PrintJob around the caller's PrintSource, prints the page header and lets
 * printBody choose the body by PrintKind, which must be set beforehand. The body goes either to a
 * print surface, with positions in twips, or to a PrintFile, with tab positions in characters.
 * Failures after the dialogs are thrown and meet in one handler, which drops the document,
 * restores the screen and shows one message.
 */
#include "output/print_command.h"

#include "output/print_device.h"
#include "output/print_grid.h"
#include "output/print_header.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "season/numeric.h"
#include "season/outcome.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int kFileCellRoom = 86;
// The printable area in twips: 1000 in from the left and top, 1200 from the right and 2000 from
// the bottom. Letter paper of 12240 by 15840 gives R = 11040 and B = 13840.
PageLimits pageLimits(double width, double height) {
    PageLimits p;
    p.L = 1000;
    p.T = 1000;
    p.R = static_cast<float>(width - 1200);
    p.B = static_cast<float>(height - 2000);
    return p;
}

// The page cells of the main view under the header, row by row; every cell
// of a row stands on the line of its first cell.
void pageCellsOnPaper(PrintJob& job) {
    const HtmlPage& page = job.s.output.page;
    const PageLimits& p = job.limits;
    for (int r = 1; r < page.HtmlRowCount; ++r) {
        job.y = PI_NewPageIfFull(job, job.y);
        double rowY = 0;
        for (int c = 1; c <= page.HtmlColumnCount; ++c) {
            const HtmlCell& cell = page.cell(r, c);
            const int entry = cell.CellBold == 1 ? kPrinterTitlesFont : kPrinterNormalFont;
            const std::string text = printedCellText(cell.CellText);
            const double w = roundEven(PI_PrinterTextWidth(job, entry, text));
            // A cell without printed width leaves x where it was.
            if (w != 0) {
                // 1 is left, 2 right, 3 centred, and 4 spreads the columns evenly. With L = 1000,
                // R = 11040 and four columns, the step is 10740 / 4 = 2685, so column 3 starts at
                // 6370. Other values go on at the current x.
                switch (cell.CellAlign) {
                    case 1: job.x = p.L; break;
                    case 2: job.x = p.R - w; break;
                    case 3: job.x = p.L + (p.R - p.L) / 2 - w / 2; break;
                    case 4: job.x = (c - 1) * ((p.R - 300) / page.HtmlColumnCount) + p.L; break;
                    default: break;
                }
            }
            if (cell.CellBold == 1) PI_SetPrinterFont(job, kPrinterTitlesFont);
            if (cell.CellBold == 2) PI_SetPrinterFont(job, kPrinterNormalFont);
            // y is set back to the first cell's line before the later cells, whatever print did to
            // it. Where y stands after the last cell, the next row begins.
            if (c > 1) job.y = rowY;
            rowY = roundEven(job.y);
            job.print(text);
        }
    }
}

void pageCellsInFile(PrintJob& job) {
    const HtmlPage& page = job.s.output.page;
    if (page.HtmlColumnCount <= 0) throw ZbError(err::DivisionByZero);
    // The 86 characters are shared by whole-number division, plus 3: four columns give 21 + 3 =
    // 24, so the tab positions are 0, 24, 48 and 72, with 0 counting as 1. The check above keeps a
    // page without columns from dividing by zero.
    const int w = kFileCellRoom / page.HtmlColumnCount + 3;
    for (int r = 1; r < page.HtmlRowCount; ++r) {
        for (int c = 1; c <= page.HtmlColumnCount; ++c) job.file.writeAt((c - 1) * w, page.cell(r, c).CellText);
        job.file.endLine();
    }
}

std::string databaseLine(const FormulaPrintDetails& f) { return "Default Data Base:  " + f.Database; }

// The formula editor's database method, comments and date of change, after
// its grid; on paper each line may start a new page.
void formulaDetails(PrintJob& job) {
    const FormulaPrintDetails& f = job.source.formula;
    const std::string lastModified = "Last Modified On:  " + f.LastModified;
    if (job.toFile()) {
        for (const std::string& line : {std::string(), databaseLine(f), std::string(), std::string("Comments:  "),
                                        f.Comments, std::string(), lastModified}) {
            job.file.write(line);
            job.file.endLine();
        }
        return;
    }
    std::vector<std::string> lines = {"", databaseLine(f), "", "Comments:  "};
    std::string rest = f.Comments;
    // The comments are cut at each carriage return, and the character after it, the line feed of
    // the pair, is skipped too. min covers a carriage return at the very end, which leaves an
    // empty last line.
    for (size_t cr = rest.find('\r'); cr != std::string::npos; cr = rest.find('\r')) {
        lines.push_back(rest.substr(0, cr));
        rest = rest.substr(std::min(rest.size(), cr + 2));
    }
    lines.push_back(rest);
    lines.push_back("");
    lines.push_back(lastModified);
    for (const std::string& line : lines) {
        job.y = PI_NewPageIfFull(job, job.y);
        if (!line.empty()) job.x = job.limits.L;
        job.print(line);
    }
}

PrintList& listOf(const PrintSource& source) {
    if (!source.list) throw ZbError(err::InvalidCall, "No list to print");
    return *source.list;
}

// Chooses the body by PrintKind. A kind that no branch names prints nothing here, so its printout
// is the page header alone. A source without the grid or list that its kind needs raises an error,
// which PI_Print reports.
void printBody(PrintJob& job) {
    const int16_t kind = job.s.output.print.PrintKind;
    const PrintSource& source = job.source;
    auto grid = [&] {
        if (!source.columns || !source.data) throw ZbError(err::InvalidCall, "No grid to print");
        PI_PrintGridData(job, *source.columns, *source.data);
    };
    if (kind == print_kind::MainGrid) {
        if (job.toFile())
            pageCellsInFile(job);
        else
            pageCellsOnPaper(job);
        grid();
    } else if (kind == print_kind::PowerChart || kind == print_kind::StatChart) {
        // A chart has no text form; its print file holds what the page header wrote.
        if (job.toFile()) return;
        job.x = job.limits.L;
        PI_PrintPicture(job, source.picture ? *source.picture : PrintPicture{});
    } else if ((kind >= 3 && kind <= 10) || (kind >= print_kind::TabLines && kind <= print_kind::TabLines + 3)) {
        grid();
    } else if (kind == print_kind::History) {
        PI_PrintGrid2(job, listOf(source));
    } else if (kind == print_kind::TrendWatch) {
        PrintList& list = listOf(source);
        for (size_t g = 0; g < list.Groups.size(); ++g) {
            if (list.Groups[g].Rows.empty()) continue;
            // The list itself is changed: ShownGroup follows the group being printed and
            // afterwards stays on the last one that had rows.
            list.ShownGroup = static_cast<int32_t>(g);
            PI_PrintGrid(job, list, g);
        }
    }
}

}  // namespace

// The blank is added at "<" and the text up to ">" is dropped: "A<B>x</B>" becomes "A x ". A "<"
// that is never closed drops the rest of the text, and a ">" outside a tag vanishes as well.
std::string printedCellText(const std::string& cellText) {
    std::string t;
    bool inTag = false;
    for (char ch : cellText) {
        if (ch == '<') {
            t += ' ';
            inTag = true;
        } else if (ch == '>') {
            inTag = false;
        } else if (!inTag) {
            t += ch;
        }
    }
    return t;
}

// The source points into the session's grid and copies nothing, so the grid must stay unchanged
// and alive while it is in use.
PrintSource mainGridSource(Session& s) {
    PrintSource source;
    source.columns = &s.output.grid.columns;
    source.data = &s.output.grid.data;
    return source;
}

void PI_Print(Session& s, int16_t quiet, PrintSource& source) {
    PrinterDevice* device = s.output.windows.printer.get();
    if (!device) return;
    platform::Ui& ui = s.ui();
    PrintState& state = s.output.print;
    const PrintChoice choice = device->showPrintDialog();
    if (choice == PrintChoice::Cancelled) return;
    state.PrintToFile = choice == PrintChoice::File ? -1 : 0;
    std::string path;
    if (state.PrintToFile) {
        // Leaving the save dialog without a name ends the command before any notice is shown or
        // page state is changed.
        path = device->choosePrintFile();
        if (path.empty()) return;
    }

    bool noticeShown = false;
    // Declared outside the try block so that the handler can still abort a document that was
    // begun.
    std::unique_ptr<PrintSurface> paper;
    try {
        if (quiet == 0) {
            ui.showNotice(platform::Ui::Notice::Printing, true);
            noticeShown = true;
            main_do_events(ui);
        }
        state.PageNumber = 1;
        std::string error;
        if (!state.PrintToFile) {
            paper = device->beginDocument(error);
            if (!paper) throw ZbError(err::InvalidCall, error);
        }
        // A print file has no surface, so the limits then come from the printer's page size.
        PrintJob job(s, paper.get(),
                     paper ? pageLimits(paper->pageWidth(), paper->pageHeight())
                           : pageLimits(device->pageWidth(), device->pageHeight()),
                     source);
        if (paper) job.y = job.limits.T;
        PI_PrintPageHeader(job);
        printBody(job);
        if (state.PrintKind == print_kind::EditFormula) formulaDetails(job);
        // Both targets are completed here: the surface is finished, or the collected text is
        // written to the path in one go. Until then nothing of a print file reaches the disk.
        if (paper ? !paper->finish(error) : !writeFileAtomic(path, job.file.text(), &error))
            throw ZbError(err::InvalidCall, error);
    } catch (...) {
        // The grid printers switch the hourglass off only when they reach their end, so it is done
        // here for a printout that broke off. The reason carried by the exception is not shown.
        if (paper) paper->abort();
        ui.setHourglass(false);
        if (noticeShown) ui.showNotice(platform::Ui::Notice::Printing, false);
        reportPrinterError(ui);
        return;
    }
    main_do_events(ui);
    if (quiet == 0) {
        ui.showNotice(platform::Ui::Notice::Printing, false);
        main_do_events(ui);
    }
}

void reportPrinterError(platform::Ui& ui) {
    ui.msgBox("Printer Error", platform::mb::Exclamation | platform::mb::OkOnly, "Zembra");
}

void PI_PrinterSetup(Session& s) {
    PrinterDevice* device = s.output.windows.printer.get();
    if (!device) return;
    try {
        device->showSetupDialog();
    } catch (...) {
        // A set-up that fails keeps what was chosen before it, silently.
    }
}

}  // namespace zb
