#pragma once
// Three members on the league of views_fixture.h: POINTS (the views'
// formula), HOME3 (the same with 3 points of home advantage) and CONTRA
// (the points weight turned round), the group confirmed as the editor
// leaves it (members by name), POINTS the current formula.

#include <string>
#include <vector>

#include "../views/views_fixture.h"
#include "consensus/consensus_views.h"
#include "formulas/formula_files.h"
#include "session/database_build.h"
#include "shell/view_dispatch.h"

namespace zb::test {

inline std::vector<FormulaSpec> consensusFormulas() {
    return {pointsFormula(), FormulaSpec{"HOME3", 1, 0, {{1, 50}, {34, 4}, {33, 3}}},
            FormulaSpec{"CONTRA", 1, 0, {{1, -50}, {34, 4}}}};
}

inline ConsensusGroup consensusList(std::initializer_list<std::string> names) {
    ConsensusGroup g(1);
    for (const std::string& n : names) g.push_back({n, 0, 0, 0});
    return g;
}

struct ConsensusSession {
    explicit ConsensusSession(std::vector<FormulaSpec> formulas = consensusFormulas())
        : ls(viewsLeague(), {2021, 9, 26, 9, 0, 0}, formulas), s(ls.session) {
        registerConsensusViews(s);
        FMS_ReadFormula(s, "POINTS");
        FMS_ApplyDataMethod(s, s.shell.CurrentView);
        confirm({"CONTRA", "HOME3", "POINTS"});
        s.consensus.ConsensusNames[3] = "Top <Three>";
        s.consensus.ConsensusAtLeast = 2;
        s.consensus.Unanimous = 0;
    }
    void confirm(std::initializer_list<std::string> names, int16_t group = 3) {
        s.consensus.ConfirmedMembers = consensusList(names);
        s.consensus.ConfirmedGroup = group;
    }
    // Draws the view as its toolbar command does after the editor's OK.
    void draw(ViewId v) {
        MD_Switch(s, v);
        drawView(s, v);
    }
    // Rows 1..R of the main grid, each with its columns 1..C.
    std::vector<std::vector<std::string>> grid() const {
        const GridData& d = s.output.grid.data;
        std::vector<std::vector<std::string>> rows;
        for (int32_t r = 1; r <= d.rows(); ++r) {
            std::vector<std::string> row;
            for (int32_t c = 1; c <= d.columns(); ++c) row.push_back(d.at(r, c));
            rows.push_back(row);
        }
        return rows;
    }
    std::vector<std::string> headings() const {
        std::vector<std::string> h;
        for (const GridColumn& c : s.output.grid.columns) h.push_back(c.Caption);
        return h;
    }
    std::string page() const { return readText(s.shell.BrowseTarget); }

    LoadedSession ls;
    Session& s;
};

}  // namespace zb::test
