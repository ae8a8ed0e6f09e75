#pragma once
// frmSelectGame ("Select A Game To Edit"): the current date's games with
// whether their score is in; Edit (a double click, Enter) opens the box
// score of the current row, Done (Esc, the close box) leaves DialogResult 1
// when a box score was saved meanwhile.

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace zb {
struct GamePicker;
struct Session;
}

namespace zb::ui {

class FrmSelectGame : public QDialog {
    Q_OBJECT
public:
    explicit FrmSelectGame(Session& session, QWidget* parent = nullptr);

    void present();

    QTableWidget* table2() const { return table_; }
    QPushButton* button(const QString& text) const;

protected:
    void reject() override;

private:
    void showRows();
    void edit();

    Session& session_;
    GamePicker& picker_;
    QTableWidget* table_;
};

}  // namespace zb::ui
