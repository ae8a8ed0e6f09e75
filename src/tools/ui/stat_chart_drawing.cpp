/*
 * Turns a prepared stat chart or power trend into Qt Charts series and axes. Both drawings empty
 * the chart first, then add series and axes and attach the two to each other. The value range and
 * number of intervals come with the data. Values, labels and x positions are read from index 1,
 * and entry 0 is skipped.
 */
#include "tools/ui/stat_chart_drawing.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QPieSeries>
#include <QValueAxis>

#include "platform/ui/text_codec.h"
#include "tools/power_trend.h"
#include "tools/stat_charts.h"

namespace zb::ui {

namespace {

void clear(QChart& chart) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        // removeAxis hands the axis back to the caller, so it has to be deleted here;
        // removeAllSeries deletes the series itself.
        chart.removeAxis(axis);
        delete axis;
    }
    chart.legend()->hide();
}

QValueAxis* valueAxis(QChart& chart, double lower, double upper, int intervals, Qt::Alignment side) {
    auto* axis = new QValueAxis;
    axis->setRange(lower, upper);
    // The tick count includes both ends: five intervals from 0 to 50 need six ticks, at 0, 10, 20,
    // 30, 40 and 50.
    axis->setTickCount(intervals + 1);
    axis->setLabelFormat("%g");
    // A small chart keeps its value labels whole.
    axis->setTruncateLabels(false);
    chart.addAxis(axis, side);
    return axis;
}

// Chart and axis titles take markup; a team's name is shown as it is.
QString plainTitle(const std::string& text) { return toQt(text).toHtmlEscaped(); }

}  // namespace

void drawStatChart(QChart& chart, const StatViewChart& c, int16_t type) {
    clear(chart);
    chart.setTitle(plainTitle(c.title));
    if (!c.shown) return;
    // Four values make three points, 1 to 3. An empty vector gives -1, and the loops do not run.
    const int points = static_cast<int>(c.values.size()) - 1;
    if (type == kPieChart) {
        auto* pie = new QPieSeries;
        for (int p = 1; p <= points; ++p)
            pie->append(toQt(c.labels[static_cast<size_t>(p)]), std::max(0.0f, c.values[static_cast<size_t>(p)]));
        pie->setLabelsVisible(true);
        chart.addSeries(pie);
        return;
    }
    auto* categories = new QBarCategoryAxis;
    for (int p = 1; p <= points; ++p) categories->append(toQt(c.labels[static_cast<size_t>(p)]));
    chart.addAxis(categories, Qt::AlignBottom);
    QValueAxis* values = valueAxis(chart, c.lower, c.upper, c.ticks, Qt::AlignLeft);
    QAbstractSeries* series = nullptr;
    if (type == kLineChart || type == kAreaChart) {
        auto* line = new QLineSeries;
        // The category axis places its first category at 0, so point 1 is drawn at x 0.
        for (int p = 1; p <= points; ++p) line->append(p - 1, c.values[static_cast<size_t>(p)]);
        if (type == kAreaChart) {
            auto* lower = new QLineSeries;
            // The lower edge runs along the bottom of the value axis, which need not be zero.
            for (int p = 1; p <= points; ++p) lower->append(p - 1, c.lower);
            auto* area = new QAreaSeries(line, lower);
            // The area holds its two lines without owning them: as their
            // parent it takes them along when the next drawing drops it.
            line->setParent(area);
            lower->setParent(area);
            series = area;
        } else {
            series = line;
        }
    } else {
        // Every type not handled above is drawn as flat bars.
        auto* set = new QBarSet(toQt(c.title));
        for (int p = 1; p <= points; ++p) *set << c.values[static_cast<size_t>(p)];
        auto* bars = new QBarSeries;
        bars->append(set);
        series = bars;
    }
    chart.addSeries(series);
    // attachAxis works only once the series and the axis both belong to the chart, so these calls
    // come last.
    series->attachAxis(categories);
    series->attachAxis(values);
}

void drawPowerTrend(QChart& chart, const PowerTrend& t) {
    clear(chart);
    chart.setTitle(plainTitle(t.title));
    auto* line = new QLineSeries;
    for (size_t i = 1; i < t.values.size(); ++i) line->append(t.x[i], t.values[i]);
    line->setPointsVisible(true);
    chart.addSeries(line);
    auto* days = new QValueAxis;
    // Needs at least one entry in t.x. A trend ending on day 1 gets the range 1 to 2, as 1 to 1
    // would have no width.
    days->setRange(1, std::max<int>(2, t.x.back()));
    days->setLabelFormat("%d");
    days->setTitleText(plainTitle(t.secondTitle));
    chart.addAxis(days, Qt::AlignBottom);
    QValueAxis* ratings = valueAxis(chart, t.lower, t.upper, t.ticks, Qt::AlignLeft);
    line->attachAxis(days);
    line->attachAxis(ratings);
}

}  // namespace zb::ui
