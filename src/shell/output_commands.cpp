/*
 * Binds the export and clipboard tool ids to their handlers in the session's command table.
 */
#include "shell/output_commands.h"

#include "output/clipboard_text.h"
#include "output/export_games.h"
#include "output/export_totals.h"
#include "output/export_view.h"
#include "output/print_formula.h"
#include "session/session.h"
#include "shell/command_table.h"

namespace zb {

void registerOutputCommands(Session& s) {
    registerToolCommand(s, kExportViewTool, PI_ExportView);
    registerToolCommand(s, kExportGamesTool, PI_ExportGames);
    registerToolCommand(s, kExportTotalsTool, PI_ExportTotals);
    registerToolCommand(s, kCopyToClipboardTool, CopyClipboard);
    // Formula printing is set as a window hook, not a tool command, so it has no tool id.
    s.output.windows.printFormula = printFormulaEditor;
}

}  // namespace zb
