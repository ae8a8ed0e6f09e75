/*
 * Offers the scheduled games in a table and returns the one picked. DialogMode works both ways:
 * activate reads it as the mode on entry, and finish overwrites it with the chosen game. present
 * runs the whole round: the date boxes filled if needed, activate, the modal loop, then the boxes'
 * answer to the caller. activate fills the table from rows_ in the same order, which is how finish
 * turns a table row into a game.
 */
#include "trends/ui/frm_situation.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "shell/view_dispatch.h"
#include "trends/ui/trend_date_boxes.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmSituation::FrmSituation(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmSituation");
    setWindowTitle("Situation Analysis");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    panel3D2_ = new QLabel(this);
    panel3D2_->setObjectName("Panel3D2");
    panel3D2_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel3D2_->setAlignment(Qt::AlignCenter);
    table1_ = new QTableWidget(0, 2, this);
    table1_->setObjectName("Table1");
    table1_->setHorizontalHeaderLabels({"Visitor", "Home"});
    table1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table1_->setSelectionMode(QAbstractItemView::SingleSelection);
    table1_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table1_->verticalHeader()->hide();
    table1_->horizontalHeader()->setStretchLastSection(true);
    // Lets eventFilter see the table's keys before the table does.
    table1_->installEventFilter(this);
    range_ = new TrendDateBoxes(this);
    range_->setObjectName("Panel3D3");
    // The scan range keeps its place when it is hidden.
    QSizePolicy keep = range_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    range_->setSizePolicy(keep);
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    help_ = new QPushButton("Help", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { finish(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(0); });
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kSituationHelp, this); });
    connect(table1_, &QTableWidget::cellDoubleClicked, this, [this] { finish(1); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(panel3D2_);
    column->addWidget(table1_, 1);
    column->addWidget(range_);
    column->addLayout(buttonRow({ok_, cancel_, help_}, true));
}

void FrmSituation::present(WindowCall& call) {
    if (refill_) {
        // Done at the first showing and after a close by the box; otherwise the boxes are not
        // filled again.
        range_->fill(session_);
        refill_ = false;
    }
    activate();
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    exec();
    range_->answer(call);
}

void FrmSituation::activate() {
    const int32_t mode = session_.ui().dialog.DialogMode;
    range_->setVisible(mode == kSituationMode);
    setWindowTitle(toQt(situationCaption(mode)));
    panel3D2_->setText(toQt(gamesScheduledText(session_.season)));
    std::vector<SituationGameRow> rows = situationGameRows(session_);
    if (rows.empty()) {
        MD_Switch(session_, view::None);
        return;
    }
    rows_ = std::move(rows);
    table1_->setRowCount(static_cast<int>(rows_.size()));
    for (size_t r = 0; r < rows_.size(); ++r) {
        table1_->setItem(static_cast<int>(r), 0, new QTableWidgetItem(toQt(rows_[r].visitor)));
        table1_->setItem(static_cast<int>(r), 1, new QTableWidgetItem(toQt(rows_[r].home)));
    }
    // Fitted first, then widened by the width of two digits: a column needing 90, with "00" at 14,
    // is set to 104. The minimum width is taken from the header afterwards, so it includes this
    // margin.
    table1_->resizeColumnsToContents();
    for (int c = 0; c < 2; ++c)
        table1_->setColumnWidth(c, table1_->columnWidth(c) + table1_->fontMetrics().horizontalAdvance("00"));
    table1_->setMinimumWidth(table1_->horizontalHeader()->length() + 2 * table1_->frameWidth() + 4);
    // Also makes the row current, which is what finish reads, so OK pressed at once answers this
    // game.
    table1_->selectRow(situationStartRow(rows_, session_.shell.subjects.SituationGame));
    range_->holdToCurrentDate(session_);
    table1_->setFocus(Qt::OtherFocusReason);
}

void FrmSituation::finish(int32_t result) {
    platform::DialogProtocol& d = session_.ui().dialog;
    const int row = table1_->currentRow();
    // The row is checked because currentRow is -1 with nothing current. If rows_ holds games 12
    // and 15, OK on row 1 puts 15 in DialogMode; with no usable row OK ends like Cancel, and
    // DialogMode keeps its value.
    if (result == 1 && row >= 0 && static_cast<size_t>(row) < rows_.size()) {
        d.DialogMode = rows_[static_cast<size_t>(row)].game;
        d.DialogResult = 1;
    } else {
        d.DialogResult = 0;
    }
    done(d.DialogResult);
    main_do_events(session_.ui());
}

void FrmSituation::reject() {
    // Esc arrives here; going through finish puts 0 in DialogResult, which the base reject would
    // leave as it was.
    finish(0);
}

void FrmSituation::closeEvent(QCloseEvent* event) {
    // Only this way of closing asks for a refill; Cancel and Esc do not.
    refill_ = true;
    finish(0);
    event->accept();
}

bool FrmSituation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table1_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the keypad.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finish(1);
            // Stops the key here, so that it does not go on to the table and the default OK button
            // as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace zb::ui
