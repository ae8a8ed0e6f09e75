/*
 * Builds the texts and entries that three picker lists show, from the season database and the
 * edition profile. The source tables count from 1 while the returned vectors count from 0, so the
 * loops start at 1 and the opening position is shifted down by one. The functions change nothing
 * they are given.
 */
#include "tools/view_pickers.h"

#include <algorithm>

#include "season/date_index.h"
#include "season/edition_profile.h"
#include "season/fn_text.h"
#include "season/season_db.h"
#include "season/text.h"

namespace zb {

std::vector<std::string> viewTeamTexts(const SeasonDb& db, const EditionProfile& p, int32_t list) {
    const bool main = list == kViewTeamMainList;
    const std::vector<int16_t>& teams = main ? db.Class1Teams : db.Class2Teams;
    const int16_t count = main ? db.FMD_Class1_Count : db.FMD_Class2_Count;
    std::vector<std::string> texts;
    // The stored count and the vector's size both bound the loop, so a count larger than the table
    // cannot read past its end.
    for (int16_t i = 1; i <= count && static_cast<size_t>(i) < teams.size(); ++i) {
        const int16_t t = teams[static_cast<size_t>(i)];
        if (!db.validTeam(t)) continue;
        const TeamRecord& r = db.TeamTable[static_cast<size_t>(t)];
        texts.push_back(p.isCollege() ? " " + r.Place : " " + r.Place + " " + r.Nickname);
    }
    return texts;
}

int viewTeamOpening(int16_t keptPosition, size_t entries) {
    if (entries == 0) return -1;
    // Kept position 3 of 5 entries opens index 2; 0 or 6 falls back to index 0.
    return keptPosition >= 1 && static_cast<size_t>(keptPosition) <= entries ? keptPosition - 1 : 0;
}

std::vector<StatEntry> viewStatEntries(const EditionProfile& p) {
    std::vector<StatEntry> entries;
    for (int16_t k = 1; k <= 32 && static_cast<size_t>(k) < p.StatNames.size(); ++k)
        entries.push_back({p.StatNames[static_cast<size_t>(k)], k});
    // As a sorted list box orders its entries: without regard to case.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StatEntry& a, const StatEntry& b) { return upper(a.name) < upper(b.name); });
    return entries;
}

std::vector<std::string> analyzeDateTexts(const SeasonDb& db) {
    std::vector<std::string> texts;
    if (db.DateCount < 1) return texts;
    const int16_t p = FMS_DateIndexOf(db, db.Current_Date);
    // With the current date at position 4 the entries use positions 3, 2 and 1; at position 1 the
    // list is empty.
    for (int k = 1; p - k >= 1 && k <= db.DateCount; ++k)
        texts.push_back("Analyze " + formatNumber(k, "00") + " Dates (through " +
                        FN_DateLong(static_cast<int16_t>(db.DateIndex[static_cast<size_t>(p - k)].Date)) + ")");
    return texts;
}

}  // namespace zb
