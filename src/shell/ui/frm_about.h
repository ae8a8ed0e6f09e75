#pragma once
// frmAbout: the about box. Label1 shows the window title at every show,
// Label2 the release and Label3 the legal notice; OK (or a close from the
// title bar) hides it.

#include <array>
#include <functional>

#include "widgets/ui/shared_dialog.h"

class QLabel;
class QPushButton;

namespace zb::ui {

class FrmAbout : public SharedDialog {
    Q_OBJECT
public:
    FrmAbout(platform::DialogProtocol& dialog, std::function<std::string()> windowTitle, QWidget* parent = nullptr);

    // What the about command does: caption, release and notice, then the
    // modal show.
    void present();

    QLabel* label(int n) const { return labels_[static_cast<size_t>(n - 1)]; }
    QPushButton* csCmd1() const { return csCmd1_; }

protected:
    void cancel() override { aboutOk(); }
    void showEvent(QShowEvent* event) override;

private:
    void aboutOk();

    std::function<std::string()> windowTitle_;
    std::array<QLabel*, 3> labels_;
    QPushButton* csCmd1_;
};

}  // namespace zb::ui
