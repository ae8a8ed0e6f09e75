#pragma once
// A font entry of the font settings as the QFont the windows draw with;
// size 0 stands for 8 points.

#include <QFont>

#include "formulas/font_settings.h"

namespace zb::ui {

QFont qtFont(const FontEntry& font);

}  // namespace zb::ui
