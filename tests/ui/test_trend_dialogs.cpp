/*
 * Shows the three trend dialogs on a league of one game and drives them as a user would. A handler
 * given to onModal acts on the open dialog; after it closes, the test reads the outcome from
 * DialogResult, the WindowCall or the settings. Two of the tests show one dialog object several
 * times, so what an earlier showing leaves behind is part of what they check.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "fixtures/load_fixture.h"
#include "platform/ui/text_codec.h"
#include "season/fn_text.h"
#include "support/modal.h"
#include "trends/trend_fixtures.h"
#include "trends/ui/frm_key_trends.h"
#include "trends/ui/frm_sig.h"
#include "trends/ui/frm_situation.h"
#include "trends/ui/trend_date_boxes.h"

using namespace zb;
using namespace zb::test;
using ui::FrmKeyTrends;
using ui::FrmSig;
using ui::FrmSituation;

namespace {

// The session behind the tests, with short names for its parts. ls must stay the first member: s
// and d are references into it, and members are initialised in the order they are declared.
struct OneGame {
    LoadedSession ls{pageLeague({TodaysGame{}}), {2021, 10, 3, 9, 0, 0}};
    Session& s = ls.session;
    platform::DialogProtocol& d = s.ui().dialog;
};

}  // namespace

// One game on 10/3/2021, the fourth date.
TEST(SituationDialog, ListsTheDatesGamesAndAnswersTheOneChosen) {
    OneGame f;
    ASSERT_EQ(f.ls.result, LoadResult::Loaded);
    FrmSituation w(f.s, nullptr);
    f.d.DialogMode = 0;
    f.d.DialogResult = 0;
    // Shared by the showings below; the chosen date positions come back in it.
    WindowCall call;
    onModal<FrmSituation>([](FrmSituation& w) {
        EXPECT_EQ(w.windowTitle(), "Situation Analysis");
        EXPECT_EQ(w.header()->text(), "Games scheduled on " + ui::toQt(FN_DayTitle(kPageDay)));
        ASSERT_EQ(w.table1()->rowCount(), 1);
        EXPECT_EQ(w.table1()->item(0, 0)->text(), "Mill Town Millers");
        EXPECT_EQ(w.table1()->item(0, 1)->text(), "at Harbor City Gulls");
        EXPECT_TRUE(w.dateBoxes()->isVisible());
        EXPECT_EQ(w.dateBoxes()->combo1()->currentIndex(), 0);
        // Positions count from 0, so 3 is the fourth date, the day of the game. The end of the
        // range is fixed there.
        EXPECT_EQ(w.dateBoxes()->combo2()->currentIndex(), 3);
        EXPECT_FALSE(w.dateBoxes()->combo2()->isEnabled());
        w.dateBoxes()->combo1()->setCurrentIndex(1);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    w.present(call);
    EXPECT_EQ(f.d.DialogResult, 1);
    EXPECT_EQ(f.d.DialogMode, 7);
    // The start was moved to position 1 and the end stayed at 3.
    EXPECT_EQ(std::make_pair(call.firstList, call.secondList), std::make_pair(1, 3));

    // For the Platinum page: Enter in the list; "Scan From:" kept but hidden.
    f.d.DialogMode = 1;
    // Cleared so that the 1 expected below must come from this showing.
    f.d.DialogResult = 0;
    onModal<FrmSituation>([](FrmSituation& w) {
        EXPECT_EQ(w.windowTitle(), "Platinum Pages");
        EXPECT_FALSE(w.dateBoxes()->isVisible());
        // The same window object is shown again, so the start date chosen in the first showing is
        // still selected.
        EXPECT_EQ(w.dateBoxes()->combo1()->currentIndex(), 1);
        QTest::keyClick(w.table1(), Qt::Key_Return);
    });
    w.present(call);
    EXPECT_EQ(f.d.DialogResult, 1);
    EXPECT_EQ(f.d.DialogMode, 7);

    // DialogResult still holds 1 from the Enter key, so the 0 below shows that Escape writes its
    // own answer.
    onModal<FrmSituation>([](FrmSituation& w) { QTest::keyClick(w.table1(), Qt::Key_Escape); });
    w.present(call);
    EXPECT_EQ(f.d.DialogResult, 0);
    EXPECT_FALSE(w.isVisible());
}

TEST(KeyTrendsDialog, ToIsTheCurrentDateAndTheCloseBoxStartsAgain) {
    OneGame f;
    ASSERT_EQ(f.ls.result, LoadResult::Loaded);
    FrmKeyTrends w(f.s, nullptr);
    WindowCall call;
    f.d.DialogResult = 0;
    // OK hands back the two list positions: 2 as chosen here and 3 for the fixed end.
    onModal<FrmKeyTrends>([](FrmKeyTrends& w) {
        EXPECT_EQ(w.windowTitle(), "Key Trends");
        EXPECT_EQ(w.dateBoxes()->combo1()->count(), 4);
        EXPECT_FALSE(w.dateBoxes()->combo2()->isEnabled());
        EXPECT_EQ(w.dateBoxes()->combo2()->currentIndex(), 3);
        w.dateBoxes()->combo1()->setCurrentIndex(2);
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    w.present(call);
    EXPECT_EQ(f.d.DialogResult, 1);
    EXPECT_EQ(std::make_pair(call.firstList, call.secondList), std::make_pair(2, 3));

    f.d.DialogResult = 0;
    onModal<FrmKeyTrends>([](FrmKeyTrends& w) {
        EXPECT_EQ(w.dateBoxes()->combo1()->currentIndex(), 2);  // kept from the last showing
        // Leaving by the close box, unlike OK, discards the chosen start: the next showing is back
        // at position 0.
        w.close();
    });
    w.present(call);
    EXPECT_EQ(f.d.DialogResult, 0);
    onModal<FrmKeyTrends>([](FrmKeyTrends& w) {
        EXPECT_EQ(w.dateBoxes()->combo1()->currentIndex(), 0);  // loaded again
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    });
    w.present(call);
    EXPECT_EQ(f.d.DialogResult, 0);
}

TEST(TrendOptionsDialog, ShowsTheSettingsAndTakesThemOnOk) {
    OneGame f;
    Settings& t = f.s.settings;
    // Method 2 corresponds to option(1), one lower, and is the choice that enables the sigma list.
    t.SigTestMethod = 2;
    t.SigTestStd = 3.5;
    FrmSig w(f.s, nullptr);
    onModal<FrmSig>([&t](FrmSig& w) {
        EXPECT_EQ(w.windowTitle(), "Trend Option Settings");
        EXPECT_TRUE(w.option(1)->isChecked());
        EXPECT_TRUE(w.combo3()->isEnabled());
        EXPECT_EQ(w.combo3()->currentText(), "3.5 sigma");
        EXPECT_EQ(w.text(1)->text(), "0.333");
        EXPECT_EQ(w.text(3)->text(), "18");
        // The click writes to the settings at once, before OK: the method becomes 1 and the sigma
        // falls from 3.5 to 2.
        w.option(0)->click();
        EXPECT_EQ(t.SigTestMethod, 1);
        EXPECT_EQ(t.SigTestStd, 2.0);
        EXPECT_FALSE(w.combo3()->isEnabled());
        EXPECT_EQ(w.combo3()->currentText(), "2 sigma");
        // Three entries with different outcomes on OK: 0.4 is taken as it is, 0.5 is not kept and
        // the setting reads 0.66666, and 3.5 games become 4.
        w.text(1)->setText("0.4");
        w.text(2)->setText("0.5");
        w.text(3)->setText("3.5");
        QTest::mouseClick(w.okButton(), Qt::LeftButton);
    });
    EXPECT_EQ(w.exec(), 1);
    EXPECT_EQ(f.d.DialogResult, 1);
    EXPECT_EQ(t.GoodBad_badpct, 0.4f);
    EXPECT_EQ(t.GoodBad_goodpct, 0.66666f);
    EXPECT_EQ(t.GoodBad_ngames, 4);

    FrmSig again(f.s, nullptr);
    onModal<FrmSig>([](FrmSig& w) {
        EXPECT_TRUE(w.option(0)->isChecked());
        w.option(1)->click();
        w.combo3()->setCurrentIndex(6);
        // setCurrentIndex does not send activated, which Qt reserves for a choice by the user, so
        // the signal is sent by hand.
        emit w.combo3()->activated(6);
        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
    });
    again.exec();
    EXPECT_EQ(f.d.DialogResult, 0);
    // Cancel leaves the method and sigma as they were clicked, because the form writes them
    // directly; a caller that wants the old values must restore them.
    EXPECT_EQ(std::make_pair(t.SigTestMethod, t.SigTestStd),
              std::make_pair(int16_t{2}, 4.0));  // the command puts them back
}
