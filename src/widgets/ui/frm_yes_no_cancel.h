#pragma once
// frmYesNoCancel: a question with three buttons whose captions the caller
// sets; they keep the last caller's captions. DialogResult 1, 2 or 3 for
// the first, second or third button; a close from the title bar is the
// third. Esc is not one of its keys.

#include <array>

#include "widgets/ui/shared_dialog.h"

class QLabel;
class QPushButton;

namespace zb::ui {

class FrmYesNoCancel : public SharedDialog {
    Q_OBJECT
public:
    explicit FrmYesNoCancel(platform::DialogProtocol& dialog, QWidget* parent = nullptr);

    void setQuestion(const std::string& text);
    void setButtonCaptions(const std::array<std::string, 3>& captions);

    QLabel* label1() const { return label1_; }
    QPushButton* command(int n) const { return commands_[static_cast<size_t>(n - 1)]; }

protected:
    void cancel() override { finish(3); }

private:
    QLabel* label1_;
    std::array<QPushButton*, 3> commands_;
};

}  // namespace zb::ui
