/*
 * Pairs each column heading with a pointer to a PowerRecord member and leaves the rest to
 * powerTable. Neither function reads a rating itself, so a column is changed by editing its
 * heading and member pointer together.
 */
#include "editions/home_away_views.h"

#include "views/ranked_tables.h"

namespace zb::proBasketball {

void MD_PowerRatings(Session& s) {
    const PowerColumn columns[] = {{"Overall Power", &PowerRecord::Power},
                                   {"Home Power", &PowerRecord::Home_Power},
                                   {"Away Power", &PowerRecord::Away_Power}};
    powerTable(s, "Power Ratings", columns, true);
}

void MD_ScheduleDifficulty(Session& s) {
    const PowerColumn columns[] = {{"Opponent Power", &PowerRecord::Opp_Power},
                                   {"Home", &PowerRecord::Opp_Home_Power},
                                   {"Away", &PowerRecord::Opp_Away_Power}};
    powerTable(s, "Schedule Difficulty", columns, false);
}

}  // namespace zb::proBasketball
