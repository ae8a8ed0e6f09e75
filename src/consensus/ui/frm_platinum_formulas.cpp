/*
 * Lets the user choose, for spread picks and for totals, which formulas vote in the Platinum
 * picks. A choice is one number: 0 for the available formulas, n for consensus group n. makeSide()
 * sets the controls from the stored number, chosen() reads it back from them, and showSource()
 * lists the formulas it stands for. The session keeps its old numbers until accepted() writes
 * both.
 */
#include "consensus/ui/frm_platinum_formulas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "consensus/consensus_groups.h"
#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmPlatinumFormulas::FrmPlatinumFormulas(Session& session, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()), session_(session) {
    setObjectName("frmPlatinumFormulas");
    setWindowTitle("Platinum Formula Options");
    const ConsensusData& c = session_.consensus;
    auto* frames = new QHBoxLayout;
    frames->addWidget(makeSide(0, "ATS Formulas", platinumSource(c.PlatFormATS)));
    frames->addWidget(makeSide(1, "Totals Formulas", platinumSource(c.PlatFormOU)));
    auto* ok = new QPushButton("OK", this);
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    connect(ok, &QPushButton::clicked, this, &FrmPlatinumFormulas::accepted);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addLayout(frames);
    column->addLayout(buttonRow({ok, cancel}, true));
    centreOnScreen(*this);
}

QWidget* FrmPlatinumFormulas::makeSide(int k, const QString& title, int16_t stored) {
    auto* frame = new QGroupBox(title, this);
    // A reference into sides_, so the controls are in place when showSource() and chosen() look
    // them up by k.
    Side& side = sides_[k];
    side.available = new QRadioButton("Use Available Formulas", frame);
    side.group = new QRadioButton("Use Consensus Group Formulas", frame);
    side.groups = new QComboBox(frame);
    side.groups->setObjectName(k == 0 ? "Combo1" : "Combo2");
    for (const std::string& e : groupBoxEntries(session_.consensus)) side.groups->addItem(toQt(e));
    side.formulas = new QListWidget(frame);
    side.formulas->setObjectName(k == 0 ? "List1" : "List2");
    side.formulas->setSelectionMode(QAbstractItemView::NoSelection);
    side.formulas->setMinimumSize(240, 240);
    auto* column = new QVBoxLayout(frame);
    column->addWidget(side.available);
    column->addWidget(side.group);
    column->addWidget(side.groups);
    column->addWidget(new QLabel("Formulas Included", frame));
    column->addWidget(side.formulas);

    (stored != 0 ? side.group : side.available)->setChecked(true);
    // Stored group 3 selects row 2. For 0 the box rests on the first group and showSource()
    // disables it.
    side.groups->setCurrentIndex(stored != 0 ? stored - 1 : 0);
    // Called by hand once, since the signals are connected only below and the settings above
    // trigger nothing.
    showSource(k);
    // Choosing the other button switches this one off, so one connection covers both directions.
    connect(side.group, &QRadioButton::toggled, this, [this, k] { showSource(k); });
    connect(side.groups, &QComboBox::activated, this, [this, k] { showSource(k); });
    return frame;
}

// Row 2 gives group 3. A box without a current row has index -1 and gives 0, the same as the
// available formulas.
int16_t FrmPlatinumFormulas::chosen(int k) const {
    const Side& side = sides_[k];
    return side.available->isChecked() ? int16_t{0} : static_cast<int16_t>(side.groups->currentIndex() + 1);
}

void FrmPlatinumFormulas::showSource(int k) {
    Side& side = sides_[k];
    side.groups->setEnabled(side.group->isChecked());
    side.formulas->clear();
    // Filled from the controls rather than the stored number, so the list shows what OK would
    // store.
    for (const std::string& name : PlatinumFormulas_FillList(session_, chosen(k))) side.formulas->addItem(toQt(name));
}

// Both numbers are written before the dialog closes, so they are in place when exec() returns to
// the caller.
void FrmPlatinumFormulas::accepted() {
    ConsensusData& c = session_.consensus;
    c.PlatFormATS = chosen(0);
    c.PlatFormOU = chosen(1);
    QDialog::accept();
}

}  // namespace zb::ui
