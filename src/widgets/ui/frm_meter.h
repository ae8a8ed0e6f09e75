#pragma once
// frmMeter: the progress meter of long loops, modal to the main window but
// not blocking the loop that shows it. Its Cancel
// only sets DialogMode to 1; the loop sees that at its next yield and
// decides what to keep. A close from the title bar does the same and
// leaves the meter on screen.

#include "widgets/ui/shared_dialog.h"

class QProgressBar;
class QPushButton;

namespace zb::ui {

class FrmMeter : public SharedDialog {
    Q_OBJECT
public:
    explicit FrmMeter(platform::DialogProtocol& dialog, QWidget* parent = nullptr);

    void setCaption(const std::string& caption);
    // The filled share, in percent.
    void setShare(int percent);

    QProgressBar* csMeter1() const { return csMeter1_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void cancel() override { dialog_.DialogMode = 1; }

private:
    QProgressBar* csMeter1_;
    QPushButton* cancel_;
};

}  // namespace zb::ui
