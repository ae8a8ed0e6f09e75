#include "shell/ui/desktop_output.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QWebEngineView>

#include "output/desktop_applications.h"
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
    // The program writes workbooks itself, but offers them only where the
    // desktop has an application for them, and opens them in that one: the
    // desktop's opener answers before any application has opened, so its
    // success says nothing.
    w.spreadsheetAvailable = [] { return defaultApplication(kWorkbookMimeType).has_value(); };
    w.openWorkbook = [](const std::string& path) {
        const std::optional<DesktopApplication> app = defaultApplication(kWorkbookMimeType);
        if (!app) return false;
        // Desktop entries are UTF-8, as the path becomes here.
        const std::vector<std::string> command = launchCommand(*app, toQt(path).toStdString());
        if (command.empty()) return false;
        QStringList arguments;
        for (size_t i = 1; i < command.size(); ++i) arguments << QString::fromStdString(command[i]);
        return QProcess::startDetached(QString::fromStdString(command.front()), arguments);
    };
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
