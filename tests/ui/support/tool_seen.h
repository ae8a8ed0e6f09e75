#pragma once
// Whether the user can see a tool of the main window: in a menu that is
// itself seen up to the menu bar, or on a button bar.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <string>

#include "shell/tool_design.h"
#include "shell/ui/tool_set.h"

namespace zb::test {

inline bool seenInMenus(const QAction* a) {
    if (!a || !a->isVisible()) return false;
    for (const QObject* o : a->associatedObjects()) {
        if (qobject_cast<const QMenuBar*>(o)) return true;
        if (const auto* m = qobject_cast<const QMenu*>(o); m && seenInMenus(m->menuAction())) return true;
    }
    return false;
}

inline bool seenOnABar(const ui::ToolSet& tools, const std::string& id) {
    for (const BarDef& bar : designedBars()) {
        if (bar.name == kMenuBar) continue;
        if (const QAction* on = tools.instance(bar.name, id); on && on->isVisible()) return true;
    }
    return false;
}

inline bool seen(const ui::ToolSet& tools, const std::string& id) {
    return seenInMenus(tools.action(id)) || seenOnABar(tools, id);
}

}  // namespace zb::test
