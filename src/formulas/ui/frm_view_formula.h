#pragma once
// frmViewFormula ("Current Formula"): the current formula's parameters and
// their weights, read-only, refilled at every showing. OK, Esc and the
// close box hide it.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmViewFormula : public QDialog {
    Q_OBJECT
public:
    explicit FrmViewFormula(Session& session, QWidget* parent = nullptr);

    QLabel* panel3D2() const { return panel3D2_; }
    QTableWidget* grid1() const { return grid1_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& session_;
    QLabel* panel3D2_;
    QTableWidget* grid1_;
    QPushButton* ok_;
};

}  // namespace zb::ui
