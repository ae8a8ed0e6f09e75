#pragma once
// frmSituation: one game of the current date and the first date of the
// scan range, for the Situation Analysis (DialogMode 0), or the game alone
// for the Platinum page ("Platinum Pages"). OK leaves the game's GameTable
// index in DialogMode and DialogResult 1; Cancel, Esc and the close box 0.
// Loaded hidden at start and only hidden afterwards, so "Scan From:"
// keeps the user's choice; the close box makes the next showing fill the
// date boxes again.

#include <QDialog>
#include <vector>

#include "trends/trend_dialogs.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zb {
struct Session;
struct WindowCall;
}  // namespace zb

namespace zb::ui {

class TrendDateBoxes;

class FrmSituation : public QDialog {
    Q_OBJECT
public:
    FrmSituation(Session& session, QWidget* parent);

    void present(WindowCall& call);

    QTableWidget* table1() const { return table1_; }
    TrendDateBoxes* dateBoxes() const { return range_; }
    QLabel* header() const { return panel3D2_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void activate();
    void finish(int32_t result);

    Session& session_;
    QLabel* panel3D2_;
    QTableWidget* table1_;
    TrendDateBoxes* range_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* help_;
    std::vector<SituationGameRow> rows_;
    bool refill_ = true;
};

}  // namespace zb::ui
