/*
 * Edits the scores of a date's games in a grid that is only a view of session_.entry.scores.
 * present() fills that list, the callbacks reach it by row number, and saving and printing read
 * the list, not the table. Grid row r stands for element r, so the list must not be reordered or
 * resized while the window is open.
 */
#include "entry/ui/frm_enter_scores.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "entry/score_grid.h"
#include "entry/ui/entry_grid.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {
// The order must match the columns set in the constructor, because the grid places texts by
// position.
std::vector<std::string> texts(const ScoreRow& r) { return {r.Visitor, r.VisitorScore, r.Home, r.HomeScore}; }
}  // namespace

FrmEnterScores::FrmEnterScores(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmEnterScores");
    setWindowTitle("Enter Scores");
    label_ = new QLabel(this);
    label_->setObjectName("Label1");
    label_->setAlignment(Qt::AlignCenter);
    grid_ = new EntryGrid(this);
    grid_->setObjectName("Table1");
    grid_->setColumns({{"Visitor", true, 0}, {"Score", false, 0}, {"Home", true, 0}, {"Score", false, 0}});
    // The row is looked up again for each edit, since present() replaces the whole list and a kept
    // reference would be left dangling.
    grid_->check = [this](int row, int column, const std::string& typed) {
        return EnterScores_CheckCell(session_.entry.scores.at(static_cast<size_t>(row)), column, typed);
    };
    grid_->rowTexts = [this](int row) { return texts(session_.entry.scores.at(static_cast<size_t>(row))); };

    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* print = new QPushButton("Print", this);
    auto* help = new QPushButton("Help", this);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (!EnterScores_Save(session_, session_.entry.scores)) return;
        // Set only once the save has succeeded, and before done() returns control to the caller of
        // present().
        session_.ui().dialog.DialogResult = 1;
        done(Accepted);
        main_do_events(session_.ui());
    });
    connect(cancel, &QPushButton::clicked, this, &FrmEnterScores::reject);
    connect(print, &QPushButton::clicked, this, [this] { EnterScores_Print(session_, session_.entry.scores); });
    connect(help, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kScoresHelpContext, this); });
    noDefaultButtons(*this);
    leaveGridByKeys(*this, [this] { return grid_->table(); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(label_);
    column->addWidget(grid_);
    column->addLayout(buttonRow({ok, cancel, print, help}, true));
}

QPushButton* FrmEnterScores::button(const QString& text) const { return buttonWithText(*this, text); }

void FrmEnterScores::present() {
    // Read afresh at each opening, so entries left over from a cancelled one do not come back.
    session_.entry.scores = scoreRows(session_);
    label_->setText(toQt(EnterScores_Label(session_)));
    std::vector<std::vector<std::string>> rows;
    for (const ScoreRow& r : session_.entry.scores) rows.push_back(texts(r));
    grid_->setRows(rows);
    grid_->fitColumns(session_, "00");
    // Up to 16 games show without scrolling. The widths must be fitted first, because the table's
    // width is their sum.
    grid_->fitSize(16);
    // Column 0 is locked, so typing starts at the first visitor's score.
    grid_->table()->setCurrentCell(0, score_column::VisitorScore);
    centreOnScreen(*this);
    grid_->table()->setFocus();
    exec();
}

void FrmEnterScores::reject() {
    // Overwrites whatever result an earlier dialog left, so that the caller cannot take it for a
    // save.
    session_.ui().dialog.DialogResult = 0;
    done(Rejected);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
