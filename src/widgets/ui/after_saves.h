#pragma once
// Work a window starts from the event loop rather than at once (a link's
// command, a click's follow-up): it runs once the handler under way has
// returned and no save of the window's thread waits for another program's
// or holds its lock, since the window's events run during such a wait.

#include <functional>

class QObject;

namespace zb::ui {

// Not run at all when `context` is gone by then.
void runAfterSaves(QObject* context, std::function<void()> work);

}  // namespace zb::ui
