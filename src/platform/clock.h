#pragma once
// The wall clock, behind an interface so tests can fix "today".

namespace platform {

struct CivilTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual CivilTime now() const = 0;  // local time
    CivilTime today() const {
        CivilTime t = now();
        t.hour = t.minute = t.second = 0;
        return t;
    }
};

// The real clock: the C library's local time.
class SystemClock final : public Clock {
public:
    CivilTime now() const override;
};

// A clock that always answers the time it was given.
class FixedClock final : public Clock {
public:
    explicit FixedClock(CivilTime t) : t_(t) {}
    CivilTime now() const override { return t_; }
    void set(CivilTime t) { t_ = t; }

private:
    CivilTime t_;
};

}  // namespace platform
