#include "widgets/ui/window_placement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace zb::ui {

int twipsToPixels(int twips, const QWidget* widget) {
    int dpi = widget ? widget->logicalDpiX() : 96;
    if (dpi <= 0) dpi = 96;
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

void centreOnScreen(QWidget& window) {
    // The size must reflect the texts set since the last show.
    if (window.layout()) window.layout()->activate();
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->geometry();
    QSize size = window.frameGeometry().size();
    window.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

Qt::WindowFlags noCloseBoxFlags() {
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

}  // namespace zb::ui
