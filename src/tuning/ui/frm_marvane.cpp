/*
 * Shows a step-by-step wizard whose state lives in the session. Back and Next pass the user's
 * choice to the step functions, then showStep() fetches the new page, hides every page control and
 * shows just those the page fills. Arriving at the design step queues runDesign(), whose progress
 * comes back through the display callbacks set in the constructor and cleared in the destructor.
 * Every way out ends in reject(), which tells the session once that the wizard was left.
 */
#include "tuning/ui/frm_marvane.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "platform/ui/text_codec.h"
#include "season/guard.h"
#include "session/session.h"
#include "tuning/wizard_formula.h"
#include "tuning/wizard_steps.h"
#include "widgets/ui/after_saves.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

// These must match the numbers that WizardStep takes in the session: a grid click counts only on
// step 4, and showing step 6 starts the design run.
constexpr int kCheckStep = 4;
constexpr int kDesignStep = 6;

// A panel around one control, as the list and the grid sit in theirs.
QWidget* panelAround(QWidget* control, const char* name, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(2, 2, 2, 2);
    l->addWidget(control);
    return panel;
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    // Enabled alone leaves out selectable, editable and user-checkable, so Qt never flips a tick
    // by itself; clickCheck() does it.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(align);
    return item;
}

}  // namespace

FrmMarvane::FrmMarvane(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), session_(session) {
    setObjectName("frmMarvane");
    setWindowTitle("Marvane Formula Wizard V4.02");
    setModal(true);

    frame_ = new QGroupBox("Welcome to Marvane!", this);
    frame_->setObjectName("Frame3D1");
    const char* labelNames[] = {"Label2", "Label3", "Label4"};
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = new QLabel(frame_);
        labels_[i]->setObjectName(labelNames[i]);
        labels_[i]->setWordWrap(true);
    }
    for (size_t i = 0; i < bars_.size(); ++i) {
        bars_[i] = new QProgressBar(frame_);
        bars_[i]->setObjectName(QString("PercentBar%1").arg(i + 1));
        bars_[i]->setRange(0, 100);
    }
    list_ = new QListWidget(frame_);
    list_->setObjectName("List1");
    listPanel_ = panelAround(list_, "Panel3D1", frame_);
    table_ = new QTableWidget(frame_);
    table_->setObjectName("Table1");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    table_->horizontalHeader()->setStretchLastSection(true);
    tablePanel_ = panelAround(table_, "Panel3D2", frame_);
    auto* group = new QButtonGroup(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        options_[i] = new QRadioButton(frame_);
        options_[i]->setObjectName(QString("Option3D1_%1").arg(i));
        group->addButton(options_[i]);
    }
    name_ = new QLineEdit(frame_);
    name_->setObjectName("Text2");

    auto* page = new QVBoxLayout(frame_);
    page->addWidget(labels_[0]);
    page->addWidget(bars_[0]);
    page->addWidget(listPanel_, 1);
    page->addWidget(tablePanel_, 1);
    page->addWidget(labels_[1]);
    page->addWidget(options_[0]);
    page->addWidget(options_[1]);
    page->addWidget(name_);
    page->addWidget(bars_[1]);
    page->addWidget(labels_[2]);
    page->addWidget(bars_[2]);
    page->addStretch();

    back_ = new QPushButton("<< Back", this);
    back_->setObjectName("BackButton");
    next_ = new QPushButton("Next >>", this);
    next_->setObjectName("NextButton");
    exit_ = new QPushButton("Exit", this);
    exit_->setObjectName("CsCmd1");
    // Without this, Enter in the name box would press one of the buttons.
    for (QPushButton* b : {back_, next_, exit_}) b->setAutoDefault(false);
    auto* column = new QVBoxLayout(this);
    column->addWidget(frame_, 1);
    column->addLayout(buttonRow({back_, next_, exit_}, false));
    setFixedSize(460, 460);

    connect(back_, &QPushButton::clicked, this, [this] {
        Marvane_Back(session_);
        showStep();
    });
    connect(next_, &QPushButton::clicked, this, [this] {
        WizardChoice c;
        // Positions count from 1, so the third entry, row 2, is sent as 3. With no current row Qt
        // gives -1, which becomes 0. The list keeps its entries on pages that do not use it, so
        // the position can belong to an earlier page's list.
        c.listPosition = list_->currentRow() + 1;
        c.option = options_[1]->isChecked() ? 1 : 0;
        c.name = fromQt(name_->text());
        Marvane_Next(session_, c);
        showStep();
    });
    connect(exit_, &QPushButton::clicked, this, &FrmMarvane::reject);
    // The check follows the click once the grid has taken it, as a message
    // the grid posts to itself would.
    connect(table_, &QTableWidget::cellClicked, this,
            [this](int row, int) { runAfterSaves(this, [this, row] { clickCheck(row); }); });

    // Both callbacks capture this window, so they must not outlive it. They are set before
    // Marvane_Load so that they are in place for everything the wizard does.
    WizardDisplay& display = session_.marvane.display;
    display.bar = [this](int which, double percent) {
        // Bars are numbered 1 to 3 and stored at 0 to 2. The percentage is rounded to the nearest
        // whole number, so 49.5 shows as 50.
        bars_[static_cast<size_t>(which - 1)]->setValue(static_cast<int>(std::lround(percent)));
    };
    display.phaseDone = [this](int label) {
        // Labels are numbered 2 to 4, so label 3 is labels_[1]. The text is appended to, so a
        // second call for the same label would add the word again.
        QLabel* l = labels_[static_cast<size_t>(label - 2)];
        l->setText(l->text() + " Done!");
    };
    loaded_ = runGuarded(
        session_.ui(), [this] { Marvane_Load(session_); },
        [](const ErrorInfo&) { return std::string("You must start Zembra before running Marvane!"); },
        platform::mb::OkOnly, "Marvane");
}

FrmMarvane::~FrmMarvane() {
    // The session outlives the window, and a callback left behind would reach destroyed widgets.
    session_.marvane.display = {};
}

void FrmMarvane::present() {
    if (!loaded_) return;
    centreOnScreen(*this);
    // The page is filled before exec(), which returns only when the dialog closes.
    showStep();
    exec();
}

void FrmMarvane::hidePage() {
    for (QWidget* w :
         {static_cast<QWidget*>(bars_[0]), static_cast<QWidget*>(bars_[2]), listPanel_, tablePanel_,
          static_cast<QWidget*>(options_[0]), static_cast<QWidget*>(options_[1]), static_cast<QWidget*>(bars_[1]),
          static_cast<QWidget*>(labels_[0]), static_cast<QWidget*>(labels_[1]), static_cast<QWidget*>(labels_[2]),
          static_cast<QWidget*>(name_)})
        w->hide();
    // Both buttons stay off until showStep() has filled the page and applies the page's own
    // settings.
    back_->setEnabled(false);
    next_->setEnabled(false);
}

void FrmMarvane::showStep() {
    const WizardPage page = Marvane_ShowStep(session_);
    hidePage();
    // An empty title keeps the one from the page before.
    if (!page.title.empty()) frame_->setTitle(toQt(page.title));
    const std::array<const std::string*, 3> texts = {&page.label2, &page.label3, &page.label4};
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i]->setText(toQt(*texts[i]));
        labels_[i]->setVisible(!texts[i]->empty());
    }
    if (!page.list.empty()) {
        list_->clear();
        for (const std::string& entry : page.list) list_->addItem(toQt(entry));
        list_->setCurrentRow(page.listSelected);
        listPanel_->show();
        // Centred once the list has its height.
        QTimer::singleShot(0, this, [this] {
            // The timer fires after this function has returned, so the current item is looked up
            // again rather than captured.
            if (list_->currentItem()) list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
        });
    }
    if (!page.options[0].empty()) {
        for (size_t i = 0; i < options_.size(); ++i) {
            options_[i]->setText(toQt(page.options[i]));
            options_[i]->show();
        }
        // The first option is chosen on each showing; an earlier choice is not restored when the
        // user comes back.
        options_[0]->setChecked(true);
    }
    if (page.grid == WizardPage::Grid::Checks) fillChecks();
    if (page.grid == WizardPage::Grid::Results) fillResults(page);
    if (page.nameBox) {
        name_->clear();
        name_->show();
        name_->setFocus();
    }
    if (page.progress)
        for (QProgressBar* b : bars_) {
            b->setValue(0);
            b->show();
        }
    back_->setEnabled(page.back);
    next_->setEnabled(page.next);
    // Queued rather than called, so this function finishes first. More than one showing of the
    // step can queue a run, which is why runDesign() checks the state again.
    if (session_.marvane.WizardStep == kDesignStep) runAfterSaves(this, [this] { runDesign(); });
}

void FrmMarvane::fillChecks() {
    const WizardState& m = session_.marvane;
    table_->clear();
    table_->setColumnCount(2);
    table_->setRowCount(kWizardStats);
    table_->horizontalHeader()->hide();
    // Statistics count from 1, but rows and names from 0: statistic 1 is row 0 and
    // WizardParamNames[0], yet checks[1] in the wizard state. The ticks are drawn empty without
    // reading checks, so the two agree only if checks is clear when the page opens.
    for (int s = 1; s <= kWizardStats; ++s) {
        auto* tick = cell({});
        tick->setData(Qt::CheckStateRole, Qt::Unchecked);
        table_->setItem(s - 1, 0, tick);
        table_->setItem(s - 1, 1, cell(toQt(m.WizardParamNames[static_cast<size_t>(s - 1)])));
    }
    table_->resizeColumnToContents(0);
    table_->scrollToTop();
    tablePanel_->show();
}

void FrmMarvane::fillResults(const WizardPage& page) {
    table_->clear();
    table_->setColumnCount(2);
    table_->setRowCount(static_cast<int>(page.rows.size()));
    // clear() also removed the header texts, so they are set on each fill, and the header is shown
    // again because fillChecks() hides it.
    table_->setHorizontalHeaderLabels({"Parameter", "Value"});
    table_->horizontalHeader()->show();
    for (size_t r = 0; r < page.rows.size(); ++r) {
        table_->setItem(static_cast<int>(r), 0, cell(toQt(page.rows[r].label)));
        table_->setItem(static_cast<int>(r), 1, cell(toQt(page.rows[r].value), Qt::AlignRight | Qt::AlignVCenter));
    }
    table_->setColumnWidth(0, 200);
    table_->scrollToTop();
    tablePanel_->show();
}

void FrmMarvane::clickCheck(int row) {
    WizardState& m = session_.marvane;
    // The click arrives late, after the grid has handled it, so the wizard may have moved to
    // another step by then.
    if (m.WizardStep != kCheckStep || row < 0 || row >= kWizardStats) return;
    // A refused toggle leaves both the tick and the Next button unchanged. After an accepted one
    // the tick is drawn from the state instead of being flipped, so the grid cannot drift from it.
    if (!Marvane_ToggleCheck(m, row + 1)) return;
    table_->item(row, 0)->setData(Qt::CheckStateRole,
                                  m.checks[static_cast<size_t>(row + 1)] ? Qt::Checked : Qt::Unchecked);
    next_->setEnabled(m.checkedCount > 0);
}

void FrmMarvane::runDesign() {
    WizardState& m = session_.marvane;
    if (m.WizardStep != kDesignStep || m.designRunning || m.designFinished) return;
    back_->setEnabled(false);
    exit_->setEnabled(false);
    DesignOutcome outcome = DesignOutcome::SampleSize;
    const bool ran = runGuarded(
        session_.ui(), [&] { outcome = Marvane_DesignFormula(session_); }, errorOccurredIn("Marvane_DesignFormula"));
    exit_->setEnabled(true);
    // After an error the wizard returns to step 2, and showStep() at the end draws that page.
    if (!ran) m.WizardStep = 2;
    if (ran && outcome == DesignOutcome::Close) {
        reject();
        return;
    }
    // The page is not redrawn here: showStep() would set the bars back to 0 and replace the labels
    // that now say they are done.
    if (ran && outcome == DesignOutcome::Finished) {
        back_->setEnabled(true);
        next_->setEnabled(true);
        return;
    }
    showStep();
}

void FrmMarvane::reject() {
    if (session_.marvane.designRunning) return;
    // reject() can be called more than once, but the session must hear of the leaving a single
    // time.
    if (!left_) {
        left_ = true;
        Marvane_Leave(session_);
    }
    QDialog::reject();
}

void FrmMarvane::closeEvent(QCloseEvent* event) {
    if (session_.marvane.designRunning) {
        event->ignore();
        return;
    }
    // The base class calls reject() for a visible dialog, so the leaving is handled there and
    // needs no second copy here.
    QDialog::closeEvent(event);
}

}  // namespace zb::ui
