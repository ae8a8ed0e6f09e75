/*
 * Runs the print, set-up and file dialogs and starts printouts, all on one shared QPrinter, so a
 * choice made in one dialog holds for the next job. Report text goes through the surface that
 * beginDocument returns, while a web page is printed by the browser engine, which reports its end
 * later through a signal. A flag spans that wait and keeps web page jobs from overlapping.
 */
#include "output/ui/desktop_printer.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "output/ui/qt_print_surface.h"
#include "platform/ui/text_codec.h"

namespace zb::ui {

namespace {

constexpr double kTwipsPerPoint = 20;

// Neither a selection nor page numbers: a printout is always all of it.
void wholePrintout(QPrintDialog& dialog) {
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
}

}  // namespace

DesktopPrinter::DesktopPrinter(QWidget* parent) : parent_(parent) {}

PrintChoice DesktopPrinter::showPrintDialog() {
    QPrintDialog dialog(&printer_, parent_);
    wholePrintout(dialog);
    auto* tab = new QWidget;
    tab->setObjectName("printFileTab");
    tab->setWindowTitle("Print File");
    auto* toFile = new QCheckBox("Print to a plain-text file", tab);
    toFile->setObjectName("printToFile");
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(toFile);
    layout->addStretch();
    dialog.setOptionTabs({tab});
    if (dialog.exec() != QDialog::Accepted) return PrintChoice::Cancelled;
    // The box is a child of the dialog's tab, so it is read here while the dialog still exists.
    return toFile->isChecked() ? PrintChoice::File : PrintChoice::Printer;
}

bool DesktopPrinter::showSetupDialog() {
    QPageSetupDialog dialog(&printer_, parent_);
    return dialog.exec() == QDialog::Accepted;
}

std::string DesktopPrinter::choosePrintFile() {
    const QString path = QFileDialog::getSaveFileName(parent_, QString(), lastPrintFile_);
    if (path.isEmpty()) return {};
    // Remembered as the next suggestion; a cancelled dialog returns earlier and leaves the old one
    // in place.
    lastPrintFile_ = path;
    return fromQt(path);
}

// The full rectangle includes the margins, so this is the width of the paper: 612 points give 612
// * 20 = 12240 twips.
double DesktopPrinter::pageWidth() const { return printer_.pageLayout().fullRectPoints().width() * kTwipsPerPoint; }
double DesktopPrinter::pageHeight() const { return printer_.pageLayout().fullRectPoints().height() * kTwipsPerPoint; }

std::unique_ptr<PrintSurface> DesktopPrinter::beginDocument(std::string& error) {
    auto surface = std::make_unique<QtPrintSurface>(printer_);
    // On failure the surface is destroyed on return and the caller finds the reason in error.
    if (!surface->begin(error)) return nullptr;
    return surface;
}

void DesktopPrinter::printWebPage(QWebEngineView& view, std::function<void()> failed) {
    if (webPagePrinting_) return;
    QPrintDialog dialog(&printer_, parent_);
    wholePrintout(dialog);
    if (dialog.exec() != QDialog::Accepted) return;
    // Set only once the dialog is accepted, as nothing would clear it after a cancel.
    webPagePrinting_ = true;
    // The handler must cut its own connection, which does not exist until connect returns, so both
    // share it through this pointer. Left connected, it would run again at the end of the next
    // job.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto finished = [this, connection, failed = std::move(failed)](bool ok) {
        QObject::disconnect(*connection);
        webPagePrinting_ = false;
        if (!ok && failed) failed();
    };
    // A PDF file gets the engine's own PDF, which keeps the page's text;
    // painted on the printer the engine hands over each page as a picture.
    if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty()) {
        QWebEnginePage* page = view.page();
        *connection = QObject::connect(page, &QWebEnginePage::pdfPrintingFinished, page,
                                       [finished](const QString&, bool ok) { finished(ok); });
        page->printToPdf(printer_.outputFileName(), printer_.pageLayout(), printer_.pageRanges());
        return;
    }
    *connection = QObject::connect(&view, &QWebEngineView::printFinished, &view, finished);
    // Returns before the page is printed. The printer has to live until printFinished, which is
    // why the member is used and not a local one.
    view.print(&printer_);
}

}  // namespace zb::ui
