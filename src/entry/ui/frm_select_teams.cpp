/*
 * Asks for two teams, a game type and, where offered, a neutral site. Each showing takes a fresh
 * TeamPickerView from the session and fills the controls from it; OK hands the chosen list
 * positions back to teamPickerOk, which decides whether the window may close. Typed letters in the
 * two team lists are caught by an event filter and matched against the same view, so list position
 * and view_.teams index must agree.
 */
#include "entry/ui/frm_select_teams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/typed_key.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmSelectTeams::FrmSelectTeams(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmSelectTeams");
    // Label1 is the heading above the panel. The other three stand beside the combos, shifted by
    // one: Label2 belongs to Combo1 and Label4, the game type, to Combo3.
    const char* names[4] = {"Label1", "Label2", "Label3", "Label4"};
    for (int i = 0; i < 4; ++i) {
        labels_[i] = new QLabel(this);
        labels_[i]->setObjectName(names[i]);
    }
    labels_[0]->setAlignment(Qt::AlignCenter);
    labels_[0]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    labels_[3]->setText("Game Type");
    for (int i = 0; i < 3; ++i) {
        combos_[i] = new QComboBox(this);
        combos_[i]->setObjectName(QString("Combo%1").arg(i + 1));
        combos_[i]->setMinimumWidth(220);
        combos_[i]->setMaxVisibleItems(20);
    }
    // The typed letter jumps by place name; the lists' own search by the
    // whole text would begin at the leading blank.
    combos_[0]->installEventFilter(this);
    combos_[1]->installEventFilter(this);
    check1_ = new QCheckBox("Neutral Site", this);
    check1_->setObjectName("Check1");
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &FrmSelectTeams::ok);
    connect(cancel_, &QPushButton::clicked, this, &FrmSelectTeams::reject);

    auto* panel = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        panel->addWidget(labels_[i + 1], i, 0);
        panel->addWidget(combos_[i], i, 1);
    }
    panel->addWidget(check1_, 3, 1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(labels_[0]);
    column->addLayout(panel);
    column->addLayout(buttonRow({ok_, cancel_}, true));
}

// The window can be shown many times with another mode or date, so nothing from the last showing
// is kept: the lists are cleared and refilled and the choices set again.
void FrmSelectTeams::showEvent(QShowEvent* event) {
    view_ = teamPickerView(session_);
    setWindowTitle(toQt(view_.caption));
    labels_[0]->setText(toQt(view_.label1));
    labels_[1]->setText(toQt(view_.label2));
    labels_[2]->setText(toQt(view_.label3));
    for (int i = 0; i < 2; ++i) {
        combos_[i]->clear();
        for (const PickerTeam& t : view_.teams) combos_[i]->addItem(toQt(t.text), t.team);
    }
    combos_[2]->clear();
    for (const std::string& name : view_.gameTypes) combos_[2]->addItem(toQt(name));
    // With no teams the index is -1, which is Qt's "nothing chosen"; the view's own index is used
    // only when the list has entries.
    combos_[0]->setCurrentIndex(view_.teams.empty() ? -1 : view_.firstTeam);
    combos_[1]->setCurrentIndex(view_.teams.empty() ? -1 : view_.secondTeam);
    combos_[2]->setCurrentIndex(view_.gameTypes.empty() ? -1 : view_.gameType);
    check1_->setVisible(view_.neutralShown);
    check1_->setEnabled(view_.neutralShown);
    check1_->setChecked(view_.neutralChecked);
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    QDialog::showEvent(event);
    combos_[0]->setFocus(Qt::OtherFocusReason);
}

void FrmSelectTeams::ok() {
    // These are positions in the lists, not team numbers, and a position is -1 when its list is
    // empty. On false the window stays open with the choices as they were.
    if (!teamPickerOk(session_, view_, combos_[0]->currentIndex(), combos_[1]->currentIndex(),
                      combos_[2]->currentIndex(), check1_->isChecked()))
        return;
    done(1);
    main_do_events(session_.ui());
}

void FrmSelectTeams::reject() {
    // Written before done() ends the modal loop, so the opener cannot read a result left by an
    // earlier dialog.
    session_.ui().dialog.DialogResult = 0;
    done(0);
    main_do_events(session_.ui());
}

bool FrmSelectTeams::eventFilter(QObject* watched, QEvent* event) {
    const std::optional<char> typed = typedCharacter(event);
    // Events that carry no typed character go on as usual, so the mouse still works the list.
    if (!typed) return QDialog::eventFilter(watched, event);
    // The cast holds because the filter is installed on the two team combos alone. Installing it
    // on another kind of widget would break it.
    auto* combo = static_cast<QComboBox*>(watched);
    combo->setCurrentIndex(pickerTeamForKey(view_.teams, *typed, combo->currentIndex()));
    // Returning true keeps the key from the combo, whose own search would otherwise move the
    // choice again.
    return true;
}

}  // namespace zb::ui
