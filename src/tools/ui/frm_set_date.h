#pragma once
// frmSetDate ("Change Date"): a date with games, on a month calendar that
// shades the dates with games and in a list of all of them; the two follow
// each other. DialogMode tells the purpose (kPickCurrentDate or
// kPickFirstDate). OK leaves DialogResult 1 and the list position chosen;
// Cancel, Esc and the close box leave 0.

#include <QDialog>

#include "shell/command_windows.h"
#include "widgets/ui/question_layout.h"

class QCalendarWidget;
class QListWidget;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmSetDate : public QDialog {
    Q_OBJECT
public:
    explicit FrmSetDate(Session& session, QWidget* parent = nullptr);

    // Shows the window modally; the chosen position lands in call.firstList.
    void present(WindowCall& call);

    QCalendarWidget* calendar() const { return calendar_; }
    QListWidget* list1() const { return list1_; }
    QPushButton* button(const QString& text) const { return buttonWithText(*this, text); }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override { finish(0); }

private:
    void finish(int32_t result);
    void calendarChanged();
    void listClicked();
    void reset();
    // Moves the calendar to the nearest date with games from `day`.
    void settleCalendar(int16_t day);
    void drawDayMarks();
    void selectListEntry();
    int16_t calendarDay() const;
    void setCalendarDay(int16_t day);
    int16_t today() const;

    Session& session_;
    QCalendarWidget* calendar_;
    QListWidget* list1_;
    int32_t rememberedMonth_ = 0;
    bool calendarBusy_ = false;
    bool listBusy_ = false;
};

}  // namespace zb::ui
