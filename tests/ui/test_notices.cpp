/*
 * Checks the small notice windows and the About window: their texts, their missing close box and
 * where they appear. The notices are switched on and off through showNotice and have no buttons,
 * whereas About is modal and holds its caller until OK is clicked.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/ui/text_codec.h"
#include "shell/splash.h"
#include "shell/ui/frm_about.h"
#include "support/modal.h"
#include "widgets/ui/frm_printing.h"
#include "widgets/ui/frm_reini.h"
#include "widgets/ui/frm_yes_no.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;

namespace {

// Centres the window with its frame on the whole primary screen, not just the area free of panels.
// On an 800 by 600 screen at the origin, a 200 by 100 window belongs at (300, 250).
QPoint centredPosition(const QWidget& w) {
    QRect area = QGuiApplication::primaryScreen()->geometry();
    QSize size = w.frameGeometry().size();
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

}  // namespace

TEST(Notices, RestartAndPrintingNoticesShowTheirTexts) {
    ui::QtUi qtUi;
    struct Case {
        platform::Ui::Notice notice;
        QWidget* window;
        const char* text;
    };
    const Case cases[] = {
        {platform::Ui::Notice::Restart, &qtUi.frmReini(), "Zembra is starting over, please wait...."},
        {platform::Ui::Notice::Printing, &qtUi.frmPrinting(), "Printing..."},
    };
    for (const auto& c : cases) {
        qtUi.showNotice(c.notice, true);
        EXPECT_TRUE(c.window->isVisible()) << c.text;
        EXPECT_EQ(c.window->windowTitle(), "Zembra");
        EXPECT_FALSE(c.window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_EQ(c.window->findChild<QLabel*>()->text(), c.text);
        EXPECT_TRUE(c.window->findChildren<QPushButton*>().isEmpty());
        EXPECT_EQ(c.window->pos(), centredPosition(*c.window)) << c.text;
        qtUi.showNotice(c.notice, false);
        EXPECT_FALSE(c.window->isVisible()) << c.text;
    }
}

TEST(Notices, WhichWindowsCentreAgainAtEveryShow) {
    ui::QtUi qtUi;
    struct Case {
        QWidget* window;
        bool everyShow;
    };
    const Case cases[] = {{&qtUi.frmPrinting(), true}, {&qtUi.frmYesNo(), true}, {&qtUi.frmReini(), false}};
    for (const auto& c : cases) {
        c.window->show();
        // The first show uses up any centring done only once. After the move to (5, 5), a window
        // that centres at every show returns to the middle, while the restart notice stays at (5,
        // 5).
        c.window->move(5, 5);
        c.window->hide();
        c.window->show();
        EXPECT_EQ(c.window->pos(), c.everyShow ? centredPosition(*c.window) : QPoint(5, 5))
            << c.window->metaObject()->className();
        c.window->hide();
    }
}

TEST(About, ShowsTitleReleaseAndNotice) {
    platform::DialogProtocol protocol;
    // A value set beforehand, to show that closing About with OK leaves the shared dialog result
    // alone.
    protocol.DialogResult = 4;
    std::string title = "PFV,  The Pro Football Velmora";
    // The window gets a function instead of a text, so the title changed at the end of round one
    // must appear in round two.
    ui::FrmAbout about(protocol, [&] { return title; });
    for (int round = 0; round < 2; ++round) {
        // The steps are set up before present(), because that call does not return until the
        // window has closed.
        zb::test::onModal<ui::FrmAbout>([&](ui::FrmAbout& w) {
            EXPECT_EQ(w.windowTitle(), "Zembra");
            EXPECT_EQ(w.label(1)->text().toStdString(), title);
            EXPECT_EQ(w.label(2)->text(), "Release 26.00");
            EXPECT_EQ(w.label(3)->text(), ui::toQt(legalNotice()));
            EXPECT_EQ(w.csCmd1()->text(), "OK");
            EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            QTest::mouseClick(w.csCmd1(), Qt::LeftButton);
        });
        about.present();
        EXPECT_FALSE(about.isVisible());
        title = "PHV,  The Pro Hockey Velmora";  // read again at every show
    }
    EXPECT_EQ(protocol.DialogResult, 4);
}
