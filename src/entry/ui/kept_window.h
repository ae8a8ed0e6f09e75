#pragma once
// An entry window loaded on first use and only hidden afterwards, shown
// through its present().

#include "widgets/ui/kept_window.h"

namespace zb::ui {

template <class Window, class Session, class Parent>
auto keptWindow(Session& session, Parent& parent) {
    return kept<Window>([&session, &parent] { return new Window(session, &parent); },
                        [](Window& w, auto& /*call*/) { w.present(); });
}

}  // namespace zb::ui
