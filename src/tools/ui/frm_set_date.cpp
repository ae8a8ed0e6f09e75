/*
 * Keeps a month calendar and a list of game dates in step and hands back the list row that is
 * current when the window closes. Each showing refills both from the season. After that a calendar
 * pick or Reset goes through settleCalendar, which moves to a date with games and selects its row,
 * while a list pick sets the calendar directly. calendarBusy_ and listBusy_ stop the signals
 * raised by these moves from starting the opposite update.
 */
#include "tools/ui/frm_set_date.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCharFormat>

#include "platform/ui/text_codec.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "session/session.h"
#include "tools/date_picker.h"
#include "widgets/ui/calendar_dates.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmSetDate::FrmSetDate(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmSetDate");
    setWindowTitle("Change Date");
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName("CSCalendar1");
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setMinimumWidth(160);
    auto* ok = new QPushButton("OK", this);
    auto* resetButton = new QPushButton("Reset", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("Help", this);
    ok->setDefault(true);

    // selectionChanged also fires when code sets the date, which is why the handler tests the busy
    // flags.
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &FrmSetDate::calendarChanged);
    connect(calendar_, &QCalendarWidget::activated, this, [this] { finish(1); });
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { drawDayMarks(); });
    connect(list1_, &QListWidget::itemClicked, this, &FrmSetDate::listClicked);
    // Arrow keys change the row without a click, so this signal is needed too. A click on another
    // row calls listClicked twice, and the second call sets the same date again.
    connect(list1_, &QListWidget::currentRowChanged, this, &FrmSetDate::listClicked);
    connect(list1_, &QListWidget::itemActivated, this, [this] { finish(1); });
    connect(ok, &QPushButton::clicked, this, [this] { finish(1); });
    connect(resetButton, &QPushButton::clicked, this, &FrmSetDate::reset);
    connect(cancel, &QPushButton::clicked, this, [this] { finish(0); });
    connect(help, &QPushButton::clicked, this, [this] {
        CONTXTID_ShowHelp(session_, setDateHelpContext(session_.ui().dialog.DialogMode), this);
    });

    auto* grid = new QGridLayout(this);
    grid->addWidget(captionPanel("Shaded Dates Contain Games", this), 0, 0);
    grid->addWidget(captionPanel("Available Date List", this), 0, 1);
    grid->addWidget(calendar_, 1, 0);
    grid->addWidget(list1_, 1, 1);
    grid->addLayout(buttonRow({ok, resetButton, cancel, help}, true), 2, 0, 1, 2);
}

void FrmSetDate::present(WindowCall& call) {
    exec();
    // Filled after Cancel as well, so the caller must look at DialogResult before using it. The
    // row counts from 0 and is -1 when no row is current.
    call.firstList = list1_->currentRow();
}

// The list and the calendar's range follow the dates of the load shown.
void FrmSetDate::showEvent(QShowEvent* event) {
    const SeasonDb& db = session_.season;
    // Clearing the list and setting the range or the date all raise signals. Without the flag they
    // would move the calendar from a half-filled list.
    calendarBusy_ = true;
    list1_->clear();
    for (const std::string& text : setDateListTexts(db)) list1_->addItem(toQt(text));
    // DateIndex counts from 1, so DateCount is itself the last entry. A season without dates
    // leaves the range alone.
    if (db.DateCount > 0) calendar_->setDateRange(qDateOf(db.DateIndex[1].Date), qDateOf(db.DateIndex[db.DateCount].Date));
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    setWindowTitle(toQt(setDateCaption(session_.ui().dialog.DialogMode)));
    setCalendarDay(db.Current_Date);
    rememberedMonth_ = monthKey(calendarDay());
    selectListEntry();
    calendarBusy_ = false;
    drawDayMarks();
    QDialog::showEvent(event);
    list1_->setFocus(Qt::OtherFocusReason);
}

void FrmSetDate::finish(int32_t result) {
    // Stored before done ends the modal loop, so it is in place when exec returns.
    session_.ui().dialog.DialogResult = result;
    done(result);
    main_do_events(session_.ui());
}

int16_t FrmSetDate::calendarDay() const { return dayOf(calendar_->selectedDate()); }
void FrmSetDate::setCalendarDay(int16_t day) { calendar_->setSelectedDate(qDateOf(day)); }
int16_t FrmSetDate::today() const {
    platform::CivilTime t = session_.services.clock.today();
    return FN_DayOfYMD(t.year, t.month, t.day);
}

// A pick in a later month searches forward for a date with games, any
// other pick backward.
void FrmSetDate::settleCalendar(int16_t day) {
    calendarBusy_ = true;
    const SeasonDb& db = session_.season;
    int16_t found = settleOnGameDate(db, day, monthKey(day) > rememberedMonth_);
    setCalendarDay(found);
    // Takes the month landed on, not the month picked, so the next pick is compared with where the
    // calendar really stands.
    rememberedMonth_ = monthKey(found);
    selectListEntry();
    calendarBusy_ = false;
    drawDayMarks();
}

void FrmSetDate::calendarChanged() {
    if (calendarBusy_ || listBusy_) return;
    settleCalendar(calendarDay());
}

void FrmSetDate::listClicked() {
    if (calendarBusy_ || listBusy_) return;
    const SeasonDb& db = session_.season;
    int row = list1_->currentRow();
    if (row < 0 || row >= db.DateCount) return;
    listBusy_ = true;
    // Row 0 is DateIndex[1]: with three dates, rows 0 to 2 stand for entries 1 to 3.
    setCalendarDay(db.DateIndex[row + 1].Date);
    rememberedMonth_ = monthKey(calendarDay());
    listBusy_ = false;
}

void FrmSetDate::reset() {
    if (calendarBusy_ || listBusy_) return;
    // Reset does not go back to the opening date; it settles from the clock's date.
    settleCalendar(today());
}

void FrmSetDate::selectListEntry() {
    int32_t position = dateListPosition(session_.season, calendarDay());
    if (position < 0) return;
    // The former value is put back instead of false, so a caller that already holds the flag keeps
    // it.
    const bool wasBusy = listBusy_;
    listBusy_ = true;
    list1_->setCurrentRow(position);
    list1_->scrollToItem(list1_->currentItem());
    listBusy_ = wasBusy;
}

void FrmSetDate::drawDayMarks() {
    // A null date clears the formats of all days, so marks from an earlier drawing do not linger.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    const QDate first(calendar_->yearShown(), calendar_->monthShown(), 1);
    const int16_t now = today();
    for (QDate d = first; d.month() == first.month(); d = d.addDays(1)) {
        int style = dayStyle(session_.season, dayOf(d), now);
        if (style == 1) continue;
        QTextCharFormat look;
        // Style 1 stays plain, 2 is grey and bold, 3 has red text, and 4 passes both tests and
        // gets grey, bold and red.
        if (style == 2 || style == 4) {
            look.setBackground(QColor(0xC8, 0xC8, 0xC8));
            look.setFontWeight(QFont::Bold);
        }
        if (style >= 3) look.setForeground(QColor(0xC0, 0x00, 0x00));
        calendar_->setDateTextFormat(d, look);
    }
}

}  // namespace zb::ui
