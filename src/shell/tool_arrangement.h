#pragma once
// The user's arrangement of the tools: which tools stand on which bar, in
// order. The menu bar ("Menu") counts as a bar and holds menus only, each
// whole; the button bars hold buttons, the combo tools and menus (shown
// there as drop-down buttons). A tool stands at most once on a bar, and a
// combo tool on one bar at most. The design's arrangement is the one the
// program starts with and Reset goes back to.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/tool_design.h"

namespace zb {

struct Session;

// A bar holds no more entries than this (separators included).
inline constexpr size_t kMaxBarEntries = 400;

enum class Placing { Placeable, UnknownBar, UnknownTool, MenusOnly, AlreadyOnBar, ComboOnAnotherBar, BarFull };

// Whether the tool (found without regard to case) may go on the bar.
Placing canPlace(const ToolArrangement& a, std::string_view bar, std::string_view id);
// What the customize dialog tells the user when a tool cannot go there.
std::string placingText(Placing why, const ToolArrangement& a, std::string_view id);

// Puts the tool, under the design's spelling of its id, before entry `at`
// of the bar (at its end when `at` lies past it); false when it cannot go
// there.
bool placeTool(ToolArrangement& a, std::string_view bar, std::string_view id, size_t at);
bool placeSeparator(ToolArrangement& a, std::string_view bar, size_t at);
// Entry `at` of the bar leaves it; false when there is none.
bool removeEntry(ToolArrangement& a, std::string_view bar, size_t at);
// Entry `at` changes places with its neighbour towards the start (step -1)
// or the end (+1); false when there is no such neighbour.
bool moveEntry(ToolArrangement& a, std::string_view bar, size_t at, int step);

const BarDef* findBar(const ToolArrangement& a, std::string_view bar);
// The bars the tool itself stands on, in bar order.
std::vector<std::string> barsHolding(const ToolArrangement& a, std::string_view id);
// The tool stands on a bar, or is an entry of a menu that can be reached.
bool reachable(const ToolArrangement& a, std::string_view id);
// The same, from the bars on show only: `shown` tells of a button bar
// whether it is shown (a bar it does not name is); the menu bar always is.
bool reachable(const ToolArrangement& a, const std::map<std::string, bool>& shown, std::string_view id);

// Edit, Toolbar... opens the customize dialog: bars that leave it out of
// reach could only be mended by deleting the layout file, so they are
// never accepted.
inline constexpr const char* kCustomizeTool = "id_EditToolbar";
bool customizeInReach(const ToolArrangement& a, const std::map<std::string, bool>& shown);
// Why the customize dialog does not take such bars.
extern const char* const kCustomizeOutOfReachText;
// Puts the design's Edit menu back on the menu bar, at its designed place
// among the menus there, when the bars leave Edit, Toolbar... out of
// reach; true when it did.
bool bringCustomizeInReach(ToolArrangement& a, const std::map<std::string, bool>& shown);

// A tool the customize dialog offers: a top-level menu heads each group
// (depth 0, and may itself be placed), its entries follow in menu order
// (a submenu's entries one deeper), then the tools of the same family that
// lie in no menu (depth 1).
struct OfferedTool {
    std::string id;
    std::string caption;  // without access keys
    int depth = 0;
    bool inMenu = true;
};

// The tools this edition can run: each has a command (or is a menu) and
// neither it nor a menu holding it is hidden by the edition's set-up.
std::vector<OfferedTool> offeredTools(const Session& s);

}  // namespace zb
