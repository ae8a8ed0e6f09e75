#pragma once
// The strip between the browser pane and the grid that the user drags to
// share the view pane's height between them. It only reports the mouse;
// the main window moves it.

#include <QFrame>
#include <functional>

namespace zb::ui {

class SplitterBar : public QFrame {
    Q_OBJECT
public:
    enum class Mouse { Press, Move, Release };
    // The pointer's height within the bar, in pixels.
    using Handler = std::function<void(Mouse, Qt::MouseButton, int y)>;
    SplitterBar(Handler handler, QWidget* parent);

    // The bar's background while it is dragged, and at rest.
    void setDragging(bool dragging);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Handler handler_;
};

}  // namespace zb::ui
