/*
 * Gives the consensus views their common title page, column setup and group caption.
 */
#include "consensus/consensus_grid.h"

#include "output/grid_protocol.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "session/session.h"

namespace zb {

// Cells may be filled before this call, but PI_ShowView is left to the caller.
void consensusTitleAndColumns(Session& s, const std::string& title, const std::vector<ConsensusColumn>& columns) {
    PI_BeginHTML(s.output, 1, 1);
    PI_HTMLCell(s.output, Html::text(title), 3, 1, 0, 1, 1);
    PI_ShowDefaultPage(s);
    PI_ViewFontHook(s.fonts[kScreenGridFont]);
    for (const ConsensusColumn& c : columns) PI_SetGridColumn(s, c.column, c.caption, c.flags, c.width);
}

std::string groupCaption(const Session& s, int16_t group) {
    const ConsensusData& c = s.consensus;
    // A number outside 1..20 gets an empty name instead of reading past the stored names.
    const std::string name =
        group >= 1 && group <= kConsensusGroups ? c.ConsensusNames[static_cast<size_t>(group)] : "";
    return "Formula Group " + std::to_string(group) + ":  " + name;
}

}  // namespace zb
