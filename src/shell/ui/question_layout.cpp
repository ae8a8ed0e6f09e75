/*
 * Lays out question dialogs: a wrapping label above a row of buttons, in a window that fits its
 * contents.
 */
#include "shell/ui/question_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"

namespace zb::ui {

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, bool centred) {
    auto* row = new QHBoxLayout;
    // A leading stretch alone pushes the buttons right; a second one after them shares the spare
    // width and centres them.
    row->addStretch();
    for (QPushButton* b : buttons) {
        b->setMinimumWidth(90);
        row->addWidget(b);
    }
    if (centred) row->addStretch();
    return row;
}

void layOutQuestion(QDialog& dialog, QLabel& question, std::initializer_list<QPushButton*> buttons) {
    question.setAlignment(Qt::AlignCenter);
    question.setWordWrap(true);
    question.setTextFormat(Qt::PlainText);
    question.setMinimumWidth(360);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(&question);
    column->addSpacing(8);
    column->addLayout(buttonRow(buttons, true));
    column->setSizeConstraint(QLayout::SetFixedSize);
}

// Only CR LF pairs are converted. A text with lone CRs needs its own handling, as in the transfer
// window.
void setQuestionText(QLabel& label, const std::string& text) { label.setText(toQt(text).replace("\r\n", "\n")); }

}  // namespace zb::ui
