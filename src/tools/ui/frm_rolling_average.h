#pragma once
// frmRollingAverage ("Set Rolling Average"): the number of games of the
// rolling-average database method, 1 to 30, and whether the average is
// balanced between home and away games. OK leaves the number in
// RollingGames, -1 (balanced) or 0 in DialogMode and 1 in DialogResult;
// Cancel, Esc and the close box leave DialogResult 0.

#include <QDialog>

class QCheckBox;
class QListWidget;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmRollingAverage : public QDialog {
    Q_OBJECT
public:
    explicit FrmRollingAverage(Session& session, QWidget* parent = nullptr);

    QListWidget* rollList() const { return rollList_; }
    QCheckBox* check3D1() const { return check3D1_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { finish(0); }

private:
    void finish(int32_t result);

    Session& session_;
    QListWidget* rollList_;
    QCheckBox* check3D1_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
};

}  // namespace zb::ui
