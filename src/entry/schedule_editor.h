#pragma once
// The schedule editor behind "Modify Schedules" (frmEnterPlayoffs, the
// season of the current date) and "Edit Old Stats" (frmOldStatEditor, the
// 2008 season): the games of the chosen date, Add and Modify through the
// team picker frmSelectTeams, Delete after a question, and Save of the
// whole season. The window shows what this holds; every change happens
// here.

#include <cstdint>
#include <string>
#include <vector>

#include "entry/schedule_copy.h"

namespace zb {

struct Session;

inline constexpr const char* kTeamPicker = "frmSelectTeams";
inline constexpr int16_t kOldStatSeason = 2008;
inline constexpr int32_t kScheduleHelp = 2590;

struct ScheduleEntry {
    std::string text;
    int32_t game = 0;  // index in the copy; for "No Games" where a game would go
};

class ScheduleEditor {
public:
    // year 0: the season of the current date at each opening.
    ScheduleEditor(Session& s, int16_t year) : s_(s), year_(year) {}

    // Reads the season afresh and lists the current date (held to the
    // calendar's range). False, after "Can't read schedule file!" and with
    // DialogResult 0, when it cannot be read.
    bool open();

    const ScheduleCopy& copy() const { return copy_; }
    const ScheduleRange& range() const { return range_; }
    int16_t date() const { return date_; }
    const std::vector<ScheduleEntry>& entries() const { return entries_; }
    bool noGames() const { return gameEntries_ == 0; }
    bool hasGamesOn(int16_t day) const { return zb::hasGamesOn(copy_, day); }

    // The calendar's date changed.
    void setDate(int16_t day);

    // The buttons; `selected` is the list position, from 0. Each answers
    // whether the copy changed.
    bool add();
    bool modify(int selected);
    bool remove(int selected);
    // True when the season's files are written (DialogResult 1; a user
    // line file that could not be read is left as it was); false, with
    // the files unchanged and DialogResult 0, when a write failed.
    bool save();
    void cancel();

private:
    void listGames();
    int32_t gameAt(int selected) const;
    void warn(const std::string& text, int icon) const;

    Session& s_;
    int16_t year_;
    ScheduleCopy copy_;
    ScheduleRange range_;
    int16_t date_ = 0;
    std::vector<ScheduleEntry> entries_;
    int32_t gameEntries_ = 0;
};

}  // namespace zb
