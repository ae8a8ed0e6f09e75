#pragma once
// frmKeyTrends: the first date of the key trends' scan range, for the Key
// Trends page and the Platinum page's trend dates; "To:" is the current
// date. OK answers DialogResult 1, Cancel 0; the close box leaves the
// caller's value and makes the next showing fill the date boxes again.
// Loaded hidden at start and only hidden afterwards.

#include <QDialog>

class QLabel;
class QPushButton;

namespace zb {
struct Session;
struct WindowCall;
}  // namespace zb

namespace zb::ui {

class TrendDateBoxes;

class FrmKeyTrends : public QDialog {
    Q_OBJECT
public:
    FrmKeyTrends(Session& session, QWidget* parent);

    void present(WindowCall& call);

    TrendDateBoxes* dateBoxes() const { return range_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finish(int32_t result);

    Session& session_;
    QLabel* panel3D1_;
    TrendDateBoxes* range_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool refill_ = true;
};

}  // namespace zb::ui
