#pragma once
// Placement helpers shared by the program's windows: layouts were drawn in
// twips, and most windows centre themselves on the screen.

#include <Qt>

class QWidget;

namespace zb::ui {

// Twips (1/1440 inch) to pixels at the widget's screen resolution.
int twipsToPixels(int twips, const QWidget* widget);

// Left = (screen width - window width) / 2, top likewise.
void centreOnScreen(QWidget& window);

// A dialog frame with a title but without a close box.
Qt::WindowFlags noCloseBoxFlags();

}  // namespace zb::ui
