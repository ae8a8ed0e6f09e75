/*
 * Shows the state of a ConsensusEditor in lists and boxes and passes the user's clicks back to it.
 * The window keeps no formula data of its own: after a change it refills its lists or boxes from
 * the editor. present() loads the editor and runs the window modally until OK is confirmed or the
 * window is cancelled. The loading_ flag and the signal blockers keep these refills from being
 * taken for choices of the user.
 */
#include "consensus/ui/frm_consensus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

constexpr int32_t kConsensusHelp = 2860;

QLabel* headingPanel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(label->sizeHint().height() + 10);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QListWidget* formulaList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // Several rows can be selected at once, so adding and removing work on a set of rows.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setMinimumSize(200, 260);
    return list;
}

// Row i shows names[i], which is what lets selected() hand row numbers to the editor. Refilling
// drops the selection.
void fill(QListWidget& list, const std::vector<std::string>& names) {
    list.clear();
    for (const std::string& n : names) list.addItem(toQt(n));
}

}  // namespace

FrmConsensus::FrmConsensus(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName("frmConsensus");
    setWindowTitle("Formula Consensus");

    combo3_ = new QComboBox(this);
    combo3_->setObjectName("Combo3");
    // Added in table order, because the row number is what chooseOrder() receives.
    for (const ConsensusOrderChoice& o : kConsensusOrders) combo3_->addItem(o.caption, o.code);
    list1_ = formulaList("List1", this);

    auto* name = new QPushButton("Group Name", this);
    auto* all = new QPushButton("Use All Formulas", this);
    auto* add = new QPushButton("Add -->", this);
    auto* remove = new QPushButton("<-- Remove", this);
    auto* method = new QGroupBox("Method", this);
    options_[0] = new QRadioButton("Majority Vote", method);
    options_[1] = new QRadioButton("Unanimous", method);
    combo2_ = new QComboBox(method);
    combo2_->setObjectName("Combo2");
    // Row 0 reads "1 Formulas", so the handler adds 1 to the index and showBoxes() takes 1 off.
    for (int n = 1; n <= kMostConsensusAtLeast; ++n) combo2_->addItem(QString::number(n) + " Formulas");
    auto* methodColumn = new QVBoxLayout(method);
    methodColumn->addWidget(options_[0]);
    methodColumn->addWidget(options_[1]);
    methodColumn->addWidget(new QLabel("At Least:", method));
    methodColumn->addWidget(combo2_);

    auto* groupPanel = new QGroupBox("Consensus Group", this);
    combo1_ = new QComboBox(groupPanel);
    combo1_->setObjectName("Combo1");
    (new QVBoxLayout(groupPanel))->addWidget(combo1_);
    list2_ = formulaList("List2", this);

    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("Help", this);
    // Qt makes push buttons in a dialog auto-default, and Enter would then press one of them.
    for (QPushButton* b : {name, all, add, remove, ok, cancel, help}) b->setAutoDefault(false);

    // Three columns: the available formulas, the buttons and the method,
    // the group and its members; both lists end on one line.
    auto* left = new QVBoxLayout;
    left->addWidget(headingPanel("Consensus Formulas", this));
    left->addWidget(combo3_);
    left->addWidget(list1_, 1);
    auto* middle = new QVBoxLayout;
    for (QPushButton* b : {name, all, add, remove}) middle->addWidget(b);
    middle->addSpacing(8);
    middle->addWidget(method);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(groupPanel);
    right->addWidget(headingPanel("Consensus Formulas", this));
    right->addWidget(list2_, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(middle);
    columns->addLayout(right);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addLayout(buttonRow({ok, cancel, help}, true));
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    whole->setSizeConstraint(QLayout::SetFixedSize);

    // Made before the connections and the closing showBoxes(), which all use it.
    editor_ = std::make_unique<ConsensusEditor>(session_);
    // The box counts rows from 0, the editor groups from 1. A new group brings other members, so
    // both lists are refilled.
    connect(combo1_, &QComboBox::activated, this, [this](int index) {
        if (loading_) return;
        editor_->switchGroup(static_cast<int16_t>(index + 1));
        showLists();
    });
    connect(combo3_, &QComboBox::activated, this, [this](int index) {
        editor_->chooseOrder(static_cast<size_t>(index));
        showLists();
    });
    connect(combo2_, &QComboBox::activated, this,
            [this](int index) { editor_->chooseAtLeast(static_cast<int16_t>(index + 1)); });
    // Watching one button is enough: the two exclude each other, so choosing Majority Vote
    // switches this one off and passes false.
    connect(options_[1], &QRadioButton::toggled, this, [this](bool on) { editor_->chooseUnanimous(on); });
    // Shared by the button and the double click, so a double click also moves every selected row.
    auto addSelected = [this] {
        editor_->add(selected(*list1_));
        showLists();
    };
    auto removeSelected = [this] {
        editor_->remove(selected(*list2_));
        showLists();
    };
    connect(add, &QPushButton::clicked, this, addSelected);
    connect(list1_, &QListWidget::itemDoubleClicked, this, addSelected);
    connect(remove, &QPushButton::clicked, this, removeSelected);
    connect(list2_, &QListWidget::itemDoubleClicked, this, removeSelected);
    connect(all, &QPushButton::clicked, this, [this] {
        editor_->useAll();
        showLists();
    });
    // Renaming leaves the lists alone; only the group box has to show the new entry.
    connect(name, &QPushButton::clicked, this, [this] {
        editor_->rename();
        showBoxes();
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        // A refused confirmation leaves the window open with the user's choices still in it.
        if (!editor_->confirm()) return;
        hide();
        done(1);
        main_do_events(session_.ui());
    });
    connect(cancel, &QPushButton::clicked, this, &FrmConsensus::reject);
    connect(help, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kConsensusHelp, this); });
    showBoxes();
}

FrmConsensus::~FrmConsensus() = default;

QPushButton* FrmConsensus::button(const QString& text) const {
    return buttonWithText(*this, text);
}

// An empty caption leaves the title as it was last set.
void FrmConsensus::present(const std::string& caption) {
    if (!caption.empty()) setWindowTitle(toQt(caption));
    loading_ = true;
    // Comes before the refills below, so that they show the group as just loaded.
    editor_->activate();
    showLists();
    showBoxes();
    {
        // Without the blocker, setting the button would call chooseUnanimous() as if the user had
        // clicked. Checking the other button switches this one off and would signal too.
        QSignalBlocker quiet(options_[1]);
        options_[editor_->unanimous() ? 1 : 0]->setChecked(true);
    }
    loading_ = false;
    centreOnScreen(*this);
    exec();
}

// Call after any change to the editor's members or order; the order box follows the editor too.
void FrmConsensus::showLists() {
    fill(*list1_, editor_->available());
    fill(*list2_, editor_->members());
    QSignalBlocker quiet(combo3_);
    combo3_->setCurrentIndex(static_cast<int>(editor_->order()));
}

void FrmConsensus::showBoxes() {
    // present() calls this with loading_ already true; setting it to plain false at the end would
    // clear the flag too early.
    const bool wasLoading = loading_;
    loading_ = true;
    {
        QSignalBlocker quiet(combo1_);
        combo1_->clear();
        for (const std::string& e : editor_->groupEntries()) combo1_->addItem(toQt(e));
        combo1_->setCurrentIndex(editor_->group() - 1);
    }
    {
        QSignalBlocker quiet(combo2_);
        // An atLeast() of 0 gives index -1, which leaves the box without a choice.
        combo2_->setCurrentIndex(editor_->atLeast() - 1);
    }
    loading_ = wasLoading;
}

// Scans from the top, so the rows come out in ascending order, whatever order the user clicked
// them in. With nothing selected the result is empty.
std::vector<size_t> FrmConsensus::selected(const QListWidget& list) const {
    std::vector<size_t> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected()) rows.push_back(static_cast<size_t>(i));
    return rows;
}

// The Cancel button, the Escape key and closeEvent() all come through here, so the editor is told
// of every cancel before the window goes.
void FrmConsensus::reject() {
    editor_->cancel();
    hide();
    QDialog::reject();
    main_do_events(session_.ui());
}

void FrmConsensus::closeEvent(QCloseEvent* event) {
    // Closed from its title bar: Cancel, and the window goes.
    reject();
    event->accept();
    // Deletion is put off because this event, and the exec() in present(), are still running on
    // the window.
    deleteLater();
}

}  // namespace zb::ui
