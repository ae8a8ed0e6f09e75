/*
 * Shows the Team History question as a view over one TabTrendsForm, form_. A click on an option,
 * box or list goes to a TabTrends_ function that changes the form, and showForm() then sets the
 * controls from it again, so the form and not the widgets decides what is chosen, visible and
 * enabled. The constructor loads the form before it builds the four pages, because they read
 * captions and bind lists from it. present() refreshes the form and runs the window modally; OK,
 * Cancel, Esc and the close box all end in finish().
 */
#include "trends/ui/frm_tab_trends.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "shell/command_windows.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// The after-condition boxes in the rows the dialog shows them: each pair,
// and the margin list of the first three pairs.
constexpr std::array<std::pair<int, int>, 6> kPairRows = {{{0, 4}, {1, 5}, {2, 6}, {10, 11}, {3, 7}, {8, 9}}};
// Indexed by the box number that goes to TabTrends_PairCheckClick and into the form's afterBoxes,
// so a caption must keep its position. Where a box appears is settled by kPairRows alone: boxes 0
// and 4, "Winning" and "Losing", share the first row.
constexpr std::array<const char*, kAfterBoxes> kAfterCaptions = {
    "Winning",     "Winning ATS", "Going Over",  "At Home", "Losing",    "Losing ATS",
    "Going Under", "On the Road", "As Favorite", "As Dog",  "Good Team", "Bad Team"};
// The position is the option number that optionGroup() reports and the form keeps in
// opponentOption, so captions can't be reordered on their own.
constexpr std::array<const char*, kOpponentOptions> kOpponentCaptions = {
    "Any Opponent",         "Regular Season Opponents", "Post-Season Opponents", "Division Opponents",
    "Conference Opponents", "Non-Conference Opponents", "Home Opponents",        "Away Opponents",
    "vs. Specific Team",    "vs. Specific Conference",  "Exact Line Value",      "Good Team Opponents",
    "Bad Team Opponents",   "Stadium "};

// Turns the text's line ends into plain line feeds for the label. The CR LF pairs must go first:
// "A\r\nB" becomes two lines, while replacing single CRs first would leave two line feeds and a
// blank line between them.
QString panelText(const std::string& text) {
    QString t = toQt(text);
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// A list keeps its place in the layout while it is hidden.
void keepPlace(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// The bold font set here is inherited by the controls placed inside the frame, which is why they
// are passed through plain().
QGroupBox* frame(const char* title, QWidget* parent) {
    auto* g = new QGroupBox(title, parent);
    QFont bold = g->font();
    bold.setBold(true);
    g->setFont(bold);
    return g;
}

// Buttons, boxes and labels inside a bold frame keep the plain font.
template <class Control>
Control* plain(Control* c) {
    QFont f = c->font();
    f.setBold(false);
    c->setFont(f);
    return c;
}

// Checks the button at position chosen and clears the others without raising a signal. An
// exclusive group refuses to uncheck its last checked button, so exclusivity is off during the
// loop; that lets a value matching no button, such as -1, leave the whole group clear.
void setChoice(QButtonGroup* group, const std::vector<QRadioButton*>& buttons, int chosen) {
    const QSignalBlocker block(group);
    group->setExclusive(false);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const QSignalBlocker blockButton(buttons[i]);
        buttons[i]->setChecked(static_cast<int>(i) == chosen);
    }
    group->setExclusive(true);
}

}  // namespace

FrmTabTrends::FrmTabTrends(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmTabTrends");
    setWindowTitle("Team History");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come before the pages are built: teamPage() reads teamCaptions from the form and
    // opponentPage() reads stadiumOffered.
    TabTrends_Load(session_, form_);

    display_ = new QLabel(this);
    display_->setObjectName("Display");
    display_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    display_->setAlignment(Qt::AlignCenter);
    display_->setWordWrap(true);
    QFont bold = display_->font();
    bold.setBold(true);
    display_->setFont(bold);
    display_->setMinimumHeight(twipsToPixels(765, this));

    tab1_ = new QTabWidget(this);
    tab1_->setObjectName("Tab1");
    // The order of these four calls fixes the order of groups_: team 0, rest 1, opponent 2, date
    // 3, filter 4. showForm() addresses the groups by those numbers, so a page moved here must be
    // moved there too.
    tab1_->addTab(teamPage(), "&Team");
    tab1_->addTab(afterPage(), "&After");
    tab1_->addTab(opponentPage(), "&Opponent");
    tab1_->addTab(whenPage(), "&When");

    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    reset_ = new QPushButton("Reset", this);
    help_ = new QPushButton("Help", this);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { finish(true); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(false); });
    connect(reset_, &QPushButton::clicked, this, [this] {
        TabTrends_Reset(session_, form_);
        showForm();
    });
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kTabTrendsHelp, this); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(display_);
    column->addWidget(tab1_, 1);
    column->addLayout(buttonRow({ok_, cancel_, reset_, help_}, true));
    showForm();
    // Measured after showForm() has filled the lists. Lists that are hidden now still count,
    // through keepPlace(), so a later choice that shows one fits the fixed size.
    setFixedSize(sizeHint());
}

// Makes the drop-down for one form list and records the pair for showForm(). The handler keeps a
// reference to the list, so it must be a member of form_ and live as long as the window. It
// listens to activated, which Qt raises for the user's choices only and not for setCurrentIndex().
QComboBox* FrmTabTrends::addCombo(FormList& list, QWidget* parent) {
    auto* box = plain(new QComboBox(parent));
    keepPlace(box);
    combos_.push_back({&list, box});
    connect(box, &QComboBox::activated, this, [this, &list](int index) {
        TabTrends_ListClick(session_, form_, list, index);
        showForm();
    });
    return box;
}

// Finds the box by the address of the list, so a copy of a FormList gives null. So does ComboTeam,
// which is shown in a list widget and isn't in combos_.
QComboBox* FrmTabTrends::combo(const FormList& list) const {
    for (const Combo& c : combos_)
        if (c.list == &list) return c.box;
    return nullptr;
}

void FrmTabTrends::optionGroup(QWidget* parent, const std::vector<QRadioButton*>& buttons, OptionClick click) {
    auto* group = new QButtonGroup(parent);
    // The id is the position in the vector and is what click receives, so callers must pass the
    // buttons in the form's option order.
    for (size_t i = 0; i < buttons.size(); ++i) group->addButton(buttons[i], static_cast<int>(i));
    groups_.push_back(group);
    connect(group, &QButtonGroup::idClicked, this, [this, click](int i) {
        click(session_, form_, i);
        showForm();
    });
}

QWidget* FrmTabTrends::teamPage() {
    auto* page = new QWidget;
    auto* box = frame("History of", page);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < kTeamOptions; ++i)
        teamOptions_[static_cast<size_t>(i)] = plain(new QRadioButton(toQt(form_.teamCaptions[i]), box));
    comboTeam_ = plain(new QListWidget(box));
    comboTeam_->setObjectName("ComboTeam");
    keepPlace(comboTeam_);
    grid->addWidget(teamOptions_[0], 0, 0, Qt::AlignTop);
    // Spans rows 0 to 2 beside the first option; the stretch on row 2 gives the spare height to
    // this list.
    grid->addWidget(comboTeam_, 0, 1, 3, 1);
    grid->addWidget(teamOptions_[1], 3, 0);
    grid->addWidget(addCombo(form_.ComboConf, box), 3, 1);
    grid->addWidget(teamOptions_[2], 4, 0, 1, 2);
    grid->addWidget(teamOptions_[3], 5, 0, 1, 2);
    grid->addWidget(teamOptions_[4], 6, 0, 1, 2);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    optionGroup(box, {teamOptions_.begin(), teamOptions_.end()}, TabTrends_TeamOptionClick);
    // Follows the keyboard as well as the mouse. showForm() sets the row of this same list, and
    // only its signal blocker keeps that from coming back here.
    connect(comboTeam_, &QListWidget::currentRowChanged, this, [this](int row) {
        TabTrends_ListClick(session_, form_, form_.ComboTeam, row);
        showForm();
    });
    // The first click of the double click has already made the row current and passed it to the
    // form, so finish(true) takes the row under the mouse.
    connect(comboTeam_, &QListWidget::itemDoubleClicked, this, [this] { finish(true); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    return page;
}

QWidget* FrmTabTrends::afterPage() {
    auto* page = new QWidget;
    auto* conditions = frame("After Conditions", page);
    auto* grid = new QGridLayout(conditions);
    for (int b = 0; b < kAfterBoxes; ++b) {
        auto* box = plain(new QCheckBox(kAfterCaptions[static_cast<size_t>(b)], conditions));
        afterBoxes_[static_cast<size_t>(b)] = box;
        connect(box, &QCheckBox::clicked, this, [this, b](bool on) {
            TabTrends_PairCheckClick(session_, form_, b, on);
            showForm();
        });
    }
    FormList* margins[] = {&form_.ComboAfterPts, &form_.ComboAfterAtsPts, &form_.ComboAfterOUPts};
    for (size_t row = 0; row < kPairRows.size(); ++row) {
        // Rows 0 to 3 get the word "and" between their boxes, and rows 0 to 2 also get a margin
        // list: row 1 joins boxes 1 and 5, the two ATS boxes, with ComboAfterAtsPts.
        const auto [first, second] = kPairRows[row];
        const int r = static_cast<int>(row);
        grid->addWidget(afterBoxes_[static_cast<size_t>(first)], r, 0);
        if (row < 4) grid->addWidget(plain(new QLabel("and", conditions)), r, 1, Qt::AlignCenter);
        grid->addWidget(afterBoxes_[static_cast<size_t>(second)], r, 2);
        if (row < 3) grid->addWidget(addCombo(*margins[row], conditions), r, 3);
    }
    grid->addWidget(plain(new QLabel("Streak:", conditions)), 6, 2, Qt::AlignRight);
    grid->addWidget(addCombo(form_.ComboAfter, conditions), 6, 3);
    grid->setColumnStretch(3, 1);

    auto* rest = frame("Days Rest", page);
    auto* restRow = new QHBoxLayout(rest);
    const char* restCaptions[] = {"Doesn't Matter", "Less Than", "More Than"};
    for (int i = 0; i < 3; ++i) {
        restOptions_[static_cast<size_t>(i)] = plain(new QRadioButton(restCaptions[i], rest));
        restRow->addWidget(restOptions_[static_cast<size_t>(i)]);
    }
    restRow->addWidget(addCombo(form_.ComboAfterDaysRest, rest), 1);
    optionGroup(rest, {restOptions_.begin(), restOptions_.end()}, TabTrends_RestOptionClick);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(conditions);
    layout->addWidget(rest);
    layout->addStretch(1);
    return page;
}

QWidget* FrmTabTrends::opponentPage() {
    auto* page = new QWidget;
    auto* box = frame("Opponent Type", page);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < kOpponentOptions; ++i) {
        auto* b = plain(new QRadioButton(kOpponentCaptions[static_cast<size_t>(i)], box));
        opponentOptions_[static_cast<size_t>(i)] = b;
        // Options 0 to 7 fill the first column, and 8 onwards start again at the top of the
        // second. Option 9, "vs. Specific Conference", lands in row 1, so ComboOppConf is placed
        // in row 1 of the third column; moving an option means moving its list.
        grid->addWidget(b, i < 8 ? i : i - 8, i < 8 ? 0 : 1);
    }
    // Each parameter list beside its button.
    grid->addWidget(addCombo(form_.ComboMatchup, box), 0, 2);
    grid->addWidget(addCombo(form_.ComboOppConf, box), 1, 2);
    grid->addWidget(addCombo(form_.ComboExactLine, box), 2, 2);
    grid->addWidget(addCombo(form_.ComboStadium, box), 5, 2);
    grid->setColumnStretch(2, 1);
    QRadioButton* stadium = opponentOptions_[kStadiumOption];
    // Read once, while the page is built; showForm() doesn't look at stadiumOffered again.
    stadium->setEnabled(form_.stadiumOffered);
    stadium->setVisible(form_.stadiumOffered);
    optionGroup(box, {opponentOptions_.begin(), opponentOptions_.end()}, TabTrends_OpponentOptionClick);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

QWidget* FrmTabTrends::whenPage() {
    auto* page = new QWidget;
    auto* range = frame("Date Range", page);
    auto* rangeGrid = new QGridLayout(range);
    const char* dateCaptions[] = {"From", "Database", "Season"};
    for (int i = 0; i < 3; ++i) dateOptions_[static_cast<size_t>(i)] = plain(new QRadioButton(dateCaptions[i], range));
    toLabel_ = plain(new QLabel("To", range));
    rangeGrid->addWidget(dateOptions_[0], 0, 0);
    rangeGrid->addWidget(addCombo(form_.Combo1, range), 0, 1);
    rangeGrid->addWidget(toLabel_, 0, 2);
    rangeGrid->addWidget(addCombo(form_.Combo2, range), 0, 3);
    rangeGrid->addWidget(dateOptions_[1], 1, 0, 1, 5);
    rangeGrid->setColumnStretch(4, 1);
    rangeGrid->addWidget(dateOptions_[2], 2, 0);
    rangeGrid->addWidget(addCombo(form_.Combo5, range), 2, 1);
    // dateOptions_ has five places but only three buttons, so they are named one by one. Passing
    // the whole array would hand null pointers to the group.
    optionGroup(range, {dateOptions_[0], dateOptions_[1], dateOptions_[2]}, TabTrends_DateOptionClick);

    auto* filter = frame("Filter Games", page);
    auto* filterGrid = new QGridLayout(filter);
    const char* filterCaptions[] = {"All Games", "Month", "Day of Week", "Early Season (Before the Date Limit)",
                                    "Late Season (After the Date Limit)"};
    for (int i = 0; i < 5; ++i) {
        filterOptions_[static_cast<size_t>(i)] = plain(new QRadioButton(filterCaptions[i], filter));
        filterGrid->addWidget(filterOptions_[static_cast<size_t>(i)], i, 0);
    }
    filterGrid->addWidget(addCombo(form_.Combo4, filter), 1, 1);
    filterGrid->addWidget(addCombo(form_.Combo6, filter), 2, 1);
    daysLabel_ = plain(new QLabel("Number of days into each season to limit trends with", filter));
    keepPlace(daysLabel_);
    filterGrid->addWidget(daysLabel_, 5, 0);
    filterGrid->addWidget(addCombo(form_.Combo3, filter), 5, 1);
    filterGrid->setColumnStretch(1, 1);
    optionGroup(filter, {filterOptions_.begin(), filterOptions_.end()}, TabTrends_FilterOptionClick);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(range);
    layout->addWidget(filter);
    layout->addStretch(1);
    return page;
}

// Called after every change of the form, since one click can alter other choices, lists and
// captions too. Signals are blocked while values are set; otherwise a handler could change the
// form and call back into this method.
void FrmTabTrends::showForm() {
    const TabTrendsForm& f = form_;
    display_->setText(panelText(f.display));
    for (int i = 0; i < kTeamOptions; ++i) teamOptions_[static_cast<size_t>(i)]->setText(toQt(f.teamCaptions[i]));
    // With an empty caption the button keeps the text it already has, at first "Database".
    if (!f.databaseCaption.empty()) dateOptions_[1]->setText(toQt(f.databaseCaption));
    setChoice(groups_[0], {teamOptions_.begin(), teamOptions_.end()}, f.teamOption);
    setChoice(groups_[1], {restOptions_.begin(), restOptions_.end()}, f.restOption);
    setChoice(groups_[2], {opponentOptions_.begin(), opponentOptions_.end()}, f.opponentOption);
    setChoice(groups_[3], {dateOptions_[0], dateOptions_[1], dateOptions_[2]}, f.dateOption);
    setChoice(groups_[4], {filterOptions_.begin(), filterOptions_.end()}, f.filterOption);
    for (int b = 0; b < kAfterBoxes; ++b) {
        QCheckBox* box = afterBoxes_[static_cast<size_t>(b)];
        const QSignalBlocker block(box);
        box->setChecked(f.afterBoxes[static_cast<size_t>(b)]);
    }
    {
        const QSignalBlocker block(comboTeam_);
        // Entries are rebuilt only when the list's revision differs from the one last shown. Code
        // that changes items must therefore change the revision too, or the old entries stay. The
        // row is set every time, because the choice can move while the entries stay the same.
        if (teamRevision_ != f.ComboTeam.revision) {
            comboTeam_->clear();
            for (const std::string& t : f.ComboTeam.items) comboTeam_->addItem(toQt(t));
            teamRevision_ = f.ComboTeam.revision;
        }
        comboTeam_->setCurrentRow(f.ComboTeam.listIndex);
        comboTeam_->setVisible(f.ComboTeam.visible);
    }
    for (Combo& c : combos_) {
        const QSignalBlocker block(c.box);
        // The same revision test as for the team list, kept per box; the recorded value starts at
        // -1.
        if (c.revision != c.list->revision) {
            c.box->clear();
            for (const std::string& t : c.list->items) c.box->addItem(toQt(t));
            c.revision = c.list->revision;
        }
        c.box->setCurrentIndex(c.list->listIndex);
        c.box->setVisible(c.list->visible);
        c.box->setEnabled(c.list->enabled);
    }
    // These two labels have no state of their own in the form and follow the list they belong to.
    toLabel_->setVisible(f.Combo1.visible);
    daysLabel_->setVisible(f.Combo3.visible);
}

void FrmTabTrends::present(WindowCall&) {
    // Brings the form up to date before the controls are set from it, as both outlive the previous
    // showing. The call argument isn't used.
    TabTrends_Activate(session_, form_);
    showForm();
    tab1_->setCurrentIndex(0);
    if (form_.ComboTeam.visible) comboTeam_->setFocus(Qt::OtherFocusReason);
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    exec();
}

// Lets the form take or drop the answer first, then ends exec() with 1 for OK or 0 for Cancel.
// Events are processed last, when done() has already hidden the window.
void FrmTabTrends::finish(bool ok) {
    if (ok)
        TabTrends_OK(session_, form_);
    else
        TabTrends_Cancel(session_, form_);
    done(ok ? 1 : 0);
    main_do_events(session_.ui());
}

// Esc reaches a dialog through reject(), so without this override it would close the window and
// skip TabTrends_Cancel.
void FrmTabTrends::reject() { finish(false); }

// The close box counts as Cancel. The base class handler isn't called, since finish() has already
// ended the dialog.
void FrmTabTrends::closeEvent(QCloseEvent* event) {
    finish(false);
    event->accept();
}

}  // namespace zb::ui
