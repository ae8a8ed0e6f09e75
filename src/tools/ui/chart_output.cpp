/*
 * Grabs a chart widget as an image and puts it on the clipboard or passes its pixels to PI_Print.
 */
#include "tools/ui/chart_output.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include "output/print_command.h"
#include "session/session.h"

namespace zb::ui {

namespace {

PrintPicture pictureOf(QWidget& chart) {
    // This format stores a pixel in one 32-bit word, which the cast of the scan lines below
    // depends on.
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    PrintPicture picture{image.width(), image.height(), {}};
    picture.Pixels.reserve(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
        // Rows follow each other from the top without gaps, so pixel (x, y) lands at y * width +
        // x.
        picture.Pixels.insert(picture.Pixels.end(), line, line + image.width());
    }
    return picture;
}

}  // namespace

void copyChartPicture(QWidget& chart) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(chart.grab().toImage());
}

void printChartPicture(Session& session, QWidget& chart, int16_t printKind) {
    const PrintPicture picture = pictureOf(chart);
    PrintSource source;
    // The source only points to the local picture, which must therefore stay alive until PI_Print
    // returns.
    source.picture = &picture;
    session.ui().setHourglass(true);
    session.output.print.PrintKind = printKind;
    PI_Print(session, 1, source);
    session.ui().setHourglass(false);
}

}  // namespace zb::ui
