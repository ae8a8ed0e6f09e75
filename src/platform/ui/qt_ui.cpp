/*
 * Carries out the core's window requests with Qt widgets. Text passes through toQt and fromQt, the
 * small shared dialogs leave their answer in dialog as well as returning it, and the meter and the
 * notices are created on first use, then shown and hidden. Boxes and prompts block in an event
 * loop of their own, while doEvents, showMeter and showNotice process waiting events directly, so
 * other handlers can run inside these calls.
 */
#include "platform/ui/qt_ui.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>

#include "platform/ui/text_codec.h"

namespace zb::ui {

namespace mb = platform::mb;

// The timer must be running before doEvents() first reads it.
QtUi::QtUi() { sinceYield_.start(); }

// Qt stacks override cursors for the whole application, so each one pushed here and not yet popped
// must be restored, or the hourglass would outlive this object.
QtUi::~QtUi() {
    delete meter_;
    while (hourglassDepth_ > 0) setHourglass(false);
}

int QtUi::msgBox(const std::string& text, int flags, const std::string& title) {
    QMessageBox box(parent_);
    box.setWindowTitle(toQt(title));
    box.setText(toQt(text).replace("\r\n", "\n"));
    // For example, flags 292 (256 + 32 + 4) give 32 here, the question icon, then 4 for the Yes
    // and No buttons, and position 1 as the default, which is No.
    switch (flags & mb::IconMask) {
        case mb::Critical: box.setIcon(QMessageBox::Critical); break;
        case mb::Question: box.setIcon(QMessageBox::Question); break;
        case mb::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case mb::Information: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct Button {
        QMessageBox::StandardButton qt;
        int answer;
    };
    // The order matters: the default button is chosen by position in this list, and the last entry
    // is the final fallback answer.
    std::vector<Button> buttons;
    switch (flags & mb::ButtonsMask) {
        case mb::OkCancel: buttons = {{QMessageBox::Ok, mb::Ok}, {QMessageBox::Cancel, mb::Cancel}}; break;
        case mb::AbortRetryIgnore:
            buttons = {{QMessageBox::Abort, mb::Abort}, {QMessageBox::Retry, mb::Retry}, {QMessageBox::Ignore, mb::Ignore}};
            break;
        case mb::YesNoCancel:
            buttons = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}, {QMessageBox::Cancel, mb::Cancel}};
            break;
        case mb::YesNo: buttons = {{QMessageBox::Yes, mb::Yes}, {QMessageBox::No, mb::No}}; break;
        case mb::RetryCancel: buttons = {{QMessageBox::Retry, mb::Retry}, {QMessageBox::Cancel, mb::Cancel}}; break;
        default: buttons = {{QMessageBox::Ok, mb::Ok}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.qt;
    box.setStandardButtons(set);
    size_t def = (flags & mb::DefaultButton3) ? 2 : (flags & mb::DefaultButton2) ? 1 : 0;
    // A third default in a box of two buttons is out of range and leaves the choice to Qt.
    if (def < buttons.size()) box.setDefaultButton(buttons[def].qt);
    int clicked = box.exec();
    for (const auto& b : buttons)
        if (clicked == b.qt) return b.answer;
    // Closed from the title bar: the box's cancel answer.
    for (const auto& b : buttons)
        if (b.answer == mb::Cancel || b.answer == mb::No) return b.answer;
    // Reached only for a set with neither Cancel nor No.
    return buttons.back().answer;
}

void QtUi::doEvents() {
    // Yielding costs a pass over the event queue; long loops call this after
    // every step, so only yield once input can have arrived.
    if (sinceYield_.elapsed() < 15) return;
    // Restarted before the events run, so a handler that calls doEvents() itself within 15 ms
    // returns at once and does not nest another pass.
    sinceYield_.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtUi::setStatus(const std::string& text) {
    if (statusBar_) statusBar_->showMessage(toQt(text));
}

std::string QtUi::browserAddress() const { return address_ ? address_() : std::string(); }

void QtUi::showMeter(const std::string& caption) {
    if (!meter_) {
        meter_ = new QProgressDialog(parent_);
        meter_->setWindowTitle("Zembra");
        meter_->setRange(0, 100);
        // Without this and the next call the dialog would reset and hide itself on reaching 100;
        // here only hideMeter() hides it after finished work.
        meter_->setAutoClose(false);
        meter_->setAutoReset(false);
        meter_->setMinimumDuration(0);
        meter_->setWindowModality(Qt::ApplicationModal);
        QObject::connect(meter_, &QProgressDialog::canceled, [this] { dialog.DialogMode = 1; });
    }
    meter_->setLabelText(toQt(caption));
    // The dialog is reused, so the value of the previous work has to be cleared.
    meter_->setValue(0);
    meter_->show();
    QCoreApplication::processEvents();
}

void QtUi::setMeter(const std::string& caption, int percent) {
    if (!meter_) showMeter(caption);
    // An empty caption keeps the label already shown.
    if (!caption.empty()) meter_->setLabelText(toQt(caption));
    // setValue() on a modal progress dialog also processes events, which is how a click on Cancel
    // gets noticed during a loop.
    meter_->setValue(std::clamp(percent, 0, 100));
}

void QtUi::hideMeter() {
    if (meter_) meter_->hide();
}

// Calls nest: each true pushes one wait cursor and each false pops one, so after two true and one
// false the hourglass still shows. A false with nothing pushed is ignored.
void QtUi::setHourglass(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++hourglassDepth_;
    } else if (hourglassDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        --hourglassDepth_;
    }
}

// Plain stand-ins for the shared dialogs; the program's own windows replace
// them once the shell installs its dialog set.
int QtUi::yesNo(const std::string& question, const std::string& caption) {
    QMessageBox box(QMessageBox::NoIcon, toQt(caption), toQt(question), QMessageBox::Yes | QMessageBox::No, parent_);
    return dialog.DialogResult = box.exec() == QMessageBox::Yes ? 1 : 0;
}

int QtUi::yesNoCancel(const std::string& question, const std::array<std::string, 3>& buttons) {
    QMessageBox box(QMessageBox::NoIcon, "Zembra", toQt(question), QMessageBox::NoButton, parent_);
    QAbstractButton* b[3];
    for (int i = 0; i < 3; ++i) b[i] = box.addButton(toQt(buttons[static_cast<size_t>(i)]), QMessageBox::AcceptRole);
    box.exec();
    // Stands when the clicked button matches none of the three, the same answer as the third
    // button.
    int result = 3;
    for (int i = 0; i < 3; ++i)
        if (box.clickedButton() == b[i]) result = i + 1;
    return dialog.DialogResult = result;
}

int QtUi::getInput(const std::string& prompt, const std::string& initial) {
    bool ok = false;
    QString text = QInputDialog::getText(parent_, "Zembra", toQt(prompt), QLineEdit::Normal, toQt(initial), &ok);
    if (ok) dialog.InputText = fromQt(text);
    return dialog.DialogResult = ok ? 1 : 0;
}

int QtUi::selectFromList(const std::string& caption, const std::vector<std::string>& items) {
    QStringList list;
    // Trimming changes the text but drops no entry, so positions in list and items agree.
    for (const auto& i : items) list << toQt(i).trimmed();
    bool ok = false;
    QString chosen = QInputDialog::getItem(parent_, toQt(caption), QString(), list, 0, false, &ok);
    if (ok) dialog.DialogMode = static_cast<int32_t>(list.indexOf(chosen));
    return dialog.DialogResult = ok ? 1 : 0;
}

void QtUi::showNotice(Notice notice, bool visible) {
    // A reference to the member itself, so the label made below is kept for later calls; the
    // QPointer turns null if the label is destroyed, and a new one is then made.
    QPointer<QWidget>& w = notice == Notice::Restart ? restartNotice_ : printingNotice_;
    if (!w) {
        auto* label = new QLabel(notice == Notice::Restart ? "Zembra is starting over, please wait...." : "Printing...");
        label->setWindowTitle("Zembra");
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(320, 80);
        // These flags leave a title bar without a close button, as the caller decides when the
        // notice goes.
        label->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        w = label;
    }
    w->setVisible(visible);
    if (visible) QCoreApplication::processEvents();
}

}  // namespace zb::ui
