/*
 * Lays out the formula editor's parameters as a two-column grid and hands it to the general print
 * command, together with the title, database, comments and date of change. Column widths are
 * measured on screen text, because the grid printer converts widths from the screen grid font to
 * the printer's.
 */
#include "output/print_formula.h"

#include <algorithm>

#include "formulas/formula_editor.h"
#include "output/grid_protocol.h"
#include "output/print_command.h"
#include "session/session.h"

namespace zb {

void printFormulaEditor(Session& s, const FormulaPrintout& printout) {
    // The columns are as wide as the editor's own: the widest of heading and
    // cells in the screen grid font, plus a margin of "00".
    const FontEntry& font = s.fonts[kScreenGridFont];
    const float margin = PI_TextWidth(s, font, "00");
    float nameWidth = PI_TextWidth(s, font, "Parameter Name");
    float valueWidth = PI_TextWidth(s, font, "Value");
    GridData data;
    // Grid rows and columns count from 1 and the parameters from 0, hence the + 1 below. Without
    // parameters the grid has no rows and the columns are as wide as their headings.
    data.reset(static_cast<int32_t>(printout.parameters.size()), 2);
    for (size_t i = 0; i < printout.parameters.size(); ++i) {
        const auto& [name, value] = printout.parameters[i];
        data.at(static_cast<int32_t>(i) + 1, 1) = name;
        data.at(static_cast<int32_t>(i) + 1, 2) = value;
        nameWidth = std::max(nameWidth, PI_TextWidth(s, font, name));
        valueWidth = std::max(valueWidth, PI_TextWidth(s, font, value));
    }
    std::vector<GridColumn> columns = {GridColumn{"Parameter Name", margin + nameWidth},
                                       GridColumn{"Value", margin + valueWidth}};
    PrintSource source;
    // These point to local variables, which is enough because the source is used within the
    // PI_Print call below.
    source.columns = &columns;
    source.data = &data;
    source.Caption = printout.title;
    source.formula.Database = printout.database;
    source.formula.Comments = printout.comments;
    source.formula.LastModified = printout.lastModified;
    // Must be set before PI_Print, which reads it to choose the grid body and to add the formula
    // details after it.
    s.output.print.PrintKind = print_kind::EditFormula;
    PI_Print(s, 0, source);
}

}  // namespace zb
