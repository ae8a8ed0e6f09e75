#pragma once
// The ids of the command table in table order. A tool click reaches a
// command only through an id of this table, compared exactly, with case;
// a few ids are in the table and run nothing (menu headings, and commands
// an edition does not offer).

#include <string_view>
#include <vector>

#include "season/edition_profile.h"

namespace zb {

enum class CommandFamily { DateSteps, File, Database, Edit, View, Predict, Consensus, Trends, Web, Utilities, Formulas };

struct CommandId {
    const char* id;
    CommandFamily family;
};

// All 118 ids, in table order.
const std::vector<CommandId>& commandTable();

// The table entry equal to `id`, compared with case; null when none.
const CommandId* findCommandId(std::string_view id);

// Whether the table's command for `id` runs nothing in this edition.
bool runsNothing(const EditionProfile& profile, std::string_view id);

}  // namespace zb
