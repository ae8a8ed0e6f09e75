#pragma once
// The messages of file work done under a folder's save lock, held until
// the lock is dropped: a message box waits for the user, and every other
// program's save would wait behind it. Everything else goes straight to
// the window. Only for work that tells and asks nothing: each box held is
// answered OK, or Cancel where it offers a choice, and no question is
// asked, so that nothing goes on on the user's word.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui.h"
#include "season/folder_lock.h"

namespace zb {

class HeldMessages final : public platform::Ui {
public:
    explicit HeldMessages(platform::Ui& ui) : ui_(ui) {}
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Shows the messages held, in order, and forgets them.
    void show() {
        std::vector<Box> boxes = std::move(boxes_);
        boxes_.clear();
        for (const Box& b : boxes) ui_.msgBox(b.text, b.flags, b.title);
    }

    // The texts held, in order: for work whose messages are listed
    // elsewhere instead of shown.
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const Box& b : boxes_) t.push_back(b.text);
        return t;
    }

    int msgBox(const std::string& text, int flags, const std::string& title) override {
        boxes_.push_back({text, flags, title});
        return (flags & platform::mb::ButtonsMask) == platform::mb::OkOnly ? platform::mb::Ok : platform::mb::Cancel;
    }
    void doEvents() override { ui_.doEvents(); }
    void setStatus(const std::string& text) override { ui_.setStatus(text); }
    std::string browserAddress() const override { return ui_.browserAddress(); }
    void showMeter(const std::string& caption) override { ui_.showMeter(caption); }
    void setMeter(const std::string& caption, int percent) override { ui_.setMeter(caption, percent); }
    void hideMeter() override { ui_.hideMeter(); }
    void setHourglass(bool busy) override { ui_.setHourglass(busy); }
    bool hourglassShown() const override { return ui_.hourglassShown(); }
    void paintNow() override { ui_.paintNow(); }
    void pumpWhileWaiting() override { ui_.pumpWhileWaiting(); }
    // Questions are not asked: each gets No, Cancel or nothing.
    int yesNo(const std::string&, const std::string&) override { return dialog.DialogResult = 0; }
    int yesNoCancel(const std::string&, const std::array<std::string, 3>&) override { return dialog.DialogResult = 3; }
    int getInput(const std::string&, const std::string&) override { return dialog.DialogResult = 0; }
    int selectFromList(const std::string&, const std::vector<std::string>&) override { return dialog.DialogResult = 0; }
    void showNotice(Notice notice, bool visible) override { ui_.showNotice(notice, visible); }
    void postTask(std::function<void()> task) override { ui_.postTask(std::move(task)); }
    void endProgram() override { ui_.endProgram(); }

private:
    struct Box {
        std::string text;
        int flags;
        std::string title;
    };
    platform::Ui& ui_;
    std::vector<Box> boxes_;
};

// Does `work` under the save lock of `dir`, handing it a Ui whose messages
// are shown once the lock is dropped, and gives what `work` gave. None,
// with nothing done, when another program's save held the lock all the
// wait through.
inline std::optional<bool> underSaveLock(const std::string& dir, platform::Ui& ui,
                                         const std::function<bool(platform::Ui&)>& work) {
    HeldMessages held(ui);
    bool done = false;
    {
        const FolderLock lock(dir);
        if (!lock.acquired()) return std::nullopt;
        done = work(held);
    }
    held.show();
    return done;
}

}  // namespace zb
