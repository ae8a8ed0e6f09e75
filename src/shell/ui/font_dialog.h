#pragma once
// The font dialog of the three screen font commands: it opens on the font
// in CommandValues::ChosenFont and, on OK, leaves the user's choice there
// with DialogResult 1; Cancel leaves 0.

#include "shell/command_windows.h"

class QWidget;

namespace zb::ui {

void showFontDialog(Session& session, WindowCall& call, QWidget* parent);

}  // namespace zb::ui
