#pragma once
// The toolbar set-up at every start and restart: after the user's saved
// layout is back, the tools an edition does not offer are removed and the
// ones it offers shown, whatever the layout said.

#include <string>
#include <string_view>
#include <vector>

namespace zb {

struct Session;

// One step of the set-up: the tool:: properties `props` of a tool set or
// cleared, or, with a bar named, the visibility of its instance there.
struct ToolSetupStep {
    std::string id;
    int props = 0;
    bool on = false;
    std::string bar;
};

// The edition's steps, in the order they run.
std::vector<ToolSetupStep> editionToolSetup(const Session& s);
void main_toolbar_setup(Session& s);
// The steps leave the tool (found without regard to case) hidden.
bool hiddenBySetup(const std::vector<ToolSetupStep>& steps, std::string_view id);
// The edition's set-up leaves the tool hidden.
bool hiddenByEditionSetup(const Session& s, std::string_view id);

}  // namespace zb
