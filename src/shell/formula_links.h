#pragma once
// The formula actions of the program's pages: the Formulas page's create,
// edit, tune, analyze, upload, activate and delete links, and the
// warehouse pages' download links.

namespace zb {

struct Session;

// Adds the formula links to the link action table. Tune does nothing
// until the tuner's window exists, analyze until the formula test is
// installed.
void registerFormulaLinks(Session& s);

}  // namespace zb
