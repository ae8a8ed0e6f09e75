#pragma once
// Drives the exports as the user would: frmExport answered with a choice
// and, for a CSV file, the file picked in the save dialog; workbooks
// written into a test folder and recorded instead of shown.

#include <optional>
#include <string>
#include <vector>

#include "output/export_dialog.h"
#include "session/session.h"

namespace zb::test {

struct ExportDriver {
    ExportDriver(Session& s, std::string workbookFolder) : session(s) {
        OutputWindows& w = s.output.windows;
        w.workbookFolder = std::move(workbookFolder);
        w.spreadsheetAvailable = [] { return true; };
        w.openWorkbook = [this](const std::string& path) {
            shown.push_back(path);
            return true;
        };
        w.showExportDialog = [this](Session& s) {
            ++dialogs;
            frmExportLoad(s);
            frmExportExport(s, choice, [this](const std::string&) { return file; });
        };
    }
    void toCsv(const std::string& path) {
        choice.csv = true;
        file = path;
    }
    void toWorkbook() { choice.csv = false; }
    // DateIndex positions, from 1.
    void range(int32_t from, int32_t to) {
        choice.dateRange = true;
        choice.from = from;
        choice.to = to;
    }

    Session& session;
    ExportChoice choice;
    std::optional<std::string> file;
    std::vector<std::string> shown;
    int dialogs = 0;
};

}  // namespace zb::test
