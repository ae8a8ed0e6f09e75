/*
 * Paints a page of prediction text and two bar charts directly onto a fixed-size white dialog,
 * with only the two buttons as child widgets. The constructor derives the pixel measures of the
 * charts once, and labelTop(), chartRect() and barRect() turn them into positions that
 * paintEvent() uses for both labels and bars, so the two stay aligned. present() fills page_ and
 * sets shown_ before the modal loop starts; until then paintEvent() leaves the page blank. Done,
 * Escape and the close box all leave through finish().
 */
#include "tools/ui/frm_detailed2.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <cmath>

#include "platform/ui/text_codec.h"
#include "season/outcome.h"
#include "session/session.h"
#include "widgets/ui/frm_html_help.h"
#include "widgets/ui/window_placement.h"

namespace zb::ui {

namespace {

constexpr int32_t kHelpContext = 2440;
// These sizes are in twips, 1440 to the inch, and go through px() before use; at 96 dpi the width
// of 11670 becomes 778 pixels.
constexpr int kWidth = 11670, kHeight = 9270;
constexpr int kChartWidth = 3615, kChartHeight = 7095;
// The chart's colour numbers 4 (a statistic the formula weights) and 7.
const QColor kWeighted(0xC0, 0x00, 0x00);
const QColor kUnweighted(0xC0, 0xC0, 0xC0);

QFont face(const char* family, double points, bool bold) {
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

}  // namespace

FrmDetailed2::FrmDetailed2(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("frmDetailed2");
    setWindowTitle("Detailed Analysis");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(kWidth), px(kHeight));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    ok_ = new QPushButton("Done", this);
    ok_->setObjectName("OK");
    help_ = new QPushButton("Help", this);
    help_->setObjectName("HelpButton");
    const QFont buttons = face("MS Sans Serif", 8.25, false);
    for (QPushButton* b : {ok_, help_}) {
        b->setFont(buttons);
        b->setAutoDefault(true);
        b->resize(px(1215), px(375));
    }
    ok_->move(px(3600), px(8640));
    help_->move(px(6240), px(8640));
    connect(ok_, &QPushButton::clicked, this, &FrmDetailed2::finish);
    connect(help_, &QPushButton::clicked, this, [this] { CONTXTID_ShowHelp(session_, kHelpContext, this); });

    // The charts start five lines of 10 point text down, which leaves the space above them for the
    // text columns and the note.
    chartTop_ = static_cast<int>(std::lround(QFontMetrics(face("MS Sans Serif", 10, false)).height() * 5.0));
    // The first row lies 9% of the chart height below the chart's top, and the rows share 85% of
    // that height. At 96 dpi the chart is 473 pixels high, so the offset is 43 and, with 16 bars,
    // the pitch is 25. The pitch is rounded once, so the rows are evenly spaced.
    firstRow_ = static_cast<int>(std::lround(px(kChartHeight) * 0.09)) + chartTop_;
    rowPitch_ = static_cast<int>(std::lround(px(kChartHeight) * 0.85 / kBarsPerChart));
    inset_ = static_cast<int>(std::lround(px(kChartWidth) * 0.075));
}

int FrmDetailed2::px(double twips) const { return twipsToPixels(static_cast<int>(std::lround(twips)), this); }

QFont FrmDetailed2::textFont() const { return face("MS Sans Serif", 8, true); }
QFont FrmDetailed2::labelFont() const { return face("Small Fonts", 6.75, false); }

// page_ must be filled before shown_ is set, since painting reads the columns and bars from it. A
// later opening replaces the page and update() asks for a repaint.
void FrmDetailed2::present(WindowCall&) {
    page_ = analysisPage(session_);
    setWindowTitle(toQt(page_.title));
    shown_ = true;
    centreOnScreen(*this);
    update();
    exec();
}

// Chart 1 ends 100 twips left of the window's middle and chart 2 ends 275 twips from the right
// edge. The strip left of each chart holds its labels. A number other than 1 gives the second
// chart.
QRect FrmDetailed2::chartRect(int chart) const {
    const int w = px(kChartWidth), h = px(kChartHeight);
    const int left = chart == 1 ? width() / 2 - w - px(100) : width() - w - px(275);
    return {left, chartTop_, w, h};
}

// Statistics count from 1 and the row starts again at the second chart: with 16 bars to a chart, 1
// and 17 both give row 0, and 16 and 32 both give row 15.
int FrmDetailed2::labelTop(int stat) const { return firstRow_ + ((stat - 1) % kBarsPerChart) * rowPitch_; }

// The bar runs from the plot's centre, to the right for positive values and to the left for
// negative ones; a value of kBarAxis reaches the plot's edge. In a plot 205 pixels wide, half of
// kBarAxis moves the end 51 pixels. The result depends on page_, so it is meaningful only after
// present().
QRect FrmDetailed2::barRect(int stat) const {
    const QRect chart = chartRect(stat <= kBarsPerChart ? 1 : 2);
    const int plotLeft = chart.left() + inset_, plotWidth = chart.width() - 2 * inset_;
    const int centre = plotLeft + plotWidth / 2;
    const int value = page_.bars[static_cast<size_t>(stat)].value;
    const int end = centre + static_cast<int>(std::lround(value * (plotWidth / 2.0) / kBarAxis));
    // The bar takes six tenths of the row pitch but at least 2 pixels, so that it stays visible on
    // a very small pitch.
    const int thickness = std::max(2, rowPitch_ * 6 / 10);
    const int middle = labelTop(stat) + QFontMetrics(labelFont()).height() / 2;
    // A QRect made from two points includes both corners, hence the 1 taken off the bottom. Taking
    // the smaller and larger x keeps the rectangle valid for negative values, and a zero value
    // still gives a line one pixel wide.
    return QRect(QPoint(std::min(centre, end), middle - thickness / 2), QPoint(std::max(centre, end), middle + thickness / 2 - 1));
}

void FrmDetailed2::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (!shown_) return;
    QPainter paint(this);
    paint.setPen(Qt::black);
    paint.setFont(textFont());
    const QFontMetrics text(textFont());
    const int y0 = static_cast<int>(std::lround(text.height() / 2.0));
    const int w = width();
    // One start for each of four text columns; page_.columns must not hold more, as the loop below
    // indexes this array with the column number.
    const int x[] = {px(200), w / 3 + px(200), w / 2, w / 2 + w / 4};
    for (size_t c = 0; c < page_.columns.size(); ++c)
        for (size_t line = 0; line < page_.columns[c].size(); ++line)
            paint.drawText(x[c], y0 + static_cast<int>(line) * text.height() + text.ascent(),
                           toQt(page_.columns[c][line]));
    // The note goes on the fifth line, index 4, so a first column of up to four lines stays clear
    // of it.
    if (!page_.note.empty()) {
        paint.setPen(QColor(0x80, 0x00, 0x00));
        paint.drawText(x[0], y0 + 4 * text.height() + text.ascent(), toQt(page_.note));
        paint.setPen(Qt::black);
    }

    // Backgrounds and grid lines of both charts are painted before the bars, which would otherwise
    // be covered by them.
    for (int chart = 1; chart <= 2; ++chart) {
        const QRect r = chartRect(chart);
        paint.fillRect(r, Qt::white);
        paint.setPen(QColor(0x80, 0x80, 0x80));
        // A one-pixel pen draws a rectangle one pixel wider and higher than given, so the frame is
        // shrunk to stay inside the chart.
        paint.drawRect(r.adjusted(0, 0, -1, -1));
        const int plotLeft = r.left() + inset_, plotWidth = r.width() - 2 * inset_;
        for (int tick = -3; tick <= 3; ++tick) {
            // The seven lines stand a sixth of the plot apart, a third of kBarAxis. Multiplying
            // before dividing keeps the outer ones at the edges: for a width of 205, ticks 1 and 3
            // lie 34 and 102 pixels from the centre.
            const int at = plotLeft + plotWidth / 2 + tick * plotWidth / 6;
            paint.setPen(tick == 0 ? QPen(Qt::black) : QPen(QColor(0xD0, 0xD0, 0xD0), 1, Qt::DotLine));
            paint.drawLine(at, r.top() + px(120), at, r.bottom() - px(120));
        }
    }
    const QFontMetrics labels(labelFont());
    for (int stat = 1; stat <= kAnalysisStats; ++stat) {
        const AnalysisBar& bar = page_.bars[static_cast<size_t>(stat)];
        const QRect chart = chartRect(stat <= kBarsPerChart ? 1 : 2);
        paint.setFont(labelFont());
        paint.setPen(Qt::black);
        const int labelX = stat <= kBarsPerChart ? px(70) : chartRect(1).right() + 1 + px(70);
        paint.drawText(labelX, labelTop(stat) + labels.ascent(), toQt(bar.label));
        paint.save();
        // Values beyond kBarAxis would run out of the chart, so the bar is cut inside the frame.
        // The clip is undone after each bar, because the next label lies outside the chart.
        paint.setClipRect(chart.adjusted(1, 1, -1, -1));
        paint.fillRect(barRect(stat), bar.weighted ? kWeighted : kUnweighted);
        paint.restore();
    }
    paint.setFont(textFont());
    // The visitor's name stands under the left end and the home name ends at the right one, so
    // positive bars point to the home side.
    for (int chart = 1; chart <= 2; ++chart) {
        const QRect r = chartRect(chart);
        const int baseline = r.bottom() + 1 + text.ascent();
        paint.drawText(r.left() + inset_, baseline, toQt(page_.visitorShort));
        const QString home = toQt(page_.homeShort);
        paint.drawText(r.right() + 1 - inset_ - text.horizontalAdvance(home), baseline, home);
    }
}

// hide() closes the window at once, and the result is set before exec() can return to the opener.
void FrmDetailed2::finish() {
    hide();
    QDialog::done(1);
    main_do_events(session_.ui());
}

void FrmDetailed2::reject() { finish(); }

// The base class reaches finish() through reject(); only then is the window marked for deletion,
// which waits until this handler has returned.
void FrmDetailed2::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    deleteLater();
}

}  // namespace zb::ui
