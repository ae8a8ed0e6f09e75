/*
 * Keeps the command windows by name and shows them on request; the overload with a caption
 * discards what the window leaves in the call.
 */
#include "shell/command_windows.h"

#include "session/session.h"

namespace zb {

void registerWindow(Session& s, const std::string& name, CommandWindow window) {
    s.shell.commandWindows[name] = std::move(window);
    s.mainWindow().refreshTools();
}

bool hasWindow(const Session& s, const std::string& name) { return s.shell.commandWindows.count(name) != 0; }

void showWindow(Session& s, const std::string& name, WindowCall& call) {
    auto it = s.shell.commandWindows.find(name);
    if (it == s.shell.commandWindows.end()) return;
    // A copy, so registering the name again while the window shows is harmless.
    CommandWindow show = it->second;
    show(s, call);
}

void showWindow(Session& s, const std::string& name, const std::string& caption) {
    WindowCall call;
    call.caption = caption;
    showWindow(s, name, call);
}

}  // namespace zb
