/*
 * Loads the history view once, shows its groups and teams as a folder tree and lists the games of
 * the chosen team beside it. Team folders carry indexes into view_, so its groups and teams must
 * keep their places while the window lives. Choosing a folder runs showFolder, which fills the
 * rows and switches the Print button; a row activated or picked from the menu goes to showAfter.
 * Printing reads the list on screen rather than view_.
 */
#include "trends/ui/frm_history.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "output/print_command.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "trends/ui/explorer_pane.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// Where a folder's games are: its group and team, or -1 for the root and
// the groups.
constexpr int kGroupRole = Qt::UserRole;
constexpr int kTeamRole = Qt::UserRole + 1;

QString headingText(const std::string& text) {
    QString t = toQt(text);
    t.replace('\r', '\n');
    return t;
}

}  // namespace

FrmHistory::FrmHistory(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmHistory");
    setWindowTitle("History Viewer");
    session_.ui().setHourglass(true);
    // Loaded before the widgets are made, since the heading and the state of the Add button come
    // from it.
    view_ = historyViewLoad(session_);

    panel3D1_ = new QLabel(headingText(view_.heading), this);
    panel3D1_->setObjectName("Panel3D1");
    panel3D1_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel3D1_->setAlignment(Qt::AlignCenter);
    panel3D1_->setWordWrap(true);
    explorer_ = new ExplorerPane(this);
    mnuTop_ = new QMenu("Top", this);
    QAction* after = mnuTop_->addAction("View after condition...");
    after->setObjectName("mnuAfter");

    ok_ = new QPushButton("Exit", this);
    print_ = new QPushButton("Print", this);
    add_ = new QPushButton("Add to My Trends", this);
    help_ = new QPushButton("Help", this);
    add_->setEnabled(view_.addEnabled);
    print_->setEnabled(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kHistoryHelp, this); });
    connect(print_, &QPushButton::clicked, this, &FrmHistory::printGames);
    connect(add_, &QPushButton::clicked, this, [this] { historyAddToMyTrends(session_, view_); });
    // Connected before fillTree runs, because making the first team current there is what fills
    // the rows.
    connect(explorer_, &ExplorerPane::folderChanged, this, &FrmHistory::showFolder);
    connect(explorer_, &ExplorerPane::captionClicked, this, [this](const QString& caption) {
        if (const auto column = historySortColumn(view_, fromQt(caption)))
            explorer_->sortRows(*column, view_.sortDirection);
    });
    connect(explorer_, &ExplorerPane::rowActivated, this, &FrmHistory::showAfter);
    connect(explorer_, &ExplorerPane::rowMenuRequested, this, [this](QTreeWidgetItem* row, const QPoint& at) {
        // The menu opens only when the query has an AfterStreak. Dismissed without a choice, exec
        // gives null, which matches no action, so nothing follows.
        if (view_.query.AfterStreak == 0) return;
        if (mnuTop_->exec(at) == mnuTop_->actions().first()) showAfter(row);
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(panel3D1_);
    column->addWidget(explorer_, 1);
    column->addLayout(buttonRow({ok_, print_, add_, help_}, true));
    resize(twipsToPixels(11250, this), twipsToPixels(6870, this));
    fillTree();
    // Every column of the first rows on show whole, where the screen has room.
    openWideEnough(*this, *explorer_, explorer_->wantedWidth());
    // fillTree has fitted the folders already, but to the width the pane had before
    // openWideEnough, so the split is worked out again.
    explorer_->fitFolders();
    session_.ui().setHourglass(false);
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
}

void FrmHistory::fillTree() {
    if (view_.groups.empty()) return;
    // At 1440 twips to the inch, 15 twips are one pixel at 96 dots per inch: a listed width of 100
    // gives 1500 twips and so 100 pixels there.
    std::vector<std::pair<QString, int>> columns;
    for (size_t c = 0; c < kHistoryColumns.size(); ++c)
        columns.emplace_back(kHistoryColumns[c], twipsToPixels(kHistoryColumnWidths[c] * 15, this));
    explorer_->setColumns(columns);
    QTreeWidgetItem* root = explorer_->addFolder(nullptr, "Trend Results");
    // Set outright because a role that was never set reads as 0, which showFolder would take for
    // the first group.
    root->setData(0, kGroupRole, -1);
    QTreeWidgetItem* firstTeam = nullptr;
    for (size_t g = 0; g < view_.groups.size(); ++g) {
        const HistoryGroup& group = view_.groups[g];
        QTreeWidgetItem* node = explorer_->addFolder(root, toQt(group.title));
        node->setData(0, kGroupRole, -1);
        for (size_t t = 0; t < group.teams.size(); ++t) {
            QTreeWidgetItem* team = explorer_->addFolder(node, toQt(group.teams[t].place));
            team->setData(0, kGroupRole, static_cast<int>(g));
            team->setData(0, kTeamRole, static_cast<int>(t));
            if (!firstTeam) firstTeam = team;
        }
        node->setExpanded(!group.teams.empty());
    }
    root->setExpanded(true);
    explorer_->fitFolders();
    // Groups without teams are passed over: if group 0 is empty, the first team of group 1 is
    // opened. With no team at all the root becomes current and no games are listed.
    explorer_->folders()->setCurrentItem(firstTeam ? firstTeam : root);
}

// Starts from empty lists, so the root, a group or no folder at all clears the rows and turns
// Print off.
void FrmHistory::showFolder(QTreeWidgetItem* folder) {
    std::vector<std::vector<QString>> cells;
    std::vector<QVariant> data;
    const int g = folder ? folder->data(0, kGroupRole).toInt() : -1;
    if (g >= 0) {
        const HistoryTeamNode& team =
            view_.groups[static_cast<size_t>(g)].teams[static_cast<size_t>(folder->data(0, kTeamRole).toInt())];
        for (const HistoryItem& item : team.items) {
            std::vector<QString> row;
            for (const std::string& c : item.cells) row.push_back(toQt(c));
            cells.push_back(std::move(row));
            // Sorting moves rows about, so each one carries its own key: the team position as x
            // and the slot as y, which showAfter unpacks in that order.
            data.push_back(QVariant::fromValue(QPoint(item.teamPosition, item.slot)));
        }
    }
    explorer_->showRows(cells, data);
    print_->setEnabled(!cells.empty());
}

void FrmHistory::showAfter(QTreeWidgetItem* row) {
    // Checked here as well, because activating a row gets here without passing the menu's check.
    if (!row || view_.query.AfterStreak == 0) return;
    const QPoint item = row->data(0, Qt::UserRole).toPoint();
    historyShowAfter(session_, view_, item.x(), item.y());
}

void FrmHistory::printGames() {
    QTreeWidgetItem* folder = explorer_->folders()->currentItem();
    QTreeWidget* rows = explorer_->rows();
    PrintList list;
    for (int c = 0; c < rows->columnCount(); ++c) list.Headings.push_back(fromQt(explorer_->caption(c)));
    PrintListGroup group{folder ? fromQt(folder->text(0)) : std::string(), {}};
    // Taken from the rows on screen, so the print follows the order the user has sorted them into.
    for (int r = 0; r < rows->topLevelItemCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < rows->columnCount(); ++c) cells.push_back(fromQt(rows->topLevelItem(r)->text(c)));
        group.Rows.push_back(std::move(cells));
    }
    list.Groups.push_back(std::move(group));
    session_.ui().setHourglass(true);
    session_.output.print.PrintKind = print_kind::History;
    PrintSource source;
    // Only the address is handed over, so list must stay alive until PI_Print returns.
    source.list = &list;
    source.HistoryHeading = view_.heading;
    PI_Print(session_, 1, source);
    session_.ui().setHourglass(false);
}

}  // namespace zb::ui
