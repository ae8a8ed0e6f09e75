#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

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
    DesktopPrint() {
        ui::installDesktopOutput(session, &parent);
        printer = std::static_pointer_cast<ui::DesktopPrinter>(session.output.windows.printer);
        pdf = dir.filePath("printout.pdf");
        QPrinter& p = printer->printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::Letter));
        window.dateItems = {" 09/30/2021", " 10/07/2021"};
        window.dateSelected = 1;
        PI_BeginHTML(session.output, 1, 1);
        PI_HTMLCell(session.output, "Points Scored", 3, 1, 0, 1, 1);
        MainGrid& g = session.output.grid;
        g.columns = {GridColumn{"Team", 1600}, GridColumn{"Points\rPer Game", 1200}};
        g.data.reset(rows, 2);
        for (int32_t r = 1; r <= rows; ++r) {
            g.data.at(r, 1) = session.season.TeamTable[1 + (r - 1) % 3].Place + " " + std::to_string(r);
            g.data.at(r, 2) = std::to_string(r * 7);
        }
        session.output.print.PrintKind = print_kind::MainGrid;
    }
    void print() {
        PrintSource source = mainGridSource(session);
        PI_Print(session, 1, source);
    }

    static constexpr int32_t rows = 70;
    QWidget parent;
    QTemporaryDir dir;
    QString pdf;
    std::shared_ptr<ui::DesktopPrinter> printer;
};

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
    EXPECT_LT(text.find("Page 2"), text.find('\f', page2 + 1));
    EXPECT_GT(text.find("Page 2"), page2);
    EXPECT_EQ(f.session.fonts[kPrinterGridFont].Size, 10);
}

TEST(Printing, ThePrintFileBoxSendsThePrintoutIntoATextFile) {
    DesktopPrint f;
    const QString file = f.dir.filePath("printout.txt");
    acceptPrintDialog(true);
    onModal<QFileDialog>([file](QFileDialog& d) {
        d.selectFile(file);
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

TEST(Printing, AFullPagePrintsThroughTheBrowserPane) {
    DesktopPrint f;
    QWebEngineView view;
    view.resize(800, 600);
    ui::installDesktopOutput(f.session, &f.parent, &view);
    f.printer = std::static_pointer_cast<ui::DesktopPrinter>(f.session.output.windows.printer);
    QPrinter& p = f.printer->printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(f.pdf);
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    view.setHtml("<html><body><h1>Sides of the week</h1><p>Arden at Bexley</p></body></html>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 15000));
    bool finished = false, printed = false;
    QObject::connect(&view, &QWebEngineView::printFinished, [&](bool ok) {
        finished = true;
        printed = ok;
    });
    onModal<QPrintDialog>([](QPrintDialog& d) {
        EXPECT_EQ(d.findChild<QCheckBox*>("printToFile"), nullptr) << "the browser prints only on paper";
        d.accept();
    });
    f.session.output.windows.printBrowserPage();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 30000));
    EXPECT_TRUE(printed);
    EXPECT_TRUE(f.ui.boxes.empty());
    // The engine hands its pages over as pictures: a page, without text.
    QProcess info;
    info.start("pdfinfo", {f.pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(QRegularExpression("Pages:\\s+1\\n").match(infoText).hasMatch()) << infoText.toStdString();
}
