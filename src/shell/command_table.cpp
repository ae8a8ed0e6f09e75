#include "shell/command_table.h"

#include "session/session.h"

namespace zb {

void registerToolCommand(Session& s, const std::string& id, ToolCommand command) {
    s.shell.commands.tools[id] = std::move(command);
    s.mainWindow().refreshTools();
}

void registerComboCommand(Session& s, const std::string& id, ComboCommand command) {
    s.shell.commands.combos[id] = std::move(command);
}

bool hasToolCommand(const Session& s, const std::string& id) { return s.shell.commands.tools.count(id) != 0; }

void Main_ToolClick(Session& s, const std::string& id) {
    auto it = s.shell.commands.tools.find(id);
    if (it == s.shell.commands.tools.end()) return;
    ToolCommand run = it->second;
    run(s);
}

void Main_ComboChange(Session& s, const std::string& id, int index) {
    auto it = s.shell.commands.combos.find(id);
    if (it == s.shell.commands.combos.end()) return;
    ComboCommand run = it->second;
    run(s, index);
}

}  // namespace zb
