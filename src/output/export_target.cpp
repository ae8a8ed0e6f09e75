/*
 * Carries an export from the question to the user through to the closing message, for whichever
 * target was chosen. The runner calls the export's work with a file keeper, which notes each
 * workbook path as it writes. The work calls finish last, which opens the noted workbooks; if the
 * work throws, the noted ones are removed instead.
 */
#include "output/export_target.h"

#include <filesystem>

#include "output/export_dialog.h"
#include "output/workbook_folder.h"
#include "season/errors.h"
#include "season/file_io.h"
#include "session/session.h"

namespace zb {

namespace {
constexpr char kTitle[] = "Zembra";
}

bool askExport(Session& s, bool rangeAllowed, const std::string& firstChoice) {
    ExportRequest& q = s.output.exportRequest;
    q.ExportDateRangeAllowed = rangeAllowed;
    q.FirstChoiceCaption = firstChoice;
    platform::DialogProtocol& dialog = s.ui().dialog;
    // A dialog closed any other way than by Export counts as cancelled.
    dialog.DialogResult = 0;
    if (s.output.windows.showExportDialog) s.output.windows.showExportDialog(s);
    return dialog.DialogResult != 0;
}

// Reads the mode the confirmed dialog left behind, so it is meaningful after askExport has
// returned true.
bool spreadsheetTarget(const Session& s) { return s.services.ui.dialog.DialogMode == kExportToSpreadsheet; }

void ExportFiles::writeCsv(const std::string& text) {
    const std::string& path = s_.ui().dialog.InputText;
    std::string error;
    if (!writeFileAtomic(path, text, &error)) throw ZbError(err::PathNotFound, "Cannot write " + path + ": " + error);
}

std::string ExportFiles::newWorkbookPath() const {
    const std::string& chosen = s_.output.windows.workbookFolder;
    const std::string folder = chosen.empty() ? privateWorkbookFolder() : asFolder(chosen);
    // Takes the first number for which neither the workbook nor its .part file is there: with 1
    // and 2 taken, the name ends in 3.
    for (int n = 1;; ++n) {
        std::string path = folder + "Zembra Export " + std::to_string(n) + ".xlsx";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec) && !std::filesystem::exists(path + ".part", ec)) return path;
    }
}

void ExportFiles::writeWorkbook(const std::vector<SheetBlock>& blocks, const std::string& sheetName) {
    std::string path = newWorkbookPath();
    // Noted before writing, so that a write that fails halfway is still covered by removeWritten.
    workbooks_.push_back(path);
    zb::writeWorkbook(path, blocks, sheetName);
}

void ExportFiles::finish(const ExportMessages& messages) {
    platform::Ui& ui = s_.ui();
    ui.setHourglass(false);
    if (!spreadsheetTarget(s_)) {
        ui.msgBox(messages.file + ui.dialog.InputText, platform::mb::OkOnly, kTitle);
        return;
    }
    const auto& open = s_.output.windows.openWorkbook;
    // Collects the workbooks that could not be opened; if one of two fails to open, the message
    // names just that one.
    std::string notShown;
    for (const std::string& path : workbooks_)
        if (!open || !open(path)) notShown += (notShown.empty() ? "" : ", ") + path;
    // Without a spreadsheet program to show it, the user learns where it is.
    ui.msgBox(notShown.empty() ? messages.spreadsheet : messages.file + notShown, platform::mb::OkOnly, kTitle);
}

void ExportFiles::removeWritten() {
    for (const std::string& path : workbooks_) removeFile(path);
    workbooks_.clear();
}

bool runExport(Session& s, const std::function<void(ExportFiles&)>& work) {
    // Made outside the try block so that the handler can still reach the paths to remove.
    ExportFiles files(s);
    platform::Ui& ui = s.ui();
    try {
        ui.setHourglass(true);
        work(files);
        ui.setHourglass(false);
        return true;
    } catch (...) {
        const ErrorInfo e = currentErrorInfo();
        ui.setHourglass(false);
        files.removeWritten();
        s.ui().msgBox("Export failed\r\n" + e.description, platform::mb::OkOnly | platform::mb::Exclamation, kTitle);
        return false;
    }
}

}  // namespace zb
