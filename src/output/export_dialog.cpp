/*
 * Fills the export window before it shows and turns its two buttons into the request that the
 * exports read. Loading takes the season's dates and hands back a setup; the Export button writes
 * the target to the dialog protocol and the dates to the session's export request. DialogResult
 * becomes -1 last, once each check has passed, and askExport takes a nonzero value as confirmed.
 */
#include "output/export_dialog.h"

#include <filesystem>

#include "session/session.h"

namespace zb {

ExportDialogSetup frmExportLoad(Session& s) {
    platform::Ui& ui = s.ui();
    ui.setHourglass(true);
    const ExportRequest& q = s.output.exportRequest;
    const SeasonDb& db = s.season;
    ExportDialogSetup d;
    d.rangeFrameVisible = q.ExportDateRangeAllowed;
    d.firstChoiceCaption = q.FirstChoiceCaption;
    const auto& available = s.output.windows.spreadsheetAvailable;
    d.spreadsheetEnabled = d.spreadsheetSelected = available && available();
    for (int16_t i = 1; i <= db.DateCount && static_cast<size_t>(i) < db.DateTexts.size(); ++i)
        d.dates.push_back(db.DateTexts[static_cast<size_t>(i)]);
    // Positions in this list count from 0 and those in DateIndex from 1, so position 0 stands for
    // date entry 1. With no dates both selections are -1.
    d.fromSelected = d.dates.empty() ? -1 : 0;
    d.toSelected = static_cast<int>(d.dates.size()) - 1;
    ui.setHourglass(false);
    return d;
}

namespace {

constexpr char kTitle[] = "Zembra";

// True when the user declines to replace the file. A lookup that fails counts as no file, so no
// question is asked.
bool keepExistingFile(platform::Ui& ui, const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    return ui.msgBox("The file " + path + " already exists.  Do you want to replace it?",
                     platform::mb::YesNo | platform::mb::Question | platform::mb::DefaultButton2,
                     "Export Data") != platform::mb::Yes;
}

}  // namespace

bool frmExportExport(Session& s, const ExportChoice& choice, const SaveFileDialog& saveDialog) {
    platform::Ui& ui = s.ui();
    platform::DialogProtocol& dialog = ui.dialog;
    ExportRequest& q = s.output.exportRequest;
    const SeasonDb& db = s.season;
    if (choice.csv) {
        std::optional<std::string> path = saveDialog ? saveDialog(db.DataDir) : std::nullopt;
        if (!path || path->empty()) {
            ui.msgBox("Export data cancelled", platform::mb::OkOnly, kTitle);
            dialog.DialogResult = 0;
            return true;
        }
        if (keepExistingFile(ui, *path)) return false;
        dialog.InputText = *path;
        dialog.DialogMode = kExportToCsv;
    } else {
        dialog.DialogMode = kExportToSpreadsheet;
    }
    if (!choice.dateRange) {
        // Both at -1 pass the order check below, and the exports read -1 as no range.
        q.ExportFromDate = q.ExportToDate = -1;
    } else {
        // The lists offer only date-index entries; anything else exports nothing.
        auto valid = [&](int32_t p) { return p >= 1 && p <= db.DateCount && static_cast<size_t>(p) < db.DateIndex.size(); };
        if (!valid(choice.from) || !valid(choice.to)) return false;
        const DateIndexEntry& to = db.DateIndex[static_cast<size_t>(choice.to)];
        q.ExportFromDate = db.DateIndex[static_cast<size_t>(choice.from)].Date;
        q.ExportToDate = to.Date;
        q.ExportToDateGames = to.Games;
        // With 30 dates, choosing entry 12 takes the date of entry 13; entry 30 has nothing after
        // it and repeats its own date.
        q.ExportNextDate = choice.to != db.DateCount ? db.DateIndex[static_cast<size_t>(choice.to) + 1].Date : to.Date;
    }
    if (q.ExportFromDate > q.ExportToDate) {
        ui.msgBox("From Date cannot be past the To Date!", platform::mb::OkOnly, kTitle);
        return false;
    }
    dialog.DialogResult = -1;
    return true;
}

void frmExportCancel(Session& s) { s.ui().dialog.DialogResult = 0; }

}  // namespace zb
