/*
 * Keeps the commands of tools and combos in the shell state and runs them when the user picks one.
 * A tool's command is checked against the id table when registered, and for readiness at each
 * click.
 */
#include "shell/command_table.h"

#include "season/errors.h"
#include "session/session.h"
#include "shell/command_ids.h"

namespace zb {

void registerToolCommand(Session& s, const std::string& id, ToolCommand command, CommandReady ready) {
    if (!findCommandId(id)) throw ZbError(err::InvalidCall, "The command table has no id " + id);
    // Nothing is stored, so hasToolCommand is false for this id and a click on it does nothing.
    if (runsNothing(s.profile, id)) return;
    s.shell.commands.tools[id] = RegisteredCommand{std::move(command), std::move(ready)};
    s.mainWindow().refreshTools();
}

void registerComboCommand(Session& s, const std::string& id, ComboCommand command) {
    s.shell.commands.combos[id] = std::move(command);
}

bool hasToolCommand(const Session& s, const std::string& id) {
    auto it = s.shell.commands.tools.find(id);
    if (it == s.shell.commands.tools.end()) return false;
    // An unset check is tested first because calling an empty function throws.
    return !it->second.ready || it->second.ready(s);
}

void Main_ToolClick(Session& s, const std::string& id) {
    if (s.shell.AnalysisBusy) return;
    const CommandId* entry = findCommandId(id);
    if (!entry || !hasToolCommand(s, entry->id)) return;
    // Runs a copy, so a command that registers its id anew does not replace the function being
    // executed.
    ToolCommand run = s.shell.commands.tools.at(entry->id).run;
    run(s);
}

void Main_ComboChange(Session& s, const std::string& id, int index) {
    if (s.shell.AnalysisBusy) return;
    auto it = s.shell.commands.combos.find(id);
    if (it == s.shell.commands.combos.end()) return;
    ComboCommand run = it->second;
    run(s, index);
}

}  // namespace zb
