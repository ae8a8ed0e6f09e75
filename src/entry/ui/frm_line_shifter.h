#pragma once
// frmLineShifter ("Line Shifter"): the modeless what-if window that shifts
// the current date's active lines and totals and can zero the home
// advantage. It has no close box: Close Window closes it, and so does the
// season database's date setter (through LineShiftState::closeWindow).
// It is deleted when it closes.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmLineShifter : public QWidget {
    Q_OBJECT
public:
    explicit FrmLineShifter(Session& session, QWidget* parent = nullptr);
    ~FrmLineShifter() override;

    // Brings the window forward; the first time it loads the shift state.
    void present();
    // Closed (and about to be deleted): the next showing needs a new window.
    bool closed() const { return closing_; }

    QComboBox* combo1() const { return combo1_; }
    QComboBox* combo2() const { return combo2_; }
    QCheckBox* check1() const { return check1_; }
    QPushButton* apply() const { return apply_; }
    QPushButton* clear() const { return clear_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void closeByCode();

    Session& session_;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QCheckBox* check1_;
    QPushButton* apply_;
    QPushButton* clear_;
    QPushButton* close_;
    bool loaded_ = false;
    bool closing_ = false;
};

}  // namespace zb::ui
