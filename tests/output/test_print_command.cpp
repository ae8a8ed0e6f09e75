/*
 * Runs the print command from its dialog to its end against a fake printer and a fake user
 * interface. The rig builds a grid, sets the dialog's answers and records what was printed, which
 * boxes and notices appeared, and whether the document was finished or aborted. The tests cover
 * cancelling, the notice around a print, failures at different stages, and kinds that print a
 * header or a picture. After each run the shared session state, such as the page number and grid
 * font, is compared with what it should be left at.
 */
#include <gtest/gtest.h>

#include "output/print_rig.h"
#include "season/file_io.h"

using namespace zb;
using namespace zb::test;

namespace {

const ShownBox kPrinterError{"Printer Error", platform::mb::Exclamation | platform::mb::OkOnly, "Zembra"};

// A wrong count ends this helper before the loop indexes the boxes. The assertion leaves only the
// helper, so the calling test goes on to its other checks.
void expectBoxes(const FakeUi& ui, const std::vector<ShownBox>& boxes) {
    ASSERT_EQ(ui.boxes.size(), boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(ui.boxes[i].text, boxes[i].text);
        EXPECT_EQ(ui.boxes[i].flags, boxes[i].flags);
        EXPECT_EQ(ui.boxes[i].title, boxes[i].title);
    }
}

}  // namespace

TEST(PrintCommand, ACancelledDialogPrintsNothingAndSaysNothing) {
    struct Case {
        PrintChoice choice;
        std::string file;  // what the save dialog answers
        int fileDialogs;
    };
    // There are two ways to cancel: in the print dialog, where no file dialog follows, and in the
    // save dialog, which is shown once and answers with an empty name.
    const Case cases[] = {{PrintChoice::Cancelled, "unused.txt", 0}, {PrintChoice::File, "", 1}};
    for (const Case& c : cases) {
        PrintRig f;
        f.makeGrid({"Team"}, 800, 1);
        f.printer->choices = {c.choice};
        // The empty answer must stay empty; with the folder put in front it would read as a real
        // path instead of a cancel.
        f.printer->printFile = c.file.empty() ? "" : f.session.season.DataDir + c.file;
        // An arbitrary number to recognise later: a print that had started would begin its own
        // page count and overwrite the 7.
        f.session.output.print.PageNumber = 7;
        PrintSource source = f.gridSource();
        f.session.output.print.PrintKind = print_kind::StatGrid;
        PI_Print(f.session, 0, source);
        EXPECT_EQ(f.printer->record.pages, 0);
        EXPECT_EQ(f.printer->fileDialogs, c.fileDialogs);
        EXPECT_TRUE(f.ui.boxes.empty());
        EXPECT_TRUE(f.ui.notices.empty());
        EXPECT_EQ(f.session.output.print.PageNumber, 7);
        EXPECT_TRUE(listFiles(f.session.season.DataDir, "*.txt").empty());
    }
}

TEST(PrintCommand, TheMainWindowShowsTheNoticeWhileItPrints) {
    for (int16_t quiet : {0, 1}) {
        PrintRig f;
        f.makeGrid({"Team"}, 800, 3);
        PrintSource source = f.gridSource();
        f.session.output.print.PrintKind = print_kind::MainGrid;
        PI_Print(f.session, quiet, source);
        EXPECT_TRUE(f.printer->record.finished);
        EXPECT_EQ(f.session.output.print.PrintToFile, 0);
        // The notice is expected as a pair, on and then off, and a quiet print must give neither.
        const std::vector<std::string> notices =
            quiet == 0 ? std::vector<std::string>{"printing:on", "printing:off"} : std::vector<std::string>{};
        EXPECT_EQ(f.ui.notices, notices);
        // Three rows need at least three yields. The check is a lower bound, so yields elsewhere
        // in the print do no harm.
        EXPECT_GE(f.ui.yields, 3) << "a yield before every row";
        EXPECT_EQ(f.ui.hourglass, 0);
    }
}

TEST(PrintCommand, AFailedPrintIsReportedAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        // Runs after the grid and the print kind are set, so a case can overwrite either, as the
        // chart case does.
        std::function<void(PrintRig&)> arrange;
        // True where the document had already been started when the failure came. A refused start
        // and a print to file have no open document to abort.
        bool aborted;
    };
    const Case cases[] = {
        {"the printer refuses the document", [](PrintRig& f) { f.printer->refuseStart = true; }, false},
        {"the printer fails at the end", [](PrintRig& f) { f.printer->failAtEnd = true; }, true},
        {"the main view's page was never built",
         [](PrintRig& f) { f.session.output.page = HtmlPage{}; }, true},
        {"the print file cannot be written",
         [](PrintRig& f) {
             f.printer->choices = {PrintChoice::File};
             f.printer->printFile = f.session.season.DataDir + "no such folder/printout.txt";
         },
         false},
        {"a chart with no picture on the clipboard",
         [](PrintRig& f) { f.session.output.print.PrintKind = print_kind::PowerChart; }, true},
    };
    for (const Case& c : cases) {
        PrintRig f;
        f.makeGrid({"Team"}, 9000, 2);  // wide enough to shrink the grid font
        f.session.output.print.PrintKind = print_kind::MainGrid;
        c.arrange(f);
        PrintSource source = f.gridSource();
        PI_Print(f.session, 0, source);
        expectBoxes(f.ui, {kPrinterError});
        EXPECT_EQ(f.printer->record.aborted, c.aborted) << c.what;
        EXPECT_FALSE(f.printer->record.finished) << c.what;
        EXPECT_EQ(f.ui.notices, (std::vector<std::string>{"printing:on", "printing:off"})) << c.what;
        // The wide grid makes the print shrink this font, and the user's 10 points have to return
        // on the failing paths too.
        EXPECT_EQ(f.session.fonts[kPrinterGridFont].Size, 10) << c.what;
        EXPECT_EQ(f.ui.hourglass, 0) << c.what;
        // In the file case this shows that no partial printout was left.
        EXPECT_FALSE(existsNoCase(f.printer->printFile)) << c.what;
    }
}

TEST(PrintCommand, AKindWithoutABodyPrintsTheHeaderAlone) {
    PrintRig f;
    f.makeGrid({"Team"}, 800, 2);
    // The kind 20 has no body, so even with a grid supplied only the six header texts appear, and
    // the document still finishes normally.
    const PrintRecord& r = f.print(20, f.gridSource());
    EXPECT_EQ(r.texts(), (std::vector<std::string>{"Zembra, Release 26.00", "Page 1",
                                                   "Database:  All Games Season To Date", "Formula:  MYFORM",
                                                   "For:  10/07/2021", "Date Printed:  11-01-2021, 12:00"}));
    EXPECT_TRUE(r.finished);
}

TEST(PrintCommand, AChartPrintsThePictureItHandsOverUnderTheHeader) {
    PrintRig f;
    // One 32-bit value a pixel: 100 x 50 makes 5000. The source holds only a pointer, so the
    // picture has to outlive the print.
    const PrintPicture chart{100, 50, std::vector<uint32_t>(5000)};
    PrintSource source;
    source.picture = &chart;
    const PrintRecord& r = f.print(print_kind::StatChart, source);
    ASSERT_TRUE(r.finished);
    const PrintedItem& picture = r.items.back();
    ASSERT_EQ(picture.kind, PrintedItem::Picture);
    // The picture starts at 1970, just under the header, and fills the width between the margins.
    // At 100 x 50 its height is half its width.
    EXPECT_EQ(std::vector<double>({picture.x, picture.y, picture.x2, picture.y2}),
              std::vector<double>({kL, 1970, kR - kL, (kR - kL) / 2}));
}

TEST(PrintCommand, PrinterSetUpShowsItsDialogOnly) {
    PrintRig f;
    PI_PrinterSetup(f.session);
    EXPECT_EQ(f.printer->setupDialogs, 1);
    EXPECT_EQ(f.printer->printDialogs, 0);
    EXPECT_EQ(f.printer->record.pages, 0);
    EXPECT_TRUE(f.ui.boxes.empty());
}
