#pragma once
// How each conference (view 16) or division (view 14) has done against
// opponents from outside it, over the selected games of the main-list
// teams, ranked by winning fraction with ties counting half a win.

namespace zb {

struct Session;

void MD_InterConferenceRecords(Session& s);  // view 16
void MD_InterDivisionRecords(Session& s);    // view 14

}  // namespace zb
