/*
 * Connects the box score grid and its buttons to the EditGame_ functions, which work on the one
 * BoxScoreEditor kept in the session. present() loads a game into it, sets what the mode allows
 * and runs the dialog. Typed cells pass through the check callback, and showBox() redraws the
 * whole grid after a load, a swap or an OK that did not go through.
 */
#include "entry/ui/frm_edit_game.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "entry/box_score.h"
#include "entry/ui/entry_grid.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

// The editor is held by reference, so its contents belong to the session and remain there after
// the window closes.
FrmEditGame::FrmEditGame(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), editor_(session.entry.boxScore) {
    setObjectName("frmEditGame");
    setWindowTitle("Game Stats");
    grid_ = new EntryGrid(this);
    grid_->setObjectName("Table1");
    grid_->setColumns({{"Statistic", true, 0}, {"Visitor", false, 0}, {"Home", false, 0}});
    grid_->check = [this](int row, int column, const std::string& typed) {
        // The grid counts from 0 with the statistic names in column 0. Grid cell (0,1), the first
        // visitor value, is passed as row 1, side 0; the home column gives side 1. Column 0 is
        // locked and never gets this far.
        return EditGame_CheckCell(session_.profile, editor_, row + 1, column - 1, typed);
    };
    grid_->rowTexts = [this](int row) { return boxScoreRows(session_, editor_).at(static_cast<size_t>(row)); };

    auto* ok = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    swap_ = new QPushButton("Swap", this);
    auto* print = new QPushButton("Print", this);
    help_ = new QPushButton("Help", this);
    auto* copy = new QPushButton("Copy", this);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!EditGame_OK(session_, editor_)) {
            // The box as merged with what another program saved, where
            // there was one to merge with.
            showBox();
            grid_->table()->setFocus();
            return;
        }
        done(Accepted);
    });
    connect(cancel_, &QPushButton::clicked, this, &FrmEditGame::reject);
    connect(swap_, &QPushButton::clicked, this, [this] {
        EditGame_Swap(session_, editor_);
        showBox();
    });
    connect(print, &QPushButton::clicked, this, [this] { EditGame_Print(session_, editor_); });
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kBoxScoreHelpContext, this); });
    connect(copy, &QPushButton::clicked, this, [this] { EditGame_Copy(session_, editor_); });
    // Enter belongs to the grid.
    noDefaultButtons(*this);
    // Placed after the six buttons are created, since it works with the buttons it finds at the
    // call.
    leaveGridByKeys(*this, [this] { return grid_->table(); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {ok, cancel_, swap_, print, help_, copy}) buttons->addWidget(b);
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addWidget(grid_);
    row->addLayout(buttons);
}

QPushButton* FrmEditGame::button(const QString& text) const { return buttonWithText(*this, text); }

void FrmEditGame::present() {
    setCursor(Qt::WaitCursor);
    editor_.caption = session_.output.detail.WindowCaption;
    EditGame_Load(session_, editor_, session_.ui().dialog.DialogMode, session_.output.detail.BoxScoreViewOnly);
    // Read after the load, so the buttons follow the editor's state and not the request alone.
    const bool editing = !editor_.viewOnly;
    cancel_->setVisible(editing);
    swap_->setVisible(editing);
    help_->setVisible(editing);
    // A box with position 0 cannot be typed into even in edit mode, though Cancel, Swap and Help
    // stay visible then.
    grid_->setReadOnly(!editing || editor_.position == 0);
    showBox();
    // Column 1 is the first that can be edited; column 0 holds the locked names.
    grid_->table()->setCurrentCell(0, 1);
    unsetCursor();
    centreOnScreen(*this);
    grid_->table()->setFocus();
    exec();
}

void FrmEditGame::showBox() {
    setWindowTitle(toQt(editor_.caption.empty() ? "Game Stats" : editor_.caption));
    const std::array<std::string, 3> captions = boxScoreCaptions(editor_);
    // Starts at 1 to keep the "Statistic" heading. Headings and rows are set before fitColumns,
    // which measures both, and fitSize comes last because it adds up the resulting widths.
    for (int c = 1; c < 3; ++c) grid_->table()->horizontalHeaderItem(c)->setText(toQt(captions[static_cast<size_t>(c)]));
    grid_->setRows(boxScoreRows(session_, editor_));
    grid_->fitColumns(session_, "00");
    grid_->fitSize(kBoxRows);
}

// Cancel, Esc and the close box.
void FrmEditGame::reject() {
    EditGame_Cancel(session_, editor_);
    // The editor is told of the cancel first, while the dialog is still running; done() then ends
    // exec() with Rejected.
    done(Rejected);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
