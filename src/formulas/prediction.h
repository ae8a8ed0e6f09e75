#pragma once
// The prediction of one game by the current formula from the team database
// built for the game's date: the winner and margin, the total, the picks
// against the spread and on the total inside the formula's betting window,
// and their grades once the game is played. The caller makes the formula
// current and builds the team database first.

#include <cstdint>
#include <optional>
#include <string>

#include "formulas/formula_record.h"

namespace zb {

struct EditionProfile;
struct GameRecord;
struct SeasonDb;
struct Session;

inline constexpr float kNoPrediction = 99;

// Grades of a pick or of the straight-up winner; 0 is none (no pick, not
// played, or left out of the record).
namespace grade {
inline constexpr int16_t None = 0, Won = 1, Lost = 2, Push = 3;
}
inline constexpr int16_t kOver = 1, kUnder = -1;

// "WON", "LOST", "PUSH"; empty for no grade.
std::string gradeText(int16_t grade);

struct GamePrediction {
    int16_t winner = 0;  // team numbers; 0 when the situation filter drops the game
    int16_t loser = 0;
    float margin = 0;          // absolute; kNoPrediction when none is made, 0 when filtered out
    int16_t winnerPoints = 0;  // the actual points of the two teams (255 not played)
    int16_t loserPoints = 0;
    int16_t straightUpResult = grade::None;
    int16_t sideResult = grade::None;
    int16_t totalResult = grade::None;
    int16_t sidePick = 0;   // the team picked against the spread, 0 none
    int16_t totalPick = 0;  // kOver, kUnder or 0
};

// What a prediction reads besides the game: the team database, the
// edition, the current formula, and the settings that choose the lines and
// the straight-up limiter. The stages of each prediction go into
// formulas.PredictedMargin and PredictedTotal. The team database is not
// const: a prediction ranks the stats its formula weights when the build
// left them unranked.
struct PredictionContext {
    SeasonDb& db;
    const EditionProfile& profile;
    FormulaState& formulas;
    int16_t lineSet = 1;  // Default_Lines
    float surFilter = 0;  // FormulaSurFilter: points; 0 keeps every played game in the straight-up record
    // The line shifter's what-if: every game is predicted with a home
    // advantage of 0; the formula itself keeps its value.
    bool zeroHomeAdvantage = false;
};

PredictionContext predictionContext(Session& s);

// Weight `index` (0..45) of the current formula as the prediction uses it.
double predictionWeight(const PredictionContext& c, int index);

// Predicts game (a GameTable index) with `filter` (the formula's Situation,
// or EmptySituation for every game). A game the filter drops leaves the
// stages as they were.
GamePrediction PMS_PredictGame(const PredictionContext& c, int32_t game, const SituationRecord& filter);
GamePrediction PMS_PredictGame(Session& s, int32_t game, const SituationRecord& filter);

// The pro football evaluation, without the filter.
GamePrediction PMS_EvaluateFormula(const PredictionContext& c, int32_t game);

// Game code 5 is played at a neutral site, as is any game whose
// NeutralFlag is set: no home advantage in pro football.
inline constexpr int16_t kNeutralGameCode = 5;
bool atNeutralSite(const GameRecord& g);

// The game of a prediction, its index and the line set checked.
const GameRecord& predictedGame(const PredictionContext& c, int32_t game);

// A stage to the nearest half point, a quarter going up (1.25 to 1.5,
// -1.25 to -1).
float toHalfPoint(double stage);
// The rounded margin of every model: never 0 or a half point. Half a point
// becomes a whole one; 0 takes the side of the raw stage (0 counting as the
// visitor's).
float settledMargin(double adjusted, float raw);

// What every model does after its stages: the winner from PredictedMargin
// [3], the straight-up grade, and the picks and grades from PredictedMargin
// [3] and PredictedTotal [3] against the game's line and total.
GamePrediction gradePrediction(const PredictionContext& c, const GameRecord& g);
// The answer for a game no prediction is made for: home team as winner,
// margin kNoPrediction, stages 99 and total 0.
GamePrediction noPrediction(const PredictionContext& c, const GameRecord& g);

// A pairing of two teams (pro football): the winner, the loser and the
// stages, where a positive margin favours `first`. `second` is at home
// unless the game code is 5, or, without a code, the given game (0 none)
// is at a neutral site or has code 5.
void IN_PredictGame(const PredictionContext& c, int16_t first, int16_t second, int16_t& winner, int16_t& loser,
                    int32_t game, std::optional<int16_t> gameCode = std::nullopt);

// The situation of a game for the filter: month, day of the week (Sunday
// 1), underdog (1 home, 2 visitor) and game type (the code, 4 above 4).
SituationRecord UT_GameSituation(const SeasonDb& db, int16_t lineSet, int32_t game);
bool UT_SituationMatches(const SituationRecord& filter, const SituationRecord& situation);

}  // namespace zb
