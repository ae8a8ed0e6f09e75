#pragma once
// frmHistory, "History Viewer": the games behind one cell of a trend, in
// "Future Games" and "Past Games" with a branch per team, under a header
// with the trend, its dates, averages and significant records. A game's
// context menu (or a double click) summarises the games before it; "Add
// to My Trends" stores the trend; "Print" prints the games on show.
// Loaded by each opening, from the team history query, DialogMode and the
// row detail inputs.

#include <QDialog>

#include "trends/history_viewer.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

namespace zb {
struct Session;
}

namespace zb::ui {

class ExplorerPane;

class FrmHistory : public QDialog {
    Q_OBJECT
public:
    FrmHistory(Session& session, QWidget* parent);

    const HistoryView& view() const { return view_; }
    QLabel* heading() const { return panel3D1_; }
    ExplorerPane* explorer() const { return explorer_; }
    QMenu* rowMenu() const { return mnuTop_; }
    QPushButton* exitButton() const { return ok_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* addButton() const { return add_; }

private:
    void fillTree();
    void showFolder(QTreeWidgetItem* folder);
    void showAfter(QTreeWidgetItem* row);
    void printGames();

    Session& session_;
    HistoryView view_;
    QLabel* panel3D1_;
    ExplorerPane* explorer_;
    QMenu* mnuTop_;
    QPushButton* ok_;
    QPushButton* print_;
    QPushButton* add_;
    QPushButton* help_;
};

}  // namespace zb::ui
