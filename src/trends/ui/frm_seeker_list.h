#pragma once
// frmSeekerList ("Trend Seeker Data"): the last ten Seeker lists, newest
// first, each with the date of its run and its title; the chosen row's
// list number (0 the newest, 1..9 the older versions) is the answer in
// DialogMode, with DialogResult 1. Cancel answers 0 and 0. The window is
// made afresh for each choice and reads only the files' headers.

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmSeekerList : public QDialog {
    Q_OBJECT
public:
    explicit FrmSeekerList(Session& session, QWidget* parent = nullptr);

    QTableWidget* table() const { return table1_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void reject() override { finish(0); }

private:
    void fill();
    void finish(int32_t result);

    Session& session_;
    QTableWidget* table1_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace zb::ui
