/*
 * Checks the help pages as files on disk, then drives the help window through them by its toolbar
 * actions. The page pane loads asynchronously, so the window tests wait for a page before they
 * look at it. The onModal handler is armed first and runs while CONTXTID_ShowHelp has the window
 * open; that call turns a context number into the entry page.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QTest>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <regex>

#include "fixtures/fake_services.h"
#include "season/file_io.h"
#include "session/help_topics.h"
#include "session/session.h"
#include "support/modal.h"
#include "widgets/ui/frm_html_help.h"

using namespace zb;

namespace {

// Ends in a slash because page names are appended to it as they are.
const std::string kHelpDir = std::string(ZEMBRA_BINARY_DIR) + "/Help/";

std::string shownPage(const ui::FrmHTMLHelp& w) {
    return w.ctHtml1()->url().toLocalFile().toStdString();
}

// Waits until the pane shows the page, with its own title (so that the
// page has replaced the one before it).
bool waitForPage(ui::FrmHTMLHelp& w, const std::string& page) {
    std::string text = readFile(kHelpDir + page).value_or("");
    size_t from = text.find("<title>") + 7;
    QString title = QString::fromStdString(text.substr(from, text.find("</title>") - from));
    bool ok = QTest::qWaitFor([&] { return shownPage(w) == kHelpDir + page && w.ctHtml1()->title() == title; }, 10000);
    if (!ok) ADD_FAILURE() << "expected " << page << ", shown " << shownPage(w);
    return ok;
}

}  // namespace

TEST(HelpPages, EveryTopicAndEveryLinkResolvesToAPageBesideThePrograms) {
    const std::regex href("href=\"([^\"#]+)\"");
    for (const auto& page : helpTablePages()) {
        auto text = readFile(kHelpDir + page);
        ASSERT_TRUE(text.has_value()) << page;
        // The first line feed has to stand right behind a carriage return: if the pair is found at
        // 80, the line feed must be at 81. A page with no line break at all fails as well.
        EXPECT_EQ(text->find("\n"), text->find("\r\n") + 1) << page << ": lines end in CR LF";
        EXPECT_NE(text->find("<title>"), std::string::npos) << page;
        for (std::sregex_iterator m(text->begin(), text->end(), href), end; m != end; ++m)
            EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(kHelpDir + (*m)[1].str())))
                << page << " links to " << (*m)[1].str();
    }
}

TEST(HelpWindow, OpensByContextAndStepsThroughItsHistory) {
    test::FakeServices fake;
    Session session(Edition::PF, fake.services());
    session.season.HelpDir = kHelpDir;
    zb::test::onModal<ui::FrmHTMLHelp>([&](ui::FrmHTMLHelp& w) {
        EXPECT_EQ(w.windowTitle(), "Zembra Help");
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        ASSERT_TRUE(waitForPage(w, "sec10-2.htm"));
        EXPECT_EQ(w.EntryPage, "sec10-2.htm");

        // Back with nothing to go back to changes nothing.
        w.tool("id_Back")->trigger();
        // A navigation that should not happen gives nothing to wait for, so the test allows it 100
        // ms to show itself before it checks that the page is unchanged.
        QTest::qWait(100);
        EXPECT_EQ(shownPage(w), kHelpDir + "sec10-2.htm");

        w.tool("id_Contents")->trigger();
        ASSERT_TRUE(waitForPage(w, "contents.htm"));
        w.tool("id_Back")->trigger();
        ASSERT_TRUE(waitForPage(w, "sec10-2.htm"));
        w.tool("id_Back")->trigger();
        QTest::qWait(100);
        EXPECT_EQ(shownPage(w), kHelpDir + "sec10-2.htm");
        // Back at the first page was ignored without losing the forward entry, so Forward still
        // reaches the contents page.
        w.tool("id_Forward")->trigger();
        ASSERT_TRUE(waitForPage(w, "contents.htm"));
        w.tool("id_Forward")->trigger();
        QTest::qWait(100);
        EXPECT_EQ(shownPage(w), kHelpDir + "contents.htm");

        w.tool("id_Print")->trigger();
        ASSERT_EQ(fake.ui.boxes.size(), 1u);
        EXPECT_EQ(fake.ui.boxes[0].text,
                  "To print this page, click the Right Mouse button on the page and select the Print option");
        EXPECT_EQ(fake.ui.boxes[0].flags, platform::mb::OkOnly);
        EXPECT_EQ(shownPage(w), kHelpDir + "contents.htm");
    });
    ui::CONTXTID_ShowHelp(session, 2180);
}

TEST(HelpWindow, NumbersWithoutAPageOpenTheHelpFolder) {
    test::FakeServices fake;
    Session session(Edition::PH, fake.services());
    session.season.HelpDir = kHelpDir;
    for (int32_t id : {0, 2185}) {
        zb::test::onModal<ui::FrmHTMLHelp>([&](ui::FrmHTMLHelp& w) {
            EXPECT_EQ(w.EntryPage, "");
            // The address is empty until the load gets under way. The paths are then compared in
            // canonical form, because kHelpDir ends in a slash and the pane's address need not.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !w.ctHtml1()->url().isEmpty(); }, 10000));
            EXPECT_EQ(QFileInfo(w.ctHtml1()->url().toLocalFile()).canonicalFilePath(),
                      QFileInfo(QString::fromStdString(kHelpDir)).canonicalFilePath());
        });
        ui::CONTXTID_ShowHelp(session, id);
    }
    EXPECT_TRUE(fake.ui.boxes.empty());
}
