/*
 * Builds a splitter with a folder tree on the left and a flat list of rows on the right, and turns
 * what the user does in them into signals. It does not choose the rows itself: a new current
 * folder is emitted, and the owner answers by calling showRows. setColumns comes before showRows,
 * which uses the widths recorded there as lower limits. A caption click is only reported too, and
 * the owner decides whether to call sortRows.
 */
#include "trends/ui/explorer_pane.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <algorithm>

#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// One above Qt::UserRole, because showRows keeps a row's own value under Qt::UserRole in column 0
// and the two must not overwrite each other.
constexpr int kNumberRole = Qt::UserRole + 1;

// A row that sorts a column by the numbers behind its texts where it has
// them.
class ExplorerRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Both rows need a number for the numeric comparison: 9 then comes before 10, where as texts
    // "10" would come before "9". If either lacks one, the texts decide.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant mine = data(c, kNumberRole), theirs = other.data(c, kNumberRole);
        if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
        return text(c) < other.text(c);
    }
};

}  // namespace

ExplorerPane::ExplorerPane(QWidget* parent) : QSplitter(Qt::Horizontal, parent) {
    folders_ = new QTreeWidget(this);
    folders_->setObjectName("Folders");
    folders_->setHeaderHidden(true);
    rows_ = new QTreeWidget(this);
    rows_->setObjectName("Rows");
    rows_->setRootIsDecorated(false);
    rows_->setUniformRowHeights(true);
    rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rows_->setContextMenuPolicy(Qt::CustomContextMenu);
    rows_->header()->setSectionsClickable(true);
    rows_->header()->setSortIndicatorShown(false);
    setStretchFactor(0, 1);
    setStretchFactor(1, 3);
    connect(folders_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* now, QTreeWidgetItem*) { emit folderChanged(now); });
    connect(rows_->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit captionClicked(caption(section)); });
    connect(rows_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* row, int) { emit rowActivated(row); });
    connect(rows_, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A click below the last row finds no item and asks for no menu. The row is made current
        // first, so the highlight shows which row the menu is for.
        if (QTreeWidgetItem* row = rows_->itemAt(at)) {
            rows_->setCurrentItem(row);
            emit rowMenuRequested(row, rows_->viewport()->mapToGlobal(at));
        }
    });
}

void ExplorerPane::setColumns(const std::vector<std::pair<QString, int>>& columns) {
    QStringList captions;
    for (const auto& c : columns) captions << c.first;
    rows_->setColumnCount(static_cast<int>(columns.size()));
    rows_->setHeaderLabels(captions);
    widths_.clear();
    for (size_t c = 0; c < columns.size(); ++c) {
        rows_->setColumnWidth(static_cast<int>(c), columns[c].second);
        widths_.push_back(columns[c].second);
    }
}

int ExplorerPane::foldersWanted() const {
    return folders_->columnWidth(0) + 2 * folders_->frameWidth() + 24;
}

void ExplorerPane::fitFolders() {
    folders_->expandAll();
    folders_->resizeColumnToContents(0);
    const int total = std::max(width(), 600);
    // The folders may take what the rows leave, or a third if that is more. With a total of 900,
    // rows wanting 500 leave up to 400; rows wanting 700 would leave 200, so the limit becomes
    // 300.
    const int folders = std::min(foldersWanted(), std::max(total / 3, total - widthForColumns(*rows_)));
    setSizes({folders, total - folders});
}

int ExplorerPane::wantedWidth() const { return foldersWanted() + handleWidth() + widthForColumns(*rows_); }

QString ExplorerPane::caption(int column) const { return rows_->headerItem()->text(column); }

QTreeWidgetItem* ExplorerPane::addFolder(QTreeWidgetItem* parent, const QString& caption) {
    auto* folder = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(folders_);
    folder->setText(0, caption);
    return folder;
}

void ExplorerPane::showRows(const std::vector<std::vector<QString>>& cells, const std::vector<QVariant>& data,
                            const std::vector<NumberColumn>& numbers) {
    rows_->clear();
    for (size_t r = 0; r < cells.size(); ++r) {
        auto* row = new ExplorerRow(rows_);
        for (size_t c = 0; c < cells[r].size(); ++c) row->setText(static_cast<int>(c), cells[r][c]);
        // A row beyond the end of data, or of a column's numbers, goes without; in that column it
        // sorts by its text.
        if (r < data.size()) row->setData(0, Qt::UserRole, data[r]);
        for (const NumberColumn& n : numbers)
            if (r < n.values.size()) row->setData(n.column, kNumberRole, n.values[r]);
    }
    // A column is never narrower than its widest text.
    for (size_t c = 0; c < widths_.size(); ++c) {
        const int column = static_cast<int>(c);
        rows_->resizeColumnToContents(column);
        // Fitting to the contents can shrink a column, so the width from setColumns is the floor:
        // with 80 set up, a need of 50 gives 80 and a need of 120 gives 120.
        rows_->setColumnWidth(column, std::max(widths_[c], rows_->columnWidth(column)));
    }
}

void ExplorerPane::sortRows(int column, int order) {
    rows_->sortItems(column, order == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

}  // namespace zb::ui
