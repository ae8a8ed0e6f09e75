#pragma once
// frmEnterScores ("Enter Scores"): the final scores of the current date's
// games in one grid. OK saves them and leaves DialogResult 1; a save that
// fails keeps the window open with the entries. Cancel, Esc and the close
// box leave 0 and write nothing.

#include <QDialog>

class QLabel;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class EntryGrid;

class FrmEnterScores : public QDialog {
    Q_OBJECT
public:
    explicit FrmEnterScores(Session& session, QWidget* parent = nullptr);

    void present();

    EntryGrid* table1() const { return grid_; }
    QLabel* label1() const { return label_; }
    QPushButton* button(const QString& text) const;

protected:
    void reject() override;

private:
    Session& session_;
    QLabel* label_;
    EntryGrid* grid_;
};

}  // namespace zb::ui
