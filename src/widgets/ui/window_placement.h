#pragma once
// Placement helpers shared by the program's windows: layouts were drawn in
// twips, and most windows centre themselves on the screen. And the way the
// keyboard comes back to a window when one above it goes.

#include <QObject>
#include <Qt>

class QAbstractItemView;
class QWidget;

namespace zb::ui {

// Twips (1/1440 inch) to pixels at the widget's screen resolution.
int twipsToPixels(int twips, const QWidget* widget);

// Left = (screen width - window width) / 2, top likewise.
void centreOnScreen(QWidget& window);

// A dialog frame with a title but without a close box.
Qt::WindowFlags noCloseBoxFlags();

// How wide an item view must be to show every column whole: the columns,
// the row numbers when shown, the frame and a vertical scroll bar.
int widthForColumns(const QAbstractItemView& view);

// How wide a window may open on its screen, its frame left out.
int widthOnScreen(const QWidget& window);

// Makes `window` open at least wide enough for `part` to be `partWidth`
// wide, as far as its screen has room. Only the window's size changes: the
// user may still make it narrower.
void openWideEnough(QWidget& window, QWidget& part, int partWidth);

// Gives the keyboard back to `window` when no shown window of the program
// has it: a window that took it (a meter, a dialog) has gone, and without
// a window manager to hand it on every key would do nothing. A window
// that is hidden, or one under a modal window, is left as it is.
void takeKeyboardBack(QWidget& window);

// While it lives, a window of the program that goes away while the
// program has the keyboard (a meter, a dialog, a tool window) hands it to
// the modal window still open, else to the window it stood over, as a
// window manager does. The request is made again once the desktop has told
// of the window's going, since a desktop without a window manager refuses
// an older one. While another program has the keyboard nothing is asked.
class KeyboardHandBack : public QObject {
public:
    KeyboardHandBack();
    ~KeyboardHandBack() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zb::ui
