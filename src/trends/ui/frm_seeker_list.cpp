/*
 * Lets the user pick one of the stored Seeker lists from a table of run dates and titles. The
 * constructor builds the table and fill loads it, one row per list number, blank where a list is
 * not present. OK, Cancel, a double click and Esc all leave through finish, which puts the row in
 * DialogMode and the outcome in DialogResult.
 */
#include "trends/ui/frm_seeker_list.h"

#include <QDate>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "formulas/ui/formula_grid.h"
#include "platform/ui/text_codec.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "session/session.h"
#include "trends/seeker_lists.h"
#include "trends/trend_files.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

constexpr int kLinesPerRow = 5;  // a Seeker title runs over several lines: at least this many
constexpr long long kDateValueOfDayZero = 25568;  // day numbers count from 1 January 1970 as 1

// The date of a list's run in the desktop's short date form.
QString runDate(double dateValue) {
    int year = 0, month = 0, day = 0;
    // The fraction of a day is dropped before the shift: 25569.75 becomes 25569, then day 1, which
    // is 1 January 1970.
    civilOfDay(static_cast<long long>(std::floor(dateValue)) - kDateValueOfDayZero, year, month, day);
    return QLocale::system().toString(QDate(year, month, day), QLocale::ShortFormat);
}

// Line breaks of every kind as the table shows them.
QString titleLines(const std::string& title) {
    QString t = toQt(title);
    // Pairs go first; otherwise the carriage return and the line feed of one break would each
    // count, and an empty line would show.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

}  // namespace

FrmSeekerList::FrmSeekerList(Session& session, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()), session_(session) {
    setObjectName("frmSeekerList");
    setWindowTitle("Trend Seeker Data");
    auto* label1 = new QLabel("Select a Trend Watch List to use (the last 10 created by Seeker are listed below)", this);
    label1->setObjectName("Label1");
    auto* panel = new QFrame(this);
    panel->setObjectName("SSPanel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    table1_ = new QTableWidget(kSeekerListCount, 2, panel);
    table1_->setObjectName("Table1");
    prepareFormulaGrid(*table1_, {"Run on", "Description"});
    table1_->setWordWrap(true);
    table1_->setMinimumSize(620, 360);
    // The description takes what the run date leaves.
    table1_->horizontalHeader()->setStretchLastSection(true);
    auto* inPanel = new QVBoxLayout(panel);
    inPanel->addWidget(table1_);

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("Command1");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { finish(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(0); });
    connect(table1_, &QTableWidget::cellDoubleClicked, this, [this] { finish(1); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(label1);
    column->addWidget(panel, 1);
    column->addLayout(buttonRow({ok_, cancel_}, true));
    fill();
    centreOnScreen(*this);
}

void FrmSeekerList::fill() {
    platform::DialogProtocol& d = session_.ui().dialog;
    // Both start at 0, the same answer that Cancel gives.
    d.DialogResult = 0;
    d.DialogMode = 0;
    // Runs before the headers are read, so the table shows the lists as this call leaves them.
    finishSeekerListSave(session_, "seeker");
    const auto rows = readSeekerListHeaders(session_.season, session_.profile.EditionCode);
    for (int r = 0; r < kSeekerListCount; ++r) {
        const SeekerListHeader& h = rows[static_cast<size_t>(r)];
        // A list that is not present still gets its blank row, since finish returns the row index
        // as the list number: row 3 must stay list 3.
        table1_->setItem(r, 0, new QTableWidgetItem(h.present ? runDate(h.Date) : QString()));
        auto* title = new QTableWidgetItem(h.present ? titleLines(h.Title) : QString());
        title->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        table1_->setItem(r, 1, title);
    }
    const QFont font = formulaGridFont(session_);
    fitFormulaGrid(*table1_, font, "00");
    // Wide enough for every line of a description where the screen has
    // room; where it has not, a line wraps and its row grows.
    openWideEnough(*this, *table1_, widthForColumns(*table1_));
    // With a line spacing of 16, a row is at least 16 * 5 + 6 = 86 high.
    table1_->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).lineSpacing() * kLinesPerRow + 6);
    // Has to follow the setting of the column widths, because wrapping decides the height. It can
    // also make rows lower than the default, so the loop raises those back and leaves taller ones
    // alone.
    table1_->resizeRowsToContents();
    for (int r = 0; r < kSeekerListCount; ++r)
        table1_->setRowHeight(r, std::max(table1_->rowHeight(r), table1_->verticalHeader()->defaultSectionSize()));
    // OK pressed without any other choice thus answers list 0.
    table1_->setCurrentCell(0, 0);
    table1_->setFocus(Qt::OtherFocusReason);
}

void FrmSeekerList::finish(int32_t result) {
    platform::DialogProtocol& d = session_.ui().dialog;
    // currentRow is -1 when no cell is current, which counts as row 0. OK on the third row gives
    // DialogMode 2 and DialogResult 1; Cancel gives 0 and 0.
    d.DialogMode = result >= 1 ? std::max(table1_->currentRow(), 0) : 0;
    d.DialogResult = result >= 1 ? 1 : 0;
    done(d.DialogResult);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
