/*
 * Keeps the printer's position in step with what is drawn. Drawing goes through surface(), which
 * throws when the job writes into a file.
 */
#include "output/print_job.h"

#include "season/errors.h"

namespace zb {

PrintSurface& PrintJob::surface() {
    if (!paper) throw ZbError(err::InvalidCall, "The printout goes into a file");
    return *paper;
}

void PrintJob::print(const std::string& text, bool endLine) {
    PrintSurface& p = surface();
    if (!text.empty()) p.drawText(x, y, text);
    if (endLine) {
        // An empty text still moves down one line, which gives a blank line.
        y += p.textHeight(text);
        x = 0;
    } else {
        x += p.textWidth(text);
    }
}

void PrintJob::printAt(double atX, double atY, const std::string& text) {
    if (!text.empty()) surface().drawText(atX, atY, text);
}

void PrintJob::line(double x1, double y1, double x2, double y2) {
    surface().drawLine(x1, y1, x2, y2, lineDots);
    x = x2;
    y = y2;
}

}  // namespace zb
