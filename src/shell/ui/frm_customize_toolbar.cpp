/*
 * Edits private copies of the tool arrangement and the shown flags, which the caller reads back
 * through the accessors. A tool chosen in the tree and an entry chosen in the bar list feed the
 * add, remove and move handlers; each changes arrangement_ and then calls fillBar(), which
 * rebuilds the list, the places column and the button states from it. The list can leave out
 * entries of a bar, so a list row is not an index into the bar's ids: shownEntries() maps one to
 * the other and must be asked again after each change.
 */
#include "shell/ui/frm_customize_toolbar.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "platform/ui.h"
#include "platform/ui/text_codec.h"
#include "season/text.h"

namespace zb::ui {

namespace {

// Tree items carry their tool id under this role, because captions can repeat and cannot identify
// a tool.
constexpr int kIdRole = Qt::UserRole;
const char* const kHint = "Choose a tool on the left and a bar on the right, then Add.";
const char* const kResetQuestion =
    "Reset puts the design's tools back on every bar and shows every bar: the tools you placed are taken off. "
    "Reset the bars?";

QString barCaption(const std::string& bar) { return bar == kMenuBar ? QString("Menu bar") : toQt(bar); }

}  // namespace

FrmCustomizeToolbar::FrmCustomizeToolbar(std::vector<OfferedTool> offered, ToolArrangement arrangement,
                                         std::map<std::string, bool> shown, platform::Ui& ui, QWidget* parent)
    : QDialog(parent),
      offered_(std::move(offered)),
      arrangement_(std::move(arrangement)),
      shown_(std::move(shown)),
      ui_(ui) {
    setObjectName("frmCustomizeToolbar");
    setWindowTitle("Customize Toolbars");
    setModal(true);

    tools_ = new QTreeWidget(this);
    tools_->setObjectName("tvTools");
    tools_->setColumnCount(2);
    tools_->setHeaderLabels({"Tool", "On"});
    tools_->setRootIsDecorated(true);
    tools_->setUniformRowHeights(true);
    // Holds the chain of items above the current tool. With depths 0, 1, 2, 1 the fourth tool
    // finds three items here, cuts them to one and hangs under the first. This needs each parent
    // listed before its children and no depth skipped, since resize() would fill a gap with null
    // pointers.
    std::vector<QTreeWidgetItem*> parents;
    // Counted in a pass of its own, so that the first of two equal captions is already known to be
    // repeated.
    std::map<std::string, int> uses;
    for (const OfferedTool& t : offered_) ++uses[t.caption];
    for (const OfferedTool& t : offered_) {
        parents.resize(static_cast<size_t>(t.depth));
        // Two tools of one caption ("Sides...") are told apart by their menu.
        QString caption = toQt(t.caption);
        // "Sides..." under a menu "Print..." becomes "Sides... (Print)". Only the bar list uses
        // this longer form; the tree row keeps the plain caption, as it already stands under its
        // menu.
        if (uses[t.caption] > 1 && !parents.empty()) {
            QString menu = parents.back()->text(0);
            while (menu.endsWith('.')) menu.chop(1);
            caption += " (" + menu + ")";
        }
        // Keyed in lower case because tool ids are compared without regard to case; fillBar()
        // looks them up the same way.
        listCaptions_[zb::lower(t.id)] = caption;
        QTreeWidgetItem* item = parents.empty() ? new QTreeWidgetItem(tools_) : new QTreeWidgetItem(parents.back());
        item->setText(0, toQt(t.caption));
        item->setData(0, kIdRole, toQt(t.id));
        QFont font = item->font(0);
        font.setBold(t.depth == 0);
        font.setItalic(!t.inMenu);
        item->setFont(0, font);
        item->setToolTip(0, t.inMenu ? toQt(t.caption) : QString("In no menu: put it on a bar to use it."));
        parents.push_back(item);
    }
    tools_->expandAll();

    barChoice_ = new QComboBox(this);
    barChoice_->setObjectName("cboBar");
    // The bar's real name goes in as item data, which currentBar() reads, so the displayed caption
    // can differ from the key.
    for (const BarDef& bar : arrangement_.bars) barChoice_->addItem(barCaption(bar.name), toQt(bar.name));
    barShown_ = new QCheckBox("Shown", this);
    barShown_->setObjectName("chkShown");
    barList_ = new QListWidget(this);
    barList_->setObjectName("lstBar");

    add_ = new QPushButton("&Add >", this);
    remove_ = new QPushButton("< &Remove", this);
    up_ = new QPushButton("Move &Up", this);
    down_ = new QPushButton("Move &Down", this);
    reset_ = new QPushButton("Re&set", this);
    reset_->setToolTip("Put the design's tools back on every bar and show every bar");
    ok_ = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    // A button the user has just clicked takes the focus; were it to become
    // the default, the Enter meant to finish would press it again (Reset
    // throwing the bars away). OK stays the default throughout.
    for (QPushButton* b : {add_, remove_, up_, down_, reset_, cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    ok_->setAutoDefault(false);
    ok_->setDefault(true);
    note_ = new QLabel(kHint, this);
    note_->setObjectName("lblNote");
    note_->setWordWrap(true);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add_);
    middle->addWidget(remove_);
    middle->addSpacing(16);
    middle->addWidget(up_);
    middle->addWidget(down_);
    middle->addStretch();

    auto* barRow = new QHBoxLayout;
    barRow->addWidget(new QLabel("Bar:", this));
    barRow->addWidget(barChoice_, 1);
    barRow->addWidget(barShown_);

    grid_ = new QGridLayout;
    grid_->addWidget(new QLabel("Tools:", this), 0, 0);
    grid_->addWidget(tools_, 1, 0);
    grid_->addLayout(middle, 1, 1);
    grid_->addLayout(barRow, 0, 2);
    grid_->addWidget(barList_, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid_, 1);
    column->addWidget(note_);
    column->addLayout(buttons);

    connect(tools_, &QTreeWidget::currentItemChanged, this, [this] { refreshButtons(); });
    // Double-clicking obeys the Add button's state, so it cannot place a tool that the button
    // would refuse.
    connect(tools_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (add_->isEnabled()) addChosen();
    });
    connect(barChoice_, &QComboBox::currentIndexChanged, this, [this] { fillBar(-1); });
    // The menu bar gets no entry in shown_, since it cannot be hidden here.
    connect(barShown_, &QCheckBox::toggled, this, [this](bool on) {
        if (currentBar() != kMenuBar) shown_[currentBar()] = on;
    });
    connect(barList_, &QListWidget::currentRowChanged, this, [this] { refreshButtons(); });
    connect(add_, &QPushButton::clicked, this, &FrmCustomizeToolbar::addChosen);
    connect(remove_, &QPushButton::clicked, this, &FrmCustomizeToolbar::removeChosen);
    connect(up_, &QPushButton::clicked, this, [this] { moveChosen(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveChosen(1); });
    connect(reset_, &QPushButton::clicked, this, &FrmCustomizeToolbar::resetAsked);
    connect(ok_, &QPushButton::clicked, this, &FrmCustomizeToolbar::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Opens on the second bar if there is one. With a single bar, index 0 is already current and
    // no change signal comes, so fillBar() is also called directly.
    barChoice_->setCurrentIndex(arrangement_.bars.size() > 1 ? 1 : 0);
    fillBar(-1);
    sizeToCaptions();
}

// Runs last in the constructor, since it measures the filled tree, the collected captions and the
// finished layout. Polishing first makes the font metrics those of the style in use.
void FrmCustomizeToolbar::sizeToCaptions() {
    ensurePolished();
    // The captions keep their whole width; the places take what is left
    // and scroll when they need more.
    QHeaderView* header = tools_->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    // Through the base, where the tree's own measure of its column is public.
    const int captions = static_cast<const QAbstractItemView*>(tools_)->sizeHintForColumn(0);
    // The second column is sized for a sample of two places, not for the longest text it may hold.
    const int places = tools_->fontMetrics().horizontalAdvance("Control Toolbar, Shortcuts") + 12;
    const int chrome = 2 * tools_->frameWidth() + tools_->verticalScrollBar()->sizeHint().width();
    const int toolWidth = captions + places + chrome;
    int barWidth = 0;
    for (const auto& [id, caption] : listCaptions_)
        barWidth = std::max(barWidth, barList_->fontMetrics().horizontalAdvance(caption));
    // The bar list gets its longest caption plus margins, but never more than the tool list: a
    // need of 500 beside a toolWidth of 390 gives 390.
    barWidth = std::min(barWidth + 24 + 2 * barList_->frameWidth() + barList_->verticalScrollBar()->sizeHint().width(),
                        toolWidth);

    // The dialog has not been shown yet, so the parent's screen tells better where it will appear.
    // The fixed rectangle serves only when there is no screen at all.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The tool list never narrows below its captions, as far as the screen allows.
    tools_->setMinimumWidth(std::min(captions + chrome, room.width() * 3 / 5));
    // Any room beyond that is shared in the same proportion.
    grid_->setColumnStretch(0, toolWidth);
    grid_->setColumnStretch(2, barWidth);
    layout()->activate();
    // A widget's minimum can exceed its hint, and the layout counts the larger of the two, so the
    // same figure has to be subtracted below.
    const auto hinted = [](const QWidget* w) { return w->sizeHint().expandedTo(w->minimumSize()).width(); };
    // Swaps the lists' default widths for the wanted ones and keeps the rest of the hint. A hint
    // of 900 with lists counted at 400 and 256, wanted at 390 and 300, gives 934.
    const int width = sizeHint().width() - hinted(tools_) - hinted(barList_) + toolWidth + barWidth;
    resize(std::min(width, room.width() - 32), std::min(600, room.height() - 32));
}

// Acts only on the dialog's copies, so Cancel still undoes a confirmed reset.
void FrmCustomizeToolbar::resetAsked() {
    const bool allShown = std::all_of(shown_.begin(), shown_.end(), [](const auto& bar) { return bar.second; });
    if (arrangement_ == designedArrangement() && allShown) return;  // nothing to lose, nothing to ask
    namespace mb = platform::mb;
    // The second button, No, is the default, so a stray Enter keeps the user's bars.
    if (ui_.msgBox(kResetQuestion, mb::YesNo | mb::Question | mb::DefaultButton2, "Zembra") != mb::Yes) return;
    arrangement_ = designedArrangement();
    for (auto& [bar, on] : shown_) on = true;
    fillBar(-1);
}

// Returning without QDialog::accept() leaves the dialog open with the edits intact, so the user
// can correct them.
void FrmCustomizeToolbar::accept() {
    if (!customizeInReach(arrangement_, shown_)) {
        ui_.msgBox(kCustomizeOutOfReachText, platform::mb::Exclamation, "Zembra");
        return;
    }
    QDialog::accept();
}

std::string FrmCustomizeToolbar::currentBar() const { return fromQt(barChoice_->currentData().toString()); }

std::string FrmCustomizeToolbar::chosenTool() const {
    const QTreeWidgetItem* item = tools_->currentItem();
    return item ? fromQt(item->data(0, kIdRole).toString()) : std::string();
}

// Returns indices into the bar's ids, one for each list row. For ids A, foreign, separator, B the
// result is 0, 2, 3, so list row 1 is entry 2. An unknown bar gives an empty result.
std::vector<size_t> FrmCustomizeToolbar::shownEntries() const {
    std::vector<size_t> rows;
    const BarDef* bar = findBar(arrangement_, currentBar());
    if (!bar) return rows;
    for (size_t i = 0; i < bar->ids.size(); ++i) {
        const std::string& id = bar->ids[i];
        // Tools this program lacks stay where they are, out of sight.
        const auto offered = [&](const OfferedTool& t) { return iequals(t.id, id); };
        const bool ours = id == kSeparator || std::any_of(offered_.begin(), offered_.end(), offered);
        if (ours) rows.push_back(i);
    }
    return rows;
}

// Selects selectRow after the rebuild: -1 selects nothing, and a row past the end becomes the last
// one. After the last of three rows is removed, row 2 is asked for, two rows remain and row 1 is
// selected.
void FrmCustomizeToolbar::fillBar(int selectRow) {
    const std::string bar = currentBar();
    {
        // Without the block, setChecked() would fire the toggled handler and write to shown_ while
        // the user is merely switching bars.
        QSignalBlocker quiet(barShown_);
        auto on = shown_.find(bar);
        barShown_->setChecked(bar == kMenuBar || on == shown_.end() || on->second);
        barShown_->setEnabled(bar != kMenuBar);
    }
    // Keeps clear() and the row change from running refreshButtons() on a half-filled list; it is
    // called once at the end instead.
    QSignalBlocker quiet(barList_);
    barList_->clear();
    // May be null for an unknown bar, but then shownEntries() is empty and the loop never
    // dereferences it.
    const BarDef* def = findBar(arrangement_, bar);
    for (size_t i : shownEntries()) {
        const std::string& id = def->ids[i];
        if (id == kSeparator) {
            auto* item = new QListWidgetItem(QString(24, QChar(0x2015)), barList_);
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            continue;
        }
        auto* item = new QListWidgetItem(listCaptions_.at(zb::lower(id)), barList_);
        item->setToolTip(item->text());
    }
    barList_->setCurrentRow(selectRow < barList_->count() ? selectRow : barList_->count() - 1);
    refreshPlaces();
    refreshButtons();
}

// Rewrites the places of every tool, because one edit can change what is reachable. A tool on no
// bar that can still be reached has an empty cell.
void FrmCustomizeToolbar::refreshPlaces() {
    for (QTreeWidgetItemIterator it(tools_); *it; ++it) {
        const std::string id = fromQt((*it)->data(0, kIdRole).toString());
        QStringList on;
        for (const std::string& bar : barsHolding(arrangement_, id)) on << barCaption(bar);
        if (on.isEmpty() && !reachable(arrangement_, id)) on << "not on the window";
        (*it)->setText(1, on.join(", "));
    }
}

void FrmCustomizeToolbar::refreshButtons() {
    const std::string id = chosenTool();
    // With no tool chosen Add is disabled, yet the note keeps the general hint instead of giving a
    // reason.
    const Placing placing = id.empty() ? Placing::UnknownTool : canPlace(arrangement_, currentBar(), id);
    add_->setEnabled(placing == Placing::Placeable);
    note_->setText(id.empty() || placing == Placing::Placeable ? QString(kHint)
                                                               : toQt(placingText(placing, arrangement_, id)));
    const int row = barList_->currentRow();
    remove_->setEnabled(row >= 0);
    up_->setEnabled(row > 0);
    down_->setEnabled(row >= 0 && row + 1 < barList_->count());
}

void FrmCustomizeToolbar::addChosen() {
    const std::vector<size_t> rows = shownEntries();
    const int row = barList_->currentRow();
    // Inserts right after the selected row, or at the end of the bar when none is selected. With
    // entries 0, 2, 3 listed and row 1 selected, the new tool goes to index 3.
    const size_t at = row >= 0 ? rows[static_cast<size_t>(row)] + 1 : findBar(arrangement_, currentBar())->ids.size();
    if (!placeTool(arrangement_, currentBar(), chosenTool(), at)) return;
    // The insertion shifted the later indices, so the new entry's row is looked up afresh. In that
    // example the entries are now 0, 2, 3, 4, and index 3 is row 2.
    const std::vector<size_t> now = shownEntries();
    fillBar(static_cast<int>(std::find(now.begin(), now.end(), at) - now.begin()));
}

void FrmCustomizeToolbar::removeChosen() {
    const int row = barList_->currentRow();
    if (row < 0) return;
    removeEntry(arrangement_, currentBar(), shownEntries()[static_cast<size_t>(row)]);
    // Selecting the same row again picks the entry that moved up, so repeated clicks on Remove
    // clear one entry after another.
    fillBar(row);
}

// Over the entries kept out of sight, so that the move is one place in
// the list.
void FrmCustomizeToolbar::moveChosen(int step) {
    const std::vector<size_t> rows = shownEntries();
    const int row = barList_->currentRow(), to = row + step;
    if (row < 0 || to < 0 || to >= static_cast<int>(rows.size())) return;
    // For ids A, hidden, B the list shows entries 0 and 2. Moving B up starts at 2 with target 0
    // and takes two single steps, although the list shows a move of one row.
    size_t at = rows[static_cast<size_t>(row)];
    const size_t target = rows[static_cast<size_t>(to)];
    while (at != target && moveEntry(arrangement_, currentBar(), at, step)) at = step < 0 ? at - 1 : at + 1;
    fillBar(to);
}

// The bar is switched before the tool is looked for, so an unknown tool returns false with the new
// bar already selected. Tool ids match in any case, bar names only exactly.
bool FrmCustomizeToolbar::choose(const std::string& toolId, const std::string& bar) {
    const int barIndex = barChoice_->findData(toQt(bar));
    if (barIndex < 0) return false;
    barChoice_->setCurrentIndex(barIndex);
    for (QTreeWidgetItemIterator it(tools_); *it; ++it) {
        if (!iequals(fromQt((*it)->data(0, kIdRole).toString()), toolId)) continue;
        tools_->setCurrentItem(*it);
        return true;
    }
    return false;
}

}  // namespace zb::ui
