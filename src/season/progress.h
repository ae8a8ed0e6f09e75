#pragma once
// The protocol of a long loop with the progress meter: caption, share 0,
// DialogMode cleared, meter shown and one yield; after each step the share,
// a yield and a look at DialogMode, which the meter's Cancel sets to 1.
// The meter hides when the loop object goes, on every path.

#include <string>

#include "platform/ui.h"

namespace zb {

class MeterLoop {
public:
    // With visible false nothing is shown, but the loop still yields and
    // still stops on a cancel.
    MeterLoop(platform::Ui& ui, const std::string& caption, bool visible = true);
    ~MeterLoop();
    MeterLoop(const MeterLoop&) = delete;
    MeterLoop& operator=(const MeterLoop&) = delete;

    // Records `done` of `total` steps, yields; false once cancelled.
    bool step(long long done, long long total);
    bool cancelled() const { return ui_.dialog.DialogMode != 0; }
    void setCaption(const std::string& caption);

private:
    platform::Ui& ui_;
    bool visible_;
    std::string caption_;
    int lastPercent_ = 0;
};

}  // namespace zb
