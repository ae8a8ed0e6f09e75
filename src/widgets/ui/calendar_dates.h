#pragma once
// Day numbers to and from the dates of the calendar widgets, and the
// sunken caption panel above a calendar or a list.

#include <QDate>
#include <QLabel>

#include "season/fn_text.h"

namespace zb::ui {

inline QDate qDateOf(int16_t day) { return QDate(FN_Year(day), FN_Month(day), FN_DayOfMonth(day)); }
inline int16_t dayOf(const QDate& d) { return FN_DayOfYMD(d.year(), d.month(), d.day()); }

inline QLabel* captionPanel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace zb::ui
