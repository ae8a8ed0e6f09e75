#pragma once
// The group editor frmConsensus without its window: the formulas available
// in one of eleven orders, the members of the group being edited, the
// voting rule, the group's name, and what Add, Remove, "Use All Formulas",
// a switch of group, "Group Name", OK and Cancel do to the groups. The
// window shows what this holds and passes the user's clicks on.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

struct Session;

struct ConsensusOrderChoice {
    const char* caption;
    int16_t code;  // measure x 100 + direction (0 best first, 1 worst first)
};

inline constexpr std::array<ConsensusOrderChoice, 11> kConsensusOrders{{{"By Name", 301},
                                                                        {"Best SUR", 0},
                                                                        {"Worst SUR", 1},
                                                                        {"Best ATS", 100},
                                                                        {"Worst ATS", 101},
                                                                        {"Best ATS Percent", 400},
                                                                        {"Worst ATS Percent", 401},
                                                                        {"Best OU", 200},
                                                                        {"Worst OU", 201},
                                                                        {"Best OU Percent", 500},
                                                                        {"Worst OU Percent", 501}}};

inline constexpr int16_t kMostConsensusAtLeast = 100;
inline constexpr const char* kTooFewMembersMessage = "You must select at least 2 formulas for a consensus";
inline constexpr const char* kGroupNamePrompt = "Update Name for this Formula Group:";

// The working list (ConsensusMembers) as a copy of group 1..20, or empty
// for another number; and back into the group, with ConsensusAtLeast.
void LoadConsensus(Session& s, int16_t group);
void SaveConsensus(Session& s, int16_t group, int16_t atLeast);

// A typed group name as it is kept: "|", CR and LF taken out (they would
// split the stored list of names), blanks trimmed.
std::string cleanGroupName(const std::string& typed);

class ConsensusEditor {
public:
    // The window's Load: group 1, a blank working list, "By Name".
    explicit ConsensusEditor(Session& s);

    // Every showing: the working list from the current group, both lists,
    // the boxes, and the method options from the stored rule.
    void activate();

    const std::vector<std::string>& available() const { return available_; }
    const std::vector<std::string>& members() const { return members_; }
    const std::vector<std::string>& groupEntries() const { return groupEntries_; }
    int16_t group() const;
    size_t order() const { return order_; }
    int16_t atLeast() const { return atLeast_; }
    bool unanimous() const { return unanimous_; }

    void chooseOrder(size_t position);
    void chooseAtLeast(int16_t formulas) { atLeast_ = formulas; }
    // Stays until OK confirms it or the next showing drops it.
    void chooseUnanimous(bool unanimous) { unanimous_ = unanimous; }
    // Positions (from 0) in the available and member lists.
    void add(const std::vector<size_t>& positions);
    void remove(const std::vector<size_t>& positions);
    // Every formula becomes a member; those chosen before stay.
    void useAll();
    // Keeps the group being left (even with fewer than two members) and
    // loads the other one.
    void switchGroup(int16_t group);
    // Keeps the group, then asks for its name.
    void rename();
    // OK: false, with the message shown, below two members; else the group
    // is stored and becomes the one the reports run on.
    bool confirm();
    void cancel();

private:
    void refill();
    void fillBoxes();
    void workingListFromMembers();

    Session& s_;
    size_t order_ = 0;
    int16_t atLeast_ = 2;
    bool unanimous_ = false;
    std::vector<std::string> available_, members_, groupEntries_;
};

}  // namespace zb
