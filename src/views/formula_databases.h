#pragma once
// View 34, Test Formula Against Databases: the formula as stored,
// back-tested over the same past dates under each of 61 database
// settings, one sortable grid row per setting. Nothing is stored.

#include <cstdint>

namespace zb {

struct Session;

// `count` dates before the current date, -1 this season to date.
void MD_TestFormula(Session& s, int16_t count);

}  // namespace zb
