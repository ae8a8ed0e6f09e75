#pragma once
// frmTransferFormula (caption set by its caller): sends one warehouse
// download or upload and shows the outcome. No close box; OK is enabled once
// an outcome or an error is shown, so there is always a way out.

#include <QDialog>

#include "shell/online_state.h"

class QLabel;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmTransferFormula : public QDialog {
    Q_OBJECT
public:
    explicit FrmTransferFormula(Session& session, QWidget* parent = nullptr);

    // Sets the caption, the label and the request, then shows it modally.
    void transfer(const TransferRequest& request);

    QLabel* label1() const { return label1_; }
    QPushButton* command1() const { return command1_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;  // Esc: only once OK is enabled

private:
    void send();

    Session& session_;
    TransferRequest request_;
    QLabel* label1_;
    QPushButton* command1_;
};

}  // namespace zb::ui
