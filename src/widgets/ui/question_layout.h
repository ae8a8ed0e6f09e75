#pragma once
// The layout of the question dialogs: a centred, wrapping question above a
// row of buttons.

#include <initializer_list>
#include <string>

class QDialog;
class QKeyEvent;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace zb::ui {

// The window's push button with this caption; null when there is none.
QPushButton* buttonWithText(const QWidget& window, const QString& text);

// For windows whose Enter key belongs to a few buttons only: no button of
// the window becomes its default, and pressEnterOn presses the focused
// button when it is one of `buttons`. True when the key was Enter.
void noDefaultButtons(QWidget& window);
bool pressEnterOn(const QWidget& window, const QKeyEvent& key, std::initializer_list<QPushButton*> buttons);

// A row of buttons, centred or pushed to the right.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons, bool centred);

void layOutQuestion(QDialog& dialog, QLabel& question, std::initializer_list<QPushButton*> buttons);

// Sets a label from program text (Windows-1252, CR LF line breaks).
void setQuestionText(QLabel& label, const std::string& text);

}  // namespace zb::ui
