#include "tools/prediction_details.h"

#include <algorithm>
#include <cmath>

#include "formulas/prediction.h"
#include "output/grid_sort.h"
#include "output/window_grid.h"
#include "season/errors.h"
#include "season/fn_text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr int32_t kRows = 10;
constexpr int kColumns = 4;
// College game codes from this one on are played without a home side.
constexpr int32_t kFirstCodeWithoutVenue = 4;
// Trip and stand counts pick one of six weights.
constexpr int16_t kLongestStretch = 6;

int16_t stretch(int16_t count) { return std::clamp<int16_t>(count, 1, kLongestStretch); }

std::string teamName(const SeasonDb& db, int16_t team) {
    const TeamRecord& t = db.TeamTable[static_cast<size_t>(team)];
    return t.Place + " " + t.Nickname;
}

// The pro basketball form applies the home court and trip weights to a
// game of the table as its prediction does: a game code above 0 off a
// neutral site. A pairing of the single-game command has no site to
// test and is taken as played at home.
bool homeAdvantageApplies(const Session& s, const GameRecord* game) {
    if (s.profile.isProBasketballModel()) return !game || (game->GameCode > 0 && game->NeutralFlag == 0);
    return s.services.ui.dialog.DialogMode < kFirstCodeWithoutVenue;
}

}  // namespace

PredictionDetails predictionDetails(const Session& s) {
    const SeasonDb& db = s.season;
    const EditionProfile& p = s.profile;
    const RowDetailInputs& in = s.output.detail;
    const int16_t visitor = in.DetailVisitor, home = in.DetailHome;
    if (!db.validTeam(visitor) || !db.validTeam(home) || db.FMD_Power.size() <= static_cast<size_t>(db.TeamCount))
        throw ZbError(err::SubscriptOutOfRange);
    const GameRecord* game = in.DetailGameIndex >= 1 && in.DetailGameIndex <= db.GameTableCount
                                 ? &db.GameTable[static_cast<size_t>(in.DetailGameIndex)]
                                 : nullptr;
    auto weight = [&](int index) { return static_cast<float>(s.formulas.CurrentFormula.Weights.at(static_cast<size_t>(index))); };
    const bool proBasketball = p.isProBasketballModel();
    const PowerRecord& vp = db.FMD_Power[static_cast<size_t>(visitor)];
    const PowerRecord& hp = db.FMD_Power[static_cast<size_t>(home)];

    PredictionDetails d;
    MainGrid& t = d.table;
    PI_SetGridColumns(s, t, kColumns);
    t.data.reset(kRows, kColumns);
    auto cell = [&t](int32_t row, int32_t column) -> std::string& { return t.data.at(row, column); };
    const std::string visitorName = teamName(db, visitor), homeName = teamName(db, home);
    t.columns[0].Caption = "Visiting Team\r" + visitorName;
    t.columns[1].Caption = "Points";
    t.columns[2].Caption = "Home Team\r" + homeName;
    t.columns[3].Caption = "Points";

    cell(1, 1) = proBasketball ? "Away Power Rating" : "Power Rating";
    cell(1, 2) = FN_SignedThousandths(proBasketball ? vp.Away_Power : vp.Power);
    cell(1, 3) = proBasketball ? "Home Power Rating" : "Power Rating";
    cell(1, 4) = FN_SignedThousandths(proBasketball ? hp.Home_Power : hp.Power);
    const bool homeEdge = homeAdvantageApplies(s, game);
    if (proBasketball && game && homeEdge) {
        const int16_t n = stretch(game->RoadTrip), m = stretch(game->HomeStand);
        cell(2, 1) = "Weariness (" + std::to_string(n) + " Games)";
        cell(2, 2) = FN_SignedThousandths(weight(p.RoadGameParam + n - 1));
        cell(2, 3) = "Rest (" + std::to_string(m) + " Games)";
        cell(2, 4) = FN_SignedThousandths(weight(p.HomeGameParam + m - 1));
    }
    if (homeEdge) {
        cell(3, 3) = p.edition == Edition::CF ? "Home Field Advantage" : "Home Court Advantage";
        cell(3, 4) = FN_SignedThousandths(weight(p.HomeAdvantageParam));
    }

    // The sums use the values as shown.
    auto shownSum = [&](int32_t column) {
        float sum = 0;
        for (int32_t row = 1; row <= 4; ++row) sum = static_cast<float>(sum + leadingNumber(cell(row, column)));
        return sum;
    };
    d.visitorAdjusted = shownSum(2);
    d.homeAdjusted = shownSum(4);
    cell(5, 1) = cell(5, 3) = "Adjusted Power";
    cell(5, 2) = FN_SignedThousandths(d.visitorAdjusted);
    cell(5, 4) = FN_SignedThousandths(d.homeAdjusted);

    // A margin that rounds to 0 goes to the side the ratings favour before
    // any adjustment, as the edition's prediction decides it.
    const float raw = static_cast<float>(leadingNumber(cell(1, 4)) - leadingNumber(cell(1, 2)));
    d.margin = settledMargin(static_cast<float>(d.homeAdjusted - d.visitorAdjusted), raw);
    const std::string marginText = generalText(std::fabs(d.margin));
    const int32_t favourite = d.margin > 0 ? 3 : 1;
    cell(6, favourite) = "Estimated MOV for Game";
    cell(6, favourite + 1) = marginText;

    const float combined = static_cast<float>((d.visitorAdjusted + d.homeAdjusted) / 2.0f);
    cell(8, 1) = "Combined Power Rating";
    cell(8, 2) = FN_SignedThousandths(combined);
    cell(9, 1) = "Avg Total Points (League)";
    cell(9, 2) = FN_TotalText(db.LeagueAvgTotal);
    d.total = toHalfPoint(static_cast<float>(db.LeagueAvgTotal + combined));
    cell(10, 1) = "Estimated Total for Game";
    cell(10, 2) = FN_TotalText(d.total);

    const std::string homeText = (homeEdge ? "at " : "") + homeName;
    if (d.margin > 0)
        d.caption = homeText + " by " + marginText + " over " + visitorName + "\r" + FN_TotalText(d.total) +
                    " Total Points";
    else
        d.caption = visitorName + " by " + marginText + " over " + homeText;
    fitWindowGridColumns(s, t);
    return d;
}

}  // namespace zb
