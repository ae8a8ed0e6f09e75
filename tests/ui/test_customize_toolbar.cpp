#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "fixtures/edition_commands.h"
#include "season/file_io.h"
#include "shell/command_ids.h"
#include "shell/command_table.h"
#include "shell/tool_arrangement.h"
#include "shell/toolbar_layout.h"
#include "shell/toolbar_setup.h"
#include "shell/ui/frm_customize_toolbar.h"
#include "support/sample_program.h"
#include "support/tool_seen.h"

using namespace zb;
using ui::FrmCustomizeToolbar;

namespace {

std::string layoutPath(const std::string& root, const Session& s) {
    return root + "STATS/toolbar/" + s.profile.EditionCode + "_toolbar.dat";
}

// Opens the dialog from the Edit menu's command and lets `act` work it;
// OK follows unless `act` closed the dialog itself.
void customize(test::SampleProgram& p, const std::function<void(FrmCustomizeToolbar&)>& act) {
    bool opened = false;
    test::onModal<FrmCustomizeToolbar>([&](FrmCustomizeToolbar& d) {
        opened = true;
        act(d);
        if (d.isVisible()) d.okButton()->click();
    });
    Main_ToolClick(p.session, "id_EditToolbar");
    EXPECT_TRUE(opened);
}

void add(FrmCustomizeToolbar& d, const std::string& id, const std::string& bar) {
    ASSERT_TRUE(d.choose(id, bar)) << id;
    ASSERT_TRUE(d.addButton()->isEnabled()) << id << ": " << d.note()->text().toStdString();
    d.addButton()->click();
}

QTreeWidgetItem* toolItem(const FrmCustomizeToolbar& d, const std::string& id) {
    for (QTreeWidgetItemIterator it(d.toolList()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString().toStdString() == id) return *it;
    return nullptr;
}

// Answers the message box the action opens; its text, or "" when none came.
std::string answered(QMessageBox::StandardButton answer, const std::function<void()>& action) {
    std::string text;
    test::onModal<QMessageBox>([&](QMessageBox& box) {
        text = box.text().toStdString();
        box.button(answer)->click();
    });
    action();
    return text;
}

void resetAnswering(FrmCustomizeToolbar& d, QMessageBox::StandardButton answer) {
    const std::string question = answered(answer, [&] { d.resetButton()->click(); });
    EXPECT_EQ(question,
              "Reset puts the design's tools back on every bar and shows every bar: the tools you placed are taken "
              "off. Reset the bars?");
}

QStringList barTexts(const FrmCustomizeToolbar& d) {
    QStringList texts;
    for (int i = 0; i < d.barList()->count(); ++i) texts << d.barList()->item(i)->text();
    return texts;
}

}  // namespace

TEST(CustomizeToolbar, ABrowserToolPutOnABarSurvivesARestart) {
    test::SampleProgram first(Edition::PF);
    const ui::ToolSet& tools = first.window.tools();
    EXPECT_FALSE(test::seen(tools, "id_HelpOnlineManual"));
    EXPECT_FALSE(test::seen(tools, "ID_Updates"));
    customize(first, [&](FrmCustomizeToolbar& d) {
        EXPECT_TRUE(d.isModal());
        EXPECT_EQ(d.parentWidget(), &first.window);
        EXPECT_EQ(toolItem(d, "ID_Updates")->text(1), "not on the window");
        EXPECT_EQ(toolItem(d, "ID_Updates")->parent(), toolItem(d, "ID_Web"));
        add(d, "ID_Web", kMenuBar);
        add(d, "ID_Updates", kShortcutsBar);
        EXPECT_EQ(toolItem(d, "ID_Updates")->text(1), "Shortcuts");
        EXPECT_EQ(toolItem(d, "ID_Web")->text(1), "Menu bar");
        EXPECT_EQ(toolItem(d, "id_HelpOnlineManual")->text(1), "");
    });
    EXPECT_TRUE(test::seen(tools, "id_HelpOnlineManual"));
    EXPECT_TRUE(test::seen(tools, "ID_TextScores"));
    EXPECT_TRUE(test::seen(tools, "ID_Updates"));
    EXPECT_TRUE(tools.instance(kShortcutsBar, "ID_Updates")->isEnabled());
    EXPECT_EQ(first.window.menuBar()->actions().back(), tools.menu("ID_Web")->menuAction());

    // The next start on the same files: the user's tools are where they were.
    const std::string saved = *readFile(layoutPath(first.drive.path(), first.session));
    test::SampleProgram next(Edition::PF, [&](const std::string& root) {
        ASSERT_TRUE(makeFolders(root + "STATS/toolbar"));
        ASSERT_TRUE(writeFileAtomic(layoutPath(root, first.session), saved));
    });
    ASSERT_TRUE(next.window.isVisible());
    EXPECT_EQ(next.session.shell.toolArrangement, first.session.shell.toolArrangement);
    EXPECT_TRUE(test::seen(next.window.tools(), "id_HelpZembraFAQ"));
    EXPECT_TRUE(test::seen(next.window.tools(), "ID_Updates"));
    EXPECT_TRUE(test::seen(next.window.tools(), "id_ViewStatisticsPointsScored"));
}

TEST(CustomizeToolbar, AToolTheEditionHidesIsNotOfferedAndStaysHidden) {
    // A layout that puts hidden tools on the bars, as a damaged or planted
    // file might.
    auto planted = [](const std::string& root) {
        ASSERT_TRUE(makeFolders(root + "STATS/toolbar"));
        writeFileAtomic(root + "STATS/toolbar/PFV_toolbar.dat",
                        "ZEMBRA TOOLBAR LAYOUT 1\r\n[Menu]\r\nid_File\r\nid_Utilities\r\nid_Help\r\n"
                        "[Control Toolbar]\r\nid_ViewInterDivisionRecords\r\nid_UtilGenerateTeamsFiles\r\n"
                        "id_DateSelector\r\n");
    };
    test::SampleProgram p(Edition::PF, planted);
    ASSERT_TRUE(p.window.isVisible());
    const ui::ToolSet& tools = p.window.tools();
    for (const char* id : {"id_ViewInterDivisionRecords", "id_Utilities", "id_UtilGenerateTeamsFiles"})
        EXPECT_FALSE(test::seen(tools, id)) << id;
    EXPECT_TRUE(test::seen(tools, "id_HelpAbout"));
    customize(p, [](FrmCustomizeToolbar& d) {
        for (const char* id : {"id_ViewInterDivisionRecords", "id_ViewNonDivision1ATeams", "id_Utilities",
                               "id_UtilGenerateTeamsFiles", "ID_Juice", "id_AddIn2"})
            EXPECT_FALSE(toolItem(d, id)) << id;
        EXPECT_TRUE(toolItem(d, "id_AddIn1"));
        // The bar's list shows the tools of this program only.
        ASSERT_TRUE(d.choose("id_FilePrint", kControlBar));
        EXPECT_EQ(barTexts(d), (QStringList{"Current Date"}));
        d.choose("id_FilePrint", kMenuBar);
        // The file left Edit out: the start put it back.
        EXPECT_EQ(barTexts(d), (QStringList{"File", "Edit", "Help"}));
    });
    // Out of sight, they are where the file put them, and hidden still.
    EXPECT_NE(std::find(findBar(p.session.shell.toolArrangement, kControlBar)->ids.begin(),
                        findBar(p.session.shell.toolArrangement, kControlBar)->ids.end(),
                        "id_ViewInterDivisionRecords"),
              findBar(p.session.shell.toolArrangement, kControlBar)->ids.end());
    EXPECT_FALSE(test::seen(tools, "id_ViewInterDivisionRecords"));
    EXPECT_FALSE(test::seen(tools, "id_UtilGenerateTeamsFiles"));
}

TEST(CustomizeToolbar, AnUnknownToolOrARemovedOneTheSetUpAddressesDoesNotEndTheStart) {
    // The set-up of pro football shows Points Scored on Shortcuts and hides
    // two tools there; this layout holds none of them, and a tool no
    // release has.
    test::SampleProgram p(Edition::PF, [](const std::string& root) {
        ASSERT_TRUE(makeFolders(root + "STATS/toolbar"));
        writeFileAtomic(root + "STATS/toolbar/PFV_toolbar.dat",
                        "ZEMBRA TOOLBAR LAYOUT 1\r\n[Shortcuts]\r\nid_FileSchedule\r\nid_NoSuchTool\r\n"
                        "id_ViewStatsByTeam\r\n");
    });
    EXPECT_FALSE(p.qtUi.ended());
    ASSERT_TRUE(p.window.isVisible());
    const ui::ToolSet& tools = p.window.tools();
    EXPECT_EQ(findBar(p.session.shell.toolArrangement, kShortcutsBar)->ids,
              (std::vector<std::string>{"id_FileSchedule", "id_ViewStatsByTeam"}));
    EXPECT_EQ(tools.bar(kShortcutsBar)->actions().size(), 2);
    EXPECT_FALSE(tools.instance(kShortcutsBar, "id_ViewStatisticsPointsScored"));
    EXPECT_TRUE(tools.instance(kShortcutsBar, "id_ViewStatsByTeam")->isVisible());
    // Still in its menu.
    EXPECT_TRUE(test::seenInMenus(tools.action("id_ViewStatisticsPointsScored")));
}

TEST(CustomizeToolbar, ResetGivesTheDesignAndCancelKeepsWhatWasThere) {
    test::SampleProgram p(Edition::CF);
    const ui::ToolSet& tools = p.window.tools();
    customize(p, [](FrmCustomizeToolbar& d) {
        add(d, "ID_Web", kMenuBar);
        ASSERT_TRUE(d.choose("id_FilePrint", kShortcutsBar));
        d.barList()->setCurrentRow(0);
        d.removeButton()->click();
        d.barShown()->setChecked(false);
    });
    EXPECT_TRUE(tools.bar(kShortcutsBar)->isHidden());
    EXPECT_FALSE(tools.instance(kShortcutsBar, "id_FileSchedule"));
    EXPECT_NE(p.session.shell.toolArrangement, designedArrangement());

    customize(p, [](FrmCustomizeToolbar& d) {
        resetAnswering(d, QMessageBox::Yes);
        EXPECT_TRUE(d.barShown()->isChecked());
        d.close();  // Cancel: nothing changes
    });
    EXPECT_TRUE(tools.bar(kShortcutsBar)->isHidden());
    EXPECT_TRUE(test::seen(tools, "id_HelpZembraFAQ"));

    customize(p, [](FrmCustomizeToolbar& d) { resetAnswering(d, QMessageBox::Yes); });
    EXPECT_EQ(p.session.shell.toolArrangement, designedArrangement());
    EXPECT_EQ(parseToolbarLayout(*readFile(layoutPath(p.drive.path(), p.session))).arrangement,
              designedArrangement());
    EXPECT_FALSE(tools.bar(kShortcutsBar)->isHidden());
    EXPECT_TRUE(tools.instance(kShortcutsBar, "id_FileSchedule")->isVisible());
    EXPECT_FALSE(test::seen(tools, "id_HelpZembraFAQ"));
    // The edition's set-up still holds after the reset.
    EXPECT_FALSE(test::seen(tools, "id_ViewStatLeaders"));
    EXPECT_TRUE(test::seen(tools, "id_ViewNonDivision1ATeams"));
}

TEST(CustomizeToolbar, ALayoutFileOfEarlierReleasesLoads) {
    std::string earlier;
    {
        test::SampleProgram before(Edition::PB);
        before.window.tools().bar(kShortcutsBar)->hide();
        earlier = before.window.toolbarState();
    }
    ASSERT_EQ(earlier.substr(0, 4), std::string("\x00\x00\x00\xff", 4));
    test::SampleProgram p(Edition::PB, [&](const std::string& root) {
        ASSERT_TRUE(makeFolders(root + "STATS/toolbar"));
        writeFileAtomic(root + "STATS/toolbar/PBV_toolbar.dat", earlier);
    });
    ASSERT_TRUE(p.window.isVisible());
    EXPECT_TRUE(p.window.tools().bar(kShortcutsBar)->isHidden());
    EXPECT_FALSE(p.window.tools().bar(kControlBar)->isHidden());
    EXPECT_EQ(p.session.shell.toolArrangement, designedArrangement());
    // The next save writes today's format, the bars as they stand.
    ASSERT_TRUE(FMS_SaveToolbarLayout(p.session));
    const ToolbarLayout now = parseToolbarLayout(*readFile(layoutPath(p.drive.path(), p.session)));
    EXPECT_TRUE(now.arranged);
    EXPECT_EQ(now.windowState, p.window.toolbarState());
}

TEST(CustomizeToolbar, ToolsMoveAlongABarAndGoOnlyWhereTheyFit) {
    test::SampleProgram p(Edition::PB);
    const ui::ToolSet& tools = p.window.tools();
    customize(p, [](FrmCustomizeToolbar& d) {
        // A button cannot go on the menu bar, nor a selection box on a second bar.
        ASSERT_TRUE(d.choose("ID_Updates", kMenuBar));
        EXPECT_FALSE(d.addButton()->isEnabled());
        EXPECT_EQ(d.note()->text(), "The menu bar holds menus only.");
        ASSERT_TRUE(d.choose("id_CurrentFormula", kShortcutsBar));
        EXPECT_FALSE(d.addButton()->isEnabled());
        EXPECT_EQ(d.note()->text(), "A selection box stands on one bar only: remove it from Control Toolbar first.");

        // The last tool of Shortcuts in pro basketball moves up past three
        // the edition lacks, one place in the list.
        ASSERT_TRUE(d.choose("ID_Web", kShortcutsBar));
        const int last = d.barList()->count() - 1;
        EXPECT_EQ(d.barList()->item(last)->text(), "Inter Division Records");
        EXPECT_EQ(d.barList()->item(last - 1)->text(), "Show My Trends Alerts");
        d.barList()->setCurrentRow(last);
        EXPECT_FALSE(d.downButton()->isEnabled());
        d.upButton()->click();
        EXPECT_EQ(d.barList()->item(last - 1)->text(), "Inter Division Records");
        EXPECT_EQ(d.barList()->item(last)->text(), "Show My Trends Alerts");
        EXPECT_EQ(d.barList()->currentRow(), last - 1);
        // A menu goes on a button bar as a drop-down button, after the chosen entry.
        d.addButton()->click();
        EXPECT_EQ(d.barList()->item(last)->text(), "Browser");
        EXPECT_EQ(d.barList()->currentRow(), last);
    });
    const auto& ids = findBar(p.session.shell.toolArrangement, kShortcutsBar)->ids;
    const std::vector<std::string> tail(ids.end() - 6, ids.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"id_ViewInterDivisionRecords", "ID_Web", "ID_MyTrendsAlerts",
                                              "id_YardageRankings", "id_ViewInterConferenceRecords",
                                              "id_ViewNonDivision1ATeams"}));
    QAction* browser = tools.instance(kShortcutsBar, "ID_Web");
    ASSERT_TRUE(browser);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->menu(), tools.menu("ID_Web"));
    EXPECT_FALSE(test::seen(tools, "id_YardageRankings"));
}

// Every command of the command table that an edition runs can be reached
// from its window: it is on show, or the dialog offers it and, once put
// on a bar, it is on show.
TEST(CustomizeToolbar, EveryCommandAnEditionOffersCanBeReachedFromItsWindow) {
    for (Edition edition : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        test::SampleProgram p(edition);
        SCOPED_TRACE(p.session.profile.EditionCode);
        const ui::ToolSet& tools = p.window.tools();
        const std::vector<std::string> commands = test::editionCommands(p.session);
        std::vector<std::string> placed;
        customize(p, [&](FrmCustomizeToolbar& d) {
            for (const std::string& id : commands) {
                if (test::seen(tools, id)) continue;
                ASSERT_TRUE(toolItem(d, id)) << id << " is neither on show nor offered";
                placed.push_back(id);
            }
            // A menu goes on the menu bar, which then reaches its entries.
            for (const OfferedTool& t : offeredTools(p.session))
                if (t.depth == 0 && !test::seen(tools, t.id)) add(d, t.id, kMenuBar);
            for (const std::string& id : placed)
                if (!reachable(d.arrangement(), id)) add(d, id, kShortcutsBar);
        });
        for (const std::string& id : commands) EXPECT_TRUE(test::seen(tools, id)) << id;
        EXPECT_FALSE(placed.empty());
    }
}

// The Enter a user presses to finish, after a click on Add, Remove or a
// move, does what OK does: nothing but OK is ever the default button.
TEST(CustomizeToolbar, EnterAfterAddAcceptsAsOkDoes) {
    for (Edition edition : {Edition::PF, Edition::PH}) {
        // A tool placed in an earlier run, kept by the Enter.
        test::SampleProgram p(edition);
        SCOPED_TRACE(p.session.profile.EditionCode);
        customize(p, [](FrmCustomizeToolbar& d) { add(d, "ID_Updates", kShortcutsBar); });
        const ToolArrangement earlier = p.session.shell.toolArrangement;
        ASSERT_NE(earlier, designedArrangement());

        bool closedByEnter = false;
        customize(p, [&](FrmCustomizeToolbar& d) {
            for (QPushButton* b : d.findChildren<QPushButton*>()) {
                EXPECT_EQ(b->isDefault(), b == d.okButton()) << b->text().toStdString();
                EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
            }
            // Clicks give the focus as on the desktop.
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            ASSERT_TRUE(d.choose("id_FilePrint", kShortcutsBar));
            d.barList()->setCurrentRow(0);
            QTest::mouseClick(d.downButton(), Qt::LeftButton);
            QTest::mouseClick(d.removeButton(), Qt::LeftButton);
            // Add, which cannot add the same tool twice, hands the focus on.
            ASSERT_TRUE(d.choose("ID_Web", kMenuBar));
            QTest::mouseClick(d.addButton(), Qt::LeftButton);
            EXPECT_FALSE(d.addButton()->isEnabled());
            EXPECT_TRUE(d.okButton()->isDefault());
            ASSERT_TRUE(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            closedByEnter = !d.isVisible() && d.result() == QDialog::Accepted;
        });
        EXPECT_TRUE(closedByEnter);
        const ToolArrangement& now = p.session.shell.toolArrangement;
        EXPECT_NE(now, designedArrangement());
        EXPECT_EQ(barsHolding(now, "ID_Updates"), std::vector<std::string>{kShortcutsBar});
        EXPECT_EQ(barsHolding(now, "ID_Web"), std::vector<std::string>{kMenuBar});
        EXPECT_EQ(findBar(now, kShortcutsBar)->ids.size(), findBar(earlier, kShortcutsBar)->ids.size() - 1);
        EXPECT_TRUE(test::seen(p.window.tools(), "ID_Updates"));
        EXPECT_EQ(parseToolbarLayout(*readFile(layoutPath(p.drive.path(), p.session))).arrangement, now);
    }
}

TEST(CustomizeToolbar, ResetAsksBeforeItTakesTheUsersToolsOff) {
    test::SampleProgram p(Edition::PB);
    customize(p, [](FrmCustomizeToolbar& d) {
        add(d, "ID_Web", kMenuBar);
        ASSERT_TRUE(d.choose("id_FilePrint", kShortcutsBar));
        d.barShown()->setChecked(false);
        const ToolArrangement mine = d.arrangement();

        resetAnswering(d, QMessageBox::No);
        EXPECT_EQ(d.arrangement(), mine);
        EXPECT_FALSE(d.barShown()->isChecked());
        EXPECT_EQ(d.barsShown().at(kShortcutsBar), false);
        // No is what a hasty Enter answers.
        bool asked = false;
        test::onModal<QMessageBox>([&](QMessageBox& box) {
            asked = true;
            EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
            QTest::keyClick(&box, Qt::Key_Return);
        });
        d.resetButton()->click();
        EXPECT_TRUE(asked);
        EXPECT_EQ(d.arrangement(), mine);

        resetAnswering(d, QMessageBox::Yes);
        EXPECT_EQ(d.arrangement(), designedArrangement());
        EXPECT_TRUE(d.barShown()->isChecked());

        // With nothing of the user's left to lose, Reset asks nothing.
        bool askedAgain = false;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                askedAgain = true;
                box->reject();
            }
        });
        guard.start(50);
        d.resetButton()->click();
        EXPECT_FALSE(askedAgain);
    });
    EXPECT_EQ(p.session.shell.toolArrangement, designedArrangement());
    EXPECT_FALSE(p.window.tools().bar(kShortcutsBar)->isHidden());
}

// Every caption of the tool list shows whole at the opening size, and the
// dialog stays within the screen.
TEST(CustomizeToolbar, OpensWideEnoughForEveryCaption) {
    for (Edition edition : {Edition::PF, Edition::PH}) {
        test::SampleProgram p(edition);
        SCOPED_TRACE(p.session.profile.EditionCode);
        customize(p, [](FrmCustomizeToolbar& d) {
            QTreeWidget* list = d.toolList();
            const QRect screen = d.screen()->availableGeometry();
            EXPECT_LE(d.frameGeometry().width(), screen.width());
            EXPECT_LE(d.frameGeometry().height(), screen.height());
            EXPECT_EQ(list->horizontalScrollBar()->value(), 0);
            // The margins a cell keeps on either side of its text.
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            int widest = 0;
            for (QTreeWidgetItemIterator it(list); *it; ++it) {
                const QRect cell = list->visualItemRect(*it);
                const int text = QFontMetrics((*it)->font(0)).horizontalAdvance((*it)->text(0)) + margins;
                widest = std::max(widest, text);
                EXPECT_GE(cell.width(), text) << (*it)->text(0).toStdString();
                EXPECT_LE(cell.left() + text, list->viewport()->width()) << (*it)->text(0).toStdString();
            }
            // The captions the list once cut.
            EXPECT_TRUE(toolItem(d, "ID_ExportGamesToExcel"));
            EXPECT_TRUE(toolItem(d, "ID_TextScores"));
            EXPECT_GT(widest, 0);
        });
    }
}

// Bars that leave Edit, Toolbar... out of reach would lock the user out
// of this dialog: OK says why and keeps it open.
TEST(CustomizeToolbar, BarsThatLeaveEditToolbarOutOfReachAreNotAccepted) {
    test::SampleProgram p(Edition::CF);
    const std::string why =
        "These bars leave no way back to Edit, Toolbar..., which opens this window. Keep the Edit menu on the menu "
        "bar or on a bar that is shown, or put Toolbar... itself on a bar that is shown.";
    auto removeFrom = [](FrmCustomizeToolbar& d, const char* bar, const QString& caption) {
        ASSERT_TRUE(d.choose("id_FilePrint", bar));
        const QList<QListWidgetItem*> found = d.barList()->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        d.barList()->setCurrentItem(found[0]);
        d.removeButton()->click();
    };
    customize(p, [&](FrmCustomizeToolbar& d) {
        removeFrom(d, kMenuBar, "Edit");
        EXPECT_EQ(answered(QMessageBox::Ok, [&] { d.okButton()->click(); }), why);
        EXPECT_TRUE(d.isVisible());
        // Enter is refused the same way.
        EXPECT_EQ(answered(QMessageBox::Ok, [&] { QTest::keyClick(&d, Qt::Key_Return); }), why);
        EXPECT_TRUE(d.isVisible());

        // On a bar the user hides, it is out of reach still.
        add(d, "id_Edit", kShortcutsBar);
        d.barShown()->setChecked(false);
        EXPECT_EQ(answered(QMessageBox::Ok, [&] { d.okButton()->click(); }), why);
        EXPECT_TRUE(d.isVisible());
        d.barShown()->setChecked(true);
        d.okButton()->click();
        EXPECT_FALSE(d.isVisible());
    });
    const ui::ToolSet& tools = p.window.tools();
    auto editOnShortcuts = [&] {
        const QAction* edit = tools.instance(kShortcutsBar, "id_Edit");
        return edit && edit->isVisible() && edit->menu() == tools.menu("id_Edit");
    };
    EXPECT_EQ(barsHolding(p.session.shell.toolArrangement, "id_Edit"), std::vector<std::string>{kShortcutsBar});
    EXPECT_TRUE(editOnShortcuts());
    EXPECT_TRUE(tools.action("id_EditToolbar")->isVisible());

    // Cancel leaves the window's bars as they were, whatever the dialog held.
    customize(p, [&](FrmCustomizeToolbar& d) {
        removeFrom(d, kShortcutsBar, "Edit");
        d.close();
    });
    EXPECT_TRUE(editOnShortcuts());
}

// A layout file that leaves Edit, Toolbar... on no bar that is shown, from
// an earlier run or made by hand, gets the design's Edit menu back at start.
TEST(CustomizeToolbar, ALayoutFileWithEditToolbarOutOfReachGetsTheDesignsEditBack) {
    std::string saved;
    {
        test::SampleProgram before(Edition::PH);
        customize(before, [&](FrmCustomizeToolbar& d) {
            add(d, "id_Edit", kShortcutsBar);
            d.barShown()->setChecked(false);
        });
        // Edit leaves the menu bar by hand: the file is rewritten without it.
        ToolArrangement mine = before.session.shell.toolArrangement;
        const auto& menus = findBar(mine, kMenuBar)->ids;
        const auto edit = std::find(menus.begin(), menus.end(), "id_Edit");
        ASSERT_TRUE(removeEntry(mine, kMenuBar, static_cast<size_t>(edit - menus.begin())));
        saved = formatToolbarLayout(mine, before.window.toolbarState());
    }
    test::SampleProgram p(Edition::PH, [&](const std::string& root) {
        ASSERT_TRUE(makeFolders(root + "STATS/toolbar"));
        ASSERT_TRUE(writeFileAtomic(root + "STATS/toolbar/PHV_toolbar.dat", saved));
    });
    ASSERT_TRUE(p.window.isVisible());
    EXPECT_TRUE(p.window.tools().bar(kShortcutsBar)->isHidden());
    const auto& menus = findBar(p.session.shell.toolArrangement, kMenuBar)->ids;
    ASSERT_GE(menus.size(), 3u);
    EXPECT_EQ(menus[2], "id_Edit");
    const QList<QAction*> onMenuBar = p.window.menuBar()->actions();
    ASSERT_GE(onMenuBar.size(), 3);
    EXPECT_EQ(onMenuBar[2]->menu(), p.window.tools().menu("id_Edit"));
    EXPECT_TRUE(onMenuBar[2]->isVisible());
    EXPECT_TRUE(p.window.tools().action("id_EditToolbar")->isVisible());
}
