#pragma once
// frmFormulaOptions ("Straight Up Formula Record Options"): the straight-up
// record limiter FormulaSurFilter. OK takes the chosen entry; Cancel and
// Esc change nothing.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmFormulaOptions : public QDialog {
    Q_OBJECT
public:
    explicit FrmFormulaOptions(Session& session, QWidget* parent = nullptr);

    QComboBox* combo1() const { return combo1_; }
    QPushButton* command1() const { return command1_; }
    QPushButton* command2() const { return command2_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
    QComboBox* combo1_;
    QPushButton* command1_;
    QPushButton* command2_;
};

}  // namespace zb::ui
