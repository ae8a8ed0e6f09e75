#pragma once
// frmSelectFromList: pick one entry of a list. Built anew for every use.
// OK (or a double click): DialogResult 1 and DialogMode = the zero-based
// position. Cancel (or Esc, or a close from the title bar): DialogResult 0,
// DialogMode unchanged.

#include <vector>

#include "widgets/ui/shared_dialog.h"

class QListWidget;
class QPushButton;

namespace zb::ui {

class FrmSelectFromList : public SharedDialog {
    Q_OBJECT
public:
    explicit FrmSelectFromList(platform::DialogProtocol& dialog, QWidget* parent = nullptr);

    // The caller's entries, stored and shown as the list's table keeps them.
    void setEntries(const std::vector<std::string>& entries);

    QListWidget* list1() const { return list1_; }
    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

protected:
    void cancel() override { finish(0); }
    void showEvent(QShowEvent* event) override;

private:
    void ok();

    std::vector<std::string> shown_;
    QListWidget* list1_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace zb::ui
