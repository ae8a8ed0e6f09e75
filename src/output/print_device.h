#pragma once
// The program's current printer and its dialogs. What the user chooses in
// the print and set-up dialogs stays with the printer for the rest of the
// run; the Qt side keeps one QPrinter, tests a scripted stand-in.

#include <memory>
#include <string>

#include "output/print_surface.h"

namespace zb {

enum class PrintChoice { Cancelled, Printer, File };

class PrinterDevice {
public:
    virtual ~PrinterDevice() = default;

    // The print dialog: the printer and its settings, and the box that
    // sends the printout into a plain-text print file instead.
    virtual PrintChoice showPrintDialog() = 0;
    // The printer set-up dialog; false when cancelled.
    virtual bool showSetupDialog() = 0;
    // The save dialog of the print file, asking before it replaces a file;
    // "" when cancelled.
    virtual std::string choosePrintFile() = 0;

    // The paper in the orientation chosen, in twips.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;

    // Starts a document on the printer; null, with the reason, when it
    // cannot start.
    virtual std::unique_ptr<PrintSurface> beginDocument(std::string& error) = 0;
};

}  // namespace zb
