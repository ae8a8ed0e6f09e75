#pragma once
// What the tuners keep for the run of the program: the unattended values
// the batch tuner sets before it opens the tuner for each formula, and the
// settings file a later batch uses again when no other file is chosen.

#include <cstdint>
#include <string>

namespace zb {

inline constexpr int32_t kNoTriesLimit = 999999999;
inline constexpr int32_t kNoMinutesLimit = 999999999;
inline constexpr float kNoScoreLimit = 1e9f;

struct TarnwellBatch {
    bool TarnwellMode = false;  // the tuner runs unattended
    int32_t TarnwellMaxTries = kNoTriesLimit;
    int32_t TarnwellMaxMinutes = kNoMinutesLimit;
    // A limit the batch leaves disabled keeps the value of the last batch
    // that read it (0 before any); the batch says whether it is in force.
    float TarnwellMinUnits = 0;
    float TarnwellMinPercent = 0;  // percent, 60 to 95
    bool unitsLimitOn = false;
    bool percentLimitOn = false;
    int16_t TunerTarget = 0;  // 0..4: the one target without a settings file

    // The goals in force: a disabled limit is no limit.
    float minUnits() const { return unitsLimitOn ? TarnwellMinUnits : kNoScoreLimit; }
    float minPercent() const { return percentLimitOn ? TarnwellMinPercent : kNoScoreLimit; }
};

struct TuningState {
    TarnwellBatch batch;
    std::string TunerSettingsPath;  // outlives the batch window
    // Why the last unattended run ended without saving, when it failed;
    // empty otherwise. The batch lists it at the end.
    std::string unattendedFailure;
    // The last unattended run could not save its formula.
    bool unattendedSaveFailed = false;
};

}  // namespace zb
