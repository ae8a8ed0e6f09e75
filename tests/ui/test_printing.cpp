/*
 * Prints a grid and a browser page through the real desktop printer, with the dialogs answered by
 * handlers, and reads the results back with the poppler command-line tools or as plain text. One
 * fixture prepares the session, the grid and a PDF target; a second builds on it with a loaded web
 * page and a count of finished prints. A handler has to be set before the print call, because the
 * dialog blocks that call until it is answered.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>

#include "fixtures/shell_fixtures.h"
#include "output/html_page.h"
#include "output/print_command.h"
#include "output/ui/desktop_printer.h"
#include "platform/ui/text_codec.h"
#include "shell/ui/desktop_output.h"
#include "support/modal.h"

using namespace zb;
using namespace zb::test;

namespace {

// The text of a PDF file as pdftotext lays it out.
std::string pdfText(const QString& pdf) {
    // The final "-" sends the text to standard output. A tool that cannot start, runs over 30
    // seconds or exits with an error is recorded as a failure, and the empty text returned lets
    // the caller go on to its own checks.
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput().toStdString();
}

// A session printing through the desktop printer into a PDF on Letter
// paper, as a user would choose "Print to File (PDF)".
struct DesktopPrint : ShellFixture {
    // installDesktopOutput has to come first: it puts in place the printer that the next line
    // takes from the session. The cast is unchecked and relies on that object being a
    // DesktopPrinter.
    DesktopPrint() {
        ui::installDesktopOutput(session, &parent);
        printer = std::static_pointer_cast<ui::DesktopPrinter>(session.output.windows.printer);
        pdf = dir.filePath("printout.pdf");
        QPrinter& p = printer->printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::Letter));
        window.dateItems = {" 09/30/2021", " 10/07/2021"};
        // The selection counts from 0, so 1 picks 10/07/2021, the date the PDF test looks for in
        // the printed header.
        window.dateSelected = 1;
        PI_BeginHTML(session.output, 1, 1);
        PI_HTMLCell(session.output, "Points Scored", 3, 1, 0, 1, 1);
        MainGrid& g = session.output.grid;
        // The \r breaks the heading into two lines, which is why the test searches for "Per Game"
        // alone.
        g.columns = {GridColumn{"Team", 1600}, GridColumn{"Points\rPer Game", 1200}};
        g.data.reset(rows, 2);
        for (int32_t r = 1; r <= rows; ++r) {
            // Cycles through teams 1 to 3 with the row number behind the name: row 1 gets team 1,
            // and row 69 gets 1 + 68 % 3 = 3, hence "Arden 1" and "Corran 69" in the checks.
            g.data.at(r, 1) = session.season.TeamTable[1 + (r - 1) % 3].Place + " " + std::to_string(r);
            g.data.at(r, 2) = std::to_string(r * 7);
        }
        session.output.print.PrintKind = print_kind::MainGrid;
    }
    void print() {
        PrintSource source = mainGridSource(session);
        PI_Print(session, 1, source);
    }

    // Enough rows to run onto a second page, which the header test needs.
    static constexpr int32_t rows = 70;
    QWidget parent;
    // Removed together with the fixture, and the printouts in it too.
    QTemporaryDir dir;
    QString pdf;
    std::shared_ptr<ui::DesktopPrinter> printer;
};

// Sets the box either way rather than trusting the state the dialog opens with.
void acceptPrintDialog(bool toTextFile) {
    onModal<QPrintDialog>([toTextFile](QPrintDialog& d) {
        auto* box = d.findChild<QCheckBox*>("printToFile");
        ASSERT_NE(box, nullptr) << "the print dialog offers the print file";
        box->setChecked(toTextFile);
        d.accept();
    });
}

}  // namespace

TEST(Printing, AGridPrintsToPdfWithItsHeaderOnEveryPage) {
    DesktopPrint f;
    acceptPrintDialog(false);
    f.print();
    EXPECT_TRUE(f.ui.boxes.empty());
    const std::string text = pdfText(f.pdf);
    for (const char* expected : {"Zembra, Release 26.00", "Page 1", "Page 2", "Points Scored", "Database:",
                                 "All Games Season To Date", "Formula:", "MYFORM", "10/07/2021", "Date Printed:",
                                 "11-01-2021, 12:00", "Team", "Per Game", "Arden 1", "Corran 69"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The form feed between the pages: the header of page 2 follows it.
    const size_t page2 = text.find('\f');
    ASSERT_NE(page2, std::string::npos);
    // pdftotext ends each page with a form feed, so text between the first and the second one
    // belongs to page 2.
    EXPECT_LT(text.find("Page 2"), text.find('\f', page2 + 1));
    EXPECT_GT(text.find("Page 2"), page2);
    EXPECT_EQ(f.session.fonts[kPrinterGridFont].Size, 10);
}

TEST(Printing, ThePrintFileBoxSendsThePrintoutIntoATextFile) {
    DesktopPrint f;
    const QString file = f.dir.filePath("printout.txt");
    acceptPrintDialog(true);
    // The file dialog follows the print dialog, so its answer is prepared as well before printing
    // starts.
    onModal<QFileDialog>([file](QFileDialog& d) {
        d.selectFile(file);
        // QFileDialog declares accept() protected while QDialog has it public; the call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    });
    f.print();
    EXPECT_TRUE(f.ui.boxes.empty());
    EXPECT_FALSE(QFile::exists(f.pdf));
    const std::string text = readText(ui::fromQt(file));
    EXPECT_EQ(text.rfind("Zembra, Release 26.00", 0), 0u);
    EXPECT_NE(text.find("Page 1\r\nPoints Scored\r\n"), std::string::npos);
    EXPECT_NE(text.find("Corran 69"), std::string::npos);
    EXPECT_EQ(f.session.output.print.PrintToFile, -1);
}

TEST(Printing, CancellingThePrintDialogPrintsNothing) {
    DesktopPrint f;
    onModal<QPrintDialog>([](QPrintDialog& d) { d.reject(); });
    f.print();
    EXPECT_TRUE(f.ui.boxes.empty());
    EXPECT_FALSE(QFile::exists(f.pdf));
}

// A full page in the browser pane, printed through the desktop printer
// into a PDF file.
struct BrowserPrint : DesktopPrint {
    // The base constructor has already installed an output without a view. Installing again with
    // the view calls for fetching the printer anew and giving it the PDF settings, or the test
    // would hold the earlier one.
    BrowserPrint() {
        view.resize(800, 600);
        ui::installDesktopOutput(session, &parent, &view);
        printer = std::static_pointer_cast<ui::DesktopPrinter>(session.output.windows.printer);
        QPrinter& p = printer->printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        bool loaded = false;
        QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
        // Loading goes on after setHtml returns, so the handler is connected beforehand and the
        // constructor waits; a test can then print at once.
        view.setHtml("<html><body><h1>Sides of the week</h1><p>Arden at Bexley</p></body></html>");
        EXPECT_TRUE(QTest::qWaitFor([&] { return loaded; }, 15000));
        // However the page is printed, the engine says when it is done.
        QObject::connect(view.page(), &QWebEnginePage::pdfPrintingFinished, [this](const QString&, bool ok) {
            ++finished;
            printed = ok;
        });
        QObject::connect(&view, &QWebEngineView::printFinished, [this](bool ok) {
            ++finished;
            printed = ok;
        });
    }
    QWebEngineView view;
    // A count rather than a flag, so a test can tell one finished print from two and wait for the
    // next.
    int finished = 0;
    bool printed = false;
};

// Raises no failure itself: if the tool does not finish, the empty result makes the callers'
// checks fail.
std::string toolOutput(const QString& tool, const QString& pdf) {
    QProcess p;
    p.start(tool, {pdf});
    if (!p.waitForFinished(30000)) return {};
    return p.readAllStandardOutput().toStdString();
}

TEST(Printing, AFullPagePrintsIntoAPdfFileWithItsText) {
    BrowserPrint f;
    onModal<QPrintDialog>([](QPrintDialog& d) {
        EXPECT_EQ(d.findChild<QCheckBox*>("printToFile"), nullptr) << "the browser prints no plain-text file";
        d.accept();
    });
    f.session.output.windows.printBrowserPage();
    // A second print while the first runs is ignored: no dialog comes.
    bool secondDialog = false;
    // Should a dialog come after all, it would block the call below. The timer fires inside the
    // dialog's event loop, notes it and closes it, so the test fails instead of hanging.
    QTimer::singleShot(300, &f.view, [&secondDialog] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            secondDialog = true;
            d->reject();
        }
    });
    f.session.output.windows.printBrowserPage();
    EXPECT_FALSE(secondDialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.finished > 0; }, 30000));
    EXPECT_EQ(f.finished, 1);
    EXPECT_TRUE(f.printed);
    EXPECT_TRUE(f.ui.boxes.empty());
    const std::string text = pdfText(f.pdf);
    EXPECT_NE(text.find("Sides of the week"), std::string::npos) << text;
    EXPECT_NE(text.find("Arden at Bexley"), std::string::npos) << text;
    // The words are set in a font the file carries, not painted.
    const std::string fonts = toolOutput("pdffonts", f.pdf);
    // pdffonts writes two heading lines before the fonts, so three lines mean at least one font.
    EXPECT_GE(std::count(fonts.begin(), fonts.end(), '\n'), 3) << fonts;
    // On the paper the dialog left the printer with.
    const QRegularExpressionMatch size = QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")
                                             .match(QString::fromStdString(toolOutput("pdfinfo", f.pdf)));
    ASSERT_TRUE(size.hasMatch());
    // pdfinfo reports points, 72 to the inch, so the layout is asked for points too; Letter would
    // be 612 x 792. The margin of 1 allows for the layout's rounding to whole points.
    const QSizeF paper = f.printer->printer().pageLayout().fullRectPoints().size();
    EXPECT_NEAR(size.captured(1).toDouble(), paper.width(), 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), paper.height(), 1.0);
    // Once done, the page prints again.
    onModal<QPrintDialog>([](QPrintDialog& d) { d.accept(); });
    f.session.output.windows.printBrowserPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.finished > 1; }, 30000));
    EXPECT_TRUE(f.printed);
}

TEST(Printing, APdfFileThatCannotBeWrittenIsAPrinterError) {
    BrowserPrint f;
    const QString missing = f.dir.filePath("no such folder/page.pdf");
    onModal<QPrintDialog>([missing](QPrintDialog& d) {
        d.accept();
        // Set after accept() so that nothing the dialog does to the printer on accepting replaces
        // the name. The dialog's event loop returns only after this handler, so printing still
        // meets it.
        d.printer()->setOutputFileName(missing);
    });
    f.session.output.windows.printBrowserPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.finished > 0; }, 30000));
    EXPECT_FALSE(f.printed);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "Printer Error");
    EXPECT_FALSE(QFile::exists(missing));
}
