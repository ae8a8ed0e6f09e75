/*
 * Turns the page and the main grid on screen into tables and writes them, one below the other, to
 * a workbook or as CSV text. The work is split around the dialog: the page is read into
 * ExportPageTable first, and only after askExport agrees is the grid copied into ExportTable and
 * the output written. When PI_HTMLToTable returns false the page part is left out.
 */
#include "output/export_view.h"

#include "output/export_target.h"
#include "output/page_table.h"
#include "output/view_subjects.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

VariantTable gridTable(const Session& s) {
    const MainGrid& grid = s.output.grid;
    const int32_t rows = grid.data.rows();
    const int32_t columns = static_cast<int32_t>(grid.columns.size());
    VariantTable t(rows + 1, columns);
    for (int32_t c = 1; c <= columns; ++c) {
        t.at(1, c) = grid.columns[static_cast<size_t>(c - 1)].Caption;
        for (int32_t r = 1; r <= rows; ++r) {
            // GridData can have fewer columns than the heading list; a surplus heading gets empty
            // text instead of a subscript error.
            const std::string v = c <= grid.data.columns() ? trim(grid.data.at(r, c)) : std::string();
            t.at(r + 1, c) = isNumericText(v) ? VariantCell(numericValue(v)) : VariantCell("'" + v);
        }
    }
    return t;
}

void PI_ExportView(Session& s) {
    bool pageRead = false;
    // The page is read before the dialog, whatever the user then chooses.
    if (!runExport(s, [&](ExportFiles&) { pageRead = PI_HTMLToTable(s); })) return;
    if (!askExport(s, false)) return;
    runExport(s, [&](ExportFiles& files) {
        s.output.ExportTable = gridTable(s);
        const VariantTable& page = s.output.ExportPageTable;
        const VariantTable& grid = s.output.ExportTable;
        const bool withGrid = !UT_IsFullPageView(s);
        if (spreadsheetTarget(s)) {
            std::vector<SheetBlock> blocks;
            int32_t below = 0;
            if (pageRead) {
                blocks.push_back({&page, 1, page.rows(), true});
                below = page.rows();
            }
            // A page of 12 rows puts the grid at row 13; without a page, below is 0 and the grid
            // starts at row 1.
            if (withGrid) blocks.push_back({&grid, below + 1, grid.rows(), false});
            files.writeWorkbook(blocks);
        } else {
            files.writeCsv((pageRead ? csvText(page) : std::string()) + (withGrid ? csvText(grid) : std::string()));
        }
        files.finish({"Current View has been exported to Excel!", "Current View has been exported to "});
    });
}

}  // namespace zb
