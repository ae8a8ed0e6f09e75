#pragma once
// frmSig, "Trend Option Settings": the significance method and sigma, which
// take effect at once, and the good/bad team settings, taken on OK. OK
// answers DialogResult 1, Cancel 0; the command that opens it puts the
// significance settings back after a Cancel. Made for each showing.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmSig : public QDialog {
    Q_OBJECT
public:
    FrmSig(Session& session, QWidget* parent);

    QRadioButton* option(int i) const { return options_[i]; }
    QComboBox* combo3() const { return combo3_; }
    QLineEdit* text(int n) const { return texts_[n - 1]; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void setSigmaBox(int entry, bool enabled);

    Session& session_;
    QRadioButton* options_[2];
    QComboBox* combo3_;
    QLineEdit* texts_[3];
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace zb::ui
