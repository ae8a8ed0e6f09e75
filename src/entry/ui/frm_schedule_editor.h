#pragma once
// The schedule editor windows frmEnterPlayoffs ("Modify Schedules", the
// season of the current date) and frmOldStatEditor ("Edit Old Stats", the
// 2008 season): a calendar that shades the days with games, the games of
// the chosen day, and Add, Modify, Delete, Save, Cancel and Help. Save
// leaves DialogResult 1; Cancel, Esc anywhere and the close box leave 0
// and write nothing.

#include <QDialog>

#include "entry/schedule_editor.h"

class QCalendarWidget;
class QLabel;
class QListWidget;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmScheduleEditor : public QDialog {
    Q_OBJECT
public:
    // year 0 edits the season of the current date.
    FrmScheduleEditor(Session& session, int16_t year, const char* name, const char* caption,
                      QWidget* parent = nullptr);

    // Reads the season and shows the window modally; a season that cannot
    // be read is refused before the window shows.
    void present();

    const ScheduleEditor& editor() const { return editor_; }
    QCalendarWidget* calendar() const { return calendar_; }
    QListWidget* list1() const { return list1_; }
    QLabel* label1() const { return label1_; }
    QPushButton* button(const QString& text) const;

protected:
    void reject() override;

private:
    void calendarChanged();
    void showGames();
    void drawDayMarks();
    void setCalendarDay(int16_t day);
    void changed(bool edited);

    Session& session_;
    ScheduleEditor editor_;
    QLabel* label1_;
    QCalendarWidget* calendar_;
    QListWidget* list1_;
    // Set while the window moves its own calendar.
    bool calendarBusy_ = false;
};

}  // namespace zb::ui
