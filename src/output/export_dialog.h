#pragma once
// The export dialog frmExport ("Export Data"): where the data goes (the
// spreadsheet program or a CSV file) and, for the game and totals exports,
// which dates. The window only shows and collects; these functions are its
// Load handler and its two buttons.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zb {

struct Session;

// The request the dialog hands back besides the dialog protocol
// (DialogResult -1 confirmed / 0 cancelled; DialogMode 1 CSV, 2 spreadsheet;
// InputText the CSV file).
struct ExportRequest {
    bool ExportDateRangeAllowed = false;
    std::string FirstChoiceCaption;  // "All Games" or "Current Database"
    int32_t ExportFromDate = -1;     // -1: no range
    int32_t ExportToDate = -1;
    int32_t ExportNextDate = 0;      // the entry after the To date; the To date when it is the last
    int32_t ExportToDateGames = 0;
};

inline constexpr int32_t kExportToCsv = 1;
inline constexpr int32_t kExportToSpreadsheet = 2;

// What the Load handler shows.
struct ExportDialogSetup {
    bool rangeFrameVisible = false;
    bool spreadsheetEnabled = false;  // CheckForExcel
    bool spreadsheetSelected = false;
    std::string firstChoiceCaption;
    std::vector<std::string> dates;  // DateTexts in date-index order
    int fromSelected = 0;            // positions in `dates`, from 0
    int toSelected = -1;
};
ExportDialogSetup frmExportLoad(Session& s);

struct ExportChoice {
    bool csv = true;
    bool dateRange = false;
    int32_t from = 1;  // positions in DateIndex, from 1
    int32_t to = 1;
};

// The save dialog for the CSV file, opened in the folder given; nothing
// when the user cancels.
using SaveFileDialog = std::function<std::optional<std::string>(const std::string& folder)>;

// The Export button; true when the dialog closes, false when it stays open
// (From after To, or the user keeps an existing file).
bool frmExportExport(Session& s, const ExportChoice& choice, const SaveFileDialog& saveDialog);
void frmExportCancel(Session& s);

}  // namespace zb
