/*
 * Shows one team's statistic as a grid or a chart inside the same frame. fillGrid turns ChartTeam
 * and ChartStat from the session into data_, and drawGraph turns data_ and column_ into chart_, so
 * the grid has to be filled first. The team and statistic pickers store their choice in the
 * session and run both steps, the chart buttons run only the second, and the type picker just
 * redraws chart_. mode_ decides which view is visible, and busy_ silences the pickers and most
 * buttons while present sets the window up.
 */
#include "tools/ui/frm_stat_view.h"

#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "output/print_command.h"
#include "output/ui/window_grid_view.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "tools/ui/chart_output.h"
#include "tools/ui/stat_chart_drawing.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

constexpr int32_t kHelpContext = 2690;
constexpr int kPickerTop = 90, kPickerWidth = 2400;
// Left edges in twips, to be kept in step with kPickerWidth: 105 + 2400 ends at 2505, before 2640,
// and 2640 + 2400 ends at 5040, before 5055.
constexpr int kPickerLefts[] = {105, 2640, 5055};
constexpr int kButtonWidth = 1215, kButtonHeight = 375;
// Without a main window to take 84 % of, the window opens this large.
constexpr int kFallbackWidth = 9600, kFallbackHeight = 7200;

}  // namespace

FrmStatView::FrmStatView(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmStatView");
    setWindowTitle("Stat Charts");
    combo1_ = new QComboBox(this);
    combo2_ = new QComboBox(this);
    combo3_ = new QComboBox(this);
    QComboBox* pickers[] = {combo1_, combo2_, combo3_};
    for (int i = 0; i < 3; ++i) {
        pickers[i]->setObjectName(QString("Combo%1").arg(i + 1));
        pickers[i]->setGeometry(twipsToPixels(kPickerLefts[i], this), twipsToPixels(kPickerTop, this),
                                twipsToPixels(kPickerWidth, this), pickers[i]->sizeHint().height());
    }
    for (const std::string& e : statViewStatEntries(session_.profile)) combo2_->addItem(toQt(e));
    for (const StatChartType& t : kStatChartTypes) combo3_->addItem(t.caption, t.code);

    frame_ = new QGroupBox(this);
    frame_->setObjectName("Frame3D1");
    // fillGrid later assigns to this same data_.grid and must then call reread to bring the view
    // up to date.
    grid1_ = new WindowGridView(data_.grid, frame_);
    grid1_->setObjectName("Grid1");
    grid1_->setFocusPolicy(Qt::NoFocus);
    chartModel_ = new QChart;
    // The view takes ownership of the chart; chartModel_ is kept only to draw into it.
    graph1_ = new QChartView(chartModel_, frame_);
    graph1_->setObjectName("Graph1");
    graph1_->setRenderHint(QPainter::Antialiasing);
    graph1_->setFocusPolicy(Qt::NoFocus);

    const std::pair<const char*, const char*> buttons[] = {
        {"DataButton", "Stats"},  {"GraphButton", "Offense  Chart"}, {"GraphButton2", "Defense Chart"},
        {"CopyButton", "Copy"},   {"PrintButton", "Print"},          {"HelpButton", "Help"},
        {"OKButton", "Done"}};
    // One width for the column of buttons, wide enough for every caption.
    int buttonWidth = twipsToPixels(kButtonWidth, this);
    for (auto [name, caption] : buttons) {
        auto* b = new QPushButton(caption, this);
        // The connections below find their buttons by these names, so a name changed here must
        // change there too.
        b->setObjectName(name);
        b->setAutoDefault(true);
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
        buttons_.push_back(b);
    }
    // A second loop, because the common width is known only after every caption has been measured.
    for (QPushButton* b : buttons_) b->resize(buttonWidth, twipsToPixels(kButtonHeight, this));
    connect(button("DataButton"), &QPushButton::clicked, this, [this] {
        if (!busy_) showData();
    });
    connect(button("GraphButton"), &QPushButton::clicked, this, [this] {
        if (!busy_) showChart(kOffenseColumn);
    });
    connect(button("GraphButton2"), &QPushButton::clicked, this, [this] {
        if (!busy_) showChart(kDefenseColumn);
    });
    connect(button("CopyButton"), &QPushButton::clicked, this, &FrmStatView::copy);
    connect(button("PrintButton"), &QPushButton::clicked, this, &FrmStatView::print);
    connect(button("HelpButton"), &QPushButton::clicked, this, [this] {
        if (!busy_) CONTXTID_ShowHelp(session_, kHelpContext, this);
    });
    connect(button("OKButton"), &QPushButton::clicked, this, [this] {
        if (!busy_) done();
    });

    // activated reports only choices made by the user, so present can set the index without
    // setting off a redraw.
    connect(combo1_, &QComboBox::activated, this, [this](int index) {
        if (busy_) return;
        const SeasonDb& db = session_.season;
        if (index < 0 || index >= db.FMD_Class1_Count) return;
        // Class1Teams counts from 1, so entry 0 of the picker is Class1Teams[1].
        session_.output.detail.ChartTeam = db.Class1Teams[static_cast<size_t>(index) + 1];
        session_.ui().setHourglass(true);
        fillGrid();
        drawGraph();
        session_.ui().setHourglass(false);
    });
    connect(combo2_, &QComboBox::activated, this, [this](int) {
        if (busy_) return;
        session_.ui().setHourglass(true);
        // The statistic is looked up from the entry's text, not from its index.
        session_.output.detail.ChartStat = statOfEntry(session_.profile, fromQt(combo2_->currentText()));
        fillGrid();
        drawGraph();
        session_.ui().setHourglass(false);
    });
    connect(combo3_, &QComboBox::activated, this, [this](int index) {
        if (!busy_) setGraphType(static_cast<int16_t>(combo3_->itemData(index).toInt()));
    });

    const QWidget* main = parentWidget();
    // 84 % of the parent's size becomes the minimum, so a 1000 pixel wide parent gives 840 and the
    // user can only enlarge the window from there.
    if (main && main->width() > 0)
        setMinimumSize(static_cast<int>(std::lround(main->width() * 0.84)),
                       static_cast<int>(std::lround(main->height() * 0.84)));
    else
        setMinimumSize(twipsToPixels(kFallbackWidth, this), twipsToPixels(kFallbackHeight, this));
    resize(minimumSize());
    setGraphType(kBarChart);
}

// Returns null for an unknown name.
QPushButton* FrmStatView::button(const QString& objectName) const {
    for (QPushButton* b : buttons_)
        if (b->objectName() == objectName) return b;
    return nullptr;
}

void FrmStatView::present(WindowCall&) {
    busy_ = true;
    session_.ui().setHourglass(true);
    if (!isMaximized() && !isMinimized()) centreOnScreen(*this);
    const SeasonDb& db = session_.season;
    const RowDetailInputs& in = session_.output.detail;
    combo1_->clear();
    // The teams are listed anew at each opening, since they come from the season; the statistics
    // and chart types are filled once in the constructor.
    for (const std::string& e : statViewTeamEntries(db)) combo1_->addItem(toQt(e));
    combo1_->setCurrentIndex(statViewTeamEntry(db, in.ChartTeam));
    combo2_->setCurrentIndex(statViewStatEntry(session_.profile, in.ChartStat));
    combo3_->setCurrentIndex(combo3_->findData(type_));
    fillGrid();
    drawGraph();
    // done hides the buttons, pickers and views one by one, and a window that is opened again
    // needs them back. showMode takes care of the type picker and the two views.
    for (QPushButton* b : buttons_) b->show();
    combo1_->show();
    combo2_->show();
    showMode();
    session_.ui().setHourglass(false);
    button("DataButton")->setFocus(Qt::OtherFocusReason);
    // Must be cleared before exec, or the handlers would ignore the user for as long as the window
    // is open.
    busy_ = false;
    exec();
}

void FrmStatView::fillGrid() {
    const RowDetailInputs& in = session_.output.detail;
    data_ = StatView_FillGrid(session_, in.ChartTeam, in.ChartStat);
    frame_->setTitle(toQt(data_.frameCaption));
    grid1_->reread();
}

void FrmStatView::drawGraph() {
    chart_ = StatView_DrawGraph(data_, column_, session_.output.detail.ChartStat);
    if (!chart_.shown) {
        graph1_->hide();
        // Replaces the title that fillGrid has just set, another reason to call fillGrid first
        // when the team or statistic changes.
        frame_->setTitle("No Data to Graph");
        return;
    }
    // Brings the chart back when a choice with data follows one without. During present the view
    // stays untouched here and showMode decides.
    if (mode_ == 2 && !busy_) graph1_->show();
    drawStatChart(*chartModel_, chart_, type_);
}

void FrmStatView::setGraphType(int16_t code) {
    type_ = code;
    drawStatChart(*chartModel_, chart_, type_);
}

void FrmStatView::showMode() {
    grid1_->setVisible(mode_ == 1);
    // In chart mode without data neither view is visible, and only the frame's title tells why.
    graph1_->setVisible(mode_ == 2 && chart_.shown);
    combo3_->setVisible(mode_ == 2);
}

void FrmStatView::showData() {
    mode_ = 1;
    showMode();
}

void FrmStatView::showChart(int16_t column) {
    column_ = column;
    mode_ = 2;
    // This still goes by the previous chart_.shown; drawGraph then shows or hides the view by the
    // new result, for which column_ and mode_ must already be set.
    showMode();
    drawGraph();
}

void FrmStatView::copy() {
    // The grid is copied as text, the chart as a picture.
    if (mode_ == 1) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(toQt(statViewCopyText(data_)));
    } else {
        copyChartPicture(*graph1_);
    }
}

void FrmStatView::print() {
    if (mode_ == 2) {
        printChartPicture(session_, *graph1_, print_kind::StatChart);
        return;
    }
    session_.ui().setHourglass(true);
    session_.output.print.PrintKind = print_kind::StatGrid;
    PrintSource source;
    // The source only points into data_, so data_ must not be refilled while PI_Print is using it.
    source.columns = &data_.grid.columns;
    source.data = &data_.grid.data;
    PI_Print(session_, 1, source);
    session_.ui().setHourglass(false);
}

// Separate from QDialog::done(int), which it calls with 0 to end the modal loop. The window is
// hidden and not deleted, so mode_, column_ and type_ survive to the next present.
void FrmStatView::done() {
    for (QPushButton* b : buttons_) b->hide();
    for (QComboBox* c : {combo1_, combo2_, combo3_}) c->hide();
    grid1_->hide();
    graph1_->hide();
    hide();
    QDialog::done(0);
    main_do_events(session_.ui());
}

void FrmStatView::reject() { done(); }

void FrmStatView::closeEvent(QCloseEvent* event) {
    // The base handler calls reject on a visible window, so done runs before the deletion is
    // queued. Esc reaches reject alone and leaves the window loaded.
    QDialog::closeEvent(event);
    deleteLater();
}

void FrmStatView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    auto px = [this](int twips) { return twipsToPixels(twips, this); };
    QPushButton* last = button("OKButton");
    // The 360 twips are three gaps of 120: left of the frame, between frame and buttons, and right
    // of the buttons. All buttons share one width, so the last one can stand for the column.
    const int frameWidth = width() - px(360) - last->width();
    // The height leaves 480 twips above the frame and 120 below; max keeps a very small window
    // from giving a negative size.
    frame_->setGeometry(px(120), px(480), std::max(0, frameWidth), std::max(0, height() - px(600)));
    const QRect inner(px(240), px(300), std::max(0, frame_->width() - px(450)), std::max(0, frame_->height() - px(500)));
    // Grid and chart share one rectangle, since at most one of them is visible at a time.
    grid1_->setGeometry(inner);
    graph1_->setGeometry(inner);
    int top = frame_->y() + px(120);
    for (QPushButton* b : buttons_) {
        b->move(width() - b->width() - px(120), top);
        top += b->height() + px(120);
    }
}

}  // namespace zb::ui
