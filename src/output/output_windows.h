#pragma once
// What the report output asks of the windows beyond the main window: the
// export dialog, the clipboard, the printer and the desktop's spreadsheet
// program that shows workbooks. The Qt side installs them; headless runs
// and tests leave them empty or fake them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "output/print_device.h"

namespace zb {

struct FormulaPrintout;
struct Session;

struct OutputWindows {
    // frmExport, modal: leaves its answer in the dialog protocol and the
    // export request.
    std::function<void(Session&)> showExportDialog;
    // CheckForExcel: whether a workbook can be written and shown.
    std::function<bool()> spreadsheetAvailable;
    // Shows a written workbook in the desktop's spreadsheet program.
    std::function<bool(const std::string& path)> openWorkbook;
    std::function<void(const std::string& text)> setClipboard;
    // The program's current printer; no printing without one.
    std::shared_ptr<PrinterDevice> printer;
    // The browser pane prints its page itself, asking the user first.
    std::function<void()> printBrowserPage;
    // PI_Print of the formula editor (PrintKind 5): asks for the printer
    // and prints the formula as the editor shows it.
    std::function<void(Session&, const FormulaPrintout&)> printFormula;
    // Where new workbooks are written; the user's own workbook folder
    // (privateWorkbookFolder) when empty.
    std::string workbookFolder;
    // The rows the game export puts on one worksheet, as the spreadsheet
    // program from version 12 on was always told.
    int32_t sheetRowCapacity = 1000000;
};

}  // namespace zb
