/*
 * Collects the conditions for a trend search, runs it as a SeekerJob and stores what it finds as
 * the session's trend list. The option handlers keep lists enabled or disabled to match the
 * choices and end in Update_Potential(), which shows the estimated number of combinations. start()
 * turns the controls into SeekerSettings, locks them, plans the search and starts a timer; poll()
 * reads the job's counters on each tick and calls finish() once the job is done. potential_ is
 * shared by these steps: first the estimate, then the planned count that the meter is measured
 * against.
 */
#include "trends/ui/frm_trend_seeker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/text_codec.h"
#include "season/fn_text.h"
#include "season/folder_lock.h"
#include "season/guard.h"
#include "session/session.h"
#include "trends/trend_dialogs.h"
#include "trends/trend_files.h"
#include "trends/trend_seeker.h"
#include "trends/trend_session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

constexpr int32_t kSeekerHelp = 2920;
// Ten ticks a second: the meter and the found count move in these steps, and the end of a job is
// noticed up to about this much later.
constexpr int kPollMs = 100;
constexpr char kWhere[] = "frmTrendSeeker";

QCheckBox* checkBox(const char* name, const char* caption, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QComboBox* comboBox(const QString& name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    return box;
}

QLabel* wrappedLabel(const char* name, const char* text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

// A list of numbers from..to, each with its word, the number as item data.
void fillNumbers(QComboBox& box, int from, int to, const QString& first, const QString& suffix) {
    // Only the entry for from takes the special word, and only if one is given: 1 to 100 with "1
    // game" and " games" gives "1 game", "2 games" and so on, with 1, 2 as data. If to is below
    // from, the box stays empty and dataOf() returns its fallback.
    box.clear();
    for (int n = from; n <= to; ++n) box.addItem(n == from && !first.isEmpty() ? first : QString::number(n) + suffix, n);
    box.setCurrentIndex(0);
}

// An empty box, or one with nothing chosen, has index -1 and no data, so the caller's fallback
// stands in for it.
int dataOf(const QComboBox& box, int fallback) {
    return box.currentIndex() < 0 ? fallback : box.currentData().toInt();
}

}  // namespace

// The order matters: build() creates the controls, fillLists() fills them, and Update_Potential()
// reads them. The lists with fixed number ranges and the default choices are set later, by
// activate() at each showing.
FrmTrendSeeker::FrmTrendSeeker(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmTrendSeeker");
    setWindowTitle("Trend Seeker");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    session_.ui().setHourglass(true);
    build();
    fillLists();
    Update_Potential();
    session_.ui().setHourglass(false);
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
}

// Defined in this file, where SeekerJob is a complete type, as deleting the object held by job_
// requires.
FrmTrendSeeker::~FrmTrendSeeker() = default;

void FrmTrendSeeker::build() {
    auto* frame1 = new QGroupBox("Seeker Conditions", this);
    frame1->setObjectName("Frame1");
    includeAfter_ = checkBox("IncludeAfter", "Test \"After\" Conditions One At a Time", frame1);
    includeAfterMultiple_ = checkBox("IncludeAfterMultiple", "Test All \"After\" Combinations ", frame1);
    afterOptions_[0] = new QRadioButton("Up to game limit:", frame1);
    afterOptions_[1] = new QRadioButton("Must win or cover by:", frame1);
    // The lists are numbered from 1, so place 0 stays null and loops over them must start at 1.
    // They are created on the window and move to their frame when its layout takes them.
    for (int n = 1; n <= 8; ++n) combos_[n] = comboBox(QString("Combo%1").arg(n), this);
    combos_[0] = nullptr;
    includeOpponent_ = checkBox("IncludeOpponent", "Test \"Opponent\" Conditions One at a Time", frame1);
    doAll_ = checkBox("DoAllCombinations", "Combine After and Opponent Conditions", frame1);
    goodBad_ = checkBox("IncludeGoodBad", "Test Good/Bad Teams", frame1);
    auto* or9 = new QLabel("or", frame1);
    or9->setObjectName("Label9");
    auto* g1 = new QGridLayout(frame1);
    g1->addWidget(includeAfter_, 0, 0, 1, 3);
    g1->addWidget(includeAfterMultiple_, 1, 0, 1, 3);
    g1->addWidget(afterOptions_[0], 2, 0);
    g1->addWidget(combos_[3], 2, 1);
    g1->addWidget(or9, 2, 2);
    g1->addWidget(afterOptions_[1], 3, 0);
    g1->addWidget(combos_[8], 3, 1);
    g1->addWidget(includeOpponent_, 4, 0, 1, 3);
    g1->addWidget(doAll_, 5, 0, 1, 3);
    g1->addWidget(goodBad_, 6, 0, 1, 3);

    const char* dateCaptions[7] = {"From:",
                                   "Current Database Only (Season To Date)",
                                   "Month",
                                   "Season",
                                   "Day of Week",
                                   "Early Season (before the day limit)",
                                   "Late Season (after the day limit)"};
    for (int i = 0; i < 7; ++i) {
        dateOptions_[i] = new QRadioButton(dateCaptions[i], this);
        dateOptions_[i]->setObjectName(QString("DateOption%1").arg(i));
    }
    for (int i = 0; i < 2; ++i) afterOptions_[i]->setObjectName(QString("AfterOption%1").arg(i));
    auto* frame2 = new QGroupBox("Date Range", this);
    frame2->setObjectName("Frame2");
    // Options 0, 1 and 3 choose the range; 2, 4, 5 and 6 choose the filter. Two separate groups
    // let one of each be checked together, for example "Season" with "Month". settings() and the
    // handlers rely on the same split.
    auto* rangeGroup = new QButtonGroup(frame2);
    auto* g2 = new QGridLayout(frame2);
    auto* to = new QLabel("To:", frame2);
    to->setObjectName("Label2");
    g2->addWidget(dateOptions_[0], 0, 0);
    g2->addWidget(combos_[1], 0, 1);
    g2->addWidget(to, 0, 2);
    g2->addWidget(combos_[2], 0, 3);
    g2->addWidget(dateOptions_[1], 1, 0, 1, 4);
    g2->addWidget(dateOptions_[3], 2, 0);
    g2->addWidget(combos_[5], 2, 1);
    for (int i : {0, 1, 3}) rangeGroup->addButton(dateOptions_[i], i);

    auto* frame4 = new QGroupBox("Filter Games", this);
    frame4->setObjectName("Frame4");
    filterGroup_ = new QButtonGroup(frame4);
    auto* g4 = new QGridLayout(frame4);
    g4->addWidget(dateOptions_[2], 0, 0);
    g4->addWidget(combos_[4], 0, 1);
    g4->addWidget(dateOptions_[4], 1, 0);
    g4->addWidget(combos_[6], 1, 1);
    g4->addWidget(dateOptions_[5], 2, 0, 1, 2);
    g4->addWidget(dateOptions_[6], 3, 0, 1, 2);
    g4->addWidget(combos_[7], 4, 0);
    g4->addWidget(wrappedLabel("Label1", "Number of days into each season to limit trends with", frame4), 4, 1);
    for (int i : {2, 4, 5, 6}) filterGroup_->addButton(dateOptions_[i], i);

    auto* frame3 = new QGroupBox("Filters", this);
    frame3->setObjectName("Frame3");
    situations_ = checkBox("TestAllSituations", "Include Game Situations", frame3);
    pointRanges_ = checkBox("TestPointRanges", "Include Point Ranges", frame3);
    sampleSize_ = comboBox("SampleSizeCombo", frame3);
    unitLimit_ = comboBox("UnitLimitCombo", frame3);
    pctLimit_ = comboBox("PctLimitCombo", frame3);
    auto* g3 = new QGridLayout(frame3);
    g3->addWidget(situations_, 0, 0, 1, 2);
    g3->addWidget(pointRanges_, 1, 0, 1, 2);
    g3->addWidget(sampleSize_, 2, 0);
    g3->addWidget(wrappedLabel("Label6", "Sample Size:  Only find trends where the number of games is more than this number",
                               frame3), 2, 1);
    g3->addWidget(unitLimit_, 3, 0);
    g3->addWidget(wrappedLabel("Label7", "Units:  Only find trends where the number of units won is more that this number",
                               frame3), 3, 1);
    g3->addWidget(pctLimit_, 4, 0);
    g3->addWidget(wrappedLabel("Label8", "Pct:  Only find trends where percentage is more than this number", frame3), 4, 1);
    g3->setColumnStretch(1, 1);

    label3_ = new QLabel(this);
    label3_->setObjectName("Label3");
    label4_ = new QLabel(this);
    label4_->setObjectName("Label4");
    meter_ = new QProgressBar(this);
    meter_->setObjectName("CSMeter1");
    meter_->setRange(0, 100);
    meter_->setValue(0);
    start_ = new QPushButton("Start Seeker...", this);
    start_->setObjectName("Command1");
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    help_ = new QPushButton("Help", this);
    help_->setObjectName("HelpButton");
    timer_ = new QTimer(this);
    timer_->setInterval(kPollMs);

    auto* left = new QVBoxLayout;
    left->addWidget(frame1);
    left->addWidget(frame3);
    auto* right = new QVBoxLayout;
    right->addWidget(frame2);
    right->addWidget(frame4);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addWidget(label3_);
    whole->addWidget(label4_);
    whole->addWidget(meter_);
    whole->addLayout(buttonRow({start_, cancel_, help_}, true));

    // The boxes and options are wired to clicked, which setChecked() doesn't raise. Code that sets
    // a choice, such as activate(), must therefore call the matching handler itself.
    connect(includeAfter_, &QCheckBox::clicked, this, [this] { afterModeClicked(includeAfter_, includeAfterMultiple_); });
    connect(includeAfterMultiple_, &QCheckBox::clicked, this,
            [this] { afterModeClicked(includeAfterMultiple_, includeAfter_); });
    for (int i = 0; i < 2; ++i) connect(afterOptions_[i], &QRadioButton::clicked, this, [this, i] { afterOptionClicked(i); });
    for (int i = 0; i < 7; ++i) connect(dateOptions_[i], &QRadioButton::clicked, this, [this, i] { dateOptionClicked(i); });
    for (QCheckBox* box : {includeOpponent_, doAll_, goodBad_, situations_, pointRanges_})
        connect(box, &QCheckBox::clicked, this, [this] { Update_Potential(); });
    // Unlike clicked, this signal also comes when code changes the index, so filling or resetting
    // this list recalculates the estimate as well.
    connect(combos_[3], &QComboBox::currentIndexChanged, this, [this] { Update_Potential(); });
    connect(start_, &QPushButton::clicked, this, [this] { start(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(help_, &QPushButton::clicked, this, [this] { help(); });
    connect(timer_, &QTimer::timeout, this, [this] { poll(); });
}

void FrmTrendSeeker::fillLists() {
    const SeasonDb& db = session_.season;
    const TrendVocabulary& v = TMS_Elaborate(session_.profile.edition);
    for (int n : {1, 2}) {
        combos_[n]->clear();
        // The date table is read from 1 and the list counts from 0, so entry 0 is date 1.
        // FromEntry and ToEntry in the settings are these list entries, not date numbers.
        for (int16_t p = 1; p <= db.DateCount; ++p) combos_[n]->addItem(toQt(db.DateTexts[static_cast<size_t>(p)]));
    }
    combos_[1]->setCurrentIndex(db.DateCount > 0 ? 0 : -1);
    // With no dates both lists stay without a choice, and settings() then reports entry 0 for
    // each.
    if (db.DateCount > 0) combos_[2]->setCurrentIndex(currentDateEntry(db));
    // Adding the first entry already raises the change signal and so runs Update_Potential() while
    // later lists are still empty. That works because settings() has a fallback for every list it
    // reads.
    fillNumbers(*combos_[3], 1, 10, {}, " Game(s)");
    for (int m = 1; m <= 12; ++m) combos_[4]->addItem(toQt(v.MonthNames[static_cast<size_t>(m)]), m);
    // Stops at the smaller of the season count and the table's size. The entry carries the table
    // index, which starts at 1, and not the year it displays.
    for (int16_t i = 1; i <= db.SeasonCount && i < static_cast<int16_t>(db.SeasonTable.size()); ++i)
        combos_[5]->addItem(" " + QString::number(db.SeasonTable[static_cast<size_t>(i)].Year), i);
    for (int d = 1; d <= 7; ++d) combos_[6]->addItem(toQt(v.WeekdayNames[static_cast<size_t>(d)]), d);
    for (int n : {4, 5, 6}) combos_[n]->setCurrentIndex(combos_[n]->count() > 0 ? 0 : -1);
    combos_[3]->setEnabled(false);
}

// Takes a snapshot of the controls without changing them. Two kinds of value are mixed here:
// GameLimitEntry, Margin, FromEntry and ToEntry are list positions, with -1 raised to 0, while the
// others taken from lists are item data. The third entry of the game limit, "3 Game(s)", therefore
// gives 2, but in the margin list position and number agree, as it starts at 0 points.
SeekerSettings FrmTrendSeeker::settings() const {
    SeekerSettings s;
    s.IncludeAfter = includeAfter_->isChecked();
    s.IncludeAfterMultiple = includeAfterMultiple_->isChecked();
    s.GameLimitEntry = static_cast<int16_t>(std::max(combos_[3]->currentIndex(), 0));
    s.MustWinBy = afterOptions_[1]->isChecked();
    s.Margin = static_cast<int16_t>(std::max(combos_[8]->currentIndex(), 0));
    s.IncludeOpponent = includeOpponent_->isChecked();
    s.DoAllCombinations = doAll_->isChecked();
    s.IncludeGoodBad = goodBad_->isChecked();
    for (int i : {0, 1, 3})
        if (dateOptions_[i]->isChecked()) s.RangeOption = i;
    // With no filter button checked, FilterOption keeps the value SeekerSettings starts with.
    for (int i : {2, 4, 5, 6})
        if (dateOptions_[i]->isChecked()) s.FilterOption = i;
    s.FromEntry = static_cast<int16_t>(std::max(combos_[1]->currentIndex(), 0));
    s.ToEntry = static_cast<int16_t>(std::max(combos_[2]->currentIndex(), 0));
    s.Month = static_cast<int16_t>(dataOf(*combos_[4], 1));
    s.SeasonIndex = static_cast<int16_t>(dataOf(*combos_[5], 1));
    s.Weekday = static_cast<int16_t>(dataOf(*combos_[6], 1));
    s.DayLimit = static_cast<int16_t>(dataOf(*combos_[7], 1));
    s.TestAllSituations = situations_->isChecked();
    s.TestPointRanges = pointRanges_->isChecked();
    s.SampleLimit = static_cast<int16_t>(dataOf(*sampleSize_, 1));
    s.UnitsLimit = static_cast<int16_t>(dataOf(*unitLimit_, 1));
    s.PctLimit = dataOf(*pctLimit_, 50);
    return s;
}

// Recalculates the estimate and puts the found count back to 0. During a run it returns at once,
// so the planned total and the live count stay on screen.
void FrmTrendSeeker::Update_Potential() {
    if (running()) return;
    const SeekerSettings s = settings();
    doAll_->setEnabled(combineEnabled(s));
    if (!combineEnabled(s)) doAll_->setChecked(false);
    // The settings are read a second time because doAll_ may just have been cleared; the copy in s
    // would still count the combined conditions.
    potential_ = seekerEstimate(settings(), session_.season.FMD_Class1_Count, session_.profile.edition);
    label3_->setText(toQt(potentialText(potential_)));
    label4_->setText(toQt(foundText(0)));
}

// Each showing starts from the defaults; a return from Help is no showing.
void FrmTrendSeeker::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!running()) activate();
}

void FrmTrendSeeker::activate() {
    // The length of this list depends on the loaded season, so it is filled again at each showing.
    fillNumbers(*combos_[7], 1, seekerDayCount(session_.season), "1 day", " days");
    fillNumbers(*sampleSize_, 1, 100, "1 game", " games");
    fillNumbers(*unitLimit_, 1, 100, "1 units", " units");
    fillNumbers(*pctLimit_, 50, 99, {}, "%");
    fillNumbers(*combos_[8], 0, 99, {}, " points");
    afterOptions_[0]->setChecked(true);
    // setChecked() raises no click, so the handler is called by hand. It enables the game limit
    // and disables the margin list.
    afterOptionClicked(0);
    dateOptions_[0]->setChecked(true);
    pointRanges_->setChecked(true);
    situations_->setChecked(true);
    includeAfter_->setChecked(true);
    afterModeClicked(includeAfter_, includeAfterMultiple_);
    includeOpponent_->setChecked(true);
    // The handler calls above ran Update_Potential() before includeOpponent_ was set, which may
    // have disabled and cleared this box. It is set again here, and dateOptionClicked() at the end
    // settles everything with a last update.
    doAll_->setEnabled(true);
    doAll_->setChecked(true);
    dateOptionClicked(0);
}

// Makes the two "After" boxes exclude each other while still allowing both to be off, which a
// radio group wouldn't. The box clicked keeps its state and the other is cleared. optionChanging_
// keeps the handler from being entered again before it has finished.
void FrmTrendSeeker::afterModeClicked(QCheckBox* box, QCheckBox* other) {
    if (optionChanging_) return;
    optionChanging_ = true;
    other->setChecked(false);
    // With neither box ticked the game limit has no use, so it goes back to "1 Game(s)" and is
    // disabled by the next line.
    if (!box->isChecked()) combos_[3]->setCurrentIndex(0);
    combos_[3]->setEnabled(box->isChecked() && afterOptions_[0]->isChecked());
    Update_Potential();
    optionChanging_ = false;
}

// The two options use different lists: 0 the game limit, 1 the margin. Either choice puts the game
// limit back to its first entry, and option 0 enables it only if one of the "After" boxes is
// ticked.
void FrmTrendSeeker::afterOptionClicked(int index) {
    combos_[8]->setEnabled(index == 1);
    combos_[3]->setCurrentIndex(0);
    combos_[3]->setEnabled(index == 0 && (includeAfter_->isChecked() || includeAfterMultiple_->isChecked()));
    Update_Potential();
}

// Each group's lists follow its own choice.
void FrmTrendSeeker::dateOptionClicked(int) {
    // The button states are read instead of the argument, so any caller can use this to bring all
    // six lists in line, as setSettingsEnabled() does.
    combos_[1]->setEnabled(dateOptions_[0]->isChecked());
    combos_[2]->setEnabled(dateOptions_[0]->isChecked());
    combos_[5]->setEnabled(dateOptions_[3]->isChecked());
    combos_[4]->setEnabled(dateOptions_[2]->isChecked());
    combos_[6]->setEnabled(dateOptions_[4]->isChecked());
    combos_[7]->setEnabled(dateOptions_[5]->isChecked() || dateOptions_[6]->isChecked());
    Update_Potential();
}

// Locks the settings and the start button for a run. Cancel and Help aren't in the list and stay
// usable, as Cancel is how a run is stopped.
void FrmTrendSeeker::setSettingsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{includeAfter_, includeAfterMultiple_, includeOpponent_, doAll_,
                                                      goodBad_, situations_, pointRanges_, afterOptions_[0],
                                                      afterOptions_[1], sampleSize_, unitLimit_, pctLimit_, start_})
        w->setEnabled(enabled);
    for (QRadioButton* o : dateOptions_) o->setEnabled(enabled);
    for (int n = 1; n <= 8; ++n) combos_[n]->setEnabled(enabled);
    // Everything is enabled at this point, including lists that the choices don't use, so the
    // handlers run again to disable those. afterModeClicked() clears its second argument, so the
    // ticked box has to be passed first.
    if (!enabled) return;
    // Back to what the choices enable.
    afterModeClicked(includeAfter_->isChecked() ? includeAfter_ : includeAfterMultiple_,
                     includeAfter_->isChecked() ? includeAfterMultiple_ : includeAfter_);
    combos_[8]->setEnabled(afterOptions_[1]->isChecked());
    dateOptionClicked(0);
}

// Checks the settings, plans the search and hands it to a job. A failure while planning unlocks
// the window and leaves the timer stopped, so the user can change the settings and try again.
void FrmTrendSeeker::start() {
    if (running()) return;
    // This comes before the checks below, so the list held in the session is replaced by two blank
    // records even if no search follows.
    session_.trends.TrendList.Trends.assign(2, TrendRecord{});
    if (potential_ == 0) return;
    Update_Potential();
    const SeekerSettings s = settings();
    // The entries are in the order of the date table, so positions can be compared directly. Equal
    // entries pass and search a single date.
    if (s.ToEntry < s.FromEntry) {
        session_.ui().msgBox("The 'Seek From' date is after the 'Seek To' date, adjust dates and try again",
                             platform::mb::OkOnly, "Zembra");
        return;
    }
    setSettingsEnabled(false);
    meter_->setValue(0);
    const bool started = runGuarded(session_.ui(), [&] {
        const TrendEngineInputs in = trendEngineInputs(session_);
        SeekerSearch search = planSeeker(s, session_.season, *in.vocabulary, session_.profile.edition);
        title_ = seekerTitle(s, in.significance, search.dates.DateText);
        // The count of the planned search replaces the estimate, and poll() divides by it. It and
        // the title must be taken before search is moved into the job.
        potential_ = static_cast<double>(Final_Seek_Count(search));
        label3_->setText(toQt(formatNumber(potential_, "0") + " Final Combinations To Scan"));
        job_ = std::make_unique<SeekerJob>(in, std::move(search), threads_);
    }, errorOccurredIn(kWhere));
    if (!started) {
        setSettingsEnabled(true);
        return;
    }
    timer_->start();
}

// Runs on the window's thread and only reads the job's counters.
void FrmTrendSeeker::poll() {
    if (!job_) return;
    const double scanned = static_cast<double>(job_->counters().ScannedCount.load());
    label4_->setText(toQt(foundText(job_->counters().FoundCount.load())));
    // 250 scanned of 1000 shows 25, and the fraction is cut off, so 999 of 1000 shows 99. A count
    // past the total shows 100, and so does a total of 0, which would otherwise be a divisor.
    meter_->setValue(scanned > potential_ || potential_ <= 0 ? 100 : static_cast<int>(scanned / potential_ * 100));
    // Finishing saves the list found: never inside a save of the window's
    // that waits for another program's; a later tick finishes.
    if (job_->finished() && !saveUnderway()) finish();
}

void FrmTrendSeeker::finish() {
    // Stopped first, so that no tick can come in and call finish() again while a message box below
    // is open.
    timer_->stop();
    SeekerResult result;
    const bool ran = runGuarded(session_.ui(), [&] { result = job_->take(); }, errorOccurredIn(kWhere));
    // Dropped only after take() has handed over the result, and before the settings are unlocked
    // for another run.
    job_.reset();
    if (!ran) {
        setSettingsEnabled(true);
        return;
    }
    label4_->setText(toQt(foundText(static_cast<double>(result.trends.size()))));
    TrendListData& list = session_.trends.TrendList;
    // list refers to the session's own list, so this assignment replaces it, and it stays replaced
    // even if the save below fails.
    list = seekerList(session_, title_, result);
    // The closing message depends on the save; the window closes with Accepted either way.
    const bool saved = runGuarded(session_.ui(), [&] { TMS_SaveWatchList(session_, list, "seeker"); },
                                  errorOccurredIn(kWhere));
    if (saved)
        session_.ui().msgBox("Trend Seeker found " + std::to_string(result.trends.size()) +
                                 " significant trends.  Use Watch List to view the list, and Trend Alerts to check "
                                 "trends against upcoming games.",
                             platform::mb::OkOnly, "Zembra");
    done(QDialog::Accepted);
}

void FrmTrendSeeker::help() { CONTXTID_ShowHelp(session_, kSeekerHelp, this); }

// Cancel, Esc and the close box stop a run; outside a run they close.
void FrmTrendSeeker::reject() {
    if (running()) {
        // Only asks the job to stop. The window stays open and the timer keeps running, so poll()
        // still calls finish() when the job reports that it has finished.
        job_->counters().Cancel = true;
        return;
    }
    QDialog::reject();
}

void FrmTrendSeeker::closeEvent(QCloseEvent* event) {
    if (running()) {
        job_->counters().Cancel = true;
        // Ignoring the event keeps the window, and with it the job and its timer, in place until
        // the run has ended.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace zb::ui
