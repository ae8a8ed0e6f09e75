#pragma once
// The stadiums report (view 33): every main-list team with its stadium,
// location, capacity and stadium type.

namespace zb {

struct Session;

void MD_Stadiums(Session& s);

}  // namespace zb
