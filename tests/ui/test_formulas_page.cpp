#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QWebEngineView>

#include "fixtures/formula_fixtures.h"
#include "shell/page_links.h"
#include "shell/ui/tool_set.h"
#include "support/sample_program.h"

using namespace zb;

// The pro football program on the sample: My Formulas, then Make Active on
// a formula whose name holds a blank; the redrawn page opens at it.
TEST(FormulasPage, AFormulaActionRedrawsThePageAtThatFormula) {
    test::SampleProgram program(Edition::PF);
    Session& s = program.session;
    ui::FrmMain& window = program.window;
    QAction* tool = window.tools().action("id_UploadFormula");
    ASSERT_TRUE(tool->isEnabled());
    tool->trigger();
    ASSERT_EQ(s.shell.CurrentView, view::FormulaList);
    const std::string page = s.season.HtmlDir + "html0.htm";
    EXPECT_EQ(s.shell.BrowseTarget, page);
    EXPECT_NE(test::readText(page).find("<H3>Zembra Formulas</H3>"), std::string::npos);

    const int16_t p = s.formulas.positionOf("GROUND GAME");
    ASSERT_GT(p, 0);
    ASSERT_TRUE(runLinkCommand(s, parseLinkCommand("ZBPOPUP-ACTIVATE_FORMULA-" + std::to_string(p))));
    EXPECT_EQ(s.formulas.CurrentFormula.Name, "GROUND GAME");
    // Each drawing writes the other of the two page files.
    const std::string redrawn = s.season.HtmlDir + "html1.htm";
    EXPECT_EQ(s.shell.BrowseTarget, redrawn + "#GROUND GAME");
    EXPECT_NE(test::readText(redrawn).find("<TR><TD><A NAME=\"GROUND GAME\"></A><HR>"), std::string::npos);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.browserLoading(); }, 15000));
    const QUrl shown = window.ctHtml1()->url();
    EXPECT_EQ(shown.toLocalFile().toStdString(), redrawn);
    EXPECT_EQ(shown.fragment().toStdString(), "GROUND GAME");
}
