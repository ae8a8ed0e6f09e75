/*
 * Gives modal dialogs a common way in and out: showEvent places the window before the base class
 * handles the event, and finish reports the result as it hides the window.
 */
#include "widgets/ui/shared_dialog.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "widgets/ui/window_placement.h"

namespace zb::ui {

SharedDialog::SharedDialog(platform::DialogProtocol& dialog, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()), dialog_(dialog) {
    setWindowTitle("Zembra");
}

void SharedDialog::finish(int32_t result) {
    // Stored before done(), whose signals may already run code that reads it.
    dialog_.DialogResult = result;
    done(result);
    QCoreApplication::processEvents();
}

void SharedDialog::keyPressEvent(QKeyEvent* event) {
    // QDialog would turn Esc into reject(), which runs cancel().
    if (event->key() == Qt::Key_Escape && !escapeCancels) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SharedDialog::showEvent(QShowEvent* event) {
    if (centreOnEveryShow || !shownOnce_) centreOnScreen(*this);
    shownOnce_ = true;
    QDialog::showEvent(event);
}

}  // namespace zb::ui
