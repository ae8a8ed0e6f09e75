#pragma once
// What the results and lines entry windows keep between their showings.

#include <vector>

#include "entry/box_score.h"
#include "entry/game_picker.h"
#include "entry/line_set_editor.h"
#include "entry/score_grid.h"

namespace zb {

struct EntryState {
    LineSetEditor lineSets;
    BoxScoreEditor boxScore;  // the buffer keeps the last box score shown
    GamePicker games;
    std::vector<ScoreRow> scores;
};

}  // namespace zb
