/*
 * Edits the formula groups behind the consensus picks, without any window code. The session's
 * ConsensusMembers is the working list: it is loaded from a stored group, and refill splits the
 * formulas into available and member names by it. add, remove and useAll change members_, write it
 * back through workingListFromMembers and then refill both lists. Switching groups, renaming and
 * OK copy the working list into its stored group; only OK also makes it the confirmed one.
 * activate has to run before the first edit, since construction leaves the working list blank.
 */
#include "consensus/consensus_editor.h"

#include <algorithm>

#include "consensus/consensus_groups.h"
#include "formulas/consensus_data.h"
#include "formulas/consensus_upkeep.h"
#include "formulas/formula_cache.h"
#include "season/sorting.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

// Members count from slot 1, so the single default entry made for a number outside 1..20 stands
// for a group without members.
void LoadConsensus(Session& s, int16_t group) {
    ConsensusData& c = s.consensus;
    c.ConsensusMembers =
        group >= 1 && group <= kConsensusGroups ? c.ConsensusGroups[static_cast<size_t>(group)] : ConsensusGroup(1);
}

// The voting minimum is one setting for all groups, so it is stored even when the group number is
// out of range and no list is kept.
void SaveConsensus(Session& s, int16_t group, int16_t atLeast) {
    ConsensusData& c = s.consensus;
    if (group >= 1 && group <= kConsensusGroups) c.ConsensusGroups[static_cast<size_t>(group)] = c.ConsensusMembers;
    c.ConsensusAtLeast = atLeast;
}

std::string cleanGroupName(const std::string& typed) {
    std::string name;
    for (char ch : typed)
        if (ch != '|' && ch != '\r' && ch != '\n') name += ch;
    return trim(name);
}

namespace {

float share(int32_t won, int32_t lost) {
    return won + lost == 0 ? 0.0f : static_cast<float>(won) / static_cast<float>(won + lost);
}

// The key of a formula under a measure, from its stored test.
float testKey(const FormulaRecord& f, int measure, float juice) {
    // Won and lost sit in slots 1 and 2. Measures 1 and 2 are units: 10 won and 8 lost at a juice
    // of 1.1 give 10 - 8.8 = 1.2. Measure 3, by name, is keyed in refill and never gets here.
    switch (measure) {
        case 0:
            return share(f.ResultSU[1], f.ResultSU[2]);
        case 1:
            return static_cast<float>(f.ResultATS[1]) - juice * static_cast<float>(f.ResultATS[2]);
        case 2:
            return static_cast<float>(f.ResultOU[1] - 1.1 * f.ResultOU[2]);
        case 4:
            return share(f.ResultATS[1], f.ResultATS[2]);
        default:
            return share(f.ResultOU[1], f.ResultOU[2]);
    }
}

bool isMember(const ConsensusGroup& working, const std::string& name) {
    for (size_t i = 1; i < working.size(); ++i)
        if (!trim(working[i].Name).empty() && working[i].Name == name) return true;
    return false;
}

}  // namespace

ConsensusEditor::ConsensusEditor(Session& s) : s_(s) {
    s_.consensus.CurrentGroup = 1;
    fillBoxes();
    s_.consensus.ConsensusMembers = emptyConsensusGroup();
    chooseOrder(0);
}

int16_t ConsensusEditor::group() const {
    return s_.consensus.CurrentGroup;
}

void ConsensusEditor::activate() {
    LoadConsensus(s_, group());
    refill();
    fillBoxes();
    unanimous_ = s_.consensus.Unanimous != 0;
}

void ConsensusEditor::fillBoxes() {
    ConsensusData& c = s_.consensus;
    groupEntries_ = groupBoxEntries(c);
    // A stored 0 becomes 2 in the session itself, while the clamp touches the editor's copy alone:
    // a stored 150 shows as 100 and stays 150 until the next save.
    if (c.ConsensusAtLeast == 0) c.ConsensusAtLeast = 2;
    atLeast_ = std::clamp<int16_t>(c.ConsensusAtLeast, 1, kMostConsensusAtLeast);
}

void ConsensusEditor::chooseOrder(size_t position) {
    order_ = std::min(position, kConsensusOrders.size() - 1);
    refill();
}

void ConsensusEditor::refill() {
    available_.clear();
    members_.clear();
    const FormulaState& f = s_.formulas;
    const int code = kConsensusOrders[order_].code;
    const int measure = code / 100;
    const bool best = code % 100 == 0;
    // Formulas whose name holds "|" cannot be stored in a group.
    std::vector<const FormulaRecord*> records(static_cast<size_t>(f.FormulaCount) + 1, nullptr);
    for (int16_t i = 1; i <= f.FormulaCount; ++i) {
        const std::string& name = f.FormulaNames[static_cast<size_t>(i)];
        if (name.find('|') == std::string::npos) records[static_cast<size_t>(i)] = FMS_CachedFormula(s_, name);
    }
    SortBuffers& b = s_.sort;
    b.resize(static_cast<size_t>(f.FormulaCount));
    for (int32_t i = 1; i <= f.FormulaCount; ++i) {
        const FormulaRecord* r = records[static_cast<size_t>(i)];
        float key = static_cast<float>(i);
        // By name the key is the formula's index. A formula without a stored test gets 9999 or
        // -9999 by direction; as best-first orders are read from the end of the sorted index, both
        // values put it at the same end of the list.
        if (measure != 3)
            key =
                !r || r->AnalyzeDate.empty() ? (best ? 9999.0f : -9999.0f) : testKey(*r, measure, s_.shell.JuiceFactor);
        b.SortValues[static_cast<size_t>(i)] = key;
        b.SortIndex[static_cast<size_t>(i)] = i;
    }
    UT_SortValuesWithIndex(b, f.FormulaCount);
    const ConsensusGroup& working = s_.consensus.ConsensusMembers;
    for (int32_t k = 1; k <= f.FormulaCount; ++k) {
        const int32_t i = b.SortIndex[static_cast<size_t>(best ? f.FormulaCount + 1 - k : k)];
        // Names without a record enter neither list, so the next workingListFromMembers leaves
        // them out of the group.
        if (!records[static_cast<size_t>(i)]) continue;
        const std::string& name = f.FormulaNames[static_cast<size_t>(i)];
        (isMember(working, name) ? members_ : available_).push_back(name);
    }
    std::sort(members_.begin(), members_.end());
}

void ConsensusEditor::workingListFromMembers() {
    ConsensusGroup& working = s_.consensus.ConsensusMembers;
    if (members_.empty()) {
        working = emptyConsensusGroup();
        return;
    }
    // Slot 0 is a filler, so the first name lands in slot 1. The three numbers of a member restart
    // at 0, even if it was listed before.
    working.assign(1, ConsensusMember{});
    for (const std::string& name : members_) working.push_back({name, 0, 0, 0});
}

void ConsensusEditor::add(const std::vector<size_t>& positions) {
    for (size_t p : positions)
        if (p < available_.size()) members_.push_back(available_[p]);
    std::sort(members_.begin(), members_.end());
    workingListFromMembers();
    refill();
}

void ConsensusEditor::remove(const std::vector<size_t>& positions) {
    std::vector<std::string> kept;
    // Positions refer to the list as shown, so the survivors are copied; erasing in place would
    // shift the later ones. Positions 0 and 2 out of A, B, C, D leave B, D.
    for (size_t p = 0; p < members_.size(); ++p)
        if (std::find(positions.begin(), positions.end(), p) == positions.end()) kept.push_back(members_[p]);
    members_ = std::move(kept);
    workingListFromMembers();
    refill();
}

void ConsensusEditor::useAll() {
    members_.insert(members_.end(), available_.begin(), available_.end());
    std::sort(members_.begin(), members_.end());
    workingListFromMembers();
    refill();
}

void ConsensusEditor::switchGroup(int16_t group) {
    if (group < 1 || group > kConsensusGroups || group == this->group()) return;
    workingListFromMembers();
    // This save must precede the change of CurrentGroup, since members_ still belongs to the group
    // being left.
    SaveConsensus(s_, this->group(), atLeast_);
    s_.consensus.CurrentGroup = group;
    LoadConsensus(s_, group);
    refill();
}

void ConsensusEditor::rename() {
    workingListFromMembers();
    UT_OrderConsensusGroup(s_);
    // Saved before the prompt, so the members are kept even when it returns 0.
    SaveConsensus(s_, group(), atLeast_);
    std::string& name = s_.consensus.ConsensusNames[static_cast<size_t>(group())];
    if (s_.ui().getInput(kGroupNamePrompt, name) == 0) return;
    name = cleanGroupName(s_.ui().dialog.InputText);
    fillBoxes();
}

bool ConsensusEditor::confirm() {
    if (members_.size() < 2) {
        s_.ui().msgBox(kTooFewMembersMessage, platform::mb::Information, "Zembra");
        return false;
    }
    ConsensusData& c = s_.consensus;
    workingListFromMembers();
    // Ordering comes before both copies, so the stored group and the confirmed list agree.
    UT_OrderConsensusGroup(s_);
    c.Unanimous = unanimous_ ? -1 : 0;
    SaveConsensus(s_, group(), atLeast_);
    c.ConfirmedMembers = c.ConsensusMembers;
    c.ConfirmedGroup = group();
    s_.ui().dialog.DialogResult = -1;
    return true;
}

void ConsensusEditor::cancel() {
    // Groups already saved by a switch or a rename stay saved.
    s_.ui().dialog.DialogResult = 0;
}

}  // namespace zb
