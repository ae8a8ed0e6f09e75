#pragma once
// A busy flag held for the life of one piece of work: set on entry, put
// back as it was on every way out, so nested holders leave it set until
// the outermost one ends.

#include <cstdint>

namespace zb {

class BusyFlag {
public:
    explicit BusyFlag(int16_t& flag) : flag_(flag), before_(flag) { flag_ = -1; }
    ~BusyFlag() { flag_ = before_; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    int16_t& flag_;
    int16_t before_;
};

}  // namespace zb
