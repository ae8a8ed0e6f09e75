#pragma once
// Drawing a registered view of a loaded session and reading back what it
// shows: the grid's captions, cells and sort kinds, or the page file.

#include <string>
#include <vector>

#include "fixtures/formula_fixtures.h"
#include "fixtures/load_fixture.h"
#include "session/session.h"
#include "shell/view_dispatch.h"

namespace zb::test {

using GridRow = std::vector<std::string>;

inline void drawRegistered(Session& s, ViewId v) {
    MD_Switch(s, v);
    ASSERT_TRUE(drawView(s, v));
}

inline GridRow gridCaptions(const Session& s) {
    GridRow c;
    for (const GridColumn& col : s.output.grid.columns) c.push_back(col.Caption);
    return c;
}

inline std::vector<GridRow> gridRows(const Session& s) {
    const GridData& g = s.output.grid.data;
    std::vector<GridRow> rows;
    for (int32_t i = 1; i <= g.rows(); ++i) {
        GridRow row;
        for (int32_t c = 1; c <= g.columns(); ++c) row.push_back(g.at(i, c));
        rows.push_back(row);
    }
    return rows;
}

// GridColumnKind of columns 1..n.
inline std::vector<int16_t> gridKinds(const Session& s, size_t n) {
    return {s.output.GridColumnKind.begin() + 1, s.output.GridColumnKind.begin() + 1 + static_cast<long>(n)};
}

inline std::string shownPage(const Session& s) {
    return readText(s.shell.BrowseTarget);
}

}  // namespace zb::test
