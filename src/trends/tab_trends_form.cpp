/*
 * Keeps a dialog's form and one trend query in step. Loading resets the form and fills the lists
 * that stay fixed, activation fills the rest and derives the choices from the query, and each
 * click handler changes the form and reads all of it back into the query. The query lives in the
 * session and is edited in place, so a choice takes effect at once and not only at OK. Lists count
 * from 0 while most query fields count from 1, so the code keeps converting between them. A group
 * or list without a selection mostly leaves its query field as it was.
 */
#include "trends/tab_trends_form.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/numeric.h"
#include "season/text.h"
#include "session/session.h"
#include "trends/trend_texts.h"

namespace zb {

namespace {

// Margins count from 0, so the entry's position is the margin itself, 0 to 99.
constexpr int kMarginEntries = 100;
constexpr int kStreakEntries = 10;
constexpr int kRestEntries = 20;
// Beyond a byte a day count would run into the season of DateValue.
constexpr int kMostDays = 255;
// The stadium list's entries and the stadium types they stand for.
constexpr std::array<const char*, 5> kStadiumTexts = {"Dome", "Open Natural Surface", "Open Artificial Surface",
                                                      "Retractable Dome Natural Surface",
                                                      "Retractable Dome Artificial Surface"};
// Runs parallel to the texts above. The position is what the list holds and the type is what the
// query holds: entry 1 stands for type 0, entry 3 for type 4.
constexpr std::array<int32_t, 5> kStadiumTypes = {3, 0, 2, 4, 5};

// The list each margin's pair of boxes brings up, by the bit of the first
// box of the pair (0, 1, 2; the second box is bit + 4).
FormList& marginList(TabTrendsForm& f, int pair) {
    return pair == 0 ? f.ComboAfterPts : pair == 1 ? f.ComboAfterAtsPts : f.ComboAfterOUPts;
}

// Turns a one-bit flag into its option number, the inverse of 1 << option: 8 gives 3. Zero has no
// logarithm and is taken as option 0, the same as the flag 1.
int optionOfBits(long long value) {
    return value == 0 ? 0 : static_cast<int>(std::lround(std::log2(static_cast<double>(value))));
}

// DateValue packs two numbers: the season's row in the high byte and the month, weekday or day
// count in the low one. 0x030A is season row 3 with 10 below it.
int lowByte(int32_t v) { return v & 0xFF; }
// The mask drops the sign extension of a stored 16-bit value. Row 200 is stored as -14336; masked
// it is 51200 again, and the shift gives back 200.
int highByte(int32_t v) { return (v & 0xFFFF) >> 8; }

TrendQuery& queryOf(Session& s) { return s.trends.TeamHistoryQuery; }

std::string teamName(const TeamRecord& r) { return r.Place + " " + r.Nickname; }

const TeamRecord& teamAt(const SeasonDb& db, int16_t team) { return db.TeamTable[static_cast<size_t>(team)]; }

// Conferences, then each conference's divisions, with their codes.
void fillConferences(const SeasonDb& db, FormList& list) {
    std::vector<std::string> texts;
    std::vector<int32_t> data;
    for (int16_t c = 1; c <= db.ConferenceCount; ++c) {
        const ConferenceRecord& r = db.ConferenceTable[static_cast<size_t>(c)];
        texts.push_back(r.Name + " Conf.");
        // A conference's own code is a multiple of 100 and its divisions follow it, so conference
        // 3 is 300 and its second division 302. Reading the team choice back relies on this to
        // tell the two apart.
        data.push_back(c * 100);
        // The second test keeps a division count larger than the name array from reading past its
        // end.
        for (int16_t d = 1; d <= r.DivisionCount && d < static_cast<int16_t>(r.DivisionNames.size()); ++d) {
            texts.push_back(r.Name + " Conf. (" + r.DivisionNames[static_cast<size_t>(d)] + " Div.)");
            data.push_back(c * 100 + d);
        }
    }
    list.fill(std::move(texts), std::move(data));
}

void fillTeams(const SeasonDb& db, FormList& list, const std::string& prefix) {
    std::vector<std::string> texts;
    std::vector<int32_t> data;
    for (int16_t i = 1; i <= db.FMD_Class1_Count; ++i) {
        const int16_t t = db.Class1Teams[static_cast<size_t>(i)];
        texts.push_back(prefix + teamName(teamAt(db, t)));
        // The item data is the team's number in the team table, not its place in this list, so a
        // selection is looked up by data and not by position.
        data.push_back(t);
    }
    list.fill(std::move(texts), std::move(data));
}

// "1 day", "2 days", ... up to 1.1 times the first season's length in days.
void fillDayList(const SeasonDb& db, FormList& list) {
    int n = 0;
    if (db.SeasonCount >= 1) {
        const SeasonEntry& first = db.SeasonTable[1];
        // A season of 150 days gives 165 entries; one of 300 days would give 330 and is cut to 255
        // below.
        n = roundEven<int>((first.LastDate - first.FirstDate) * 1.1);
    }
    n = std::min(n, kMostDays);
    // The first entry is there even when no season is loaded, so the list is never empty.
    std::vector<std::string> texts{"1 day"};
    std::vector<int32_t> data{1};
    for (int d = 2; d <= n; ++d) {
        texts.push_back(std::to_string(d) + " days");
        data.push_back(d);
    }
    list.fill(std::move(texts), std::move(data));
}

// Numbers run from first and are stored as item data too: 20 entries from 1 give 1 to 20, and 100
// from 0 give 0 to 99.
void fillNumbered(FormList& list, int entries, int first, const std::string& before, const std::string& after) {
    std::vector<std::string> texts;
    std::vector<int32_t> data;
    for (int k = 0; k < entries; ++k) {
        texts.push_back(before + std::to_string(k + first) + after);
        data.push_back(k + first);
    }
    list.fill(std::move(texts), std::move(data));
}

// "PK", "1 Point", then 1.5 to 98 points by halves; item data in tenths.
void fillExactLines(FormList& list) {
    std::vector<std::string> texts{"PK", "1 Point"};
    std::vector<int32_t> data{0, 10};
    // Counting in whole tenths keeps the steps exact, so a stored line value can be found again by
    // equality. The loop adds 194 entries, from 15 for 1.5 points to 980 for 98.
    for (int tenths = 15; tenths <= 980; tenths += 5) {
        texts.push_back(generalText(tenths / 10.0) + " Points");
        data.push_back(tenths);
    }
    list.fill(std::move(texts), std::move(data));
}

void fillNames(FormList& list, const std::vector<std::string>& names) {
    std::vector<int32_t> data;
    // The data is one more than the position, so months come out as 1 to 12 and weekdays as 1 to
    // 7.
    for (size_t i = 0; i < names.size(); ++i) data.push_back(static_cast<int32_t>(i + 1));
    list.fill(names, std::move(data));
}

std::string goodBadCaption(bool good, const Settings& t) {
    // The percentage is cut to at most six characters to keep the caption short.
    const std::string p = left(formatNumber(good ? t.GoodBad_goodpct : t.GoodBad_badpct, "0.###"), 6);
    const std::string n = std::to_string(t.GoodBad_ngames);
    return good ? "Good Teams, Won/Loss pct greater than " + p + " over last " + n + " games"
                : "Bad Teams,  Won/Loss pct less than " + p + " over last " + n + " games";
}

// ---- which lists each choice shows

void showTeamLists(TabTrendsForm& f) {
    f.ComboTeam.visible = f.teamOption == tab_option::ATeam;
    f.ComboConf.visible = f.teamOption == tab_option::AConference;
}

// The parameter list of the chosen opponent kind alone; a kind without a
// parameter shows none.
void showOpponentLists(TabTrendsForm& f) {
    const int o = f.opponentOption;
    f.ComboMatchup.visible = o == tab_option::VsTeam;
    f.ComboOppConf.visible = o == tab_option::VsConference;
    f.ComboExactLine.visible = o == tab_option::ExactLine;
    f.ComboStadium.visible = f.stadiumOffered && o == kStadiumOption;
}

void showDateLists(TabTrendsForm& f) {
    f.Combo1.visible = f.Combo2.visible = f.dateOption == tab_option::FromTo;
    f.Combo5.visible = f.dateOption == tab_option::Season;
}

void showFilterLists(TabTrendsForm& f) {
    f.Combo4.visible = f.filterOption == tab_option::Month;
    f.Combo6.visible = f.filterOption == tab_option::Weekday;
    // Early and late share one day list, so switching between them keeps the chosen number of
    // days.
    f.Combo3.visible = f.filterOption == tab_option::Early || f.filterOption == tab_option::Late;
}

// Only option 0 hides the list; it also shows when no rest option is chosen (-1).
void showRestList(TabTrendsForm& f) { f.ComboAfterDaysRest.visible = f.restOption != 0; }

// Every list as the choices and the query call for it.
void TabTrends_ShowControls(const TrendQuery& q, TabTrendsForm& f) {
    // With no team option chosen, the query's own kind and team count decide which list shows. The
    // margin lists are not handled here, because reading the after boxes sets their visibility.
    if (f.teamOption >= 0) {
        showTeamLists(f);
    } else {
        f.ComboConf.visible = q.TeamKind == team_kind::Conference;
        f.ComboTeam.visible = !f.ComboConf.visible && q.TeamsUsed <= 1;
    }
    showOpponentLists(f);
    showDateLists(f);
    showFilterLists(f);
    showRestList(f);
}

// ---- activation, one group at a time

void activateTeam(const SeasonDb& db, const TrendQuery& q, TabTrendsForm& f) {
    // Stays -1 for a kind without a case below, or for a team count that is not none, one or the
    // whole main list. Reading back then leaves the team fields alone.
    f.teamOption = -1;
    switch (q.TeamKind) {
        case team_kind::Conference:
            if (f.ComboConf.selectData(q.ConfCode)) f.ComboTeam.select(0);
            f.teamOption = tab_option::AConference;
            break;
        case 0:
        case team_kind::One:
        case team_kind::Bad:
        case team_kind::Good:
            if (q.TeamsUsed == 0) {
                f.ComboTeam.select(0);
                f.ComboConf.select(0);
                f.teamOption = tab_option::ATeam;
            } else if (q.TeamsUsed == 1) {
                // The first team sits in slot 1 of Teams, and the size test guards a list that has
                // no such slot. The conference list returns to its first entry only if the team
                // was found.
                if (f.ComboTeam.selectData(q.Teams.size() > 1 ? q.Teams[1] : 0)) f.ComboConf.select(0);
                f.teamOption = tab_option::ATeam;
            } else if (q.TeamsUsed == db.FMD_Class1_Count) {
                f.ComboTeam.select(0);
                f.ComboConf.select(0);
                f.teamOption = tab_option::AllTeams;
            }
            // These come after the count tests on purpose: a good or bad teams query also holds
            // teams, and its kind must win over the option the count suggested.
            if (q.TeamKind == team_kind::Good) f.teamOption = tab_option::GoodTeams;
            if (q.TeamKind == team_kind::Bad) f.teamOption = tab_option::BadTeams;
            break;
        default:
            f.ComboTeam.select(0);
            f.ComboConf.select(0);
    }
}

void activateOpponent(const TrendQuery& q, TabTrendsForm& f) {
    const int option = optionOfBits(q.OppKind);
    // Without the stadium option the valid range ends just before it, so a stored stadium query
    // then shows no choice.
    const int options = f.stadiumOffered ? kOpponentOptions : kStadiumOption;
    f.opponentOption = option >= 0 && option < options ? option : -1;
    FormList* lists[] = {&f.ComboMatchup, &f.ComboOppConf, &f.ComboStadium, &f.ComboExactLine};
    // Puts all parameter lists but the given one on their first entry; with nullptr, all four.
    const auto firstEntriesBut = [&](const FormList* kept) {
        for (FormList* l : lists)
            if (l != kept) l->select(0);
    };
    switch (q.OppKind) {
        case opp::HeadToHead:
            // If the stored opponent is not in the list, it is left without a selection and the
            // other lists are not touched. Reading back then keeps the stored value.
            if (f.ComboMatchup.selectData(q.OppValue)) firstEntriesBut(&f.ComboMatchup);
            break;
        case opp::VsConference:
            if (f.ComboOppConf.selectData(q.OppValue)) firstEntriesBut(&f.ComboOppConf);
            break;
        case opp::Stadium: {
            // The query stores the type, so its position has to be searched for. An unknown type
            // selects nothing rather than a wrong stadium.
            const auto* at = std::find(kStadiumTypes.begin(), kStadiumTypes.end(), q.OppValue);
            f.ComboStadium.select(at == kStadiumTypes.end() ? -1 : static_cast<int32_t>(at - kStadiumTypes.begin()));
            firstEntriesBut(&f.ComboStadium);
            break;
        }
        case opp::ExactLine:
            f.ComboExactLine.selectData(q.OppValue);
            firstEntriesBut(&f.ComboExactLine);
            break;
        case 0:
            firstEntriesBut(nullptr);
            break;
        default:
            firstEntriesBut(&f.ComboExactLine);
    }
}

void activateAfter(const TrendQuery& q, TabTrendsForm& f) {
    // Box b and bit b of AfterBits are the same condition, here and when reading back.
    for (int b = 0; b < kAfterBoxes; ++b) f.afterBoxes[static_cast<size_t>(b)] = (q.AfterBits >> b) & 1;
    const bool any = q.AfterBits != 0;
    // A streak counts from 1 and the list from 0, so a streak of 3 selects entry 2. With no after
    // condition, stored streaks and margins are ignored and the first entries are shown.
    f.ComboAfter.select(any ? q.AfterStreak - 1 : 0);
    f.ComboAfterPts.select(any ? q.MarginSU : 0);
    f.ComboAfterAtsPts.select(any ? q.MarginATS : 0);
    f.ComboAfterOUPts.select(any ? q.MarginOU : 0);
    // A rest mode without a button of its own leaves none chosen.
    const int option = optionOfBits(q.RestMode);
    f.restOption = option >= 0 && option <= 2 ? option : -1;
    f.ComboAfterDaysRest.select(f.restOption == 0 ? 0 : q.RestLimit - 1);
}

void activateWhen(Session& s, TrendQuery& q, TabTrendsForm& f) {
    const SeasonDb& db = s.season;
    f.databaseCaption = "Current Database Only (" + db.FMD_Database + ")";
    // The form has one choice for dates and one for the filter, while the query has flags. The
    // tests run in order and a later one wins, so Season beats CurrentDatabase if both are set.
    f.dateOption = tab_option::FromTo;
    if (q.DateFlags & date_flag::CurrentDatabase) f.dateOption = tab_option::Database;
    if (q.DateFlags & date_flag::Season) f.dateOption = tab_option::Season;
    f.filterOption = tab_option::AllGames;
    if (q.DateFlags & date_flag::Month) f.filterOption = tab_option::Month;
    if (q.DateFlags & date_flag::Weekday) f.filterOption = tab_option::Weekday;
    if (q.DateFlags & date_flag::Early) f.filterOption = tab_option::Early;
    if (q.DateFlags & date_flag::Late) f.filterOption = tab_option::Late;

    // The range always ends at the current date when the dialog opens: on
    // a date without games, at the last game date before it.
    if (q.FromIndex == 0) q.FromIndex = 1;
    q.ToIndex = rangeEndPosition(db, db.Current_Date);
    // Date positions start at 1 in the query, entries at 0.
    f.Combo1.select(q.FromIndex - 1);
    f.Combo2.select(q.ToIndex - 1);

    f.Combo4.select(0);
    f.Combo6.select(0);
    // The season's row is in the high byte: 0x0300 selects entry 2. The day list is not set here,
    // since the activation has already done so.
    f.Combo5.select(f.dateOption == tab_option::Season ? highByte(q.DateValue) - 1 : 0);
    if (f.filterOption == tab_option::Month)
        f.Combo4.select(lowByte(q.DateValue) - 1);
    else if (f.filterOption == tab_option::Weekday)
        f.Combo6.select(lowByte(q.DateValue) - 1);
}

// ---- reading back, one group at a time

std::vector<int16_t> mainListTeams(const SeasonDb& db) {
    const std::span<const int16_t> teams = db.mainListTeams();
    return {teams.begin(), teams.end()};
}

void readTeam(const SeasonDb& db, TrendQuery& q, const TabTrendsForm& f) {
    switch (f.teamOption) {
        case tab_option::ATeam: {
            // Read before setTeams replaces the list, so the current team survives when nothing is
            // selected.
            const int16_t kept = q.Teams.size() > 1 ? q.Teams[1] : int16_t{0};
            q.TeamKind = team_kind::One;
            q.setTeams({f.ComboTeam.hasSelection() ? static_cast<int16_t>(f.ComboTeam.selectedData()) : kept});
            q.ConfCode = 0;
            break;
        }
        case tab_option::AConference: {
            q.TeamKind = team_kind::Conference;
            // With no selection the old code stays, and the team list below is still rebuilt from
            // it.
            if (f.ComboConf.hasSelection()) q.ConfCode = static_cast<int16_t>(f.ComboConf.selectedData());
            const int year = db.Current_Year;
            std::vector<int16_t> teams;
            for (int16_t t : mainListTeams(db)) {
                const TeamRecord& r = teamAt(db, t);
                // 300 takes every team whose conference is 3, and 302 only those whose full code
                // is 302. Both are asked for the current year, so a team that has moved counts
                // where it is now.
                if (q.ConfCode % 100 == 0 ? r.Conference(year) == q.ConfCode / 100 : r.ConfDivCode(year) == q.ConfCode)
                    teams.push_back(t);
            }
            q.setTeams(teams);
            break;
        }
        case tab_option::AllTeams:
        case tab_option::BadTeams:
        case tab_option::GoodTeams:
            // All three options take the same main-list teams; only the kind tells them apart.
            q.TeamKind = f.teamOption == tab_option::AllTeams  ? team_kind::One
                         : f.teamOption == tab_option::BadTeams ? team_kind::Bad
                                                                : team_kind::Good;
            q.setTeams(mainListTeams(db));
            break;
        default:
            break;  // no choice: the team fields stay
    }
}

void readAfter(TrendQuery& q, TabTrendsForm& f) {
    q.AfterBits = 0;
    // All margin lists are hidden first and then shown again by the boxes that are on, because
    // their visibility is used below to decide which margins count.
    for (int pair = 0; pair < 3; ++pair) marginList(f, pair).visible = false;
    for (int b = 0; b < kAfterBoxes; ++b) {
        if (!f.afterBoxes[static_cast<size_t>(b)]) continue;
        q.AfterBits |= 1 << b;
        // Only bits 0 to 2 and 4 to 6 have a margin. Both boxes of a pair lead to the same list:
        // bits 2 and 6 both give 2, the over/under list.
        if (b < 3 || (b >= 4 && b < 7)) marginList(f, b % 4).visible = true;
    }
    // A hidden list resets its margin to 0, while a visible one without a selection keeps the
    // stored margin. This must come before the streak is settled, which depends on the margins.
    int16_t* margins[] = {&q.MarginSU, &q.MarginATS, &q.MarginOU};
    for (int pair = 0; pair < 3; ++pair) {
        const FormList& l = marginList(f, pair);
        if (!l.visible)
            *margins[pair] = 0;
        else if (l.hasSelection())
            *margins[pair] = static_cast<int16_t>(l.listIndex);
    }
    // A streak of more than one game and a margin exclude each other.
    const bool anyMargin = q.MarginSU || q.MarginATS || q.MarginOU;
    f.ComboAfter.enabled = q.AfterBits != 0 && !anyMargin;
    // Returning to the first entry makes the streak read just below 1, so a margin is never
    // combined with a longer run.
    if (q.AfterBits != 0 && anyMargin) f.ComboAfter.select(0);
    f.ComboAfter.visible = true;
    // With no after condition the streak is 1, whatever the list shows.
    if (q.AfterBits == 0)
        q.AfterStreak = 1;
    else if (f.ComboAfter.hasSelection())
        q.AfterStreak = static_cast<int16_t>(f.ComboAfter.listIndex + 1);
}

void readRest(TrendQuery& q, const TabTrendsForm& f) {
    // Three outcomes: option 0 clears the limit as well, 1 and 2 set mode and limit, and a
    // negative option leaves both as they were, so a mode without a button survives the dialog.
    if (f.restOption == 0) {
        q.RestMode = rest::Any;
        q.RestLimit = 0;
    } else if (f.restOption > 0) {
        q.RestMode = f.restOption == 1 ? rest::LessThan : rest::MoreThan;
        if (f.ComboAfterDaysRest.hasSelection()) q.RestLimit = static_cast<int16_t>(f.ComboAfterDaysRest.listIndex + 1);
    }
}

void readOpponent(TrendQuery& q, const TabTrendsForm& f) {
    const int o = f.opponentOption;
    // A kind the form cannot show stays in the query untouched instead of being overwritten.
    if (o < 0 || (o == kStadiumOption && !f.stadiumOffered)) return;
    // Option 3 becomes 8. A query that came in with kind 0 is shown as option 0 and so leaves with
    // kind 1.
    q.OppKind = 1 << o;
    const FormList* list = o == tab_option::VsTeam         ? &f.ComboMatchup
                           : o == tab_option::VsConference ? &f.ComboOppConf
                           : o == tab_option::ExactLine    ? &f.ComboExactLine
                           : o == kStadiumOption           ? &f.ComboStadium
                                                           : nullptr;
    // A kind without a list takes no parameter, and clearing the value keeps one from an earlier
    // kind from lingering.
    if (!list) {
        q.OppValue = 0;
    } else if (list->hasSelection()) {
        // The stadium list stores positions, so its entry is translated to a type; the other lists
        // carry the query's value as item data.
        q.OppValue = static_cast<int16_t>(list == &f.ComboStadium ? kStadiumTypes[static_cast<size_t>(list->listIndex)]
                                                                   : list->selectedData());
    }
}

void readWhen(TrendQuery& q, const TabTrendsForm& f) {
    // Kept because the value is rebuilt from 0: a list without a selection falls back to its own
    // byte of the old one.
    const int32_t was = q.DateValue;
    int32_t value = 0;
    switch (f.dateOption) {
        case tab_option::FromTo:
            // The two range positions are written in this case only, so they are still there when
            // the user comes back to the range option.
            q.DateFlags = date_flag::Range;
            if (f.Combo1.hasSelection()) q.FromIndex = static_cast<int16_t>(f.Combo1.listIndex + 1);
            if (f.Combo2.hasSelection()) q.ToIndex = static_cast<int16_t>(f.Combo2.listIndex + 1);
            break;
        case tab_option::Database:
            q.DateFlags = date_flag::CurrentDatabase;
            break;
        case tab_option::Season:
            q.DateFlags = date_flag::Season;
            // Season row 3 becomes 768. With October filtered as well, the low byte adds 10 and
            // the value is 778.
            value = (f.Combo5.hasSelection() ? f.Combo5.selectedData() : highByte(was)) << 8;
            break;
        default:
            q.DateFlags = 0;
    }
    // Adds to what the date choice has set, so it has to run after the switch above. The item data
    // must fit in a byte or it would change the season, which is why the day list ends at 255.
    const auto filter = [&](int16_t flag, const FormList& list) {
        q.DateFlags |= flag;
        value |= list.hasSelection() ? list.selectedData() : lowByte(was);
    };
    switch (f.filterOption) {
        case tab_option::Month: filter(date_flag::Month, f.Combo4); break;
        case tab_option::Weekday: filter(date_flag::Weekday, f.Combo6); break;
        case tab_option::Early: filter(date_flag::Early, f.Combo3); break;
        case tab_option::Late: filter(date_flag::Late, f.Combo3); break;
        default: break;
    }
    // Season rows above 127 turn negative here, and highByte undoes that when the value is read.
    q.DateValue = static_cast<int16_t>(value);
}

}  // namespace

void FormList::fill(std::vector<std::string> texts, std::vector<int32_t> data) {
    items = std::move(texts);
    itemData = std::move(data);
    // New entries make the old position meaningless, so the selection is dropped and callers have
    // to select again after filling.
    listIndex = -1;
    // One counter serves all lists, so no two fills share a revision, not even after the form has
    // been replaced by a fresh one.
    static std::atomic<int32_t> revisions{0};
    revision = ++revisions;
}

// Takes the first entry with this data. If there is none, the selection is cleared and not left
// where it was, and the caller learns it from the result.
bool FormList::selectData(int32_t data) {
    const auto at = std::find(itemData.begin(), itemData.end(), data);
    listIndex = at == itemData.end() ? -1 : static_cast<int32_t>(at - itemData.begin());
    return listIndex >= 0;
}

// Gives the opposite box. The first eight pair up four apart, 0 with 4 and 3 with 7; from 8 on
// neighbours pair up, 8 with 9. It works both ways: the partner of a partner is the box itself.
int afterPartner(int bit) {
    if (bit < 8) return bit < 4 ? bit + 4 : bit - 4;
    return bit % 2 == 0 ? bit + 1 : bit - 1;
}

void TabTrends_Load(Session& s, TabTrendsForm& f) {
    const SeasonDb& db = s.season;
    const TrendVocabulary& v = TMS_Elaborate(s.profile.edition);
    // Starts from a blank form, dropping choices and lists alike. The captions, the team, day and
    // conference lists follow in TabTrends_Activate, so that must run before the form is used.
    f = TabTrendsForm{};
    f.stadiumOffered = s.profile.edition == Edition::PF;
    f.teamCaptions = {"A Team", "A Conference", "All Teams", "Bad Teams", "Good Teams"};
    fillTeams(db, f.ComboMatchup, " ");
    // The data here are positions; the types are looked up only when the query is read or shown.
    f.ComboStadium.fill({kStadiumTexts.begin(), kStadiumTexts.end()}, {0, 1, 2, 3, 4});
    fillExactLines(f.ComboExactLine);
    fillNumbered(f.ComboAfter, kStreakEntries, 1, "", " or More Games");
    for (int pair = 0; pair < 3; ++pair) fillNumbered(marginList(f, pair), kMarginEntries, 0, "By more than ", " pts");
    fillNumbered(f.ComboAfterDaysRest, kRestEntries, 1, "", " Days");
    // Slot 0 of the name tables is skipped, so January, the first entry, gets the data 1.
    fillNames(f.Combo4, {v.MonthNames.begin() + 1, v.MonthNames.end()});
    fillNames(f.Combo6, {v.WeekdayNames.begin() + 1, v.WeekdayNames.end()});
    std::vector<std::string> years, dates;
    std::vector<int32_t> rows, positions;
    for (int16_t i = 1; i <= db.SeasonCount; ++i) {
        years.push_back(" " + std::to_string(db.SeasonTable[static_cast<size_t>(i)].Year));
        rows.push_back(i);
    }
    f.Combo5.fill(std::move(years), std::move(rows));
    for (int16_t p = 1; p <= db.DateCount; ++p) {
        dates.push_back(db.DateTexts[static_cast<size_t>(p)]);
        positions.push_back(p);
    }
    // Both lists hold the same dates, so the first fill copies them and the second may move them.
    f.Combo1.fill(dates, positions);
    f.Combo2.fill(std::move(dates), std::move(positions));
    f.Combo1.select(0);
    f.Combo2.select(rangeEndPosition(db, db.Current_Date) - 1);
}

void TabTrends_Activate(Session& s, TabTrendsForm& f) {
    const SeasonDb& db = s.season;
    TrendQuery& q = queryOf(s);
    // Taken from the settings at each activation, so changed good and bad team limits show up the
    // next time.
    f.teamCaptions[tab_option::BadTeams] = goodBadCaption(false, s.settings);
    f.teamCaptions[tab_option::GoodTeams] = goodBadCaption(true, s.settings);
    fillTeams(db, f.ComboTeam, "");
    fillDayList(db, f.Combo3);
    fillConferences(db, f.ComboConf);
    fillConferences(db, f.ComboOppConf);
    const int days = lowByte(q.DateValue);
    // Filling has cleared the selection, so this must follow fillDayList. It must also come before
    // the first read below, which rebuilds DateValue from this list. A count of 30 selects entry
    // 29, and without an early or late filter the first entry is used.
    f.Combo3.select((q.DateFlags & (date_flag::Early | date_flag::Late)) && days >= 1 ? days - 1 : 0);

    activateTeam(db, q, f);
    activateOpponent(q, f);
    activateAfter(q, f);
    activateWhen(s, q, f);
    f.tab = 0;
    // The first read settles the query and the margin lists, which the control display then builds
    // on; the second leaves query and text matching the lists as shown.
    TabTrends_ReadQuery(s, f);
    TabTrends_ShowControls(q, f);
    TabTrends_ReadQuery(s, f);
}

void TabTrends_ReadQuery(Session& s, TabTrendsForm& f) {
    const SeasonDb& db = s.season;
    TrendQuery& q = queryOf(s);
    readTeam(db, q, f);
    readAfter(q, f);
    readRest(q, f);
    readOpponent(q, f);
    readWhen(q, f);
    // Must come last, since the text describes the query that the five reads have just written.
    f.display = TMS_Describe(db, TMS_Elaborate(s.profile.edition), q);
}

void TabTrends_Reset(Session& s, TabTrendsForm& f) {
    TrendQuery& q = queryOf(s);
    q.TeamsUsed = 0;
    // Two slots, so that slot 1 can be read as "no team" while TeamsUsed is 0.
    q.Teams.assign(2, 0);
    q.AfterBits = 0;
    // Not a lasting value: with no after condition, the read inside the activation sets it to 1.
    q.AfterStreak = 0;
    q.OppKind = 0;
    q.OppValue = 0;
    q.RestMode = 0;
    q.RestLimit = 0;
    q.DateFlags = 0;
    q.DateValue = 0;
    TabTrends_Activate(s, f);
}

void TabTrends_OK(Session& s, TabTrendsForm& f) {
    s.ui().dialog.DialogResult = 1;
    TabTrends_ReadQuery(s, f);
    // The description is stored in the query only here; until then the current text lives in the
    // form alone.
    queryOf(s).Description = f.display;
}

void TabTrends_Cancel(Session& s, TabTrendsForm&) { s.ui().dialog.DialogResult = 0; }

void TabTrends_TeamOptionClick(Session& s, TabTrendsForm& f, int option) {
    // The order shared by all the option handlers: store the choice, show its lists, then read the
    // whole form back.
    f.teamOption = option;
    showTeamLists(f);
    TabTrends_ReadQuery(s, f);
}

void TabTrends_OpponentOptionClick(Session& s, TabTrendsForm& f, int option) {
    f.opponentOption = option;
    showOpponentLists(f);
    TabTrends_ReadQuery(s, f);
}

void TabTrends_DateOptionClick(Session& s, TabTrendsForm& f, int option) {
    f.dateOption = option;
    showDateLists(f);
    TabTrends_ReadQuery(s, f);
}

void TabTrends_FilterOptionClick(Session& s, TabTrendsForm& f, int option) {
    f.filterOption = option;
    showFilterLists(f);
    TabTrends_ReadQuery(s, f);
}

void TabTrends_RestOptionClick(Session& s, TabTrendsForm& f, int option) {
    f.restOption = option;
    showRestList(f);
    TabTrends_ReadQuery(s, f);
}

void TabTrends_PairCheckClick(Session& s, TabTrendsForm& f, int bit, bool on) {
    if (bit < 0 || bit >= kAfterBoxes) return;
    f.afterBoxes[static_cast<size_t>(bit)] = on;
    // Opposite conditions cannot both hold, so switching one on switches its partner off.
    // Switching one off leaves the partner alone, and both may be off.
    if (on) f.afterBoxes[static_cast<size_t>(afterPartner(bit))] = false;
    TabTrends_ReadQuery(s, f);
}

// The list has to be one of this form's own, since the read looks at the form's lists and not at
// the argument.
void TabTrends_ListClick(Session& s, TabTrendsForm& f, FormList& list, int32_t entry) {
    list.select(entry);
    TabTrends_ReadQuery(s, f);
}

}  // namespace zb
