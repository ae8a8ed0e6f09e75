#pragma once
// What the three exports share: showing frmExport, the two targets (a new
// workbook shown in the spreadsheet program, or a CSV file) and the end of
// an export, its closing message or "Export failed".

#include <functional>
#include <string>
#include <vector>

#include "output/xlsx_workbook.h"

namespace zb {

struct Session;

// Shows frmExport with the range frame (and its first choice captioned
// firstChoice) or without; true when the user confirmed the export.
bool askExport(Session& s, bool rangeAllowed, const std::string& firstChoice = {});

// The target the dialog chose: the spreadsheet program, else a CSV file.
bool spreadsheetTarget(const Session& s);

// The closing messages: the spreadsheet one, or the file one followed by
// the path.
struct ExportMessages {
    std::string spreadsheet;  // "Game data has been exported to Excel!"
    std::string file;         // "Game data has been exported to "
};

// The files one export writes. Workbooks are shown only once the whole
// export has been written; when it fails, those it wrote are removed.
class ExportFiles {
public:
    explicit ExportFiles(Session& s) : s_(s) {}
    // The CSV file InputText: the table's rows, written whole or not at all.
    void writeCsv(const std::string& text);
    // A new workbook in the workbook folder.
    void writeWorkbook(const std::vector<SheetBlock>& blocks, const std::string& sheetName = {});
    // Shows the workbooks and the closing message.
    void finish(const ExportMessages& messages);
    void removeWritten();

private:
    std::string newWorkbookPath() const;
    Session& s_;
    std::vector<std::string> workbooks_;
};

// Runs an export's work; a failure shows "Export failed" with its reason
// and removes the files the work wrote. False when it failed.
bool runExport(Session& s, const std::function<void(ExportFiles&)>& work);

}  // namespace zb
