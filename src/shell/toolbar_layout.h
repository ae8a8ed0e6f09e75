#pragma once
// The user's arrangement of the toolbars, kept in the data folder's
// "toolbar" folder as EditionCode + "_toolbar.dat": which tools stand on
// which bar, and the window's own record of where the bars stand and
// which are shown. A file holding only the window's record, as earlier
// releases wrote it, still loads, with the design's tools on the bars.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "shell/tool_arrangement.h"

namespace zb {

struct Session;
class FinalSaves;

struct ToolbarLayout {
    ToolArrangement arrangement = designedArrangement();
    std::string windowState;  // the window's bytes, as it gave them
    bool arranged = false;    // the file named the tools of the bars
};

// A larger file is no layout of ours and is not read.
inline constexpr size_t kMaxToolbarLayoutBytes = 256 * 1024;

std::string formatToolbarLayout(const ToolArrangement& arrangement, std::string_view windowState);
// What a file holds. A file that does not begin with the layout's first
// line is taken for the window's record alone. In an arrangement, a bar
// the file does not name keeps the design; an unknown bar, an unknown
// tool, a tool that cannot go on its bar and a damaged window record are
// passed over.
ToolbarLayout parseToolbarLayout(std::string_view bytes);

std::string toolbarLayoutFile(const Session& s);

// Restores the saved layout; where there is none (the first start) or the
// window cannot take it, the designed layout is put back and written
// instead. When that fails too, the user is told (once for the same
// trouble) and the design stays on the bars. Bars that leave Edit,
// Toolbar... out of reach get the design's Edit menu back.
void FMS_LoadToolbarLayout(Session& s);
// False when the layout could not be written; `why` then says why.
bool FMS_SaveToolbarLayout(Session& s, std::string* why = nullptr);
// The save of a restart and of the exit: a failure is told once for the
// same trouble, and nothing else follows from it. Another program's save
// that keeps it off the whole final wait through asks whether to wait
// again.
void saveToolbarLayoutReported(Session& s, const FinalSaves* final = nullptr);

// The user's new arrangement: the window's bars follow it and the layout
// file is written at once; false, after the user was told, when it
// cannot be written.
bool applyToolArrangement(Session& s, const ToolArrangement& arrangement);

}  // namespace zb
