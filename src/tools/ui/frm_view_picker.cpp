/*
 * One dialog serves three kinds of pick, with kind_ choosing the captions, the way the list is
 * filled and the meaning of the answer. Each showing runs fill, and ok turns the current row into
 * DialogMode and sets DialogResult. For teams DialogMode is also an input that fill reads, and ok
 * overwrites it, so it must be set again before each showing. The offence or defence choice
 * travels apart from this, through OffDefChoice in the session.
 */
#include "tools/ui/frm_view_picker.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "output/show_view.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "season/select_list.h"
#include "season/team_lists.h"
#include "session/session.h"
#include "tools/view_pickers.h"
#include "widgets/ui/calendar_dates.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/typed_key.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

struct KindLook {
    const char* name;
    const char* title;
    const char* panel;
    const char* list;
    int32_t help;
};

const KindLook& look(FrmViewPicker::Kind kind) {
    // Indexed by the value of Kind, so the rows must stay in the order Team, Stat, Analyze.
    static const KindLook looks[] = {
        {"frmViewTeam", "View Team", "Team List", "TeamList", 2650},
        {"frmViewStat", "View Statistic", "Statistic List", "StatList", 2670},
        {"frmAnalyze", "Analyze Formula", "Enter Number of Dates to Analyze", "List1", 300},
    };
    return looks[static_cast<int>(kind)];
}

}  // namespace

FrmViewPicker::FrmViewPicker(Session& session, Kind kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind) {
    const KindLook& k = look(kind);
    setObjectName(k.name);
    setWindowTitle(k.title);
    list_ = new QListWidget(this);
    list_->setObjectName(k.list);
    // Lets eventFilter see typed characters before the list uses them for its own search.
    list_->installEventFilter(this);
    if (kind != Kind::Analyze) {
        // Three columns of entries, filled top to bottom.
        list_->setFlow(QListView::TopToBottom);
        list_->setWrapping(true);
        list_->setResizeMode(QListView::Adjust);
        list_->setMinimumSize(540, 260);
    } else {
        list_->setMinimumSize(320, 260);
    }
    auto* ok = new QPushButton("OK", this);
    auto* cancel = new QPushButton("Cancel", this);
    auto* help = new QPushButton("Help", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmViewPicker::ok);
    connect(cancel, &QPushButton::clicked, this, &FrmViewPicker::reject);
    connect(help, &QPushButton::clicked, this, [this, id = k.help] { CONTXTID_ShowHelp(session_, id, this); });
    connect(list_, &QListWidget::itemActivated, this, &FrmViewPicker::ok);

    auto* column = new QVBoxLayout(this);
    column->addWidget(captionPanel(k.panel, this));
    column->addWidget(list_);
    if (kind == Kind::Stat) {
        auto* type = new QGroupBox("Type", this);
        auto* row = new QHBoxLayout(type);
        const char* texts[2] = {"Offense", "Defense"};
        for (int i = 0; i < 2; ++i) {
            // Created for Stat only; for the other kinds both pointers stay null, and option
            // returns null.
            options_[i] = new QRadioButton(texts[i], type);
            options_[i]->setObjectName(QString("ODOption%1").arg(i));
            row->addWidget(options_[i]);
            connect(options_[i], &QRadioButton::toggled, this, [this, i](bool on) {
                // toggled comes from the button going off as well, so only the one going on stores
                // its number: 1 for Offense, 2 for Defense. It is stored at once, without waiting
                // for OK.
                if (on) session_.shell.OffDefChoice = static_cast<int16_t>(i + 1);
            });
        }
        column->addWidget(type);
    }
    column->addLayout(buttonRow({ok, cancel, help}, true));
}

QPushButton* FrmViewPicker::button(const QString& text) const { return buttonWithText(*this, text); }

void FrmViewPicker::present(const WindowCall& call) {
    // An empty caption leaves the title as it was.
    if (!call.caption.empty()) setWindowTitle(toQt(call.caption));
    exec();
}

void FrmViewPicker::fill() {
    Session& s = session_;
    SeasonDb& db = s.season;
    list_->clear();
    int selected = 0;
    if (kind_ == Kind::Team) {
        // Runs before viewTeamTexts so that the texts are taken from lists built for the current
        // year.
        FMS_BuildTeamLists(db, s.profile, db.Current_Year);
        const auto texts = viewTeamTexts(db, s.profile, s.ui().dialog.DialogMode);
        for (const std::string& t : texts) list_->addItem(toQt(t));
        selected = viewTeamOpening(s.shell.subjects.TeamPosition, texts.size());
    } else if (kind_ == Kind::Stat) {
        for (const StatEntry& e : viewStatEntries(s.profile)) {
            auto* item = new QListWidgetItem(toQt(e.name), list_);
            // The statistic's number travels with the item, because ok cannot derive it from the
            // row.
            item->setData(Qt::UserRole, e.stat);
        }
        // 1 opens on Offense and any other value on Defense. If this switches the button on, its
        // toggled handler writes the choice back, so a 0 becomes 2.
        options_[s.shell.OffDefChoice == 1 ? 0 : 1]->setChecked(true);
    } else {
        // Built at every showing, so a reload never maps an entry to
        // another date.
        for (const std::string& t : analyzeDateTexts(db)) list_->addItem(toQt(t));
    }
    // An empty list keeps no current row, which ok then treats as a cancel.
    if (list_->count() > 0) list_->setCurrentRow(selected);
}

void FrmViewPicker::showEvent(QShowEvent* event) {
    fill();
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    QDialog::showEvent(event);
    list_->setFocus(Qt::OtherFocusReason);
}

void FrmViewPicker::ok() {
    platform::DialogProtocol& d = session_.ui().dialog;
    const int row = list_->currentRow();
    if (row < 0 || row >= list_->count()) {
        reject();
        return;
    }
    // Positions count from 1, so the third entry, row 2, answers 3. A statistic answers with the
    // number stored in its item instead.
    d.DialogMode = kind_ == Kind::Stat ? list_->item(row)->data(Qt::UserRole).toInt() : row + 1;
    d.DialogResult = 1;
    if (kind_ != Kind::Analyze) PI_HideView(session_);
    // The answer is already in the session here, because done ends the modal loop and the caller
    // may read it next.
    done(1);
    main_do_events(session_.ui());
}

// Leaves DialogMode as it is, so only DialogResult tells that nothing was chosen.
void FrmViewPicker::reject() {
    session_.ui().dialog.DialogResult = 0;
    done(0);
    main_do_events(session_.ui());
}

bool FrmViewPicker::eventFilter(QObject* watched, QEvent* event) {
    const std::optional<char> typed = typedCharacter(event);
    // Only characters typed in the team list are handled here; all other events take the normal
    // path.
    if (!typed || watched != list_ || kind_ != Kind::Team) return QDialog::eventFilter(watched, event);
    std::vector<std::string> texts;
    for (int i = 0; i < list_->count(); ++i) texts.push_back(fromQt(list_->item(i)->text()));
    const int row = entryForKey(texts, *typed, list_->currentRow());
    if (row >= 0) list_->setCurrentRow(row);
    // The key counts as used even when no entry matches, so the list's own search does not run on
    // it as well.
    return true;
}

}  // namespace zb::ui
