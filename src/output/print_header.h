#pragma once
// What every printout is built from: the printer fonts and their measures,
// the page header on paper and in the print file, the page break and the
// printed picture.

#include <string>
#include <vector>

#include "output/print_job.h"

namespace zb {

// Applies FontSettings entry `entry` to the printer.
void PI_SetPrinterFont(PrintJob& job, int entry);
// Apply the entry, then measure the text in it (twips); the entry stays
// applied.
double PI_PrinterTextWidth(PrintJob& job, int entry, const std::string& text);
double PI_PrinterTextHeight(PrintJob& job, int entry, const std::string& text);

// The title lines of the header for the job's PrintKind.
std::vector<std::string> headerTitleLines(PrintJob& job);

// The header at the top of the page (or once, at the top of the print
// file); on paper it leaves the position at the left edge one header line
// below the lower rule.
void PI_PrintPageHeader(PrintJob& job);

// When y has reached the bottom limit: a new page with its header and the
// grid font applied again. Returns the y to go on at.
double PI_NewPageIfFull(PrintJob& job, double y);

// The picture at the current position, as wide as the page allows and
// scaled the same in both directions so that it also fits above the
// bottom limit.
void PI_PrintPicture(PrintJob& job, const PrintPicture& picture);

}  // namespace zb
