/*
 * Passes mouse presses, moves and releases on the bar to one handler, which must not be empty, and
 * leaves all moving to it.
 */
#include "shell/ui/splitter_bar.h"

#include <QMouseEvent>

namespace zb::ui {

SplitterBar::SplitterBar(Handler handler, QWidget* parent) : QFrame(parent), handler_(std::move(handler)) {
    setObjectName("splitter");
    setFrameShape(QFrame::Panel);
    setLineWidth(1);
    setAutoFillBackground(true);
    // Moves are reported with no button held too, so the handler has to know whether a drag is
    // under way.
    setMouseTracking(true);
    setDragging(false);
}

void SplitterBar::setDragging(bool dragging) {
    QPalette p = palette();
    p.setColor(QPalette::Window, dragging ? QColor(128, 128, 128) : QPalette().color(QPalette::Button));
    setPalette(p);
}

void SplitterBar::mousePressEvent(QMouseEvent* e) { handler_(Mouse::Press, e->button(), e->position().toPoint().y()); }
// The height is relative to the bar, so moving the bar changes it for the same spot on the screen.
void SplitterBar::mouseMoveEvent(QMouseEvent* e) { handler_(Mouse::Move, Qt::NoButton, e->position().toPoint().y()); }
void SplitterBar::mouseReleaseEvent(QMouseEvent* e) {
    handler_(Mouse::Release, e->button(), e->position().toPoint().y());
}

}  // namespace zb::ui
