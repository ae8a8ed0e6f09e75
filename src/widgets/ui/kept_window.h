#pragma once
// A window loaded on first use and only hidden afterwards, so it keeps
// what the user last chose in it: made by `make` at its first showing and
// shown by `show` every time. The result is called as a command window,
// (session, call), and is registered under the window's name.

#include <QPointer>
#include <memory>

namespace zb::ui {

template <class Window, class Make, class Show>
auto kept(Make make, Show show) {
    auto window = std::make_shared<QPointer<Window>>();
    return [window, make, show](auto& /*session*/, auto& call) {
        if (!*window) *window = make();
        show(**window, call);
    };
}

}  // namespace zb::ui
