#include "shell/ui/desktop_output.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>

#include "output/print_command.h"
#include "output/ui/desktop_printer.h"
#include "output/ui/frm_export.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "shell/output_commands.h"

namespace zb::ui {

void installDesktopOutput(Session& session, QWidget* parent, QWebEngineView* browser) {
    OutputWindows& w = session.output.windows;
    w.showExportDialog = [parent](Session& s) {
        FrmExport dialog(s, {}, parent);
        dialog.exec();
    };
    // Workbooks are written by the program itself, so one can always be made.
    w.spreadsheetAvailable = [] { return true; };
    w.openWorkbook = [](const std::string& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(toQt(path))); };
    w.setClipboard = [](const std::string& text) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(toQt(text));
    };
    auto printer = std::make_shared<DesktopPrinter>(parent);
    w.printer = printer;
    if (browser) {
        w.printBrowserPage = [printer, view = QPointer<QWebEngineView>(browser), &session] {
            if (!view) return;
            printer->printWebPage(*view, [&session] { reportPrinterError(session.ui()); });
        };
    }
    registerOutputCommands(session);
}

}  // namespace zb::ui
