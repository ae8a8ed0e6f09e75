/*
 * Shows a loaded trend list as folders and the rows of the folder chosen, and carries out what is
 * asked of a row. The constructor loads the list into watch_ and then calls fillTree, which
 * selects a folder; the explorer's folderChanged signal leads on to showFolder, which supplies the
 * rows. Folder items carry their index in watch_.folders and rows their trend number, so the
 * handlers find their data without relying on screen positions.
 */
#include "trends/ui/frm_trend_watch.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "output/print_command.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "trends/ui/explorer_pane.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {
// Holds a folder item's index in watch_.folders, or -1 for the root, which has no rows of its own.
constexpr int kFolderRole = Qt::UserRole;
}

FrmTrendWatch::FrmTrendWatch(Session& session, QWidget* parent, const std::string& caption)
    : QDialog(parent), session_(session) {
    setObjectName("frmTrendWatch");
    setWindowTitle(toQt(caption.empty() ? std::string("Trend Watch List") : caption));
    session_.ui().setHourglass(true);
    main_do_events(session_.ui());
    // The list kind is read here, once, so the session must hold it before the window is
    // constructed.
    watch_ = trendWatchLoad(session_, session_.shell.values.TrendListKind == "MYTRENDS");

    ssPanel1_ = new QLabel(toQt(watch_.header), this);
    ssPanel1_->setObjectName("SSPanel1");
    ssPanel1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ssPanel1_->setAlignment(Qt::AlignCenter);
    ssPanel1_->setWordWrap(true);
    explorer_ = new ExplorerPane(this);
    // showRowMenu takes these entries by position through menuEntry, so their order must stay
    // view, remove, add.
    mnuTop_ = new QMenu("Top", this);
    mnuTop_->addAction("View Trend Details...")->setObjectName("mnuView");
    mnuTop_->addAction("Remove this Trend from My Trends")->setObjectName("mnuDelete");
    mnuTop_->addAction("Add this trend to My Trends")->setObjectName("mnuAdd");

    command1_ = new QPushButton("Save && Exit", this);
    command2_ = new QPushButton("Cancel", this);
    command3_ = new QPushButton("Help", this);
    command4_ = new QPushButton("Print", this);
    command5_ = new QPushButton("Recalc", this);
    command1_->setEnabled(false);
    connect(command1_, &QPushButton::clicked, this, [this] {
        if (trendWatchSaveAndExit(session_, watch_)) accept();
    });
    connect(command2_, &QPushButton::clicked, this, &QDialog::reject);
    connect(command3_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kTrendWatchHelp, this); });
    connect(command4_, &QPushButton::clicked, this, &FrmTrendWatch::printList);
    connect(command5_, &QPushButton::clicked, this, [this] {
        // The refill rebuilds the folder items, so the selection goes back to the first folder
        // with rows. The Save button is set once the recalculation has returned.
        trendWatchRecalc(session_, watch_, [this] { fillTree(); });
        command1_->setEnabled(watch_.saveEnabled());
    });
    connect(explorer_, &ExplorerPane::folderChanged, this, &FrmTrendWatch::showFolder);
    connect(explorer_, &ExplorerPane::captionClicked, this, [this](const QString& caption) {
        if (const auto sort = trendWatchSortColumn(watch_, fromQt(caption))) explorer_->sortRows(sort->column, sort->order);
    });
    connect(explorer_, &ExplorerPane::rowActivated, this,
            [this](QTreeWidgetItem* row) { trendWatchShowDetails(session_, watch_, trendOf(row)); });
    connect(explorer_, &ExplorerPane::rowMenuRequested, this, &FrmTrendWatch::showRowMenu);

    auto* column = new QVBoxLayout(this);
    column->addWidget(ssPanel1_);
    column->addWidget(explorer_, 1);
    if (watch_.myTrends) {
        column->addLayout(buttonRow({command1_, command2_, command5_, command4_, command3_}, true));
    } else {
        // Though in no layout, the buttons are children of the dialog and would appear with it, so
        // they are hidden one by one.
        for (QPushButton* b : {command1_, command2_, command3_, command4_, command5_}) b->hide();
    }
    resize(twipsToPixels(11250, this), twipsToPixels(7890, this));
    fillTree();
    // Every column of the first rows on show whole, where the screen has room.
    openWideEnough(*this, *explorer_, explorer_->wantedWidth());
    explorer_->fitFolders();
    session_.ui().setHourglass(false);
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
}

QAction* FrmTrendWatch::menuEntry(int i) const { return mnuTop_->actions().at(i); }

void FrmTrendWatch::fillTree() {
    explorer_->folders()->clear();
    std::vector<std::pair<QString, int>> columns;
    // The widths are in units of 15 twips, a pixel at 96 dpi: a width of 80 is converted from 1200
    // twips.
    for (size_t c = 0; c < kWatchColumns.size(); ++c)
        columns.emplace_back(kWatchColumns[c], twipsToPixels(kWatchColumnWidths[c] * 15, this));
    explorer_->setColumns(columns);
    QTreeWidgetItem* root = explorer_->addFolder(nullptr, kWatchRoot);
    root->setData(0, kFolderRole, -1);
    QTreeWidgetItem* first = nullptr;
    for (size_t f = 0; f < watch_.folders.size(); ++f) {
        QTreeWidgetItem* folder = explorer_->addFolder(root, toQt(watch_.folders[f].caption));
        folder->setData(0, kFolderRole, static_cast<int>(f));
        // With folders of 0, 0 and 3 rows the third is selected; when all are empty, the root is.
        if (!first && !watch_.folders[f].rows.empty()) first = folder;
    }
    root->setExpanded(true);
    explorer_->fitFolders();
    explorer_->folders()->setCurrentItem(first ? first : root);
}

// Builds the cells, trend numbers and numeric columns in step, entry i of each belonging to row i.
// The root or a null folder gives empty lists, which are still passed to the explorer.
void FrmTrendWatch::showFolder(QTreeWidgetItem* folder) {
    std::vector<std::vector<QString>> cells;
    std::vector<QVariant> data;
    ExplorerPane::NumberColumn units{kWatchUnitsColumn, {}}, pct{kWatchPctColumn, {}};
    const int f = folder ? folder->data(0, kFolderRole).toInt() : -1;
    if (f >= 0) {
        for (const WatchRow& row : watch_.folders[static_cast<size_t>(f)].rows) {
            std::vector<QString> texts;
            for (const std::string& c : row.cells) texts.push_back(toQt(c));
            cells.push_back(std::move(texts));
            data.emplace_back(row.trend);
            units.values.push_back(row.units);
            pct.values.push_back(row.pct);
        }
    }
    explorer_->showRows(cells, data, {units, pct});
}

int32_t FrmTrendWatch::trendOf(QTreeWidgetItem* row) const { return row ? row->data(0, Qt::UserRole).toInt() : 0; }

// One menu serves both kinds of list, so remove and add are switched before each showing: My
// Trends offers removal, another list offers adding.
void FrmTrendWatch::showRowMenu(QTreeWidgetItem* row, const QPoint& at) {
    QAction* remove = menuEntry(1);
    QAction* add = menuEntry(2);
    remove->setVisible(watch_.myTrends);
    remove->setEnabled(watch_.myTrends);
    add->setVisible(!watch_.myTrends);
    add->setEnabled(!watch_.myTrends);
    QAction* chosen = mnuTop_->exec(at);
    if (!chosen) return;
    const int32_t trend = trendOf(row);
    if (chosen == menuEntry(0)) {
        trendWatchShowDetails(session_, watch_, trend);
    } else if (chosen == add) {
        AddToMyTrends(session_, trend);
    } else if (chosen == remove) {
        QTreeWidgetItem* folder = explorer_->folders()->currentItem();
        const int f = folder ? folder->data(0, kFolderRole).toInt() : -1;
        // This index only confirms that the row is still listed. A trend stored at 0 may stand
        // third on screen, where r is 2 but the search below ends at 0.
        const int r = explorer_->rows()->indexOfTopLevelItem(row);
        if (f < 0 || r < 0) return;
        // The rows on show may be sorted: find the row by its trend.
        const auto& rows = watch_.folders[static_cast<size_t>(f)].rows;
        size_t at = 0;
        while (at < rows.size() && rows[at].trend != trend) ++at;
        // The rows and the Save button are brought up to date only when the removal reports
        // success.
        if (trendWatchRemove(session_, watch_, static_cast<size_t>(f), at)) {
            showFolder(folder);
            command1_->setEnabled(watch_.saveEnabled());
        }
    }
}

// Prints the whole list, each folder as a group in stored order, whatever folder or sort is on
// screen. An empty folder becomes a group without rows.
void FrmTrendWatch::printList() {
    PrintList list;
    for (const char* c : kWatchColumns) list.Headings.emplace_back(c);
    for (const WatchFolder& f : watch_.folders) {
        PrintListGroup group{f.caption, {}};
        for (const WatchRow& row : f.rows) group.Rows.emplace_back(row.cells.begin(), row.cells.end());
        list.Groups.push_back(std::move(group));
    }
    session_.ui().setHourglass(true);
    session_.output.print.PrintKind = print_kind::TrendWatch;
    PrintSource source;
    source.list = &list;
    PI_Print(session_, 1, source);
    session_.ui().setHourglass(false);
}

}  // namespace zb::ui
