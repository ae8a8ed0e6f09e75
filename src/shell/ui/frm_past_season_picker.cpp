/*
 * Lets the user choose a first and a last past season from two lists and hands the pair back
 * through the session's shared dialog state. Every showing refills both lists from the loaded
 * seasons, so a choice does not carry over to the next one. A pick in either list goes through
 * fromAfterPick or toAfterPick, which get both positions and return the one to show.
 */
#include "shell/ui/frm_past_season_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "session/session.h"
#include "shell/pickers.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmPastSeasonPicker::FrmPastSeasonPicker(Session& session, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()), session_(session) {
    setObjectName("frmPastSeasonPicker");
    setWindowTitle("Analyze Past Seasons");
    from_ = new QComboBox(this);
    from_->setObjectName("Combo1");
    to_ = new QComboBox(this);
    to_->setObjectName("Combo2");
    ok_ = new QPushButton("OK", this);
    ok_->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("From Season", this), 0, 0);
    grid->addWidget(from_, 1, 0);
    grid->addWidget(new QLabel("To Season", this), 0, 1);
    grid->addWidget(to_, 1, 1);
    grid->addWidget(ok_, 2, 0);
    grid->addWidget(cancel, 2, 1);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    // The activated signal comes only from a pick by the user, not from setCurrentIndex, so
    // correcting the position here does not call the handler again.
    connect(from_, &QComboBox::activated, this, [this](int index) {
        if (!filling_) from_->setCurrentIndex(fromAfterPick(index, to_->currentIndex()));
    });
    connect(to_, &QComboBox::activated, this, [this](int index) {
        if (!filling_) to_->setCurrentIndex(toAfterPick(from_->currentIndex(), index));
    });
    // The method below hides QDialog's signal of the same name, so this connects the click to a
    // method and not to that signal.
    connect(ok_, &QPushButton::clicked, this, &FrmPastSeasonPicker::accepted);
    connect(cancel, &QPushButton::clicked, this, &FrmPastSeasonPicker::reject);
}

// Filling at each showing, rather than in the constructor, keeps the lists in step with seasons
// loaded since the window was made.
void FrmPastSeasonPicker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    fillLists();
    centreOnScreen(*this);
}

void FrmPastSeasonPicker::fillLists() {
    filling_ = true;
    for (QComboBox* list : {from_, to_}) {
        QSignalBlocker quiet(list);
        list->clear();
        list->setEnabled(false);
        for (int16_t year : pastSeasonYears(session_.season)) list->addItem(QString::number(year));
        // Starts both lists on the last year: with three years count() - 1 is 2. With none it is
        // -1, which selects nothing, and OK is disabled below.
        list->setCurrentIndex(list->count() - 1);
        list->setEnabled(true);
    }
    ok_->setEnabled(from_->count() > 0);
    filling_ = false;
}

void FrmPastSeasonPicker::accepted() {
    if (from_->count() == 0) return;
    platform::DialogProtocol& d = session_.ui().dialog;
    d.DialogResult = 1;
    d.DialogMode = packSeasonRange(static_cast<int16_t>(from_->currentText().toInt()),
                                   static_cast<int16_t>(to_->currentText().toInt()));
    QDialog::accept();
}

// Esc arrives here as well as Cancel. DialogMode is left as it was, so it has a meaning only while
// DialogResult is 1.
void FrmPastSeasonPicker::reject() {
    session_.ui().dialog.DialogResult = 0;
    QDialog::reject();
}

}  // namespace zb::ui
