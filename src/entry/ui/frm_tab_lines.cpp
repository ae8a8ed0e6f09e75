/*
 * Edits the line sets of a LineSetEditor, one tab and one EntryGrid per set. present() loads the
 * editor, fills every grid and runs modally. A typed cell goes through the grid's check callback
 * into the editor, and rowTexts reads the row back, so the editor holds the data and the grids
 * only show it. Sets count from 1 and tabs from 0, so set 1 is tab 0. Leaving by any way goes
 * through reject(), which the editor can refuse.
 */
#include "entry/ui/frm_tab_lines.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "entry/line_set_editor.h"
#include "entry/ui/entry_grid.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// Indexed by set number, so entry 0 is only a filler. tables_ has the same unused place 0, which
// stays null.
const char* const kFrameCaptions[kLineSetCount + 1] = {
    "", "Lines Downloaded from Korvath", "My Lines 1", "My Lines 2", "My Lines 3", "Override Downloaded Lines"};

// The order must match kLineColumnCaptions and the line_column indexes, because the grid and
// TabLines_CheckCell know a cell only by its column number.
std::vector<std::string> rowTexts(const LineRow& r) { return {r.Rotation, r.Favorite, r.By, r.Underdog, r.OverUnder}; }

}  // namespace

FrmTabLines::FrmTabLines(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), editor_(session.entry.lineSets) {
    setObjectName("frmTabLines");
    setWindowTitle("Enter Lines");
    caption_ = new QLabel(this);
    caption_->setObjectName("SSPanel1");
    caption_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    caption_->setAlignment(Qt::AlignCenter);
    tab1_ = new QTabWidget(this);
    tab1_->setObjectName("Tab1");
    // Every tab whole: the window is as wide as the row of tabs.
    tab1_->tabBar()->setUsesScrollButtons(false);
    tab1_->tabBar()->setElideMode(Qt::ElideNone);
    for (int16_t set = 1; set <= kLineSetCount; ++set) {
        auto* frame = new QGroupBox(kFrameCaptions[set], tab1_);
        auto* grid = new EntryGrid(frame);
        grid->setObjectName(QString("Table%1").arg(set));
        std::vector<EntryColumn> columns;
        for (size_t c = 0; c < kLineColumnCaptions.size(); ++c)
            columns.push_back({toQt(kLineColumnCaptions[c]), c == line_column::Favorite || c == line_column::Underdog,
                               c == line_column::By ? 5 : 0});
        grid->setColumns(columns);
        // The last set can only be looked at, so its grid gets neither callback.
        if (set == kLineSetCount) {
            grid->setReadOnly(true);
        } else {
            // The set number is captured by value, since the callbacks run long after the loop
            // variable is gone.
            grid->check = [this, set](int row, int column, const std::string& typed) {
                return TabLines_CheckCell(editor_, set, static_cast<size_t>(row), column, typed);
            };
            grid->rowTexts = [this, set](int row) {
                return rowTexts(editor_.rows[static_cast<size_t>(set)].at(static_cast<size_t>(row)));
            };
        }
        auto* inFrame = new QVBoxLayout(frame);
        inFrame->addWidget(grid);
        tables_[static_cast<size_t>(set)] = grid;
        tab1_->addTab(frame, toQt(kLineSetNames[static_cast<size_t>(set)]));
    }
    // Connected only after the tabs are added: the first addTab() makes tab 0 current and signals
    // it, and tabChosen() would then use save_ and copy_ before they exist.
    connect(tab1_, &QTabWidget::currentChanged, this, &FrmTabLines::tabChosen);

    save_ = new QPushButton("Save", this);
    copy_ = new QPushButton("Copy From...", this);
    auto* print = new QPushButton("Print", this);
    auto* activate = new QPushButton("Activate", this);
    auto* helpButton = new QPushButton("Help", this);
    auto* exitButton = new QPushButton("Exit", this);
    connect(save_, &QPushButton::clicked, this, [this] { TabLines_Save(session_, editor_); });
    connect(copy_, &QPushButton::clicked, this, &FrmTabLines::copyFrom);
    connect(print, &QPushButton::clicked, this, [this] { TabLines_Print(session_, editor_); });
    connect(activate, &QPushButton::clicked, this, [this] {
        TabLines_ActivateSet(session_, editor_);
        // The caption text comes from the session, so it is fetched again after an activation.
        showCaption();
    });
    connect(helpButton, &QPushButton::clicked, this, &FrmTabLines::help);
    connect(exitButton, &QPushButton::clicked, this, &FrmTabLines::reject);
    // Enter belongs to the grids.
    noDefaultButtons(*this);
    // Asked anew for the tab in front at that time. With no current tab the index is -1, the set
    // becomes 0, and the answer is nullptr.
    leaveGridByKeys(*this, [this]() -> QWidget* {
        const int set = tab1_->currentIndex() + 1;
        return set >= 1 && set <= kLineSetCount ? tables_[static_cast<size_t>(set)]->table() : nullptr;
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(caption_);
    column->addWidget(tab1_);
    column->addLayout(buttonRow({save_, copy_, print, activate, helpButton, exitButton}, true));
}

QPushButton* FrmTabLines::button(const QString& text) const { return buttonWithText(*this, text); }

void FrmTabLines::present() {
    setCursor(Qt::WaitCursor);
    TabLines_Open(session_, editor_);
    showCaption();
    for (int16_t set = 1; set <= kLineSetCount; ++set) showRows(set);
    {
        // setCurrentIndex() signals only when the tab really changes. Blocking it and calling
        // tabChosen() directly runs that step exactly once, also when the wanted tab is already in
        // front.
        const QSignalBlocker quiet(tab1_);
        tab1_->setCurrentIndex(editor_.shownTab);
    }
    tabChosen(editor_.shownTab);
    unsetCursor();
    centreOnScreen(*this);
    exec();
}

void FrmTabLines::showRows(int16_t set) {
    std::vector<std::vector<std::string>> rows;
    for (const LineRow& r : editor_.rows[static_cast<size_t>(set)]) rows.push_back(rowTexts(r));
    EntryGrid* grid = tables_[static_cast<size_t>(set)];
    grid->setRows(rows);
    grid->fitColumns(session_, "000");
    grid->fitSize(16);
}

void FrmTabLines::showCaption() {
    // The caption text parts its lines with carriage returns, while a QLabel breaks at newlines.
    caption_->setText(toQt(TabLines_Caption(session_)).replace('\r', '\n'));
}

void FrmTabLines::tabChosen(int tab) {
    // The editor learns of the tab first; the button states and the refill below go by its
    // shownTab, not by the argument.
    TabLines_ChooseTab(session_, editor_, static_cast<int16_t>(tab));
    save_->setEnabled(TabLines_SavesOnTab(editor_.shownTab));
    copy_->setEnabled(TabLines_SavesOnTab(editor_.shownTab));
    // The last set is refilled each time its tab is chosen, unlike the others, which keep their
    // grid contents on a tab change. With five sets that is tab 4, showing set 5.
    if (editor_.shownTab == kLineSetCount - 1) showRows(kLineSetCount);
}

void FrmTabLines::copyFrom() {
    editor_.busy = true;
    // DialogMode carries the choice back from the copy dialog. Zeroing it first keeps a mode left
    // by an earlier dialog from being taken for a choice.
    session_.ui().dialog.DialogMode = 0;
    showWindow(session_, "frmCopyFrom");
    main_do_events(session_.ui());
    TabLines_Copy(editor_, session_.ui().dialog.DialogMode);
    // The copy changes the editor's rows behind the grid, so the grid of the shown set has to be
    // filled again.
    showRows(editor_.shownSet());
    editor_.busy = false;
}

void FrmTabLines::help() {
    // As in copyFrom(), busy covers the whole time the other window has control and is cleared
    // only after it returns.
    editor_.busy = true;
    CONTXTID_ShowHelp(session_, kLinesHelpContext, this);
    editor_.busy = false;
}

void FrmTabLines::reject() {
    // A false answer keeps the window open with its edits; nothing has been closed yet at this
    // point.
    if (!TabLines_Exit(session_, editor_)) return;
    // The session's result also becomes the result of the QDialog, so both tell the same.
    done(session_.ui().dialog.DialogResult);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
