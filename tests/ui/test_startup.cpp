/*
 * Opens and closes the main window once per edition on fake services, then checks that text
 * survives the trip from Windows-1252 bytes to a Qt string and back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>

#include "fixtures/fake_services.h"
#include "platform/ui/text_codec.h"
#include "shell/ui/frm_main.h"
#include "widgets/ui/qt_ui.h"

using namespace zb;

TEST(Startup, EveryEditionShowsItsTitleAndQuits) {
    const std::pair<Edition, const char*> editions[] = {
        {Edition::PF, "PFV,  The Pro Football Velmora"},
        {Edition::CF, "CFV,  The College Football Velmora"},
        {Edition::CB, "CBV,  The College Basketball Velmora"},
        {Edition::PB, "PBV,  The Pro Basketball Velmora"},
        {Edition::PH, "PHV,  The Pro Hockey Velmora"},
    };
    for (const auto& [edition, title] : editions) {
        ui::QtUi qtUi;
        test::FakeServices fake;
        platform::Services services{qtUi, fake.clock, fake.http, fake.protect};
        Session session(edition, services);
        auto* window = new ui::FrmMain(session, qtUi);
        // Qt deletes the window once its close is accepted, so nothing here deletes it, and the
        // pointer must not be used after that.
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QApplication::processEvents();
        EXPECT_EQ(window->windowTitle().toStdString(), title);
        qtUi.setStatus(" Ready");
        EXPECT_EQ(qtUi.statusText(), " Ready");
        EXPECT_TRUE(window->close());
        QApplication::processEvents();
    }
}

TEST(Startup, TextCodecKeepsWindows1252) {
    // A hex escape takes in all hex digits that follow it. The q ends \x93 here; a word starting
    // with a to f would be drawn into the escape.
    std::string text = "Caf\xE9 \x80 \x93quoted\x94";
    QString q = ui::toQt(text);
    EXPECT_EQ(q, QString::fromUtf8("Café € “quoted”"));
    EXPECT_EQ(ui::fromQt(q), text);
}
