#pragma once
// What the core asks of the window system. The Qt implementation lives in
// platform/ui/, the tests use a scripted fake.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Message box flags and answers, with the numeric values the program's
// message boxes have always used, so callers can combine them the same way.
namespace mb {
inline constexpr int OkOnly = 0;
inline constexpr int OkCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;

inline constexpr int ButtonsMask = 7;
inline constexpr int IconMask = 112;

inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Abort = 3;
inline constexpr int Retry = 4;
inline constexpr int Ignore = 5;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

// The values modal dialogs hand back to their callers. A dialog that serves
// several purposes is told its purpose through DialogMode before it is
// shown; long loops clear DialogMode and stop once the meter's Cancel (or a
// closing window) makes it non-zero again.
struct DialogProtocol {
    int32_t DialogResult = 0;
    int32_t DialogMode = 0;
    std::string InputText;
};

class Ui {
public:
    virtual ~Ui() = default;

    // Shows a message box; flags combine buttons, icon and default button.
    // Returns one of the mb:: answers.
    virtual int msgBox(const std::string& text, int flags, const std::string& title) = 0;

    // Lets the window system dispatch whatever input is waiting. Handlers of
    // other windows may run inside this call.
    virtual void doEvents() = 0;

    // The simple-text status line of the main window.
    virtual void setStatus(const std::string& text) = 0;

    // The address of the page shown in the browser pane ("" when none).
    virtual std::string browserAddress() const { return {}; }

    // The progress meter: its Cancel button sets dialog.DialogMode to 1.
    virtual void showMeter(const std::string& caption) = 0;
    virtual void setMeter(const std::string& caption, int percent) = 0;
    virtual void hideMeter() = 0;

    // The mouse pointer: the hourglass while busy, else the default.
    virtual void setHourglass(bool busy) = 0;
    // Whether the hourglass is shown, for a caller that puts it back as it was.
    virtual bool hourglassShown() const { return false; }
    // Shows at once the pointer and status line just set, for work that
    // holds up the event loop a while (a wait for another program).
    virtual void paintNow() {}
    // Called again and again while a save of the window's thread waits for
    // another program's: the window paints and answers the window system
    // (its timers run, the desktop's pings are answered), the user's input
    // is held back until the wait is over, and nothing that would save runs
    // inside it.
    virtual void pumpWhileWaiting() {}

    // The small shared dialogs. Each sets the dialog protocol as its window
    // does and returns the new DialogResult.
    // Yes/no question: 1 yes, 0 no.
    virtual int yesNo(const std::string& question, const std::string& caption) = 0;
    // Three buttons with the caller's captions: 1, 2 or 3.
    virtual int yesNoCancel(const std::string& question, const std::array<std::string, 3>& buttons) = 0;
    // One-line prompt: 1 OK (InputText = the text typed), 0 cancel
    // (InputText unchanged).
    virtual int getInput(const std::string& prompt, const std::string& initial) = 0;
    // Pick one: 1 OK (DialogMode = the zero-based position), 0 cancel.
    virtual int selectFromList(const std::string& caption, const std::vector<std::string>& items) = 0;

    // Several messages shown together, in order, in one plain-text list
    // with an OK button.
    virtual void showLines(const std::string& title, const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
        msgBox(text, 0, title);
    }

    // Notices shown while the program works on its own.
    enum class Notice { Restart, Printing };
    virtual void showNotice(Notice notice, bool visible) = 0;

    // Runs the task from the event loop once the current handler has
    // returned (never nested inside it).
    virtual void postTask(std::function<void()> task) = 0;
    // Ends the program: its event loop stops and the process exits.
    virtual void endProgram() = 0;

    DialogProtocol dialog;
};

}  // namespace platform
