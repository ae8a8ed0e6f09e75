/*
 * Builds the export window in code, fills it from the setup that frmExportLoad returns and hands
 * the user's choices to frmExportExport as an ExportChoice. The constructor makes the widgets
 * first and loads last, because load writes into them. Each press of Export collects the choices
 * afresh, and the window closes only when the export says so. Cancelling goes through reject,
 * which tells the core before the window closes.
 */
#include "output/ui/frm_export.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "season/guard.h"
#include "session/session.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// A cancelled dialog comes back as no value, not as an empty path.
std::optional<std::string> desktopSaveDialog(QWidget* parent, const std::string& folder) {
    // The export asks itself before it replaces a file.
    const QString path = QFileDialog::getSaveFileName(
        parent, "Export to a comma separated value (.csv) file:", toQt(folder),
        "Export Data File (*.csv);;AllFiles (*.*)", nullptr, QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty()) return std::nullopt;
    return fromQt(path);
}

}  // namespace

FrmExport::FrmExport(Session& session, SaveFileDialog saveDialog, QWidget* parent)
    : QDialog(parent, noCloseBoxFlags()), session_(session), saveDialog_(std::move(saveDialog)) {
    setObjectName("frmExport");
    setWindowTitle("Export Data");
    setModal(true);
    // The default captures this, so the file dialog opens over the export window and not over its
    // parent.
    if (!saveDialog_) saveDialog_ = [this](const std::string& folder) { return desktopSaveDialog(this, folder); };

    option1_[0] = new QRadioButton("Export directly into Excel (requires Excel to be installed on your computer)", this);
    option1_[1] = new QRadioButton("Export data to a spreadsheet file (comma separated values .csv)", this);
    // The two targets form a group of their own. The range buttons are children of the frame, so
    // choosing there does not change the target.
    auto* targets = new QButtonGroup(this);
    targets->addButton(option1_[0]);
    targets->addButton(option1_[1]);

    frame1_ = new QFrame(this);
    frame1_->setObjectName("Frame1");
    frame1_->setFrameShape(QFrame::StyledPanel);
    option2_[0] = new QRadioButton(frame1_);
    option2_[1] = new QRadioButton("Date Range:", frame1_);
    combo1_ = new QComboBox(frame1_);
    combo2_ = new QComboBox(frame1_);
    combo1_->setObjectName("Combo1");
    combo2_->setObjectName("Combo2");
    auto* range = new QGridLayout(frame1_);
    range->addWidget(option2_[0], 0, 0, 1, 4);
    range->addWidget(option2_[1], 1, 0, 1, 4);
    range->addWidget(new QLabel("From", frame1_), 2, 0);
    range->addWidget(combo1_, 2, 1);
    range->addWidget(new QLabel("To", frame1_), 2, 2);
    range->addWidget(combo2_, 2, 3);
    // Clicked fires for the user's clicks but not for setChecked, so option2Clicked can set both
    // buttons without calling itself.
    for (int i = 0; i < 2; ++i)
        connect(option2_[i], &QRadioButton::clicked, this, [this, i] { option2Clicked(i); });

    command1_ = new QPushButton("Export", this);
    command2_ = new QPushButton("Cancel", this);
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &FrmExport::exportPressed);
    connect(command2_, &QPushButton::clicked, this, &FrmExport::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(option1_[0]);
    column->addWidget(option1_[1]);
    column->addWidget(frame1_);
    column->addLayout(buttonRow({command1_, command2_}, false));
    // Runs under the guard because an error in a constructor would otherwise leave the caller
    // without a window.
    runGuarded(session_.ui(), [this] { load(); }, errorOccurredIn("frmExport Load"));
}

void FrmExport::load() {
    const ExportDialogSetup d = frmExportLoad(session_);
    frame1_->setVisible(d.rangeFrameVisible);
    option1_[0]->setEnabled(d.spreadsheetEnabled);
    option1_[0]->setChecked(d.spreadsheetSelected);
    option1_[1]->setChecked(!d.spreadsheetSelected);
    option2_[0]->setText(toQt(d.firstChoiceCaption));
    for (const std::string& date : d.dates) {
        combo1_->addItem(toQt(date));
        combo2_->addItem(toQt(date));
    }
    // The selections are list positions counted from 0, unlike the positions that exportPressed
    // sends.
    combo1_->setCurrentIndex(d.fromSelected);
    combo2_->setCurrentIndex(d.toSelected);
    // Without dates there is no range to choose.
    option2_[1]->setEnabled(!d.dates.empty());
    // Starts on the first choice, which also disables both date lists.
    option2Clicked(0);
    adjustSize();
    centreOnScreen(*this);
}

// Sets both buttons itself, so load can call it without a click and still get matching buttons and
// lists.
void FrmExport::option2Clicked(int index) {
    const bool range = index != 0;
    option2_[0]->setChecked(!range);
    option2_[1]->setChecked(range);
    combo1_->setEnabled(range);
    combo2_->setEnabled(range);
}

void FrmExport::exportPressed() {
    ExportChoice c;
    c.csv = option1_[1]->isChecked();
    c.dateRange = option2_[1]->isChecked();
    // The core gets positions counted from 1: the first date, index 0, is sent as 1. An empty list
    // has index -1 and so sends 0.
    c.from = combo1_->currentIndex() + 1;
    c.to = combo2_->currentIndex() + 1;
    // Stays false unless the export returns true, so an export that ends in an error leaves the
    // window open for another try.
    bool close = false;
    runGuarded(session_.ui(), [&] { close = frmExportExport(session_, c, saveDialog_); },
               errorOccurredIn("frmExport Command1_Click"));
    // Calls done directly, so closing after an export does not pass through reject and
    // frmExportCancel does not run.
    if (close) done(session_.ui().dialog.DialogResult ? Accepted : Rejected);
}

// Overrides the dialog's own reject, so the Escape key takes the same path as the Cancel button.
void FrmExport::reject() {
    frmExportCancel(session_);
    QDialog::reject();
}

}  // namespace zb::ui
