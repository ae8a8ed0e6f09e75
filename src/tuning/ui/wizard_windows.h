#pragma once
// The formula wizard's window, registered for the command that opens it
// (pro football only; the other editions have no wizard).

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void registerWizardWindows(Session& session, QWidget& parent);

}  // namespace zb::ui
