#pragma once
// The common frame of the small modal dialogs: caption "Zembra", no close
// box, kept hidden between uses, and the outcome written into the dialog
// protocol. Esc (where the dialog handles it) and a close from the title
// bar both run the dialog's Cancel.

#include <QDialog>

#include "platform/ui.h"

namespace zb::ui {

class SharedDialog : public QDialog {
public:
    SharedDialog(platform::DialogProtocol& dialog, QWidget* parent);

protected:
    // DialogResult = result, then hide and let the window system catch up.
    void finish(int32_t result);
    // What the dialog's Cancel does.
    virtual void cancel() = 0;

    void reject() override { cancel(); }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Off: Esc is not this dialog's key and does nothing.
    bool escapeCancels = true;
    // Off: centred only at the first show.
    bool centreOnEveryShow = true;

    platform::DialogProtocol& dialog_;

private:
    bool shownOnce_ = false;
};

}  // namespace zb::ui
