#pragma once
// The toolbar commands of the report output: the three exports and Copy
// to Clipboard, registered in the command table by their tool ids.

namespace zb {

struct Session;

inline constexpr char kExportViewTool[] = "ID_ExportGridToExcel";
inline constexpr char kExportGamesTool[] = "ID_ExportGamesToExcel";
inline constexpr char kExportTotalsTool[] = "ID_ExportDatabaseToExcel";
inline constexpr char kCopyToClipboardTool[] = "id_EditCopytoClipboard";

void registerOutputCommands(Session& s);

}  // namespace zb
