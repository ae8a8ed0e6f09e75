/*
 * Fills the session's output window hooks with Qt versions, so that the output code can open the
 * export dialog, a workbook or the clipboard through plain callbacks, and then registers the
 * output commands.
 */
#include "output/ui/desktop_output.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "output/output_commands.h"
#include "output/ui/frm_export.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"

namespace zb::ui {

void installDesktopOutput(Session& session, QWidget* parent) {
    OutputWindows& w = session.output.windows;
    // The empty braces leave the choice of save dialog to FrmExport. The parent is kept as a bare
    // pointer, so it has to outlive the hook.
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
    registerOutputCommands(session);
}

}  // namespace zb::ui
