/*
 * Asks for one line of text and hands it back through the shared dialog protocol. The caller sets
 * the prompt and initial text before showing; OK copies the box into InputText and finishes with
 * 1, while Cancel leaves InputText alone.
 */
#include "widgets/ui/frm_get_input.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "widgets/ui/question_layout.h"

namespace zb::ui {

FrmGetInput::FrmGetInput(platform::DialogProtocol& dialog, QWidget* parent) : SharedDialog(dialog, parent) {
    label1_ = new QLabel(this);
    label1_->setWordWrap(true);
    label1_->setTextFormat(Qt::PlainText);
    label1_->setMinimumWidth(360);

    auto* frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text1_ = new QLineEdit(frame);
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->setContentsMargins(2, 2, 2, 2);
    inFrame->addWidget(text1_);

    command1_ = new QPushButton("OK", this);
    command2_ = new QPushButton("Cancel", this);
    // Enter in the text box is OK; on a focused button it presses that one.
    command1_->setDefault(true);
    // ok() alone writes InputText; Cancel goes through the virtual cancel(), which finishes with
    // 0.
    connect(command1_, &QPushButton::clicked, this, &FrmGetInput::ok);
    connect(command2_, &QPushButton::clicked, this, [this] { cancel(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(label1_);
    column->addWidget(frame);
    column->addLayout(buttonRow({command1_, command2_}, false));
    // The window follows its layout's size hint, so it grows when a longer prompt wraps onto more
    // lines.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void FrmGetInput::setPrompt(const std::string& text) { setQuestionText(*label1_, text); }

void FrmGetInput::setText(const std::string& text) { text1_->setText(toQt(text)); }

void FrmGetInput::showEvent(QShowEvent* event) {
    SharedDialog::showEvent(event);
    // A window shown again may still have its focus on the button last pressed, so typing has to
    // be led back to the text box.
    text1_->setFocus(Qt::OtherFocusReason);
}

void FrmGetInput::ok() {
    dialog_.InputText = fromQt(text1_->text());
    finish(1);
}

}  // namespace zb::ui
