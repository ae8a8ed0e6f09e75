/*
 * Asks for the number of weeks in a rolling average and whether it is to be balanced. Showing the
 * window loads the current settings, selecting a row stores the number in the session at once, and
 * finish() hands back the check box and the result through the session's dialog fields.
 */
#include "tools/ui/frm_rolling_average.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "tools/rolling_average.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/question_layout.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

FrmRollingAverage::FrmRollingAverage(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmRollingAverage");
    setWindowTitle("Set Rolling Average");
    auto* caption = new QLabel("Select the Number of Weeks to Use", this);
    caption->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    caption->setAlignment(Qt::AlignCenter);
    rollList_ = new QListWidget(this);
    rollList_->setObjectName("RollList");
    // Three columns of entries, filled top to bottom.
    rollList_->setFlow(QListView::TopToBottom);
    rollList_->setWrapping(true);
    rollList_->setResizeMode(QListView::Adjust);
    rollList_->setMinimumSize(330, 200);
    for (const std::string& text : rollingAverageListTexts()) rollList_->addItem(toQt(text));
    check3D1_ = new QCheckBox("Balanced Average (Equal Number of Home and Away)", this);
    check3D1_->setObjectName("Check3D1");
    ok_ = new QPushButton("OK", this);
    cancel_ = new QPushButton("Cancel", this);
    help_ = new QPushButton("Help", this);
    ok_->setDefault(true);

    // Row 0 stands for 1 and row 4 for 5; no selection, row -1, gives 0. The number is stored
    // before OK is pressed and Cancel does not restore it, so the opener has to go by
    // DialogResult.
    connect(rollList_, &QListWidget::currentRowChanged, this,
            [this](int row) { session_.shell.values.RollingGames = static_cast<int16_t>(row + 1); });
    // Activating an entry, by double click or Enter depending on the platform, counts as OK.
    connect(rollList_, &QListWidget::itemActivated, this, [this] { finish(1); });
    connect(ok_, &QPushButton::clicked, this, [this] { finish(1); });
    connect(cancel_, &QPushButton::clicked, this, [this] { finish(0); });
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, 1000, this); });

    auto* column = new QVBoxLayout(this);
    column->addWidget(caption);
    column->addWidget(rollList_);
    column->addWidget(check3D1_);
    column->addLayout(buttonRow({ok_, cancel_, help_}, true));
}

// Runs on each showing, so the list and the check box start from the season's definition and not
// from an earlier choice.
void FrmRollingAverage::showEvent(QShowEvent* event) {
    if (!isMinimized() && !isMaximized()) centreOnScreen(*this);
    const DatabaseMethod& def = session_.season.FMD_Data_Def;
    int16_t games = rollingAverageOpeningGames(def);
    rollList_->setCurrentRow(games - 1);
    // The list signals only a changed row, so when the same row is already current the handler
    // does not run and the number has to be stored here.
    session_.shell.values.RollingGames = games;
    check3D1_->setChecked(def.Balanced_Flag != 0);
    QDialog::showEvent(event);
    rollList_->setFocus(Qt::OtherFocusReason);
}

// DialogMode carries the check box, -1 for balanced and 0 for not, and is written only for result
// 1; after Cancel it keeps its former value. Both fields are set before done() ends the dialog, so
// they are ready when the opener continues.
void FrmRollingAverage::finish(int32_t result) {
    platform::DialogProtocol& d = session_.ui().dialog;
    if (result == 1) d.DialogMode = check3D1_->isChecked() ? -1 : 0;
    d.DialogResult = result;
    done(result);
    main_do_events(session_.ui());
}

}  // namespace zb::ui
