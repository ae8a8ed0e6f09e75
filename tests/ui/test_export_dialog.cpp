/*
 * Drives the export dialog by clicks and keys and checks what it hands back: DialogResult for
 * accepted or cancelled, DialogMode for the kind of output, InputText for the file and the export
 * request for the dates. Each test sets the request and the spreadsheet check before it opens the
 * dialog, which takes its starting choices from them. The last two tests install the desktop
 * output and work with the real clipboard and a prepared set of desktop folders.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "../output/desktop_folders.h"
#include "fixtures/shell_fixtures.h"
#include "output/desktop_applications.h"
#include "output/ui/frm_export.h"
#include "platform/ui/text_codec.h"
#include "shell/command_table.h"
#include "shell/ui/desktop_output.h"

using namespace zb;
using namespace zb::test;

namespace {

struct DialogFixture : ShellFixture {
    DialogFixture() {
        session.output.exportRequest.ExportDateRangeAllowed = true;
        session.output.exportRequest.FirstChoiceCaption = "All Games";
        session.output.windows.spreadsheetAvailable = [] { return true; };
    }
    std::unique_ptr<ui::FrmExport> open() {
        // Answers the dialog's request for a file name. It reads file when asked, not when the
        // dialog is built, and keeps a pointer to the fixture, which must therefore outlive the
        // dialog.
        auto d = std::make_unique<ui::FrmExport>(session, [this](const std::string&) { return file; });
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
    std::optional<std::string> file;
};

}  // namespace

TEST(ExportDialogWindow, TheRangeListsFollowTheChoiceAndAWrongRangeKeepsTheDialogOpen) {
    DialogFixture f;
    auto d = f.open();
    EXPECT_EQ(d->windowTitle(), "Export Data");
    EXPECT_TRUE(d->frame1()->isVisible());
    EXPECT_TRUE(d->option1(0)->isEnabled() && d->option1(0)->isChecked());
    EXPECT_EQ(d->option2(0)->text(), "All Games");
    EXPECT_TRUE(d->option2(0)->isChecked());
    EXPECT_EQ(d->combo1()->count(), 2);
    EXPECT_EQ(d->combo1()->currentText(), "09/30/2021");
    EXPECT_EQ(d->combo2()->currentText(), "10/07/2021");
    EXPECT_FALSE(d->combo1()->isEnabled());
    EXPECT_FALSE(d->combo1()->isEditable());

    d->option2(1)->click();
    EXPECT_TRUE(d->combo1()->isEnabled() && d->combo2()->isEnabled());
    // From 10/07 to 09/30 runs backwards, so the button must report it and leave the dialog open
    // for a correction.
    d->combo1()->setCurrentIndex(1);
    d->combo2()->setCurrentIndex(0);
    QTest::mouseClick(d->command1(), Qt::LeftButton);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"From Date cannot be past the To Date!"});

    // Both lists now read 10/07/2021. A single day is a valid range, since only a From later than
    // the To is refused.
    d->combo2()->setCurrentIndex(1);
    QTest::mouseClick(d->command1(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // An accepted dialog reports -1 and a cancelled one 0; mode 2 is the spreadsheet and mode 1
    // the CSV file.
    EXPECT_EQ(f.ui.dialog.DialogResult, -1);
    EXPECT_EQ(f.ui.dialog.DialogMode, 2);
    EXPECT_EQ(f.session.output.exportRequest.ExportFromDate, kSecondDay);
}

TEST(ExportDialogWindow, WithoutAFrameOrASpreadsheetTheChoiceIsACsvFileOfEverything) {
    DialogFixture f;
    f.session.output.exportRequest.ExportDateRangeAllowed = false;
    f.session.output.windows.spreadsheetAvailable = [] { return false; };
    f.file = f.session.season.DataDir + "out.csv";
    auto d = f.open();
    EXPECT_FALSE(d->frame1()->isVisible());
    EXPECT_FALSE(d->option1(0)->isEnabled());
    EXPECT_TRUE(d->option1(1)->isChecked());
    QTest::mouseClick(d->command1(), Qt::LeftButton);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(f.ui.dialog.DialogMode, 1);
    EXPECT_EQ(f.ui.dialog.InputText, *f.file);
    EXPECT_EQ(f.session.output.exportRequest.ExportToDate, -1);

    auto again = f.open();
    QTest::keyClick(again.get(), Qt::Key_Escape);
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(f.ui.dialog.DialogResult, 0);
}

TEST(ExportDialogWindow, CopyToClipboardPutsTheViewOnTheDesktopsClipboard) {
    DialogFixture f;
    QWidget parent;
    ui::installDesktopOutput(f.session, &parent);
    EXPECT_TRUE(hasToolCommand(f.session, "ID_ExportGridToExcel"));
    EXPECT_TRUE(hasToolCommand(f.session, "ID_ExportGamesToExcel"));
    EXPECT_TRUE(hasToolCommand(f.session, "ID_ExportDatabaseToExcel"));
    f.session.shell.CurrentView = view::PredictSides;
    // The buffer holds the accented letter as the single byte E9, while the clipboard gets
    // Unicode. The leading paragraph tag adds nothing, and the line break becomes a carriage
    // return and line feed.
    f.session.output.page.buffer.replace("<P>Caf\xe9<BR>x");
    Main_ToolClick(f.session, "id_EditCopytoClipboard");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Caf\xc3\xa9\r\nx"));
}

// The spreadsheet choice follows the desktop's own folders: with none of
// them naming an application for workbooks it is greyed out and the CSV
// file chosen; once an application takes them it is offered, chosen, and
// a workbook opens in that application.
TEST(ExportDialogWindow, TheSpreadsheetChoiceIsOfferedOnlyWhereTheDesktopHasAnApplicationForWorkbooks) {
    DesktopFolders desktop;
    // An entry without a value means the variable was not set, which differs from one set to an
    // empty string.
    std::map<std::string, std::optional<std::string>> before;
    for (const auto& [name, value] : desktop.env) {
        before[name] = processEnvironment(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    DialogFixture f;
    QWidget parent;
    // Installed after the environment is changed, so that lookups go to the prepared folders.
    ui::installDesktopOutput(f.session, &parent);
    {
        auto d = f.open();
        EXPECT_FALSE(d->option1(0)->isEnabled());
        EXPECT_FALSE(d->option1(0)->isChecked());
        EXPECT_TRUE(d->option1(1)->isChecked());
    }
    const std::string calc = desktop.program("calc");
    // The file to open replaces %f, and the MimeType line ties the application to workbooks.
    // Nothing is reinstalled, so the next dialog must find the new entry by itself.
    desktop.entry("share/applications/", "calc.desktop",
                  std::string("Name=Calc\nExec=calc %f\nMimeType=") + kWorkbookMimeType + ";\n");
    {
        auto d = f.open();
        EXPECT_TRUE(d->option1(0)->isEnabled());
        EXPECT_TRUE(d->option1(0)->isChecked());
    }
    // The spaces matter: the path has to reach the program as one argument, seen as a single line
    // in its .args file.
    const std::string book = desktop.root.path() + "Zembra Export 1.xlsx";
    ASSERT_TRUE(f.session.output.windows.openWorkbook(book));
    // The application runs as a separate process, so its record is polled. Comparing the full text
    // also waits out a partly written file.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::filesystem::exists(calc + ".args") && readText(calc + ".args") == book + "\n"; }, 10000));

    // The environment belongs to the whole process, so later tests would see these changes.
    for (const auto& [name, value] : before) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
}
