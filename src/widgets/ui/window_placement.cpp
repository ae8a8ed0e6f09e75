/*
 * Sizes and places windows on their screen, and passes the keyboard on when one of them hides. The
 * sizing helpers act at once on the widgets given and keep no state. KeyboardHandBack listens to
 * the whole application instead: a Hide event seen by its filter starts two timers, each of which
 * picks a target window and lets takeKeyboardBack decide whether to activate it. It has to be
 * created after the QApplication, since without one no filter is installed.
 */
#include "widgets/ui/window_placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace zb::ui {

// Without a widget, or with a resolution of zero or less, 96 dpi is assumed: 1000 twips are then
// 1000 * 96 / 1440 = 66.7, rounded to 67 pixels.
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
    // The whole screen counts, panels included, and the window with its frame: one 400 pixels wide
    // on a 1920 pixel screen starts at 760.
    QRect area = screen->geometry();
    QSize size = window.frameGeometry().size();
    window.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

Qt::WindowFlags noCloseBoxFlags() {
    // CustomizeWindowHint turns off the default title bar decorations, so just the title is asked
    // for.
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

int widthForColumns(const QAbstractItemView& view) {
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    const auto* table = qobject_cast<const QTableView*>(&view);
    // A view that is neither tree nor table has no header here and gets room for its frame and
    // scroll bar alone.
    const QHeaderView* header = tree ? tree->header() : table ? table->horizontalHeader() : nullptr;
    int columns = 0;
    if (header) {
        for (int c = 0; c < header->count(); ++c) {
            if (header->isSectionHidden(c)) continue;
            // A stretched last column may be narrower than its texts, when
            // the view is, or wider, when it fills the room: measure them.
            columns += std::max({header->sectionSize(c), view.sizeHintForColumn(c), header->sectionSizeHint(c)});
        }
    }
    if (table && !table->verticalHeader()->isHidden()) columns += table->verticalHeader()->sizeHint().width();
    const int scrollBar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    return columns + 2 * view.frameWidth() + scrollBar;
}

int widthOnScreen(const QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // Room for the window's frame, which the window system adds.
    return screen ? screen->availableGeometry().width() - 40 : std::numeric_limits<int>::max();
}

void openWideEnough(QWidget& window, QWidget& part, int partWidth) {
    const bool onScreen = window.screen() || QGuiApplication::primaryScreen();
    const int room = onScreen ? widthOnScreen(window) : partWidth;
    // The part's minimum is raised just long enough for the layout to work out the window's size,
    // then put back before the resize; left in place, it would stop the user from narrowing the
    // window.
    const int kept = part.minimumWidth();
    part.setMinimumWidth(std::min(partWidth, room));
    if (window.layout()) window.layout()->activate();
    // A window already given a size keeps it as the starting point; one never sized starts from
    // its hint.
    QSize size = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    // The room is applied last and wins: a width of 500 with a minimum hint of 700 becomes 700,
    // but 640 where the room is 640.
    size.setWidth(std::min(std::max(size.width(), window.minimumSizeHint().width()), room));
    part.setMinimumWidth(kept);
    window.resize(size);
    if (window.layout()) window.layout()->activate();
}

void takeKeyboardBack(QWidget& window) {
    const QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return;
    const QWidget* modal = QApplication::activeModalWidget();
    if (!window.isVisible() || (modal && modal != window.window())) return;
    window.activateWindow();
}

KeyboardHandBack::KeyboardHandBack() {
    if (qApp) qApp->installEventFilter(this);
}

KeyboardHandBack::~KeyboardHandBack() {
    if (qApp) qApp->removeEventFilter(this);
}

bool KeyboardHandBack::eventFilter(QObject* watched, QEvent* event) {
    // Each path returns false: the filter watches events and lets them through to their receivers.
    if (event->type() != QEvent::Hide || !watched->isWidgetType()) return false;
    auto* gone = static_cast<QWidget*>(watched);
    // Popups, tooltips and splash screens have other window types and start no hand-back.
    const Qt::WindowType kind = gone->windowType();
    if (!gone->isWindow() || !gone->parentWidget() ||
        (kind != Qt::Window && kind != Qt::Dialog && kind != Qt::Sheet && kind != Qt::Tool))
        return false;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return false;
    QPointer<QWidget> below = gone->parentWidget()->window();
    // The first request waits until the current event is done, the second about 100 ms. Each looks
    // up its target afresh, and takeKeyboardBack does nothing if a visible window is active by
    // then. With `below` as context, the timers die with that window.
    for (int wait : {0, 100})
        QTimer::singleShot(wait, below, [below] {
            // A modal window still open (the one the dialog was opened from)
            // is where the user goes on; else the window it stood over.
            QWidget* to = QApplication::activeModalWidget();
            if (!to) to = below;
            if (to) takeKeyboardBack(*to);
        });
    return false;
}

}  // namespace zb::ui
