/*
 * Checks an export from table cells to finished file, and the dialog that settles its target and
 * dates beforehand. The table tests turn cells into CSV text or write a workbook and read it back,
 * with the rule for which texts count as numbers tested between them. The dialog tests load and
 * press frmExport without a window; its answer is left in the session's exportRequest and in the
 * DialogResult, DialogMode and InputText of the dialog protocol, where the tests read it.
 */
#include <gtest/gtest.h>

#include "fixtures/shell_fixtures.h"
#include "output/export_dialog.h"
#include "output/variant_table.h"
#include "output/xlsx_workbook.h"
#include "output/xlsx_reading.h"
#include "season/file_io.h"

using namespace zb;
using namespace zb::test;

TEST(Csv, EveryFieldIsQuotedWithItsQuotesDoubledAndEveryLineEndsWithCrLf) {
    VariantTable t(3, 3);
    t.at(1, 1) = std::string("A");
    // Cell (1, 2) is left unset and must still give an empty quoted field, or the later columns
    // would shift.
    t.at(1, 3) = int64_t{2};
    t.at(2, 1) = std::string("say \"hi\"");
    t.at(2, 2) = std::string("a,b");
    t.at(2, 3) = std::string("two\nlines");
    t.at(3, 1) = -3.5;
    t.at(3, 2) = 0.417;
    // The leading apostrophe marks a text and stays in the CSV, while a workbook drops it.
    t.at(3, 3) = std::string("'0101");
    EXPECT_EQ(csvText(t),
              "\"A\",\"\",\"2\"\r\n"
              "\"say \"\"hi\"\"\",\"a,b\",\"two\nlines\"\r\n"
              "\"-3.5\",\"0.417\",\"'0101\"\r\n");
    EXPECT_EQ(variantText(VariantCell(24.0)), "24");
    // Negative zero must lose its sign, and a table without rows gives no text at all, not even a
    // line end.
    EXPECT_EQ(variantText(VariantCell(-0.0)), "0");
    EXPECT_EQ(csvText(VariantTable(0, 3)), "");
}

TEST(NumericText, OneNumberWithBlanksAroundItOrAfterItsSignIsANumber) {
    const std::pair<const char*, double> numbers[] = {
        {"10", 10},      {" -3.5 ", -3.5},     {"+2", 2},         {".5", 0.5},       {"1.", 1},
        {"1e5", 1e5},    {"2.5E-3", 2.5e-3},   {"\t7", 7},        {" +2.5E-1 ", 0.25},
        // a grid's ratings: the sign, blanks, the digits
        {"+  4.383", 4.383}, {"-  2.100", -2.1}, {"- \t12", -12},
    };
    for (const auto& [text, value] : numbers) {
        EXPECT_TRUE(isNumericText(text)) << text;
        EXPECT_DOUBLE_EQ(numericValue(text), value) << text;
    }
    // Refused are a second sign, a sign or point without digits, an exponent without digits, and
    // anything but blanks after the number, as in "10-6-0" or "1 2".
    for (const char* no : {"", " ", "10-6-0", "1e", "--1", "- -1", "+", "- ", "1.2.3", "5%", "NL", "1 2", ".", "+ ."})
        EXPECT_FALSE(isNumericText(no)) << no;
}

TEST(Workbook, TheSheetHoldsTextsWithoutTheirMarkNumbersAsNumbersAndItsName) {
    TempFolder folder;
    VariantTable t(2, 3);
    t.at(1, 1) = std::string("Date");
    t.at(1, 2) = std::string("'0101");
    // These are Windows-1252 bytes: 0xe9 is an accented e, 0x93 and 0x94 are curly quotes. The
    // workbook holds them as UTF-8, so each comes back as two or three bytes.
    t.at(1, 3) = std::string("Caf\xe9 \x93quoted\x94");
    t.at(2, 1) = -3.5;
    t.at(2, 2) = int64_t{255};
    t.at(2, 3) = std::string(" 12 ");  // typed without the mark: a number
    VariantTable below(1, 1);
    below.at(1, 1) = std::string("below");
    const std::string path = folder.path() + "book.xlsx";
    // The second table starts at row 4, which leaves row 3 empty. The sheet name has 30
    // characters, just within the format's limit of 31.
    writeWorkbook(path, {{&t, 1, 2, false}, {&below, 4, 1, false}}, "Games 09-05-2019 to 12-29-2019");
    const Workbook w = readWorkbook(path);
    EXPECT_EQ(w.sheetName, "Games 09-05-2019 to 12-29-2019");
    EXPECT_EQ(w.cells.at("A1"), "Date");
    EXPECT_EQ(w.cells.at("B1"), "0101");
    EXPECT_EQ(w.cells.at("C1"), "Caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d");
    EXPECT_EQ(w.cells.at("A2"), "-3.5");
    EXPECT_TRUE(w.numeric.at("A2"));
    EXPECT_EQ(w.cells.at("B2"), "255");
    EXPECT_EQ(w.cells.at("C2"), "12");
    EXPECT_TRUE(w.numeric.at("C2"));
    EXPECT_FALSE(w.numeric.at("B1"));
    EXPECT_FALSE(w.cells.count("C3"));
    EXPECT_EQ(w.cells.at("A4"), "below");
    // C holds the longest text and B no more than "0101", so the widths must follow the contents.
    EXPECT_GT(w.columnWidths.at("C"), w.columnWidths.at("B"));
    // No partly written .part file may remain beside the finished workbook.
    EXPECT_EQ(listFiles(folder.path(), "*.part").size(), 0u);

    // A name the format refuses leaves the sheet its default name.
    writeWorkbook(path, {{&t, 1, 1, false}}, "a name far longer than thirty-one characters");
    EXPECT_EQ(readWorkbook(path).sheetName, "Sheet1");
    // A workbook that cannot be written leaves nothing behind.
    EXPECT_THROW(writeWorkbook(folder.path() + "missing/book.xlsx", {{&t, 1, 2, false}}), ZbError);
    EXPECT_TRUE(listFiles(folder.path(), "*").size() == 1u);
}

namespace {

struct DialogFixture : ShellFixture {
    DialogFixture() {
        SeasonDb& db = session.season;
        // A third date, today's, without games.
        db.DateIndex.push_back({kSecondDay + 7, 5, 0});
        db.DateTexts.push_back("10/14/2021");
        db.DateCount = 3;
    }
    // Presses the export button with a save dialog that returns `file`, or is cancelled when there
    // is none. The result is false when the range is wrong or a replacement is declined; a
    // cancelled save dialog still gives true, so DialogResult has to be checked as well.
    bool press(ExportChoice c, std::optional<std::string> file = std::nullopt) {
        return frmExportExport(session, c, [&](const std::string& folder) {
            foldersAsked.push_back(folder);
            return file;
        });
    }
    std::vector<std::string> foldersAsked;
};

ExportChoice workbook(bool range = false, int32_t from = 1, int32_t to = 1) { return {false, range, from, to}; }

}  // namespace

TEST(ExportDialog, TheDialogOpensOnTheFirstAndLastDateWithTheTargetsAvailable) {
    DialogFixture f;
    f.session.output.exportRequest.ExportDateRangeAllowed = true;
    f.session.output.exportRequest.FirstChoiceCaption = "All Games";
    ExportDialogSetup d = frmExportLoad(f.session);
    EXPECT_TRUE(d.rangeFrameVisible);
    EXPECT_EQ(d.firstChoiceCaption, "All Games");
    EXPECT_FALSE(d.spreadsheetEnabled);  // no spreadsheet program: CSV only
    EXPECT_FALSE(d.spreadsheetSelected);
    EXPECT_EQ(d.dates, (std::vector<std::string>{"09/30/2021", "10/07/2021", "10/14/2021"}));
    // List positions count from 0, so the third date is 2 here, whereas the from and to of an
    // ExportChoice count from 1.
    EXPECT_EQ(d.fromSelected, 0);
    EXPECT_EQ(d.toSelected, 2);
    f.session.output.windows.spreadsheetAvailable = [] { return true; };
    d = frmExportLoad(f.session);
    EXPECT_TRUE(d.spreadsheetEnabled && d.spreadsheetSelected);
    EXPECT_EQ(f.ui.hourglass, 0);
}

TEST(ExportDialog, TheRangeIsCheckedAndHandedBackWithTheDateAfterIt) {
    DialogFixture f;
    platform::DialogProtocol& dialog = f.ui.dialog;
    const ExportRequest& q = f.session.output.exportRequest;

    EXPECT_FALSE(f.press(workbook(true, 2, 1)));
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"From Date cannot be past the To Date!"});
    frmExportCancel(f.session);
    EXPECT_EQ(dialog.DialogResult, 0);

    EXPECT_TRUE(f.press(workbook(true, 1, 1)));  // one date is a range too
    EXPECT_EQ(dialog.DialogResult, -1);
    EXPECT_EQ(dialog.DialogMode, kExportToSpreadsheet);
    EXPECT_EQ(q.ExportFromDate, kFirstDay);
    EXPECT_EQ(q.ExportToDate, kFirstDay);
    // Position 1 is both ends of the range, so the next date is that of position 2, and the game
    // count is that of the To date.
    EXPECT_EQ(q.ExportNextDate, kSecondDay);
    EXPECT_EQ(q.ExportToDateGames, 2);

    EXPECT_TRUE(f.press(workbook(true, 2, 3)));  // the last entry is its own next date
    EXPECT_EQ(q.ExportToDate, kSecondDay + 7);
    EXPECT_EQ(q.ExportNextDate, kSecondDay + 7);
    EXPECT_EQ(q.ExportToDateGames, 0);

    EXPECT_TRUE(f.press(workbook()));
    // Without a range both dates are -1, which also clears those left by the press before.
    EXPECT_EQ(q.ExportFromDate, -1);
    EXPECT_EQ(q.ExportToDate, -1);
    // The one box is still the refusal from the start; the valid choices added none.
    EXPECT_EQ(f.ui.boxes.size(), 1u);
}

TEST(ExportDialog, TheCsvFileIsAskedForAndAnExistingOneReplacedOnlyWhenTheUserSaysSo) {
    DialogFixture f;
    platform::DialogProtocol& dialog = f.ui.dialog;
    const std::string path = f.session.season.DataDir + "games.csv";

    // A cancelled save dialog ends the export with a message and DialogResult 0, although the
    // press itself returns true.
    EXPECT_TRUE(f.press({true, false, 1, 1}, std::nullopt));  // the save dialog cancelled
    EXPECT_EQ(dialog.DialogResult, 0);
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"Export data cancelled"});
    EXPECT_EQ(f.foldersAsked, std::vector<std::string>{f.session.season.DataDir});

    EXPECT_TRUE(f.press({true, false, 1, 1}, path));
    EXPECT_EQ(dialog.DialogResult, -1);
    EXPECT_EQ(dialog.DialogMode, kExportToCsv);
    EXPECT_EQ(dialog.InputText, path);

    writeText(path, "old");
    // The answers are used in order: No for the first press on the existing file, Yes for the
    // second.
    f.ui.answers = {platform::mb::No, platform::mb::Yes};
    // The successful press above left -1 here; without the reset the check after the declined one
    // could not show that it set no success.
    dialog.DialogResult = 0;
    EXPECT_FALSE(f.press({true, false, 1, 1}, path));
    EXPECT_EQ(dialog.DialogResult, 0);
    EXPECT_EQ(f.ui.boxes.back().text, "The file " + path + " already exists.  Do you want to replace it?");
    EXPECT_TRUE(f.press({true, false, 1, 1}, path));
    EXPECT_EQ(dialog.DialogResult, -1);
    EXPECT_EQ(readText(path), "old");  // the dialog only asks; the export writes
}
