/*
 * Lets the user pick a data folder by walking one search root and listing the folders found. A
 * click on a result goes through choose() to chosen_, which use() hands to FindFiles_Use(). The
 * walk runs inside search() and pumps events as it goes, so other handlers can run in the middle
 * of it; searching_ tells them so, and stopRequested_ is how they end it.
 */
#include "shell/ui/frm_find_files.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "platform/ui/text_codec.h"
#include "session/session.h"
#include "shell/data_search.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {
constexpr int32_t kHelpContext = 2180;
}

FrmFindFiles::FrmFindFiles(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session), roots_(searchRoots(session)) {
    setWindowTitle("Set Data Directory");
    drive1_ = new QComboBox(this);
    for (const auto& r : roots_) drive1_->addItem(toQt(r));
    // Set before the signals are connected, so driveChanged() does not run during construction.
    lastDrive_ = static_cast<int>(rootIndexOf(roots_, session.season.DataDir));
    drive1_->setCurrentIndex(lastDrive_);
    searchButton_ = new QPushButton("Start Search...", this);
    list1_ = new QListWidget(this);
    list1_->setMinimumSize(380, 160);
    panel_ = new QLabel(this);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setTextFormat(Qt::PlainText);
    okButton_ = new QPushButton("Use", this);
    cancelButton_ = new QPushButton("Cancel", this);
    helpButton_ = new QPushButton("Help", this);
    okButton_->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel("On Drive:", this), 0, 0);
    grid->addWidget(drive1_, 0, 1);
    grid->addWidget(searchButton_, 0, 2);
    grid->addWidget(new QLabel("Found Data in Directories:", this), 1, 0, 1, 3);
    grid->addWidget(list1_, 2, 0, 1, 3);
    grid->addWidget(panel_, 3, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {okButton_, cancelButton_, helpButton_}) buttons->addWidget(b);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(drive1_, &QComboBox::currentIndexChanged, this, &FrmFindFiles::driveChanged);
    connect(searchButton_, &QPushButton::clicked, this, &FrmFindFiles::search);
    connect(list1_, &QListWidget::itemClicked, this, &FrmFindFiles::choose);
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        choose(item);
        // The button is disabled during a walk, so a double click then only chooses the folder and
        // does not accept it.
        if (okButton_->isEnabled()) use();
    });
    connect(okButton_, &QPushButton::clicked, this, &FrmFindFiles::use);
    connect(cancelButton_, &QPushButton::clicked, this, &FrmFindFiles::reject);
    connect(helpButton_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kHelpContext, this); });
}

void FrmFindFiles::showEvent(QShowEvent* event) {
    centreOnScreen(*this);
    QDialog::showEvent(event);
    // A show normally starts afresh from the season's folder; while acceptanceInProgress_ is set,
    // the chosen folder and the DialogResult are left alone.
    if (!acceptanceInProgress_) {
        setChosen(session_.season.DataDir);
        session_.ui().dialog.DialogResult = 0;
    }
    okButton_->setFocus(Qt::OtherFocusReason);
}

void FrmFindFiles::setChosen(const std::string& folder) {
    chosen_ = folder;
    panel_->setText(toQt(folder));
}

void FrmFindFiles::driveChanged(int index) {
    // The combo box reports -1 when it has no current item.
    if (index < 0 || static_cast<size_t>(index) >= roots_.size()) return;
    if (!folderReadable(roots_[static_cast<size_t>(index)])) {
        session_.ui().msgBox("Can't access this disk drive!", platform::mb::Exclamation, "Zembra");
        // Goes back to the root of the accepted data folder, or of the season's folder when none
        // has been accepted, rather than to the drive selected before.
        const std::string& back =
            session_.shell.AcceptedDataDir.empty() ? session_.season.DataDir : session_.shell.AcceptedDataDir;
        // Without the block, setting the index back would call this handler again from within
        // itself.
        QSignalBlocker block(drive1_);
        lastDrive_ = static_cast<int>(rootIndexOf(roots_, back));
        drive1_->setCurrentIndex(lastDrive_);
        return;
    }
    lastDrive_ = index;
    // The listed folders came from the drive just left.
    list1_->clear();
}

// Leaves out the Cancel button and the result list, which stay usable during a walk.
void FrmFindFiles::enableControls(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{searchButton_, drive1_, okButton_, helpButton_})
        w->setEnabled(on);
}

void FrmFindFiles::search() {
    platform::Ui& ui = session_.ui();
    // While the walk runs only Cancel stays: it stops the walk.
    enableControls(false);
    // Both flags are set before the walk starts, since its first doEvents() may already deliver a
    // click on Cancel.
    searching_ = true;
    stopRequested_ = false;
    ui.setHourglass(true);
    list1_->clear();
    FindFiles_ScanDirectory(
        roots_[static_cast<size_t>(lastDrive_)], session_.profile.StatsStem,
        [this](const std::string& folder) {
            QString f = toQt(folder);
            // A folder reported more than once is listed once.
            if (list1_->findItems(f, Qt::MatchExactly).isEmpty()) list1_->addItem(f);
        },
        [&] {
            // Lets waiting clicks reach reject() or closeEvent(), then returns false if one of
            // them asked to stop.
            ui.doEvents();
            return !stopRequested_;
        });
    // Must be cleared before the reject() below, which would otherwise take the walk as still
    // running and only ask for another stop.
    searching_ = false;
    enableControls(true);
    searchButton_->setFocus(Qt::OtherFocusReason);
    ui.setHourglass(false);
    if (closeAfterSearch_) reject();
}

void FrmFindFiles::choose(QListWidgetItem* item) {
    if (item) setChosen(chosenFolder(fromQt(item->text())));
}

// Only an accepted folder closes the window; the other two results leave it open for another
// choice.
void FrmFindFiles::use() {
    acceptanceInProgress_ = true;
    switch (FindFiles_Use(session_, chosen_)) {
        case UseResult::Refused: acceptanceInProgress_ = false; break;
        case UseResult::Declined: break;
        case UseResult::Accepted:
            acceptanceInProgress_ = false;
            done(1);
            session_.ui().doEvents();
            break;
    }
}

void FrmFindFiles::closeEvent(QCloseEvent* event) {
    if (searching_) {
        // The close box during a walk stops it, then cancels the window.
        stopRequested_ = true;
        closeAfterSearch_ = true;
        // Lets search() finish before the window goes, as its callbacks still use the list. Unlike
        // Cancel, which only stops the walk, the close box also closes the window afterwards.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FrmFindFiles::reject() {
    if (searching_) {
        stopRequested_ = true;  // Cancel and Esc during a walk stop it
        return;
    }
    // Set before done(), so the caller finds 0 as soon as the modal loop ends.
    session_.ui().dialog.DialogResult = 0;
    done(0);
    session_.ui().doEvents();
}

}  // namespace zb::ui
