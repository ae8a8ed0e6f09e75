#pragma once
// The window system the core talks to, on Qt Widgets.

#include <QElapsedTimer>
#include <QPointer>
#include <QLabel>
#include <QStatusBar>
#include <functional>

#include "platform/ui.h"
#include "widgets/ui/window_placement.h"

class QWidget;

namespace zb::ui {

class FrmYesNo;
class FrmYesNoCancel;
class FrmGetInput;
class FrmMeter;
class FrmReini;
class FrmPrinting;

class QtUi final : public platform::Ui {
public:
    QtUi();
    ~QtUi() override;

    int msgBox(const std::string& text, int flags, const std::string& title) override;
    void doEvents() override;
    void setStatus(const std::string& text) override;
    std::string browserAddress() const override;
    void showMeter(const std::string& caption) override;
    void setMeter(const std::string& caption, int percent) override;
    void hideMeter() override;
    void setHourglass(bool busy) override;
    bool hourglassShown() const override { return hourglassDepth_ > 0; }
    void paintNow() override;
    void pumpWhileWaiting() override;
    int yesNo(const std::string& question, const std::string& caption) override;
    int yesNoCancel(const std::string& question, const std::array<std::string, 3>& buttons) override;
    int getInput(const std::string& prompt, const std::string& initial) override;
    int selectFromList(const std::string& caption, const std::vector<std::string>& items) override;
    void showLines(const std::string& title, const std::vector<std::string>& lines) override;
    void showNotice(Notice notice, bool visible) override;
    // Tasks that reach the event loop while a save of the window's thread
    // waits or holds its lock run once the save is over.
    void postTask(std::function<void()> task) override;
    void endProgram() override;
    // Whether endProgram was called (start-up checks it before the event
    // loop runs).
    bool ended() const { return ended_; }

    // The main window provides the status bar, the parent of message boxes
    // and the browser pane's address once it exists.
    void setStatusBar(QStatusBar* bar);
    // The text of the status line.
    QString statusText() const;
    void setParentWindow(QWidget* w) { parent_ = w; }
    void setAddressProvider(std::function<std::string()> f) { address_ = std::move(f); }

    // The shared windows, loaded on first use and only hidden afterwards,
    // so they keep the texts their last caller set. frmSelectFromList is
    // built anew for every use.
    FrmYesNo& frmYesNo();
    FrmYesNoCancel& frmYesNoCancel();
    FrmGetInput& frmGetInput();
    FrmMeter& frmMeter();
    FrmReini& frmReini();
    FrmPrinting& frmPrinting();

private:
    template <class Window>
    Window& loaded(QPointer<Window>& window);

    QPointer<QStatusBar> statusBar_;
    // The status line is a permanent label: a temporary status message
    // would be wiped by every menu item's status tip.
    QPointer<QLabel> statusLabel_;
    QPointer<QWidget> parent_;
    std::function<std::string()> address_;
    QElapsedTimer sinceYield_;
    int hourglassDepth_ = 0;
    bool ended_ = false;
    QPointer<FrmYesNo> yesNo_;
    QPointer<FrmYesNoCancel> yesNoCancel_;
    QPointer<FrmGetInput> getInput_;
    QPointer<FrmMeter> meter_;
    QPointer<FrmReini> reini_;
    QPointer<FrmPrinting> printing_;
    // A meter or dialog that had the keyboard gives it back as it goes.
    KeyboardHandBack handBack_;
};

}  // namespace zb::ui
