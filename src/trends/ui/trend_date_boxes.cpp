/*
 * Offers a range of season dates as two lists filled from the same texts, and hands the choice
 * back as list positions in a WindowCall. The owner calls fill before the boxes are used, since
 * the constructor leaves them empty.
 */
#include "trends/ui/trend_date_boxes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "trends/trend_dialogs.h"

namespace zb::ui {

TrendDateBoxes::TrendDateBoxes(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    combo1_ = new QComboBox(this);
    combo1_->setObjectName("Combo1");
    combo2_ = new QComboBox(this);
    combo2_->setObjectName("Combo2");
    auto* row = new QHBoxLayout(this);
    row->addWidget(new QLabel("Scan From:", this));
    row->addWidget(combo1_, 1);
    row->addWidget(new QLabel("To:", this));
    row->addWidget(combo2_, 1);
}

void TrendDateBoxes::fill(const Session& s) {
    const SeasonDb& db = s.season;
    for (QComboBox* box : {combo1_, combo2_}) {
        box->clear();
        // Date numbers start at 1 and list entries at 0, so date 1 is entry 0 and date 5 entry 4.
        for (int16_t p = 1; p <= db.DateCount; ++p) box->addItem(toQt(db.DateTexts[static_cast<size_t>(p)]));
    }
    combo1_->setCurrentIndex(db.DateCount > 0 ? 0 : -1);
    holdToCurrentDate(s);
}

void TrendDateBoxes::holdToCurrentDate(const Session& s) {
    if (combo2_->count() > 0) combo2_->setCurrentIndex(currentDateEntry(s.season));
    combo2_->setEnabled(false);
}

// With no dates both answers are -1, the index of an empty box.
void TrendDateBoxes::answer(WindowCall& call) const {
    call.firstList = combo1_->currentIndex();
    call.secondList = combo2_->currentIndex();
}

}  // namespace zb::ui
