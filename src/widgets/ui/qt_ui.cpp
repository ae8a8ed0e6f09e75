/*
 * Carries out the core's requests for dialogs, progress, status text and event handling with Qt
 * widgets. A question fills its window, runs it modally and returns the DialogResult which that
 * window left in the shared dialog protocol. Windows reached through loaded() are kept between
 * uses, whereas message boxes, line lists and the list picker last for one call. Windows are held
 * in QPointers, which turn null if a Qt parent destroys them first.
 */
#include "widgets/ui/qt_ui.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QStatusBar>
#include <type_traits>

#include "platform/ui/text_codec.h"
#include "widgets/ui/frm_get_input.h"
#include "widgets/ui/frm_meter.h"
#include "widgets/ui/frm_printing.h"
#include "widgets/ui/frm_reini.h"
#include "widgets/ui/frm_select_from_list.h"
#include "widgets/ui/frm_yes_no.h"
#include "widgets/ui/frm_yes_no_cancel.h"

namespace zb::ui {

namespace mb = platform::mb;

// An elapsed timer has no defined reading until it is started, and doEvents reads it on its first
// call.
QtUi::QtUi() { sinceYield_.start(); }

QtUi::~QtUi() {
    // A window already destroyed along with its parent reads as null here, and deleting null does
    // nothing.
    delete yesNo_;
    delete yesNoCancel_;
    delete getInput_;
    delete meter_;
    delete reini_;
    delete printing_;
    setHourglass(false);
}

void QtUi::showLines(const std::string& title, const std::vector<std::string>& lines) {
    QDialog box(parent_);
    box.setObjectName("MessageList");
    box.setWindowTitle(toQt(title));
    auto* text = new QPlainTextEdit(&box);
    text->setReadOnly(true);
    // Each entry keeps a row of its own; long ones scroll sideways.
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList all;
    for (const std::string& line : lines) all << toQt(line);
    text->setPlainText(all.join('\n'));
    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(ok, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* column = new QVBoxLayout(&box);
    column->addWidget(text);
    column->addWidget(ok);
    box.resize(520, 360);
    box.exec();
}

int QtUi::msgBox(const std::string& text, int flags, const std::string& title) {
    QMessageBox box(parent_);
    box.setWindowTitle(toQt(title));
    // Names from files and users are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    // Pairs are replaced before lone returns: "a\r\nb" becomes two lines, while the opposite order
    // would turn it into "a\n\nb" with an empty line between.
    box.setText(toQt(text).replace("\r\n", "\n").replace('\r', '\n'));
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
    // The order matters: the default-button flags count positions in this list, and its last entry
    // is the final fallback answer. Button bits that match no case give a lone OK.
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
    // The position counts from zero, so DefaultButton2 gives 1. In a box with only OK that is past
    // the end, and no default is set.
    size_t def = (flags & mb::DefaultButton3) ? 2 : (flags & mb::DefaultButton2) ? 1 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons[def].qt);
    int clicked = box.exec();
    for (const auto& b : buttons)
        if (clicked == b.qt) return b.answer;
    // Closed from the title bar: the box's cancel answer.
    for (const auto& b : buttons)
        if (b.answer == mb::Cancel || b.answer == mb::No) return b.answer;
    return buttons.back().answer;
}

void QtUi::doEvents() {
    // Yielding costs a pass over the event queue; long loops call this after
    // every step, so only yield once input can have arrived.
    if (sinceYield_.elapsed() < 15) return;
    // Restarted before the events are handled, so a handler that calls doEvents itself within 15
    // ms returns at once instead of yielding again. A loop with steps of 1 ms yields at about
    // every fifteenth call.
    sinceYield_.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtUi::setStatusBar(QStatusBar* bar) {
    statusBar_ = bar;
    if (!bar) return;
    statusLabel_ = new QLabel(bar);
    statusLabel_->setTextFormat(Qt::PlainText);  // it shows outside addresses too
    statusLabel_->setObjectName("statusText");
    bar->addWidget(statusLabel_, 1);
}

void QtUi::setStatus(const std::string& text) {
    // The label belongs to the status bar; before the bar is set, or after it is destroyed, the
    // text is dropped.
    if (statusLabel_) statusLabel_->setText(toQt(text));
}

QString QtUi::statusText() const { return statusLabel_ ? statusLabel_->text() : QString(); }

// Calling an empty std::function would throw, so without a provider the address is an empty
// string.
std::string QtUi::browserAddress() const { return address_ ? address_() : std::string(); }

void QtUi::showMeter(const std::string& caption) {
    FrmMeter& meter = frmMeter();
    meter.setCaption(caption);
    meter.setShare(0);
    meter.show();
    // show() only queues the painting; this pass draws the meter before the caller's loop begins.
    QCoreApplication::processEvents();
}

void QtUi::setMeter(const std::string& caption, int percent) {
    FrmMeter& meter = frmMeter();
    // An empty caption keeps the one already shown, so a loop can update the share alone.
    if (!caption.empty()) meter.setCaption(caption);
    meter.setShare(percent);
}

void QtUi::hideMeter() {
    // Tests the pointer rather than calling frmMeter(), which would create a meter just to hide
    // it.
    if (meter_) meter_->hide();
}

void QtUi::setHourglass(bool busy) {
    // The pointer is either the hourglass or the default, however often each
    // is asked for.
    if (busy && hourglassDepth_ == 0) {
        // Qt stacks override cursors, so each one set needs exactly one restore. The depth stays
        // at 0 or 1: two calls with true push one cursor, and a single false removes it.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        hourglassDepth_ = 1;
    } else if (!busy && hourglassDepth_ > 0) {
        QApplication::restoreOverrideCursor();
        hourglassDepth_ = 0;
    }
}

void QtUi::paintNow() {
    // Painted at once, without a pass of the event loop: no handler may run
    // inside the save that waits. The whole window, so that a menu just
    // closed leaves no picture of itself behind.
    if (parent_) parent_->repaint();
    else if (statusLabel_) statusLabel_->repaint();
}

template <class Window>
Window& QtUi::loaded(QPointer<Window>& window) {
    // Null means not yet made, or destroyed with its parent; either way a new window is built. The
    // parent is whatever parent_ holds at that moment, and a later setParentWindow does not move
    // the window.
    if (!window) {
        // Dialogs take the shared protocol and a parent, notices only a parent; the branch is
        // chosen at compile time because the other call would not compile.
        if constexpr (std::is_constructible_v<Window, platform::DialogProtocol&, QWidget*>)
            window = new Window(dialog, parent_);
        else
            window = new Window(parent_);
    }
    return *window;
}

FrmYesNo& QtUi::frmYesNo() { return loaded(yesNo_); }
FrmYesNoCancel& QtUi::frmYesNoCancel() { return loaded(yesNoCancel_); }
FrmGetInput& QtUi::frmGetInput() { return loaded(getInput_); }
FrmMeter& QtUi::frmMeter() { return loaded(meter_); }

FrmReini& QtUi::frmReini() { return loaded(reini_); }
FrmPrinting& QtUi::frmPrinting() { return loaded(printing_); }

int QtUi::yesNo(const std::string& question, const std::string& caption) {
    FrmYesNo& box = frmYesNo();
    box.setQuestion(question);
    box.setWindowTitle(toQt(caption.empty() ? std::string("Zembra") : caption));
    box.exec();
    // The window is kept for the next caller, so a special caption is taken off again.
    box.setWindowTitle("Zembra");
    return dialog.DialogResult;
}

int QtUi::yesNoCancel(const std::string& question, const std::array<std::string, 3>& buttons) {
    FrmYesNoCancel& box = frmYesNoCancel();
    box.setQuestion(question);
    box.setButtonCaptions(buttons);
    box.exec();
    return dialog.DialogResult;
}

int QtUi::getInput(const std::string& prompt, const std::string& initial) {
    FrmGetInput& box = frmGetInput();
    box.setPrompt(prompt);
    box.setText(initial);
    box.exec();
    // The typed text is not returned here: after a result of 1 the caller reads it from
    // dialog.InputText, which a result of 0 leaves as it was.
    return dialog.DialogResult;
}

int QtUi::selectFromList(const std::string& caption, const std::vector<std::string>& items) {
    FrmSelectFromList list(dialog, parent_);
    list.setWindowTitle(toQt(caption));
    list.setEntries(items);
    list.exec();
    // With a result of 1, dialog.DialogMode holds the chosen position.
    return dialog.DialogResult;
}

void QtUi::showNotice(Notice notice, bool visible) {
    // The two notices are unrelated to each other except through their base, so the conditional
    // needs both sides cast to it.
    NoticeWindow& window = notice == Notice::Restart ? static_cast<NoticeWindow&>(frmReini())
                                                     : static_cast<NoticeWindow&>(frmPrinting());
    if (visible)
        window.present();
    else
        window.hide();
}

void QtUi::postTask(std::function<void()> task) {
    // Queued even when posted from the window's own thread, so the task never runs inside this
    // call.
    QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

void QtUi::endProgram() {
    // exit() has no effect on an event loop that has not started, so the flag keeps the request
    // for start-up to find.
    ended_ = true;
    QCoreApplication::exit(0);
}

}  // namespace zb::ui
