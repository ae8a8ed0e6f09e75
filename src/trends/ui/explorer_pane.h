#pragma once
// A folder tree beside the rows of the folder on show, with column
// captions that sort: the list control of the History Viewer and the
// Trend Watch List. The owner fills the rows whenever the folder changes.

#include <QSplitter>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace zb::ui {

class ExplorerPane : public QSplitter {
    Q_OBJECT
public:
    explicit ExplorerPane(QWidget* parent);

    QTreeWidget* folders() const { return folders_; }
    QTreeWidget* rows() const { return rows_; }

    // Captions with widths in the list's units (about a pixel each).
    void setColumns(const std::vector<std::pair<QString, int>>& columns);
    QTreeWidgetItem* addFolder(QTreeWidgetItem* parent, const QString& caption);
    // The numbers behind one column's texts, by row: that column sorts by
    // them.
    struct NumberColumn {
        int column = 0;
        std::vector<double> values;
    };
    // Replaces the rows.
    void showRows(const std::vector<std::vector<QString>>& cells, const std::vector<QVariant>& data,
                  const std::vector<NumberColumn>& numbers = {});
    // Order flag 0 ascending, 1 descending.
    void sortRows(int column, int order);
    // Makes the folder pane as wide as its captions, the rows taking the
    // rest; where both do not fit, the rows take at least two thirds.
    void fitFolders();
    // How wide the pane must be to show the folders and every column of
    // the rows on show whole.
    int wantedWidth() const;
    // The caption of column c.
    QString caption(int column) const;

signals:
    void folderChanged(QTreeWidgetItem* folder);
    void captionClicked(const QString& caption);
    void rowActivated(QTreeWidgetItem* row);
    void rowMenuRequested(QTreeWidgetItem* row, const QPoint& globalPos);

private:
    QTreeWidget* folders_;
    QTreeWidget* rows_;
    int foldersWanted() const;

    std::vector<int> widths_;  // as set up
};

}  // namespace zb::ui
