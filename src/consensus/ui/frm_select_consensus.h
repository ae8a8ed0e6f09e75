#pragma once
// frmSelectConsensus ("Select A Consensus Group To View"): the twenty
// groups; OK (or a double click) leaves 1 in DialogResult and the group
// number in DialogMode, Cancel and the close box 0. The list is filled
// when the window is made, and the window is only hidden afterwards, so a
// later showing keeps the earlier names and choice.

#include <QDialog>

class QListWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmSelectConsensus : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectConsensus(Session& session, QWidget* parent = nullptr);

    void present();
    QListWidget* list1() const { return list1_; }

protected:
    void reject() override;

private:
    void choose();

    Session& session_;
    QListWidget* list1_;
};

}  // namespace zb::ui
