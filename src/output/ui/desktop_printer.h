#pragma once
// The program's current printer: one QPrinter for the whole run, which
// keeps what the user chose in the print and set-up dialogs.

#include <QPointer>
#include <QPrinter>
#include <QString>
#include <functional>

#include "output/print_device.h"

class QWebEngineView;
class QWidget;

namespace zb::ui {

class DesktopPrinter final : public PrinterDevice {
public:
    explicit DesktopPrinter(QWidget* parent);

    // The print dialog, with a tab of its own holding the box that sends
    // the printout into a plain-text print file.
    PrintChoice showPrintDialog() override;
    bool showSetupDialog() override;
    std::string choosePrintFile() override;
    double pageWidth() const override;
    double pageHeight() const override;
    std::unique_ptr<PrintSurface> beginDocument(std::string& error) override;

    // The browser pane prints its page on this printer after the print
    // dialog, or into the PDF file chosen there as a PDF with its text;
    // `failed` runs when the page could not be printed. A second request
    // while a page prints is ignored.
    void printWebPage(QWebEngineView& view, std::function<void()> failed);

    QPrinter& printer() { return printer_; }

private:
    QPointer<QWidget> parent_;
    QPrinter printer_{QPrinter::HighResolution};
    QString lastPrintFile_;
    bool webPagePrinting_ = false;
};

}  // namespace zb::ui
