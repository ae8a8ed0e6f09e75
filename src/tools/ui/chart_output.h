#pragma once
// What the chart windows do with their chart beyond showing it: put it on
// the clipboard as a picture, or hand the picture to the print command.

#include <cstdint>

class QWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

void copyChartPicture(QWidget& chart);
// PI_Print of print kind 1 (the power trend) or 2 (the stat chart),
// without the printing notice.
void printChartPicture(Session& session, QWidget& chart, int16_t printKind);

}  // namespace zb::ui
