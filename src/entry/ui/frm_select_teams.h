#pragma once
// frmSelectTeams: two different teams and a game type, for a game added
// to or changed in a schedule (modes 1 and 5) or for the prediction of a
// single game (mode 3). DialogMode tells the mode; OK answers the game
// type (plus 1000 for a neutral site) in DialogResult and the teams in
// CommandValues; Cancel, Esc and the close box answer 0.

#include <QDialog>

#include "entry/team_picker.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmSelectTeams : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectTeams(Session& session, QWidget* parent = nullptr);

    QLabel* label(int n) const { return labels_[n - 1]; }
    QComboBox* combo(int n) const { return combos_[n - 1]; }
    QCheckBox* check1() const { return check1_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ok();

    Session& session_;
    TeamPickerView view_;
    QLabel* labels_[4];
    QComboBox* combos_[3];
    QCheckBox* check1_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace zb::ui
