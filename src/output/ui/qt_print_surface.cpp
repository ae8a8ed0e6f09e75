/*
 * Draws a printout on a QPrinter through one QPainter that stays open from begin to finish or
 * abort. Callers measure and place everything in twips, and each drawing call converts to printer
 * dots while each measurement converts back. setFont must come before text is measured or drawn,
 * because both use the font it stored.
 */
#include "output/ui/qt_print_surface.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPen>
#include <QImage>
#include <QPrinter>

#include "formulas/ui/qt_font.h"
#include "platform/ui/text_codec.h"
#include "season/errors.h"

namespace zb::ui {

namespace {
constexpr double kTwipsPerPoint = 20;
}

// An inch has 1440 twips, so at 600 dots per inch a dot is 2.4 twips and 720 twips become 300
// dots. The lower bound of 1 avoids a division by zero.
QtPrintSurface::QtPrintSurface(QPrinter& printer)
    : printer_(printer), twipsPerDot_(1440.0 / std::max(1, printer.resolution())) {}

QtPrintSurface::~QtPrintSurface() {
    // Closes a document that was dropped without finish or abort.
    if (painter_.isActive()) painter_.end();
}

bool QtPrintSurface::begin(std::string& error) {
    if (painter_.begin(&printer_)) return true;
    error = "The printer could not start a document";
    return false;
}

double QtPrintSurface::pageWidth() const { return printer_.pageLayout().fullRectPoints().width() * kTwipsPerPoint; }
double QtPrintSurface::pageHeight() const { return printer_.pageLayout().fullRectPoints().height() * kTwipsPerPoint; }
double QtPrintSurface::twipsPerPixelX() const { return twipsPerDot_; }
double QtPrintSurface::twipsPerPixelY() const { return twipsPerDot_; }

double QtPrintSurface::dots(double twips) const { return twips / twipsPerDot_; }

void QtPrintSurface::setFont(const FontEntry& font) {
    font_ = qtFont(font);
    painter_.setFont(font_);
}

double QtPrintSurface::textWidth(const std::string& text) {
    // Measured against the printer, not the screen, so that the widths agree with what is drawn.
    return QFontMetricsF(font_, &printer_).horizontalAdvance(toQt(text)) * twipsPerDot_;
}

double QtPrintSurface::textHeight(const std::string&) { return QFontMetricsF(font_, &printer_).height() * twipsPerDot_; }

void QtPrintSurface::drawText(double x, double y, const std::string& text) {
    painter_.setPen(Qt::black);
    // QPainter places text by its baseline, so the ascent is added to bring the top edge to y.
    painter_.drawText(QPointF(dots(x), dots(y) + QFontMetricsF(font_, &printer_).ascent()), toQt(text));
}

void QtPrintSurface::drawLine(double x1, double y1, double x2, double y2, int width) {
    // The width is already in dots and is not converted, unlike the coordinates.
    painter_.setPen(QPen(Qt::black, width));
    painter_.drawLine(QPointF(dots(x1), dots(y1)), QPointF(dots(x2), dots(y2)));
}

void QtPrintSurface::drawPicture(const PrintPicture& picture, double x, double y, double width, double height) {
    // The image uses the picture's own memory, four bytes per pixel with no padding between rows.
    // Pixels must therefore hold Width * Height * 4 bytes and stay in place until the drawing call
    // returns.
    const QImage image(reinterpret_cast<const uchar*>(picture.Pixels.data()), picture.Width, picture.Height,
                       picture.Width * 4, QImage::Format_ARGB32);
    painter_.drawImage(QRectF(dots(x), dots(y), dots(width), dots(height)), image);
}

void QtPrintSurface::newPage() {
    // Thrown rather than returned, so the caller's drawing stops instead of continuing on the old
    // page.
    if (!printer_.newPage()) throw ZbError(err::InvalidCall, "The printer could not start a new page");
}

bool QtPrintSurface::finish(std::string& error) {
    // The painter is ended before the state is read, because an error may only show when the
    // document is closed.
    const bool ended = painter_.end();
    if (ended && printer_.printerState() != QPrinter::Error) return true;
    error = "The printer did not take the document";
    return false;
}

void QtPrintSurface::abort() {
    // The printer is told first, so that ending the painter does not complete the job as a normal
    // one.
    printer_.abort();
    if (painter_.isActive()) painter_.end();
}

}  // namespace zb::ui
