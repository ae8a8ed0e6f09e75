#pragma once
// The formula manager (the command "id_FileFormulas"): the formula list
// window again and again, acting on its answer, until the user cancels it
// or activates a formula.

namespace zb {

struct Session;

void FileFormulas(Session& s);

}  // namespace zb
