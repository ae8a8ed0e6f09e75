/*
 * Judges one game by three methods and turns their agreement into a verdict against the spread and
 * one on the total. platinumPageRun drives it: formulaVote lets the chosen formulas predict the
 * game, the key trends and the earlier meetings give their votes, and opinionOf reduces each
 * method to one opinion per kind. platinumVerdict grades those opinions, and platinumPickResult
 * compares a verdict with the final outcome. Throughout, side 1 is the visitor or the over and
 * side 2 the home team or the under, so votes must be handed on in that order. The verdicts go to
 * PlatinumResult, and a run that is not quiet also shows the page.
 */
#include "views/platinum_page.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "consensus/consensus_groups.h"
#include "consensus/consensus_run.h"
#include "formulas/consensus_upkeep.h"
#include "formulas/formula_cache.h"
#include "formulas/formula_files.h"
#include "formulas/prediction.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/date_index.h"
#include "season/fn_text.h"
#include "season/outcome.h"
#include "season/text.h"
#include "session/session.h"
#include "shell/view_dispatch.h"
#include "trends/key_trends_page.h"
#include "trends/trend_page_parts.h"
#include "trends/trend_session.h"
#include "views/platinum_parts.h"

namespace zb {

// With three methods voting, 3 means unanimity, 2 to 0 that the third has no opinion, and 2 to 1
// that it is opposed. Votes of 1 to 0, 1 to 1 or 0 to 0 fall through to the default verdict, side
// 0 and class 0.
PlatinumVerdict platinumVerdict(int16_t first, int16_t second) {
    if (first == 3) return {1, platinum_class::Pick};
    if (second == 3) return {2, platinum_class::Pick};
    if (first == 2 && second == 0) return {1, platinum_class::Strong};
    if (second == 2 && first == 0) return {2, platinum_class::Strong};
    if (first == 2 && second == 1) return {1, platinum_class::Possible};
    if (second == 2 && first == 1) return {2, platinum_class::Possible};
    return {};
}

int16_t platinumPickResult(int16_t side, int16_t outcome) {
    if (side == 0 || outcome < 1 || outcome > 3) return 0;
    // A push is settled before the sides are compared, because outcome 3 matches neither side and
    // would otherwise read as lost.
    if (outcome == 3) return 3;
    return outcome == side ? 1 : 2;
}

PlatinumLine platinumLine(const GameRecord& g, int16_t lineSet, const TrendVocabulary& v) {
    const size_t set = static_cast<size_t>(lineSet);
    PlatinumLine l;
    const int16_t line = g.Line.at(set), total = g.Total.at(set);
    // Lines are stored in tenths and the division drops the last digit, so stored values from 990
    // to 999, of either sign, mean that there is no line.
    l.hasLine = std::abs(line / 10) != 99;
    l.hasTotal = total != 0;
    l.line = line / 10.0f;
    l.total = total / 10.0f;
    const bool visitorFavoured = lineFavours(line) == Favoured::Visitor;
    l.favourite = visitorFavoured ? g.Visitor : g.Home;
    l.underdog = visitorFavoured ? g.Home : g.Visitor;
    const float absolute = std::fabs(l.line);
    // A missing line has to be tested first, or its 99 points would be ranged like a real spread.
    // The test against MaxRangeLine then bounds the index of the lookup; larger lines share the
    // entry just before NoLinesIndex.
    if (!l.hasLine)
        l.range = v.NoLinesIndex;
    else if (absolute > v.MaxRangeLine)
        l.range = static_cast<int16_t>(v.NoLinesIndex - 1);
    else
        l.range = v.LineToRange.at(static_cast<size_t>(absolute));
    return l;
}

namespace {

// Votes of the two sides of one kind.
struct Votes {
    int16_t first = 0, second = 0;
    // A method's opinion: 1 the first side, 2 the second, 0 none.
    void add(int16_t opinion) {
        if (opinion == 1) ++first;
        if (opinion == 2) ++second;
    }
};

// Equal counts give 0, so a method that is split has no opinion; 3 against 2 is already a full
// vote for the first side.
int16_t opinionOf(int32_t first, int32_t second) {
    return first > second ? 1 : second > first ? 2 : 0;
}

// Names are kept instead of counts because the page lists them; the sizes of the lists serve as
// the votes.
struct FormulaVote {
    std::vector<std::string> visitor, home, over, under;
};

// A formula together with the kinds it may vote on; a prediction of a kind whose flag is false is
// ignored.
struct Candidate {
    RunMember member;
    bool ats = false, ou = false;
};

// The formula as its file holds it; nullopt when it cannot be read.
std::optional<FormulaRecord> readFormula(Session& s, const std::string& name, bool plain) {
    std::optional<FormulaRecord> f;
    if (!plain) {
        if (const FormulaRecord* r = FMS_CachedFormula(s, name)) f = *r;
    } else {
        // FMS_ReadFormula leaves its result in CurrentFormula, so the caller's formula is saved
        // before the read and put back whether or not the read succeeds.
        const FormulaRecord kept = s.formulas.CurrentFormula;
        if (FMS_ReadFormula(s, name)) f = s.formulas.CurrentFormula;
        s.formulas.CurrentFormula = kept;
    }
    // The record carries the name from the formula list, whatever name came with the file.
    if (f) f->Name = name;
    return f;
}

// The formulas that vote, in list order: every one but the tuner's that
// can be read, against the spread and on the total by their own source.
std::vector<Candidate> candidates(Session& s, bool plain) {
    const ConsensusData& c = s.consensus;
    // Source 0 stands for all formulas that are not marked as excluded; another value names the
    // consensus group whose members vote. The two kinds can have different sources.
    const int16_t atsSource = platinumSource(c.PlatFormATS), ouSource = platinumSource(c.PlatFormOU);
    std::vector<Candidate> list;
    const FormulaState& f = s.formulas;
    for (int16_t i = 1; i <= f.FormulaCount; ++i) {
        const std::string name = f.FormulaNames[static_cast<size_t>(i)];
        if (upper(name) == kTunerFormula) continue;
        const bool inAts = atsSource != 0 && UT_InConsensusGroup(c, name, atsSource) != 0;
        const bool inOu = ouSource != 0 && UT_InConsensusGroup(c, name, ouSource) != 0;
        // When both kinds are voted by groups and the formula is in neither, it is dropped before
        // its file is looked up.
        if (atsSource != 0 && ouSource != 0 && !inAts && !inOu) continue;
        std::optional<FormulaRecord> read = readFormula(s, name, plain);
        if (!read) continue;
        const bool excluded = read->Weights.at(static_cast<size_t>(s.profile.PlatinumExcludeParam)) != 0;
        Candidate k;
        // The exclusion mark matters only for source 0; a member of the chosen group votes even
        // when it is marked.
        k.ats = atsSource == 0 ? !excluded : inAts;
        k.ou = ouSource == 0 ? !excluded : inOu;
        if (!k.ats && !k.ou) continue;
        k.member = RunMember{name, MemberState::Ready, std::move(*read)};
        list.push_back(std::move(k));
    }
    return list;
}

// Each voting formula predicts the game on its own team database; the
// current formula and its database are put back at the end. Formulas of
// one setting are visited together so that they share a build.
FormulaVote formulaVote(Session& s, int32_t game, LoopShare* share, bool plain) {
    std::vector<Candidate> list = candidates(s, plain);
    // The order of the visits is kept apart from the list, so that sorting does not change the
    // order in which the names appear on the page.
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (!plain) {
        const auto key = [&](size_t i) {
            const FormulaRecord& f = list[i].member.formula;
            // Method and value form one sort key, for example method 2 with value 15 gives 200015,
            // which brings formulas of the same setting next to each other. The 64-bit product
            // leaves room for large method numbers.
            return static_cast<int64_t>(f.DataMethod) * 100000 + f.DataValue;
        };
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    }
    LoopShare own(!plain);
    // A plain run ignores the caller's share and takes its own, constructed with false; otherwise
    // own serves only when the caller passed none.
    MemberLoop loop(s, FailedWindow::NoVoteWarnOnce, share && !plain ? *share : own);
    const GameRecord& g = s.season.GameTable.at(static_cast<size_t>(game));
    std::vector<GamePrediction> picks(list.size());
    std::vector<bool> voted(list.size(), false);
    for (size_t i : order) {
        // A formula that cannot be entered casts no vote: voted stays false and its empty
        // prediction is skipped below.
        if (!loop.enter(list[i].member)) continue;
        // The situation is read from CurrentFormula, so this call has to follow enter for the same
        // member.
        picks[i] = PMS_PredictGame(s, game, s.formulas.CurrentFormula.Situation);
        voted[i] = true;
    }
    loop.finish();
    FormulaVote v;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!voted[i]) continue;
        const std::string& name = list[i].member.name;
        const GamePrediction& p = picks[i];
        // sidePick holds a team number, not a side, and 0 means no pick; it is matched with the
        // game's two teams to find the list.
        if (list[i].ats && p.sidePick != 0) {
            if (p.sidePick == g.Visitor) v.visitor.push_back(name);
            if (p.sidePick == g.Home) v.home.push_back(name);
        }
        if (list[i].ou && p.totalPick == kOver) v.over.push_back(name);
        if (list[i].ou && p.totalPick == kUnder) v.under.push_back(name);
    }
    return v;
}

int32_t count(const std::vector<std::string>& names) { return static_cast<int32_t>(names.size()); }

}  // namespace

void platinumPageRun(Session& s, bool quiet, LoopShare* share, bool plain) {
    SeasonDb& db = s.season;
    PlatinumResultBlock& result = s.views.PlatinumResult;
    // Cleared before the game is checked, so that a run that stops early leaves no verdict of an
    // earlier game behind.
    result = {};
    const ViewSubjects& j = s.shell.subjects;
    const int32_t game = j.PlatinumGame;
    if (game < 1 || game > db.GameTableCount || db.GameTable[static_cast<size_t>(game)].Date != db.Current_Date) {
        if (!quiet) MD_Switch(s, view::None);
        return;
    }
    if (!quiet) {
        PI_HideView(s);
        PI_BeginHTML(s.output, 2, 1);
    }
    const GameRecord& g = db.GameTable[static_cast<size_t>(game)];
    const TrendVocabulary& vocabulary = TMS_Elaborate(s.profile.edition);
    const PlatinumLine line = platinumLine(g, s.settings.Default_Lines, vocabulary);
    const PlatinumGameNames names{g.Visitor, g.Home, teamPlace(db, g.Visitor), teamPlace(db, g.Home)};
    // A quiet run drops the page, so the shared form does not write it; the
    // plain one still does, as the reference.
    const bool withText = !quiet || plain;
    Html page;
    if (withText) page = pageHeading(s, g, line, names);

    const FormulaVote formulas = formulaVote(s, game, share, plain);
    if (withText) page += formulaTables(names, formulas.visitor, formulas.home, formulas.over, formulas.under);

    const int16_t to = rangeEndPosition(db, db.Current_Date);
    // A start of 0 means that none was set, and the trends then begin at position 1.
    const int16_t from = s.shell.PlatinumTrendFrom == 0 ? int16_t{1} : s.shell.PlatinumTrendFrom;
    // The key trends list the heading's favourite first.
    const KeyTrendsAnswer trends = MD_KeyTrendsQuiet(s, from, to, game);
    const bool visitorFirst = line.favourite == g.Visitor;
    // Votes 0 and 1 belong to the favourite and the underdog, so they are swapped back to visitor
    // and home. With the home team favoured and votes of 5 and 3, the visitor gets 3 and the home
    // team 5.
    const int16_t trendVisitor = trends.votes[visitorFirst ? 0 : 1], trendHome = trends.votes[visitorFirst ? 1 : 0];
    if (withText) page += keyTrendsTable(trends.text);

    const HeadToHead h2h = headToHead(s, game, line, names, withText);
    // Without text the meetings come back with an empty string, so the append needs no test.
    page += h2h.text;

    int16_t spreadOutcome = 0, totalOutcome = 0;
    UT_GameOutcome(line.total, line.line, g.VisitorStats[1], g.HomeStats[1], spreadOutcome, totalOutcome);
    // A side pick on a game without a line must stay undecided, so the outcome worked out from the
    // placeholder line is dropped.
    if (!line.hasLine) spreadOutcome = 0;
    // A game without a total has no over or under to grade.
    if (!line.hasTotal) totalOutcome = 0;

    const int16_t formulaSide = opinionOf(count(formulas.visitor), count(formulas.home));
    const int16_t formulaTotal = opinionOf(count(formulas.over), count(formulas.under));
    const int16_t trendSide = opinionOf(trendVisitor, trendHome);
    const int16_t trendTotal = opinionOf(trends.votes[2], trends.votes[3]);
    Votes ats, ou;
    // Each method counts once, however many formulas or trends stand behind its opinion, so the
    // two sides together never hold more than three votes.
    for (int16_t o : {formulaSide, trendSide, h2h.side}) ats.add(o);
    for (int16_t o : {formulaTotal, trendTotal, h2h.total}) ou.add(o);

    const PlatinumVerdict side = platinumVerdict(ats.first, ats.second);
    const PlatinumVerdict total = platinumVerdict(ou.first, ou.second);
    if (withText) {
        const ScoreLine score{names, g.VisitorStats[1], g.HomeStats[1]};
        page += atsSummary({formulaSide, trendSide, h2h.side}, side, spreadOutcome, score);
        page += ouSummary({formulaTotal, trendTotal, h2h.total}, total, totalOutcome, score);
        page += footnote();
    }

    // Without a recommendation the entries keep the cleared values from the start of the run. The
    // spread entry stores the recommended team's number, while the total entry stores the side, 1
    // or 2.
    if (side.side != 0) {
        result[platinum::AtsTeam] = side.side == 1 ? g.Visitor : g.Home;
        result[platinum::AtsClass] = side.grade;
        result[platinum::AtsResult] = platinumPickResult(side.side, spreadOutcome);
    }
    if (total.side != 0) {
        result[platinum::OuSide] = total.side;
        result[platinum::OuClass] = total.grade;
        result[platinum::OuResult] = platinumPickResult(total.side, totalOutcome);
    }
    // The verdicts are stored by now; from here on only the visible page is handled.
    if (quiet) return;
    // These tags close what pageHeading opened.
    s.output.page.buffer.replace(page + "</CENTER></FONT></BODY></HTML>");
    PI_ShowView(s);
}

// The list is thrown away, since only the reading matters. Using the same selection as formulaVote
// makes sure that the same files are looked up.
void platinumReadFormulas(Session& s) { candidates(s, false); }

void MD_PlatinumPage(Session& s, int16_t quiet) {
    // Without a share from a caller, the run makes its own for the formulas of this one game.
    if (quiet != 0) return platinumPageRun(s, true, nullptr);
    WaitCursor wait(s.ui());
    platinumPageRun(s, false, nullptr);
}

}  // namespace zb
