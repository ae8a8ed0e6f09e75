#pragma once
// Tool clicks and combo changes of the main window reach the shell here.
// Commands register themselves by tool id; a tool without a command, or
// whose command is not ready (a window or view it opens does not exist
// yet), cannot be used.

#include <functional>
#include <map>
#include <string>

namespace zb {

struct Session;

using ToolCommand = std::function<void(Session&)>;
using ComboCommand = std::function<void(Session&, int index)>;
// Whether everything a command opens exists; unset means always.
using CommandReady = std::function<bool(const Session&)>;

struct RegisteredCommand {
    ToolCommand run;
    CommandReady ready;
};

struct ToolCommands {
    std::map<std::string, RegisteredCommand> tools;  // ids compared with case
    std::map<std::string, ComboCommand> combos;      // the combo tool's id
};

// Only ids of the command table take a command (an id differing in case
// is refused with an error); an id whose command runs nothing in this
// edition keeps none.
void registerToolCommand(Session& s, const std::string& id, ToolCommand command, CommandReady ready = {});
void registerComboCommand(Session& s, const std::string& id, ComboCommand command);
// A registered command that is ready.
bool hasToolCommand(const Session& s, const std::string& id);

// A click on the tool with this id: the first id of the command table
// equal to it, with case, runs its command; anything else does nothing.
// While an analysis runs (AnalysisBusy) neither a click nor a combo
// change does anything.
void Main_ToolClick(Session& s, const std::string& id);
// The user chose entry `index` (from 0) of a combo tool.
void Main_ComboChange(Session& s, const std::string& id, int index);

}  // namespace zb
