#pragma once
// Where the workbooks shown in the spreadsheet program are written: a
// folder of the user's own, so that no other user can put a file or a
// link in a workbook's place.

#include <string>

namespace zb {

// <cache>/zembra/workbooks/, <cache> being XDG_CACHE_HOME or ~/.cache;
// made with mode 0700 when missing, and made private again when others
// may enter it. Throws ZbError when it cannot be made, or is a link or a
// folder of another user.
std::string privateWorkbookFolder();

}  // namespace zb
