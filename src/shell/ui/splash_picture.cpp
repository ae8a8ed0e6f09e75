/*
 * Paints a splash picture with QPainter instead of loading an image. paintEvent works from back to
 * front, with the backdrop, the lines of the field or floor, the ball and then the words, so each
 * layer covers the ones before it. The picture given at construction decides the colours, the ball
 * and the line of text.
 */
#include "shell/ui/splash_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zb::ui {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 300;

// Draws around the origin after moving it to the centre, so the tilt turns the ball about its own
// middle; -25 degrees is counter-clockwise. restore() keeps the shift and tilt from reaching later
// drawing. A length of 170 gives a body 170 wide and 102 high.
void drawFootball(QPainter& p, QPointF centre, qreal length) {
    p.save();
    p.translate(centre);
    p.rotate(-25);
    QRectF body(-length / 2, -length * 0.3, length, length * 0.6);
    p.setPen(QPen(QColor(60, 30, 10), 3));
    p.setBrush(QColor(139, 69, 19));
    p.drawEllipse(body);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(QPointF(-length * 0.18, 0), QPointF(length * 0.18, 0));
    // Five laces evenly spaced across the seam: for a length of 170 they stand at -23.8, -11.9, 0,
    // 11.9 and 23.8, each 17 high.
    for (int i = -2; i <= 2; ++i) {
        qreal x = i * length * 0.07;
        p.drawLine(QPointF(x, -length * 0.05), QPointF(x, length * 0.05));
    }
    p.restore();
}

void drawBasketball(QPainter& p, QPointF centre, qreal radius) {
    p.save();
    p.setPen(QPen(QColor(40, 20, 0), 3));
    p.setBrush(QColor(230, 110, 20));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    p.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // left circle shows its right side, from -60 to 60 degrees, and the right circle its left
    // side, from 120 to 240, so both seams curve towards the middle. With a radius of 75 the
    // circles are shifted by 90, which brings each seam within 15 pixels of the centre.
    p.drawArc(box.translated(-radius * 1.2, 0), -60 * 16, 120 * 16);
    p.drawArc(box.translated(radius * 1.2, 0), 120 * 16, 120 * 16);
    p.restore();
}

// The gradient's two end colours and the colour of the words.
struct Look {
    QColor top, bottom, word;
};

Look lookOf(SplashPicture picture) {
    switch (picture) {
        case SplashPicture::ProBasketball: return {QColor(250, 236, 205), QColor(214, 170, 110), QColor(90, 40, 0)};
        case SplashPicture::CollegeFootball: return {QColor(20, 90, 40), QColor(10, 50, 20), QColor(255, 215, 0)};
        case SplashPicture::ProFootball: return {QColor(20, 40, 110), QColor(5, 15, 50), QColor(230, 230, 230)};
        case SplashPicture::CollegeBasketball:
            return {QColor(235, 240, 250), QColor(160, 180, 215), QColor(20, 40, 110)};
        case SplashPicture::None: break;
    }
    return {Qt::lightGray, Qt::gray, Qt::black};
}

}  // namespace

SplashPictureWidget::SplashPictureWidget(SplashPicture picture, QWidget* parent)
    : QWidget(parent), picture_(picture) {
    setFixedSize(kWidth, kHeight);
}

void SplashPictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    Look look = lookOf(picture_);
    QLinearGradient backdrop(0, 0, 0, height());
    backdrop.setColorAt(0, look.top);
    backdrop.setColorAt(1, look.bottom);
    p.fillRect(rect(), backdrop);

    bool football = picture_ == SplashPicture::CollegeFootball || picture_ == SplashPicture::ProFootball;
    if (football) {
        // Yard lines across the field.
        p.setPen(QPen(QColor(255, 255, 255, 70), 2));
        // At a width of 480 this gives nine lines, from x = 40 to x = 440.
        for (int x = 40; x < width(); x += 50) p.drawLine(x, 0, x, height());
        drawFootball(p, QPointF(width() * 0.72, height() * 0.45), 170);
    } else {
        // A hardwood floor.
        p.setPen(QPen(QColor(120, 70, 20, 60), 1));
        // The floor covers the lower half: at a height of 300, eleven lines from y = 150 to y =
        // 290.
        for (int y = height() / 2; y < height(); y += 14) p.drawLine(0, y, width(), y);
        drawBasketball(p, QPointF(width() * 0.72, height() * 0.42), 75);
    }

    QFont font("DejaVu Sans", 40, QFont::Bold);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(look.word);
    // The text box ends at x = 312 while the basketball starts near 271, so the words have to be
    // drawn after the ball.
    p.drawText(QRectF(24, 30, width() * 0.6, 80), Qt::AlignLeft | Qt::AlignVCenter, "Zembra");
    QFont small("DejaVu Sans", 12);
    p.setFont(small);
    const char* line = picture_ == SplashPicture::ProFootball       ? "Pro Football Handicapping"
                       : picture_ == SplashPicture::CollegeFootball ? "College Football Handicapping"
                       : picture_ == SplashPicture::CollegeBasketball ? "College Basketball Handicapping"
                                                                      : "Handicapping Workstation";
    p.drawText(QRectF(28, 105, width() * 0.6, 30), Qt::AlignLeft | Qt::AlignVCenter, line);
}

}  // namespace zb::ui
