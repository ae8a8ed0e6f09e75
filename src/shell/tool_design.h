#pragma once
// The designed toolbar: every tool with its id, caption and tip, the menus
// with their entries, and the bars. The main window builds its menus and
// toolbars from this one table.

#include <string>
#include <string_view>
#include <vector>

#include "shell/tool_bars.h"

namespace zb {

inline constexpr const char* kSeparator = "-";
inline constexpr const char* kMenuBar = "Menu";
inline constexpr const char* kControlBar = "Control Toolbar";
inline constexpr const char* kShortcutsBar = "Shortcuts";

struct ToolDef {
    enum class Kind { Button, Menu, Combo };
    std::string id;
    std::string caption;
    std::string tip;
    Kind kind = Kind::Button;
    std::vector<std::string> items;  // a menu's entries (ids or kSeparator), a combo's texts
    std::string description;
};

// Every designed tool once, menus among them; some are placed nowhere.
const std::vector<ToolDef>& designedTools();
// The tool with this id, found without regard to case; null when none.
const ToolDef* designedTool(std::string_view id);
// The menu bar ("Menu") and the two button bars.
const std::vector<BarDef>& designedBars();

}  // namespace zb
