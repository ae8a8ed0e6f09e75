/*
 * Edits the trend significance method and the good and bad team limits in two different ways. The
 * method buttons and the sigma box write to the session settings as soon as they are used, while
 * the three text boxes are read only when OK is pressed. The constructor makes the controls
 * without values; showEvent fills them from the settings at each showing.
 */
#include "trends/ui/frm_sig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "trends/trend_options.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmSig::FrmSig(Session& session, QWidget* parent) : QDialog(parent, noCloseBoxFlags()), session_(session) {
    setObjectName("frmSig");
    setWindowTitle("Trend Option Settings");

    auto* frame1 = new QGroupBox("Trend Significance", this);
    auto* label3 = new QLabel(
        "Select the method Zembra should use to find significant trends.  This option is used by all trend features.",
        frame1);
    label3->setWordWrap(true);
    options_[0] = new QRadioButton("Zembra default method (2 sigma)", frame1);
    options_[1] = new QRadioButton("User selectable standard deviation", frame1);
    combo3_ = new QComboBox(frame1);
    combo3_->setObjectName("Combo3");
    auto* sig = new QGridLayout(frame1);
    sig->addWidget(label3, 0, 0, 1, 2);
    sig->addWidget(options_[0], 1, 0, 1, 2);
    sig->addWidget(options_[1], 2, 0, 1, 2);
    sig->addWidget(new QLabel("Standard deviation number", frame1), 3, 0);
    sig->addWidget(combo3_, 3, 1);

    auto* frame2 = new QGroupBox("Good Team/Bad Team Settings", this);
    auto* goodBad = new QGridLayout(frame2);
    const char* rows[][2] = {{"Bad Team Winning Pct", "Less Than"},
                             {"Good Team Winning Pct", "Greater Than"},
                             {"Calculate Winning Pct based on last number of Games", ""}};
    // Object names count from 1, as text(n) in the class does, while texts_ counts from 0: Text1
    // is texts_[0], the bad team percentage.
    for (int r = 0; r < 3; ++r) {
        texts_[r] = new QLineEdit(frame2);
        texts_[r]->setObjectName(QString("Text%1").arg(r + 1));
        goodBad->addWidget(new QLabel(rows[r][0], frame2), r, 0);
        goodBad->addWidget(new QLabel(rows[r][1], frame2), r, 1);
        goodBad->addWidget(texts_[r], r, 2);
    }

    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    ok_->setDefault(true);
    // setChecked does not send clicked, so filling the buttons in showEvent writes nothing to the
    // settings. While the default method is chosen, the box shows entry 2 and is disabled.
    connect(options_[0], &QRadioButton::clicked, this, [this] {
        chooseDefaultMethod(session_.settings);
        setSigmaBox(2, false);
    });
    connect(options_[1], &QRadioButton::clicked, this, [this] {
        chooseSigmaMethod(session_.settings);
        combo3_->setEnabled(true);
    });
    // activated, unlike currentIndexChanged, is not sent when the code sets the entry, so only a
    // choice by the user is stored.
    connect(combo3_, &QComboBox::activated, this, [this](int entry) { chooseSigma(session_.settings, entry); });
    connect(ok_, &QPushButton::clicked, this, [this] {
        acceptTrendOptions(session_, fromQt(texts_[0]->text()), fromQt(texts_[1]->text()), fromQt(texts_[2]->text()));
        done(1);
    });
    connect(cancel_, &QPushButton::clicked, this, &FrmSig::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(frame1);
    column->addWidget(frame2);
    column->addLayout(buttonRow({ok_, cancel_}, true));
}

void FrmSig::setSigmaBox(int entry, bool enabled) {
    const QSignalBlocker quiet(combo3_);
    combo3_->setCurrentIndex(entry);
    combo3_->setEnabled(enabled);
}

void FrmSig::showEvent(QShowEvent* event) {
    {
        // The entries are cleared first so that a second showing does not double them. They must
        // be in place before setSigmaBox, since an empty box cannot take an index.
        const QSignalBlocker quiet(combo3_);
        combo3_->clear();
        for (const std::string& e : sigmaEntries()) combo3_->addItem(toQt(e));
    }
    const TrendOptionsView v = activateTrendOptions(session_.settings);
    // The buttons exclude each other as children of one group box, so checking one releases the
    // other.
    options_[0]->setChecked(v.defaultMethod);
    options_[1]->setChecked(!v.defaultMethod);
    setSigmaBox(v.sigmaEntry, v.sigmaEnabled);
    texts_[0]->setText(toQt(v.badPct));
    texts_[1]->setText(toQt(v.goodPct));
    texts_[2]->setText(toQt(v.games));
    centreOnScreen(*this);
    QDialog::showEvent(event);
}

// Reached from Cancel and Esc. A method or sigma already picked is in the settings by now and is
// not undone here.
void FrmSig::reject() {
    session_.ui().dialog.DialogResult = 0;
    QDialog::reject();
}

}  // namespace zb::ui
