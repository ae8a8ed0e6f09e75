/*
 * Shows a short notice that is painted before present() returns, so that the caller can go
 * straight on with work that blocks the event loop.
 */
#include "widgets/ui/notice_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/ui/window_placement.h"

namespace zb::ui {

NoticeWindow::NoticeWindow(const QString& text, bool centreOnEveryShow, QWidget* parent)
    : QWidget(parent, noCloseBoxFlags()), centreOnEveryShow_(centreOnEveryShow) {
    setWindowTitle("Zembra");
    label_ = new QLabel(text, this);
    label_->setAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(label_);
    setMinimumSize(320, 90);
}

void NoticeWindow::present() {
    show();
    repaint();
    repaint();
    QCoreApplication::processEvents();
}

void NoticeWindow::showEvent(QShowEvent* event) {
    // Notices built without centreOnEveryShow are centred once and then keep their place.
    if (centreOnEveryShow_ || !shownOnce_) centreOnScreen(*this);
    shownOnce_ = true;
    QWidget::showEvent(event);
}

// The program hides its notices when the work is done; the user cannot
// close them in between.
void NoticeWindow::closeEvent(QCloseEvent* event) {
    // Spontaneous events come from the window system, such as the user closing the window; a
    // close() made by the program still goes through.
    if (event->spontaneous())
        event->ignore();
    else
        QWidget::closeEvent(event);
}

}  // namespace zb::ui
