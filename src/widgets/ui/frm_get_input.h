#pragma once
// frmGetInput: a one-line text prompt. OK (or Enter in the text box):
// InputText = the text as typed, DialogResult 1. Cancel (or Esc, or a
// close from the title bar): DialogResult 0, InputText unchanged.

#include "widgets/ui/shared_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zb::ui {

class FrmGetInput : public SharedDialog {
    Q_OBJECT
public:
    explicit FrmGetInput(platform::DialogProtocol& dialog, QWidget* parent = nullptr);

    void setPrompt(const std::string& text);
    void setText(const std::string& text);

    QLabel* label1() const { return label1_; }
    QLineEdit* text1() const { return text1_; }
    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

protected:
    void cancel() override { finish(0); }
    void showEvent(QShowEvent* event) override;

private:
    void ok();

    QLabel* label1_;
    QLineEdit* text1_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace zb::ui
