#pragma once
// The progress-and-cancel token of long loops, and its window form.
//
// MeterLoop is the protocol of a loop with the progress meter: caption,
// share 0, DialogMode cleared, meter shown and one yield; after each step
// the share, a yield and a look at DialogMode, which the meter's Cancel
// sets to 1. The meter hides when the loop object goes, on every path.
//
// SharedProgress is the token of a loop on a worker thread: the share and
// the cancel are atomics that the window polls and sets.

#include <atomic>
#include <string>

#include "platform/ui.h"

namespace zb {

class Progress {
public:
    virtual ~Progress() = default;
    // Records `done` of `total` steps; false once the loop is to stop.
    virtual bool step(long long done, long long total) = 0;
    virtual bool cancelled() const = 0;
};

class MeterLoop final : public Progress {
public:
    // With visible false nothing is shown, but the loop still yields and
    // still stops on a cancel.
    MeterLoop(platform::Ui& ui, const std::string& caption, bool visible = true);
    ~MeterLoop() override;
    MeterLoop(const MeterLoop&) = delete;
    MeterLoop& operator=(const MeterLoop&) = delete;

    // Records `done` of `total` steps, yields; false once cancelled.
    bool step(long long done, long long total) override;
    // Yields without moving the bar; false once cancelled.
    bool yield();
    bool cancelled() const override { return ui_.dialog.DialogMode != 0; }
    void setCaption(const std::string& caption);

private:
    platform::Ui& ui_;
    bool visible_;
    std::string caption_;
    int lastPercent_ = 0;
};

class SharedProgress final : public Progress {
public:
    bool step(long long done, long long total) override {
        total_ = total;
        done_ = done;
        return !cancel_;
    }
    bool cancelled() const override { return cancel_; }
    void cancel() { cancel_ = true; }
    long long done() const { return done_; }
    long long total() const { return total_; }

private:
    std::atomic<long long> done_{0}, total_{0};
    std::atomic<bool> cancel_{false};
};

}  // namespace zb
