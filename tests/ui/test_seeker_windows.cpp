/*
 * Checks the two windows of the trend search: the picker of saved lists and the window that sets
 * up, runs and stores a search. The fixture opens a session on a given league and registers both
 * windows. A search starts from a click and goes on while the event loop turns, so the helper for
 * a full run waits until the window closes itself. Results are read from the session's TrendList,
 * from the message boxes and from the saved list headers, while the picker answers through
 * DialogResult and DialogMode, the chosen row.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "support/modal.h"
#include "trends/seeker_lists.h"
#include "trends/trend_fixtures.h"
#include "trends/trend_files.h"
#include "trends/ui/frm_seeker_list.h"
#include "trends/ui/frm_trend_seeker.h"
#include "trends/ui/seeker_windows.h"

using namespace zb;
using namespace zb::test;
using ui::FrmSeekerList;
using ui::FrmTrendSeeker;

namespace {

// s refers into ts, so ts has to be declared before it. The windows are registered in the
// constructor's body, when parent exists as well.
struct SeekerWindows {
    explicit SeekerWindows(const FixtureBuilder& fx = goldenLeague()) : ts(fx) { ui::registerSeekerWindows(s, parent); }
    platform::DialogProtocol& d() { return s.ui().dialog; }
    // Stores a list directly, without a search. The picker shows only the date and title, so two
    // blank records are enough.
    void saveList(double date, const std::string& title) {
        TrendListData list;
        list.Date = date;
        list.Title = title;
        list.Trends.assign(2, TrendRecord{});
        TMS_SaveWatchList(s, list, "seeker");
    }

    FakeUi& fakeUi() { return ts.ls->fake.ui; }
    bool told(const std::string& start) {
        // rfind limited to position 0 matches only at the start of the text, so a message can be
        // named by its opening words whatever counts follow.
        for (const ShownBox& b : fakeUi().boxes)
            if (b.text.rfind(start, 0) == 0) return true;
        return false;
    }

    TrendSession ts;
    Session& s = ts.s;
    QWidget parent;
};

// Ten teams, two seasons of a game a week each: long enough to search
// every after combination that Cancel comes first.
FixtureBuilder longLeague() {
    FixtureBuilder fx(Edition::PF);
    for (int t = 1; t <= 10; ++t) fx.team("Team " + std::to_string(t), "Nick" + std::to_string(t));
    for (int year : {2020, 2021}) {
        FixtureSeason& season = fx.season(year);
        for (int week = 0; week < 12; ++week)
            for (int g = 0; g < 5; ++g) {
                // Pairs each team once a week: homes are five in a row and visitors the five
                // opposite. Week 0, g 0 gives team 6 at team 1; in odd weeks the sides swap, so
                // week 1, g 0 gives team 2 at team 7.
                int home = 1 + (g + week) % 10, visitor = 1 + (g + week + 5) % 10;
                if (week % 2) std::swap(home, visitor);
                // Adding 7 days a week to the int16_t date makes an int, hence the cast back. The
                // figures come from remainders, so they vary but are the same on every run: week
                // 0, g 0 gets score(17, 15), line -1 and total 40.
                season.game(static_cast<int16_t>(day(year, 9, 5) + 7 * week), visitor, home)
                    .score(10 + (home * 7 + week * 3) % 25, 10 + (visitor * 5 + week * 11) % 25)
                    .line(-((home + week) % 8))
                    .total(40 + (g * 3) % 9);
            }
    }
    return fx;
}

// Start, then wait inside the window until the run has closed it.
void runToTheEnd(FrmTrendSeeker& w, const std::function<void()>& whileRunning = {}) {
    w.setThreads(2);
    w.startButton()->click();
    // The click has returned with the search still going, so whileRunning can look at the window
    // in that state before the wait below lets events through.
    ASSERT_TRUE(w.running());
    if (whileRunning) whileRunning();
    // The wait processes events, which lets the run report and close the window; after 60 seconds
    // it gives up and fails.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }, 60000));
}

}  // namespace

TEST(SeekerListPicker, ShowsTheHeadersAndAnswersTheChosenRow) {
    SeekerWindows f;
    f.saveList(44470.5, "older");  // 10/1/2021, then version 1
    const QString longLine = "Test After One At A Time (up to 1 games), Test Opponents One at a Time, Combine After "
                             "and Opponents,";
    // Saved second, this list becomes row 0 and pushes the older one to row 1. Its title mixes two
    // line endings, \r\n and a bare \r, and both must show as line breaks in the cell.
    f.saveList(44484.25, longLine.toStdString() + "\r\nline two\r5 Trends Found");  // 10/15/2021
    onModal<FrmSeekerList>([&longLine](FrmSeekerList& w) {
        EXPECT_EQ(w.windowTitle(), "Trend Seeker Data");
        QTableWidget& t = *w.table();
        // The table has ten rows however many lists are saved; with two of them, rows 2 to 9 stay
        // blank.
        ASSERT_EQ(t.rowCount(), 10);
        ASSERT_EQ(t.columnCount(), 2);
        EXPECT_EQ(t.horizontalHeaderItem(0)->text(), "Run on");
        EXPECT_EQ(t.horizontalHeaderItem(1)->text(), "Description");
        // The expected text uses the system's own short date format, so the check holds under any
        // locale.
        EXPECT_EQ(t.item(0, 0)->text(), QLocale::system().toString(QDate(2021, 10, 15), QLocale::ShortFormat));
        EXPECT_EQ(t.item(0, 1)->text(), longLine + "\nline two\n5 Trends Found");
        EXPECT_EQ(t.item(1, 1)->text(), "older");
        for (int r = 2; r < 10; ++r) EXPECT_TRUE(t.item(r, 0)->text().isEmpty() && t.item(r, 1)->text().isEmpty());
        // At least five lines a row; every line of a description whole, in a
        // window that needs no scrolling sideways.
        EXPECT_GE(t.rowHeight(0), 5 * QFontMetrics(t.font()).lineSpacing());
        EXPECT_GE(t.columnWidth(1), QFontMetrics(t.font()).horizontalAdvance(longLine));
        EXPECT_EQ(t.horizontalScrollBar()->maximum(), 0);
        EXPECT_EQ(t.currentRow(), 0);
        w.okButton()->click();
    });
    showWindow(f.s, "frmSeekerList");
    EXPECT_EQ(f.d().DialogResult, 1);
    EXPECT_EQ(f.d().DialogMode, 0);

    // One way of leaving the picker: the row made current first, the action, and the DialogResult
    // and DialogMode expected afterwards.
    struct Case {
        const char* what;
        int row;
        std::function<void(FrmSeekerList&)> answer;
        int32_t result, mode;
    };
    const Case cases[] = {
        {"OK on the last row, an empty one", 9, [](FrmSeekerList& w) { w.okButton()->click(); }, 1, 9},
        {"a double click on the second row", 6,
         [](FrmSeekerList& w) {
             QTableWidget& t = *w.table();
             const QPoint cell = t.visualItemRect(t.item(1, 1)).center();
             // A single click comes before the double click, as with a real mouse. Row 6 was
             // current, so the expected mode of 1 proves that the clicked row is the one answered.
             QTest::mouseClick(t.viewport(), Qt::LeftButton, {}, cell);
             QTest::mouseDClick(t.viewport(), Qt::LeftButton, {}, cell);
         },
         1, 1},
        {"Cancel", 4, [](FrmSeekerList& w) { w.cancelButton()->click(); }, 0, 0},
        {"Escape", 4, [](FrmSeekerList& w) { QTest::keyClick(w.table(), Qt::Key_Escape); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared to a value that none of the cases expects, so a result left untouched would
        // show. On Cancel and Escape the mode must become 0 although row 4 was current.
        f.d().DialogResult = 7;
        f.d().DialogMode = 7;
        onModal<FrmSeekerList>([&c](FrmSeekerList& w) {
            w.table()->setCurrentCell(c.row, 0);
            c.answer(w);
        });
        showWindow(f.s, "frmSeekerList");
        EXPECT_EQ(f.d().DialogResult, c.result);
        EXPECT_EQ(f.d().DialogMode, c.mode);
    }
}

TEST(TrendSeekerWindow, RunsWithTheDefaultsAndSavesTheList) {
    SeekerWindows f{pageLeague({})};
    f.s.settings.SigTestMethod = 2;
    f.s.settings.SigTestStd = 1.0;
    onModal<FrmTrendSeeker>([&f](FrmTrendSeeker& w) {
        EXPECT_EQ(w.windowTitle(), "Trend Seeker");
        // The defaults of each showing, and the estimate that follows them.
        for (QCheckBox* box : {w.includeAfter(), w.includeOpponent(), w.doAllCombinations(), w.testAllSituations(),
                               w.testPointRanges()})
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(w.includeAfterMultiple()->isChecked());
        EXPECT_FALSE(w.includeGoodBad()->isChecked());
        EXPECT_TRUE(w.dateOption(0)->isChecked() && w.afterOption(0)->isChecked());
        EXPECT_EQ(w.sampleSizeCombo()->currentText(), "1 game");
        EXPECT_EQ(w.unitLimitCombo()->currentText(), "1 units");
        EXPECT_EQ(w.pctLimitCombo()->currentText(), "50%");
        EXPECT_EQ(w.combo(7)->currentText(), "1 day");
        EXPECT_EQ(w.combo(8)->currentText(), "0 points");
        EXPECT_FALSE(w.combo(8)->isEnabled());
        EXPECT_EQ(w.label3()->text().toStdString(), potentialText(w.potentialCount()));
        EXPECT_GT(w.potentialCount(), 0);
        // Without the opponent box there is nothing to combine.
        w.includeOpponent()->click();
        EXPECT_FALSE(w.doAllCombinations()->isEnabled() || w.doAllCombinations()->isChecked());
        w.includeOpponent()->click();
        w.doAllCombinations()->click();
        // Moves the Seek To date to the last entry of its list before the run starts.
        w.combo(2)->setCurrentIndex(w.combo(2)->count() - 1);
        // These checks run between Start and the end of the search: the settings are locked,
        // Cancel stays usable, and the label has gone from an estimate to the final count.
        runToTheEnd(w, [&w] {
            EXPECT_FALSE(w.startButton()->isEnabled());
            EXPECT_FALSE(w.includeAfter()->isEnabled() || w.combo(1)->isEnabled() || w.dateOption(3)->isEnabled());
            EXPECT_TRUE(w.cancelButton()->isEnabled());
            EXPECT_TRUE(w.label3()->text().endsWith(" Final Combinations To Scan"));
        });
    });
    showWindow(f.s, "frmTrendSeeker");
    EXPECT_TRUE(f.told("Trend Seeker found "));
    const TrendListData& list = f.s.trends.TrendList;
    EXPECT_GT(list.upperBound(), 0);
    // The title carries the number of trends found, which must agree with the list itself; an
    // uncancelled run adds no warning.
    EXPECT_NE(list.Title.find(std::to_string(list.upperBound()) + " Trends Found"), std::string::npos);
    EXPECT_EQ(list.Title.find("WARNING"), std::string::npos);
    // The headers are read back from the saved lists, where entry 0 is the newest, so this proves
    // the run stored its result.
    const auto saved = readSeekerListHeaders(f.s.season, f.s.profile.EditionCode);
    ASSERT_TRUE(saved[0].present);
    EXPECT_EQ(saved[0].Title, list.Title);
}

TEST(TrendSeekerWindow, CancelWhileItRunsSavesWhatWasFound) {
    SeekerWindows f{longLeague()};
    onModal<FrmTrendSeeker>([](FrmTrendSeeker& w) {
        w.includeAfterMultiple()->click();
        w.includeGoodBad()->click();
        // Index 9 is the tenth choice, which the title below reports as up to 10 games. With the
        // two boxes above it makes the search large enough to be interrupted.
        w.combo(3)->setCurrentIndex(9);
        w.combo(2)->setCurrentIndex(w.combo(2)->count() - 1);
        runToTheEnd(w, [&w] {
            w.cancelButton()->click();
            EXPECT_TRUE(w.isVisible());  // a run's Cancel stops it and does not close
        });
    });
    showWindow(f.s, "frmTrendSeeker");
    EXPECT_TRUE(f.told("Trend Seeker found "));
    const std::string& title = f.s.trends.TrendList.Title;
    EXPECT_NE(title.find("Test After Combinations (up to 10 games), "), std::string::npos);
    // The warning must close the title, so a list cut short can be told from a complete one when
    // it is picked later.
    EXPECT_TRUE(title.ends_with(", WARNING!  Seeker was cancelled before it completed!")) << title;
}

TEST(TrendSeekerWindow, WrongDatesAndNothingToScanStartNothing) {
    SeekerWindows f{pageLeague({})};
    onModal<FrmTrendSeeker>([&f](FrmTrendSeeker& w) {
        // Index 2 for the start and 0 for the end puts Seek From after Seek To. Start then only
        // shows the message, and the controls stay usable.
        w.combo(1)->setCurrentIndex(2);
        w.combo(2)->setCurrentIndex(0);
        w.startButton()->click();
        EXPECT_TRUE(f.told("The 'Seek From' date is after the 'Seek To' date, adjust dates and try again"));
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(w.startButton()->isEnabled() && w.includeAfter()->isEnabled());

        f.fakeUi().boxes.clear();
        // With neither after situations nor opponents to test there is nothing to combine: the
        // label loses its number, and Start does nothing, without a message.
        w.includeAfter()->click();
        w.includeOpponent()->click();
        EXPECT_EQ(w.label3()->text(), " Combinations To Scan");
        w.startButton()->click();
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(f.fakeUi().boxes.empty());
        EXPECT_TRUE(w.isVisible());
        w.cancelButton()->click();  // outside a run it closes
        EXPECT_FALSE(w.isVisible());
    });
    showWindow(f.s, "frmTrendSeeker");
    // Neither attempt ran a search, so even the newest slot among the saved lists is still empty.
    EXPECT_FALSE(readSeekerListHeaders(f.s.season, f.s.profile.EditionCode)[0].present);
}
