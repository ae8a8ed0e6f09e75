#pragma once
// A window loaded on first use and only hidden afterwards, so it keeps
// what the user last chose in it: registered under its name, made by
// `make` at its first showing and shown by `show` every time.

#include <QPointer>
#include <memory>

#include "shell/command_windows.h"

namespace zb::ui {

template <class Window, class Make, class Show>
CommandWindow kept(Make make, Show show) {
    auto window = std::make_shared<QPointer<Window>>();
    return [window, make, show](Session&, WindowCall& call) {
        if (!*window) *window = make();
        show(**window, call);
    };
}

}  // namespace zb::ui
