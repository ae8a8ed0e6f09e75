/*
 * Puts a calendar and a game list over a ScheduleEditor, which holds the season, the chosen day
 * and that day's entries. present() opens the editor, gives the calendar its range and day, and
 * runs modally. A day picked by the user then goes through calendarChanged() to the editor, and
 * the list and the shading are read back from it. calendarBusy_ keeps the window's own calendar
 * moves from being taken for the user's.
 */
#include "entry/ui/frm_schedule_editor.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCharFormat>

#include "platform/ui/text_codec.h"
#include "season/fn_text.h"
#include "session/session.h"
#include "widgets/ui/calendar_dates.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmScheduleEditor::FrmScheduleEditor(Session& session, int16_t year, const char* name, const char* caption,
                                     QWidget* parent)
    : QDialog(parent), session_(session), editor_(session, year) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    label1_ = captionPanel("Date", this);
    label1_->setObjectName("Label1");
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName("CSCalendar1");
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    list1_ = new QListWidget(this);
    list1_->setObjectName("List1");
    list1_->setMinimumWidth(460);

    struct Button {
        const char* name;
        const char* text;
        std::function<void()> act;
    };
    // The row is looked up at the click, not when the table is built. With an empty list
    // currentRow() is -1, and modify() and remove() receive that value as it is.
    const Button buttons[] = {
        {"AddButton", "Add", [this] { changed(editor_.add()); }},
        {"ModifyButton", "Modify", [this] { changed(editor_.modify(list1_->currentRow())); }},
        {"RemoveButton", "Delete", [this] { changed(editor_.remove(list1_->currentRow())); }},
        {"OKButton", "Save",
         [this] {
             // A save() that returns false leaves the window open with the edits still in the
             // editor.
             if (editor_.save()) done(1);
         }},
        {"CancelButton", "Cancel", [this] { reject(); }},
        {"HelpButton", "Help", [this] { CONTXTID_ShowHelp(session_, kScheduleHelp, this); }},
    };
    auto* row = new QHBoxLayout;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.text, this);
        button->setObjectName(b.name);
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could press
        // one of them, such as Add.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.act);
        row->addWidget(button);
    }
    connect(calendar_, &QCalendarWidget::selectionChanged, this, &FrmScheduleEditor::calendarChanged);
    // Turning the page does not choose another day, so only the shading is redrawn, for the month
    // now shown.
    connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { drawDayMarks(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(label1_, 0, 0);
    grid->addWidget(captionPanel("Games Scheduled", this), 0, 1);
    grid->addWidget(calendar_, 1, 0);
    grid->addWidget(list1_, 1, 1);
    grid->addLayout(row, 2, 0, 1, 2);
}

QPushButton* FrmScheduleEditor::button(const QString& text) const { return buttonWithText(*this, text); }

void FrmScheduleEditor::present() {
    if (!editor_.open()) return;
    const ScheduleRange& r = editor_.range();
    // Setting a range can move the selected day to fit it. The flag keeps such a move from
    // reaching the editor, whose own date is shown just below.
    calendarBusy_ = true;
    calendar_->setDateRange(QDate(1900, 1, 1), QDate(2100, 12, 31));
    calendar_->setDateRange(qDateOf(r.earliest), qDateOf(r.latest));
    calendarBusy_ = false;
    setCalendarDay(editor_.date());
    showGames();
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    exec();
}

// Save ends through done(1) and does not pass here, so cancel() never follows a successful save.
void FrmScheduleEditor::reject() {
    editor_.cancel();
    done(0);
}

void FrmScheduleEditor::setCalendarDay(int16_t day) {
    // setSelectedDate() signals at once when the day changes. Without the flag calendarChanged()
    // would run in the middle of the move and set the editor's date again.
    calendarBusy_ = true;
    calendar_->setSelectedDate(qDateOf(day));
    calendar_->setCurrentPage(FN_Year(day), FN_Month(day));
    calendarBusy_ = false;
    label1_->setText(toQt(FN_DayTitle(day)));
    drawDayMarks();
}

void FrmScheduleEditor::calendarChanged() {
    if (calendarBusy_) return;
    const int16_t day = dayOf(calendar_->selectedDate());
    // The editor must have the new day before the list is filled, since showGames() reads
    // entries() from it.
    editor_.setDate(day);
    label1_->setText(toQt(FN_DayTitle(day)));
    drawDayMarks();
    showGames();
}

void FrmScheduleEditor::showGames() {
    list1_->clear();
    for (const ScheduleEntry& e : editor_.entries()) list1_->addItem(toQt(e.text));
    // Every refill puts the selection back on the first game, also after a Modify further down. An
    // empty list keeps -1.
    list1_->setCurrentRow(0);
}

void FrmScheduleEditor::changed(bool edited) {
    if (!edited) return;
    showGames();
    drawDayMarks();
}

void FrmScheduleEditor::drawDayMarks() {
    // A null date clears the formats of all days. Without this a day whose last game was deleted
    // would stay shaded.
    calendar_->setDateTextFormat(QDate(), QTextCharFormat());
    const QDate first(calendar_->yearShown(), calendar_->monthShown(), 1);
    QTextCharFormat shaded;
    shaded.setBackground(QColor(0xC8, 0xC8, 0xC8));
    shaded.setFontWeight(QFont::Bold);
    // The loop ends at the first day of the next month, so the length needs no table: from 1
    // February 2024 it covers 29 days and stops at 1 March.
    for (QDate d = first; d.month() == first.month(); d = d.addDays(1))
        if (editor_.hasGamesOn(dayOf(d))) calendar_->setDateTextFormat(d, shaded);
}

}  // namespace zb::ui
