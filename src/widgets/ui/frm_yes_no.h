#pragma once
// frmYesNo: a yes/no question. DialogResult 1 yes, 0 no; a close from the
// title bar answers no. Esc is not one of its keys.

#include "widgets/ui/shared_dialog.h"

class QLabel;
class QPushButton;

namespace zb::ui {

class FrmYesNo : public SharedDialog {
    Q_OBJECT
public:
    explicit FrmYesNo(platform::DialogProtocol& dialog, QWidget* parent = nullptr);

    void setQuestion(const std::string& text);

    QLabel* label1() const { return label1_; }
    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

protected:
    void cancel() override { finish(0); }

private:
    QLabel* label1_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace zb::ui
