/*
 * Lists the picker's games in a grid and opens the current one for editing. present() has
 * SelectGame_Open prepare the GamePicker, copies its rows into the grid and runs modally. edit()
 * passes the row number on and rereads that row's Complete text, so grid row r must stay
 * picker_.rows[r] and the grid must not be sorted by itself.
 */
#include "entry/ui/frm_select_game.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "entry/box_score.h"
#include "entry/game_picker.h"
#include "entry/ui/entry_grid.h"
#include "formulas/ui/formula_grid.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {
constexpr int kShownGames = 16;  // rows shown before the list scrolls
}  // namespace

// picker_ refers to the session's own GamePicker, so the session must outlive the window and the
// rows are shared with the SelectGame_ functions.
FrmSelectGame::FrmSelectGame(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), picker_(session.entry.games) {
    setObjectName("frmSelectGame");
    setWindowTitle("Select A Game To Edit");
    auto* title = new QLabel("List of Games", this);
    title->setObjectName("Panel3D2");
    title->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title->setAlignment(Qt::AlignCenter);
    table_ = new QTableWidget(this);
    table_->setObjectName("Table2");
    prepareFormulaGrid(*table_, {"Visitor", "Home", "Complete"});
    // A double click and Enter in the grid both come as an activation.
    connect(table_, &QTableWidget::activated, this, &FrmSelectGame::edit);

    auto* editButton = new QPushButton("Edit", this);
    auto* done = new QPushButton("Done", this);
    auto* help = new QPushButton("Help", this);
    connect(editButton, &QPushButton::clicked, this, &FrmSelectGame::edit);
    connect(done, &QPushButton::clicked, this, &FrmSelectGame::reject);
    connect(help, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kBoxScoreHelpContext, this); });
    // Enter in the grid already calls edit(); a default button would answer the same key too.
    noDefaultButtons(*this);
    leaveGridByKeys(*this, [this] { return table_; });

    auto* column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addWidget(table_);
    column->addLayout(buttonRow({editButton, done, help}, true));
}

QPushButton* FrmSelectGame::button(const QString& text) const { return buttonWithText(*this, text); }

void FrmSelectGame::present() {
    SelectGame_Open(session_, picker_);
    showRows();
    // The cells must exist before one can be made current, so this follows showRows(). Column 2 is
    // Complete.
    table_->setCurrentCell(static_cast<int>(SelectGame_FirstRow(picker_)), 2);
    centreOnScreen(*this);
    table_->setFocus();
    exec();
}

void FrmSelectGame::showRows() {
    table_->setRowCount(static_cast<int>(picker_.rows.size()));
    for (size_t r = 0; r < picker_.rows.size(); ++r) {
        const PickerRow& row = picker_.rows[r];
        const std::string texts[] = {row.Visitor, row.Home, row.Complete};
        // The table owns its items, and setItem() deletes the one it replaces, so showing the
        // window again does not pile them up.
        for (int c = 0; c < 3; ++c) table_->setItem(static_cast<int>(r), c, new QTableWidgetItem(toQt(texts[c])));
    }
    fitFormulaGrid(*table_, formulaGridFont(session_), "00");
    fitTableSize(*table_, kShownGames);
}

void FrmSelectGame::edit() {
    const int row = table_->currentRow();
    // An empty grid has no current row and reports -1, which must not be turned into a size_t
    // index.
    if (row < 0) return;
    SelectGame_Edit(session_, picker_, static_cast<size_t>(row));
    // Only the Complete cell is refreshed. The item is there because showRows() fills all three
    // cells of every row.
    table_->item(row, 2)->setText(toQt(picker_.rows[static_cast<size_t>(row)].Complete));
    table_->setFocus();
}

// Done, Esc and the close box.
void FrmSelectGame::reject() {
    // The QDialog result is Rejected however the window is left, so it tells the opener nothing
    // about a saved score. The picker is finished before done() ends the modal loop.
    SelectGame_Done(session_, picker_);
    done(Rejected);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
