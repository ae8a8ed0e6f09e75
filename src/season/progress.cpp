/*
 * Runs the meter of a long loop: each step or yield lets window messages in and only then reads
 * DialogMode, so a Cancel clicked meanwhile makes it return false.
 */
#include "season/progress.h"

#include "season/outcome.h"

namespace zb {

MeterLoop::MeterLoop(platform::Ui& ui, const std::string& caption, bool visible)
    : ui_(ui), visible_(visible), caption_(caption) {
    // Cleared before the first yield, so an earlier loop's cancel cannot stop this one.
    ui_.dialog.DialogMode = 0;
    if (visible_) {
        ui_.showMeter(caption_);
        ui_.setMeter(caption_, 0);
    }
    main_do_events(ui_);
}

MeterLoop::~MeterLoop() {
    if (visible_) ui_.hideMeter();
}

bool MeterLoop::step(long long done, long long total) {
    lastPercent_ = total > 0 ? static_cast<int>(done * 100 / total) : 0;
    if (visible_) ui_.setMeter(caption_, lastPercent_);
    main_do_events(ui_);
    return !cancelled();
}

bool MeterLoop::yield() {
    main_do_events(ui_);
    return !cancelled();
}

void MeterLoop::setCaption(const std::string& caption) {
    caption_ = caption;
    if (visible_) ui_.setMeter(caption_, lastPercent_);
}

}  // namespace zb
