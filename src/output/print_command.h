#pragma once
// The print command and the printer set-up. The caller sets PrintKind and
// hands over what its window shows; the user chooses the printer, or the
// plain-text print file, in the print dialog.

#include <cstdint>

#include "output/print_job.h"
#include "platform/ui.h"

namespace zb {

struct Session;

// Prints the page header and the body of PrintKind. quiet 0 shows the
// "Printing..." notice meanwhile. A cancelled dialog prints nothing and
// says nothing; a failure drops the printer's document (or writes no print
// file) and says "Printer Error".
void PI_Print(Session& s, int16_t quiet, PrintSource& source);

// The one message of a printout that failed.
void reportPrinterError(platform::Ui& ui);

// The printer set-up dialog; what is chosen there stays with the printer.
void PI_PrinterSetup(Session& s);

// The main grid and its columns, as the main window's print tool hands
// them over.
PrintSource mainGridSource(Session& s);

// A page cell's text as printed on paper: every tag becomes one blank.
std::string printedCellText(const std::string& cellText);

}  // namespace zb
