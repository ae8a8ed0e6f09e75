#pragma once
// frmTrendWatch: the loaded trend list in folders (a folder per team of
// the main list, three for general trends), each trend a row of ten
// columns. For My Trends: Save & Exit, Cancel, Recalc, Print and Help,
// and removal from a row's menu; for a Seeker list no buttons, and the
// row menu adds a trend to My Trends. A double click shows the trend's
// history. Loaded by each opening.

#include <QDialog>

#include "trends/trend_watch.h"

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidgetItem;

namespace zb {
struct Session;
}

namespace zb::ui {

class ExplorerPane;

class FrmTrendWatch : public QDialog {
    Q_OBJECT
public:
    FrmTrendWatch(Session& session, QWidget* parent, const std::string& caption);

    const TrendWatch& watch() const { return watch_; }
    QLabel* header() const { return ssPanel1_; }
    ExplorerPane* explorer() const { return explorer_; }
    QMenu* rowMenu() const { return mnuTop_; }
    QPushButton* saveButton() const { return command1_; }
    QPushButton* cancelButton() const { return command2_; }
    QPushButton* printButton() const { return command4_; }
    QPushButton* recalcButton() const { return command5_; }
    // Menu entries: 0 view, 1 remove, 2 add.
    QAction* menuEntry(int i) const;

private:
    void fillTree();
    void showFolder(QTreeWidgetItem* folder);
    void showRowMenu(QTreeWidgetItem* row, const QPoint& at);
    void printList();
    int32_t trendOf(QTreeWidgetItem* row) const;

    Session& session_;
    TrendWatch watch_;
    QLabel* ssPanel1_;
    ExplorerPane* explorer_;
    QMenu* mnuTop_;
    QPushButton* command1_;
    QPushButton* command2_;
    QPushButton* command3_;
    QPushButton* command4_;
    QPushButton* command5_;
};

}  // namespace zb::ui
