#pragma once
// frmStatView ("Stat Charts"): one team's statistic game by game beside its
// opponents', as a grid or as a chart of either series, with pickers for
// the team, the statistic and the chart type. The window keeps its mode,
// chart column and chart type while it stays loaded (Done only hides it);
// the close box ends it and the next opening starts afresh.

#include <QDialog>

#include "shell/command_windows.h"
#include "tools/stat_charts.h"

class QChart;
class QChartView;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace zb {
struct Session;
}

namespace zb::ui {

class WindowGridView;

class FrmStatView : public QDialog {
    Q_OBJECT
public:
    explicit FrmStatView(Session& session, QWidget* parent = nullptr);

    // The activation: pickers, grid and chart for ChartTeam and ChartStat,
    // then the window modally.
    void present(WindowCall& call);

    QComboBox* teamPicker() const { return combo1_; }
    QComboBox* statPicker() const { return combo2_; }
    QComboBox* typePicker() const { return combo3_; }
    QGroupBox* frame() const { return frame_; }
    WindowGridView* grid() const { return grid1_; }
    QChartView* chartView() const { return graph1_; }
    QPushButton* button(const QString& objectName) const;
    const StatViewGrid& data() const { return data_; }
    const StatViewChart& chart() const { return chart_; }
    int16_t chartType() const { return type_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void fillGrid();
    void drawGraph();
    void setGraphType(int16_t code);
    void showData();
    void showChart(int16_t column);
    void copy();
    void print();
    void done();
    void showMode();

    Session& session_;
    StatViewGrid data_;
    StatViewChart chart_;
    int16_t column_ = kOffenseColumn;
    int mode_ = 1;  // 1 the grid, 2 the chart
    int16_t type_ = kBarChart;
    bool busy_ = false;
    QComboBox* combo1_;
    QComboBox* combo2_;
    QComboBox* combo3_;
    QGroupBox* frame_;
    WindowGridView* grid1_;
    QChart* chartModel_;
    QChartView* graph1_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace zb::ui
