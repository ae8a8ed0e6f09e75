#pragma once
// Tool clicks and combo changes of the main window reach the shell here.
// Commands register themselves by tool id; a tool without a command cannot
// be used.

#include <functional>
#include <map>
#include <string>

namespace zb {

struct Session;

using ToolCommand = std::function<void(Session&)>;
using ComboCommand = std::function<void(Session&, int index)>;

struct ToolCommands {
    std::map<std::string, ToolCommand> tools;    // ids compared with case
    std::map<std::string, ComboCommand> combos;  // the combo tool's id
};

void registerToolCommand(Session& s, const std::string& id, ToolCommand command);
void registerComboCommand(Session& s, const std::string& id, ComboCommand command);
bool hasToolCommand(const Session& s, const std::string& id);

// A click on the tool with this id; a tool without a command does nothing.
void Main_ToolClick(Session& s, const std::string& id);
// The user chose entry `index` (from 0) of a combo tool.
void Main_ComboChange(Session& s, const std::string& id, int index);

}  // namespace zb
