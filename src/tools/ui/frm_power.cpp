/*
 * Charts the power trend of one grid row in a resizable modal window with a menu for copying,
 * printing and help. The constructor builds the menu, the chart and its view; present() computes
 * trend_ from the session, draws it into the same chart object on each opening and blocks in
 * exec(). The Exit entry, Escape and the close box all pass through exitWindow().
 */
#include "tools/ui/frm_power.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "output/print_command.h"
#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "tools/ui/chart_output.h"
#include "tools/ui/stat_chart_drawing.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {
// The starting size in twips; the layouts let the chart grow when the window is enlarged or
// maximized.
constexpr int kWidth = 7470, kHeight = 4290;
// The chart sits this far inside the panel's edges.
constexpr int kInset = 15;
}  // namespace

FrmPower::FrmPower(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmPower");
    setWindowTitle("Power Trend");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* menus = new QMenuBar(this);
    QMenu* options = menus->addMenu("&Options");
    options->setObjectName("mnuGraph");
    const std::pair<const char*, const char*> entries[] = {
        {"mnuGraphCopy", "&Copy to Clipboard"}, {"mnuGraphPrint", "&Print"}, {"mnuGraphHelp", "&Help"},
        {"mnuGraphExit", "E&xit"}};
    // The object names are what menuAction() searches for, so a changed name must also be changed
    // in the connections below, or they get a null action.
    for (auto [name, caption] : entries) options->addAction(caption)->setObjectName(name);
    layout->setMenuBar(menus);
    panel_ = new QFrame(this);
    panel_->setObjectName("Panel3D1");
    panel_->setFrameShape(QFrame::Panel);
    panel_->setFrameShadow(QFrame::Raised);
    layout->addWidget(panel_);
    chartModel_ = new QChart;
    // The view puts the chart into its scene, which then owns it, so chartModel_ must not be
    // deleted separately.
    graph1_ = new QChartView(chartModel_, panel_);
    graph1_->setObjectName("Graph1");
    graph1_->setRenderHint(QPainter::Antialiasing);
    auto* inside = new QVBoxLayout(panel_);
    // At 96 dpi the 15 twips come to one pixel, which keeps the panel's raised edge uncovered.
    const int inset = twipsToPixels(kInset, this);
    inside->setContentsMargins(inset, inset, inset, inset);
    inside->addWidget(graph1_);

    connect(menuAction("mnuGraphCopy"), &QAction::triggered, this, [this] { copyChartPicture(*graph1_); });
    connect(menuAction("mnuGraphPrint"), &QAction::triggered, this,
            [this] { printChartPicture(session_, *graph1_, print_kind::PowerChart); });
    connect(menuAction("mnuGraphHelp"), &QAction::triggered, this, [this] { CONTXTID_ShowHelp(session_, 0, this); });
    connect(menuAction("mnuGraphExit"), &QAction::triggered, this, &FrmPower::exitWindow);
    resize(twipsToPixels(kWidth, this), twipsToPixels(kHeight, this));
}

QAction* FrmPower::menuAction(const QString& objectName) const { return findChild<QAction*>(objectName); }

// An empty caption leaves the title as it stands. The session's DialogMode, which selects the row,
// must be set before the call, and the chart is redrawn before exec() shows it.
void FrmPower::present(WindowCall& call) {
    if (!call.caption.empty()) setWindowTitle(toQt(call.caption));
    trend_ = powerTrend(session_.output.grid, session_.ui().dialog.DialogMode, session_.output.powerChartDates());
    drawPowerTrend(*chartModel_, trend_);
    centreOnScreen(*this);
    exec();
}

// The result is 0 however the window is left, so the opener cannot tell Exit from the close box by
// it.
void FrmPower::exitWindow() {
    hide();
    QDialog::done(0);
    main_do_events(session_.ui());
}

void FrmPower::reject() { exitWindow(); }

// The base class leaves through reject() first; deletion is deferred until the handler is
// finished.
void FrmPower::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    deleteLater();
}

}  // namespace zb::ui
