/*
 * Sets up a session in which formula commands can be clicked and their effect on files and lists
 * read back. The constructor loads the league and three good formulas, adds the damaged file, runs
 * IN_Formula_Control and then registers the two formula windows. Tests queue replies with list()
 * and editor(), click through rig, and check captions(), position(), selected() and exists().
 */
#pragma once
// A loaded pro football program with several formulas, one of them
// damaged, and the command rig with stand-ins for the formula list and the
// formula editor.

#include <string>

#include "command_rig.h"
#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "formulas/formula_editor.h"
#include "season/file_io.h"
#include "shell/formula_actions.h"
#include "shell/load_sequence.h"

namespace zb::test {

inline FixtureBuilder formulaLeague(Edition edition = Edition::PF) {
    FixtureBuilder fx(edition);
    fx.teams(4);
    fx.season(2021).game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44);
    fx.season(2021).game(day(2021, 11, 7), 3, 4).line(-7).total(41);
    return fx;
}

struct FormulaRig {
    FormulaRig()
        : ls(formulaLeague(), {2021, 11, 1, 12, 0, 0},
             {FormulaSpec{"ALPHA", 2, 5, {{1, 100}}}, FormulaSpec{"BETA", 4, 12, {{2, 100}}},
              FormulaSpec{"GAMMA", 1, 0, {{3, 100}}}}),
          s(ls.session),
          ui(ls.fake.ui),
          rig(s) {
        // Has to be on disk before IN_Formula_Control runs, or that call would not meet the
        // damaged file.
        writeText(dataFile("BROKEN.PFF"), "Analyze Date:\r\n");
        IN_Formula_Control(s);
        rig.addWindow(kFormulaList);
        rig.addWindow(kFormulaEditor);
        MD_Switch(s, 12);
    }

    std::string dataFile(const std::string& name) const { return s.season.DataDir + name; }
    bool exists(const std::string& name) const { return existsNoCase(dataFile(name)); }

    // The list window answers an action on a row.
    void list(int32_t result, int32_t row = 0) {
        WindowAnswer a{result};
        // Only results 1 to 3 carry a row: list(2, 3) answers 2 with DialogMode 3, while list(0)
        // leaves DialogMode as it was.
        if (result >= 1 && result <= 3) a.mode = row;
        rig.answer(kFormulaList, a);
    }
    // The editor saves (after `change` touched its state) or is cancelled.
    void editor(bool save, std::function<void(FormulaEditorState&)> change = {}) {
        WindowAnswer a{save ? 1 : 0};
        // change is captured by copy because it runs later, when the editor opens; on a cancel it
        // is never called.
        if (save)
            a.act = [change](Session& s) {
                FormulaEditorLists lists = editorLists(s.season);
                FormulaEditorState e = EditFormula_Fill(s, lists);
                // Value 1 becomes 100.0 and values 2 to 32 become 0.0, while later ones stay as
                // filled; change runs after this and can override them.
                for (size_t i = 1; i < e.values.size(); ++i)
                    if (i <= 32) e.values[i] = i == 1 ? "100.0" : "0.0";
                if (change) change(e);
                EditFormula_Save(s, e, lists);
            };
        rig.answer(kFormulaEditor, a);
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> c;
        for (const auto& w : rig.shown) c.push_back(w.name + " " + w.caption);
        return c;
    }
    int32_t position(const std::string& name) const {
        for (int16_t i = 1; i <= s.formulas.FormulaCount; ++i)
            if (s.formulas.FormulaNames[static_cast<size_t>(i)] == name) return i;
        return 0;
    }
    // The entry the formula selector shows.
    std::string selected() const {
        int i = ls.window.formulaSelected;
        return i >= 0 && static_cast<size_t>(i) < ls.window.formulaItems.size() ? ls.window.formulaItems[static_cast<size_t>(i)]
                                                                              : std::string();
    }

    // Declared first because s and ui refer into it and rig is built from s; members are
    // initialised in declaration order.
    LoadedSession ls;
    Session& s;
    FakeUi& ui;
    CommandRig rig;
};

}  // namespace zb::test
