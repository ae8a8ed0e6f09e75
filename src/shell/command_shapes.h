#pragma once
// What the commands of every menu share: the refusal on a date without
// games, a view made current and drawn, and what a command needs before
// it is offered.

#include <string>
#include <vector>

#include "output/view_subjects.h"
#include "shell/command_table.h"

namespace zb {

struct Session;

// The no-games check: on a date without games warns and returns true.
bool refusedWithoutGames(Session& s);

// MD_Switch(v), then the view's procedure with the current subjects.
void showView(Session& s, ViewId v);

// Ready once every named window and view is registered.
CommandReady needs(std::vector<std::string> windows, std::vector<ViewId> views = {});
CommandReady allOf(CommandReady a, CommandReady b);
// Whether the formula test is installed.
bool hasTestFormula(const Session& s);

// A command that opens its window (with a caption) and does nothing more.
void registerWindowCommand(Session& s, const std::string& id, const std::string& window,
                           const std::string& caption = {});

void registerDatabaseCommands(Session& s);
void registerEditCommands(Session& s);
void registerViewCommands(Session& s);
void registerPredictCommands(Session& s);
void registerConsensusCommands(Session& s);
void registerTrendCommands(Session& s);
void registerWebCommands(Session& s);
void registerOnlineCommands(Session& s);
void registerFileCommands(Session& s);
void registerFormulaCommands(Session& s);
void registerUtilityCommands(Session& s);

}  // namespace zb
