#pragma once
// An entry window loaded on first use and only hidden afterwards, shown
// through its present().

#include <QPointer>
#include <memory>

#include "shell/command_windows.h"

namespace zb::ui {

template <class Window>
CommandWindow keptWindow(Session& session, QWidget& parent) {
    auto window = std::make_shared<QPointer<Window>>();
    return [window, &session, &parent](Session&, WindowCall&) {
        if (!*window) *window = new Window(session, &parent);
        (*window)->present();
    };
}

}  // namespace zb::ui
