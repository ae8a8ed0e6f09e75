/*
 * Shows one formula in a modal dialog and passes the user's changes to the editor model held in
 * state_. present() fills the widgets from that model and runs the window until it closes.
 * Parameter values and the database choice go into state_ as they are edited, while collect()
 * gathers the comments, test method, exclusion and situation filter just before a save or a print.
 * The filling_ flag and the signal blockers keep the program's own changes to the table and the
 * database lists from being taken for the user's edits.
 */
#include "formulas/ui/frm_edit_formula.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "formulas/ui/formula_grid.h"
#include "platform/ui/text_codec.h"
#include "season/edition_profile.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

constexpr int32_t kFormulaHelp = 2810;
// Top to bottom on the screen.
constexpr int16_t kBoxOrder[] = {1, 2, 4, 3};

QComboBox* dropDown(const char* name, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    return combo;
}

// Signals are blocked because emptying and refilling a list moves its current index, and the
// connected handlers would write each passing index into state_. A selection past the end falls
// back to the first entry: 5 in a list of 3 selects 0.
void refill(QComboBox& combo, const std::vector<std::string>& entries, int selected) {
    QSignalBlocker quiet(combo);
    combo.clear();
    for (const std::string& e : entries) combo.addItem(toQt(e));
    combo.setCurrentIndex(selected < combo.count() ? selected : 0);
}

// Qt's text keeps line breaks as LF; the editor's model keeps CR LF.
std::string crLf(const QString& text) { return fromQt(QString(text).replace("\n", "\r\n")); }
QString lfOnly(const std::string& text) { return toQt(text).replace("\r\n", "\n"); }

}  // namespace

// Builds the widgets and their connections only; the formula's data and the database and test
// lists arrive with fill(), each time the window is presented.
FrmEditFormula::FrmEditFormula(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmEditFormula");

    label2_ = new QLabel("Formula Parameters", this);
    label2_->setObjectName("Label2");
    label2_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label2_->setAlignment(Qt::AlignCenter);
    grid1_ = new QTableWidget(this);
    grid1_->setObjectName("Grid1");
    prepareFormulaGrid(*grid1_, {"Parameter Name", "Value"});
    // prepareFormulaGrid made the table read-only with whole rows selected. This one is typed into
    // cell by cell, so both settings are replaced after that call; fill() keeps the name column
    // read-only through its items.
    grid1_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid1_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid1_->setMinimumSize(320, 400);
    connect(grid1_, &QTableWidget::cellChanged, this, &FrmEditFormula::valueEdited);

    auto* database = new QGroupBox("Default Database", this);
    auto* databaseColumn = new QVBoxLayout(database);
    for (int16_t m : kBoxOrder) {
        // The captions and boxes_ are indexed by method number, not by place on the screen, so the
        // third box from the top is number 4 and sits in boxes_[4].
        auto* box = new QCheckBox(databaseBoxCaptions()[static_cast<size_t>(m)], database);
        box->setObjectName(QString("Check3D1_%1").arg(m));
        connect(box, &QCheckBox::clicked, this, [this, m](bool on) { boxClicked(m, on); });
        boxes_[static_cast<size_t>(m)] = box;
        databaseColumn->addWidget(box);
    }
    combo1_ = dropDown("Combo1", database);
    combo2_ = dropDown("Combo2", database);
    // The two lists share one place; at most one is shown.
    auto* lists = new QGridLayout;
    lists->addWidget(combo1_, 0, 0);
    lists->addWidget(combo2_, 0, 0);
    databaseColumn->addLayout(lists);
    connect(combo1_, &QComboBox::currentIndexChanged, this, [this](int i) { state_.database.gamesEntry = i; });
    connect(combo2_, &QComboBox::currentIndexChanged, this, [this](int i) { state_.database.dateEntry = i; });

    auto* testPanel = new QGroupBox("Default Test Method", this);
    combo3_ = dropDown("Combo3", testPanel);
    check1_ = new QCheckBox("Exclude from Platinum Picks", testPanel);
    check1_->setObjectName("Check1");
    auto* testColumn = new QVBoxLayout(testPanel);
    testColumn->addWidget(combo3_);
    testColumn->addWidget(check1_);

    comments_ = new QPlainTextEdit(this);
    comments_->setObjectName("Comments");
    // The filter lets eventFilter() see a key before the text box acts on it.
    comments_->installEventFilter(this);
    connect(comments_, &QPlainTextEdit::textChanged, this, &FrmEditFormula::commentsEdited);
    lastMod_ = new QLabel(this);
    // Left to its default, the label would guess the format and render a text that looks like HTML
    // as markup.
    lastMod_->setTextFormat(Qt::PlainText);
    lastMod_->setObjectName("Last_Mod");

    auto* situationPanel = new QGroupBox("Situation Filter", this);
    auto* situationColumn = new QVBoxLayout(situationPanel);
    chkEnable_ = new QCheckBox("Enable Situation Filter", situationPanel);
    chkEnable_->setObjectName("chkEnable");
    connect(chkEnable_, &QCheckBox::clicked, this, &FrmEditFormula::enableFilter);
    situationColumn->addWidget(chkEnable_);
    const char* names[] = {"comboMonth", "comboDow", "comboHomeDog", "comboGameCode"};
    const char* headings[] = {"Month", "Day of Week", "Underdog", "Game Type"};
    // One index k ties together the object name, the heading, the list of entries and
    // state_.situation, so all four must keep the same order. These lists are filled once here;
    // fill() only selects in them.
    for (size_t k = 0; k < situation_.size(); ++k) {
        situationColumn->addWidget(new QLabel(headings[k], situationPanel));
        situation_[k] = dropDown(names[k], situationPanel);
        for (const std::string& e : situationLists()[k]) situation_[k]->addItem(toQt(e));
        situationColumn->addWidget(situation_[k]);
    }
    situationColumn->addStretch();

    auto* saveButton = new QPushButton("Save", this);
    saveAs_ = new QPushButton("Save As...", this);
    auto* cancel = new QPushButton("Cancel", this);
    print_ = new QPushButton("Print", this);
    auto* help = new QPushButton("Help", this);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(false); });
    connect(saveAs_, &QPushButton::clicked, this, [this] { save(true); });
    connect(cancel, &QPushButton::clicked, this, [this] { finish(0); });
    connect(print_, &QPushButton::clicked, this, &FrmEditFormula::print);
    connect(help, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kFormulaHelp, this); });

    // Enter in the grid writes the cell; a focused button but Print takes it.
    noDefaultButtons(*this);
    enterButtons_ = {saveButton, saveAs_, cancel, help};

    auto* left = new QVBoxLayout;
    left->addWidget(label2_);
    left->addWidget(grid1_);
    auto* middle = new QVBoxLayout;
    middle->addWidget(database);
    middle->addWidget(testPanel);
    middle->addWidget(new QLabel("Comments", this));
    middle->addWidget(comments_);
    middle->addWidget(new QLabel("Last Modified:", this));
    middle->addWidget(lastMod_);
    middle->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(middle, 2);
    columns->addWidget(situationPanel, 2);
    auto* window = new QVBoxLayout(this);
    window->addLayout(columns);
    window->addLayout(buttonRow({saveButton, saveAs_, cancel, print_, help}, true));
}

// Each showing starts from a fresh fill(), which replaces state_, so edits left over from a
// cancelled showing are dropped. exec() blocks until the dialog closes.
void FrmEditFormula::present() {
    fill();
    centreOnScreen(*this);
    exec();
}

void FrmEditFormula::fill() {
    setCursor(Qt::WaitCursor);
    // Putting items into the table sends cellChanged, which valueEdited() ignores while this flag
    // is set.
    filling_ = true;
    // The lists follow the date index as it is now.
    lists_ = editorLists(session_.season);
    // state_ holds positions in these lists, so it must be filled from the same lists_ that the
    // combo boxes get below.
    state_ = EditFormula_Fill(session_, lists_);
    setWindowTitle(toQt(state_.title));
    // The textChanged signal is not held back here, so a stored comment also goes through
    // commentsEdited() and is shown in its accepted form.
    comments_->setPlainText(lfOnly(state_.comments));

    // Entry 0 of names and values is not shown: parameter i stands in row i - 1, so 12 entries
    // make 11 rows.
    grid1_->setRowCount(static_cast<int>(state_.names.size()) - 1);
    for (size_t i = 1; i < state_.names.size(); ++i) {
        auto* name = new QTableWidgetItem(toQt(state_.names[i]));
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        grid1_->setItem(static_cast<int>(i) - 1, 0, name);
        grid1_->setItem(static_cast<int>(i) - 1, 1, new QTableWidgetItem(toQt(state_.values[i])));
    }
    // Must follow the filling of the rows, because the widths come from the items present. The
    // margin is the width of two zeros.
    fitFormulaGrid(*grid1_, formulaGridFont(session_), "00");
    grid1_->setCurrentCell(0, 1);

    chkEnable_->setChecked(state_.filterOn);
    for (size_t k = 0; k < situation_.size(); ++k) situation_[k]->setCurrentIndex(state_.situation[k]);
    lastMod_->setText(toQt(state_.lastModified));
    refill(*combo1_, lists_.games, state_.database.gamesEntry);
    refill(*combo2_, lists_.dates, state_.database.dateEntry);
    // Runs after both lists are refilled, as it selects entries in them and decides which one is
    // visible.
    showDatabase();
    check1_->setChecked(state_.exclude);
    saveAs_->setEnabled(state_.saveAsEnabled);
    refill(*combo3_, lists_.testMethods, state_.testEntry);
    // Print is offered only when the session has a print function to call.
    print_->setEnabled(static_cast<bool>(session_.output.windows.printFormula));
    // setChecked() sends no clicked signal, so the lists must be brought into line with the box by
    // a direct call.
    enableFilter();
    // valueEdited() was held off during the fill, so the first weight sum has to be shown here.
    label2_->setText(toQt(EditFormula_ShowWeightSum(session_.profile, state_)));
    filling_ = false;
    grid1_->setFocus(Qt::OtherFocusReason);
    unsetCursor();
}

// The boxes and lists as the database choice stands.
void FrmEditFormula::showDatabase() {
    const DatabaseChoice& d = state_.database;
    for (int16_t m : kBoxOrder) {
        QSignalBlocker quiet(boxes_[static_cast<size_t>(m)]);
        // At most one box is ticked: the one whose number equals the chosen method, and none while
        // ticked is false.
        boxes_[static_cast<size_t>(m)]->setChecked(d.ticked && d.method == m);
    }
    {
        QSignalBlocker quietGames(combo1_), quietDates(combo2_);
        // An entry past the end of its list leaves that list's selection as it is.
        if (d.gamesEntry < combo1_->count()) combo1_->setCurrentIndex(d.gamesEntry);
        if (d.dateEntry < combo2_->count()) combo2_->setCurrentIndex(d.dateEntry);
    }
    const bool games = d.shown == DatabaseChoice::List::Games, dates = d.shown == DatabaseChoice::List::Dates;
    combo1_->setVisible(games);
    combo1_->setEnabled(games);
    combo2_->setVisible(dates);
    combo2_->setEnabled(dates);
}

// The clicked box has already changed its own mark. The model decides what the click means, and
// showDatabase() then resets every box and list to match it.
void FrmEditFormula::boxClicked(int16_t method, bool on) {
    state_.database.click(method, on, lists_.dateDays);
    showDatabase();
}

void FrmEditFormula::valueEdited(int row, int column) {
    // Only the Value column holds data to store; changes made by fill() or by the setText() below
    // are skipped.
    if (filling_ || column != 1) return;
    QTableWidgetItem* item = grid1_->item(row, column);
    // Row 0 shows entry 1, so an edit in row 4 goes to values[5].
    const size_t i = static_cast<size_t>(row) + 1;
    if (!item || i >= state_.values.size()) return;
    state_.values[i] = EditFormula_NormalizeValue(fromQt(item->text()));
    // Writing the normalised text back sends cellChanged again; without the flag this method would
    // call itself.
    filling_ = true;
    item->setText(toQt(state_.values[i]));
    filling_ = false;
    label2_->setText(toQt(EditFormula_ShowWeightSum(session_.profile, state_)));
}

// Checks the text at every change, in the CR LF form the model keeps. It does not store the
// comment; collect() does that.
void FrmEditFormula::commentsEdited() {
    const std::string typed = crLf(comments_->toPlainText());
    const std::string kept = acceptedComment(typed);
    // Leaving accepted text untouched matters while typing, since setPlainText() would move the
    // cursor to the start and clear the undo history.
    if (kept == typed) return;
    // Keeps the replacement text from calling this method again.
    QSignalBlocker quiet(comments_);
    comments_->setPlainText(lfOnly(kept));
    comments_->moveCursor(QTextCursor::End);
}

// A disabled list keeps its selection, and collect() still stores it, so turning the filter off
// and on again loses no choice.
void FrmEditFormula::enableFilter() {
    for (QComboBox* list : situation_) list->setEnabled(chkEnable_->isChecked());
}

void FrmEditFormula::keyPressEvent(QKeyEvent* event) {
    // Within this method save is the button, hiding the member function of the same name.
    auto [save, saveAs, cancel, help] = enterButtons_;
    if (pressEnterOn(*this, *event, {save, saveAs, cancel, help})) {
        event->accept();
        return;
    }
    // Keys not taken above get the dialog's standard handling.
    QDialog::keyPressEvent(event);
}

bool FrmEditFormula::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comments_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A "\" would read back as a line break; Esc is not the box's key.
        if (key->text() == "\\") return true;
        // The text box does not use Esc itself, so the key would pass on to the dialog and close
        // it, losing what was typed.
        if (key->key() == Qt::Key_Escape) return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Completes state_ from the widgets that are not tracked as they change; the parameter values and
// the database choice are already in it. Must run before state_ is saved or printed.
void FrmEditFormula::collect() {
    state_.comments = crLf(comments_->toPlainText());
    state_.exclude = check1_->isChecked();
    state_.testEntry = combo3_->currentIndex();
    state_.filterOn = chkEnable_->isChecked();
    for (size_t k = 0; k < situation_.size(); ++k) state_.situation[k] = situation_[k]->currentIndex();
}

// When saving fails the window stays open with the edits still in it; only a successful save
// closes it, with result 1, where Cancel gives 0.
void FrmEditFormula::save(bool asNew) {
    collect();
    const bool saved = asNew ? EditFormula_SaveAs(session_, state_, lists_) : EditFormula_Save(session_, state_, lists_);
    if (saved) finish(1);
}

void FrmEditFormula::print() {
    const auto& printFormula = session_.output.windows.printFormula;
    if (!printFormula) return;
    // The printout shows the formula as it stands on the screen, whether or not it has been saved.
    collect();
    setCursor(Qt::WaitCursor);
    printFormula(session_, formulaPrintout(state_, lists_));
    unsetCursor();
}

void FrmEditFormula::finish(int32_t result) {
    // The result is stored before done() ends exec(), so it is in place when the caller of
    // present() continues.
    session_.ui().dialog.DialogResult = result;
    done(result);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
