#pragma once
// The league reports the rating editions draw their own way: the college
// football conference report against the groups of opponents (view 16),
// and the stadiums page without a stadium type (view 33).

namespace zb {

struct Session;

namespace college {

// "Conferences vs. Non-Conference Opponents": per conference of the current
// season its record against Division 1 teams of other conferences, split
// by group, and against teams outside Division 1; ranked by the first.
void MD_InterConferenceRecords(Session& s);

// "Stadiums/Arenas Report": the main-list teams in name order with their
// stadium, location and capacity.
void MD_Stadiums(Session& s);

}  // namespace college
}  // namespace zb
