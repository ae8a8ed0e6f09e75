#pragma once
// frmPower ("Power Trend"): one team's power rating over the dates of the
// power rating chart view, drawn from the row of the main grid that the
// opener put in DialogMode, with the Options menu to copy, print, ask for
// help or leave. Exit hides the window; the close box ends it.

#include <QDialog>

#include "shell/command_windows.h"
#include "tools/power_trend.h"

class QChart;
class QChartView;
class QFrame;

namespace zb {
struct Session;
}

namespace zb::ui {

class FrmPower : public QDialog {
    Q_OBJECT
public:
    explicit FrmPower(Session& session, QWidget* parent = nullptr);

    // Draws the chart of the row (the opener has checked that it can be
    // drawn), then shows the window modally.
    void present(WindowCall& call);

    const PowerTrend& trend() const { return trend_; }
    QChartView* chartView() const { return graph1_; }
    QAction* menuAction(const QString& objectName) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void exitWindow();

    Session& session_;
    PowerTrend trend_;
    QFrame* panel_;
    QChart* chartModel_;
    QChartView* graph1_;
};

}  // namespace zb::ui
