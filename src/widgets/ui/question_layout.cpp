/*
 * Puts a question label and its buttons into a dialog and settles which buttons Enter may press.
 * layOutQuestion stacks the label over the row made by buttonRow. noDefaultButtons changes the
 * buttons it finds at that moment, so it has to run once they exist; pressEnterOn then goes by the
 * focus.
 */
#include "widgets/ui/question_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"

namespace zb::ui {

QPushButton* buttonWithText(const QWidget& window, const QString& text) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void noDefaultButtons(QWidget& window) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) b->setAutoDefault(false);
}

bool pressEnterOn(const QWidget& window, const QKeyEvent& key, std::initializer_list<QPushButton*> buttons) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) return false;
    for (QPushButton* b : buttons)
        if (b == window.focusWidget() && b->isEnabled()) b->click();
    // An Enter that pressed nothing, because the focus is elsewhere or the button is disabled,
    // still counts as handled.
    return true;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, bool centred) {
    auto* row = new QHBoxLayout;
    // Alone, this stretch pushes the buttons right; a second one after them halves the spare room.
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
    // Keeps a text such as "Top <Three>" from being read as markup.
    question.setTextFormat(Qt::PlainText);
    question.setMinimumWidth(360);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(&question);
    column->addSpacing(8);
    column->addLayout(buttonRow(buttons, true));
    // Ties the dialog to its size hint: it follows a changed question and cannot be resized by
    // hand.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

void setQuestionText(QLabel& label, const std::string& text) { label.setText(toQt(text).replace("\r\n", "\n")); }

}  // namespace zb::ui
