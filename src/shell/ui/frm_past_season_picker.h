#pragma once
// frmPastSeasonPicker ("Analyze Past Seasons"): From and To season lists
// of every loaded season but the last. OK leaves DialogResult 1 and
// DialogMode = first year x 65536 + last year; Cancel leaves 0. With no
// past season to offer, OK cannot be pressed.

#include <QDialog>

class QComboBox;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmPastSeasonPicker : public QDialog {
    Q_OBJECT
public:
    explicit FrmPastSeasonPicker(Session& session, QWidget* parent = nullptr);

    QComboBox* combo1() const { return from_; }
    QComboBox* combo2() const { return to_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void fillLists();
    void accepted();

    Session& session_;
    QComboBox* from_;
    QComboBox* to_;
    QPushButton* ok_;
    bool filling_ = false;
};

}  // namespace zb::ui
