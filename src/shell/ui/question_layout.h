#pragma once
// The layout of the question dialogs: a centred, wrapping question above a
// row of buttons.

#include <initializer_list>
#include <string>

class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace zb::ui {

// A row of buttons, centred or pushed to the right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, bool centred);

void layOutQuestion(QDialog& dialog, QLabel& question, std::initializer_list<QPushButton*> buttons);

// Sets a label from program text (Windows-1252, CR LF line breaks).
void setQuestionText(QLabel& label, const std::string& text);

}  // namespace zb::ui
