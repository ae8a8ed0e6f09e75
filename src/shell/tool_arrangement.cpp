/*
 * Edits and questions an arrangement of tools on bars that the caller passes in, while tool kinds,
 * captions and menu entries come from the fixed design. A tool is placed only after canPlace
 * agrees; removing, moving and adding separators test just position and size, so whether the
 * customize dialog can still be opened is a separate question for customizeInReach. Reachability
 * is found by walking from the bars down through the menus, and offeredTools walks the design
 * itself to build the dialog's list. Bar names are compared exactly, tool ids without regard to
 * case.
 */
#include "shell/tool_arrangement.h"

#include <algorithm>
#include <set>

#include "season/text.h"
#include "session/session.h"
#include "shell/command_ids.h"
#include "shell/command_table.h"
#include "shell/toolbar_setup.h"

namespace zb {

namespace {

bool isMenu(const ToolDef* t) { return t && t->kind == ToolDef::Kind::Menu; }

// The arrangement comes in non-const, so casting away the const that findBar adds is legal. The
// pointer holds only while a.bars is neither resized nor replaced.
BarDef* barNamed(ToolArrangement& a, std::string_view bar) { return const_cast<BarDef*>(findBar(a, bar)); }

bool holds(const BarDef& b, std::string_view id) {
    return std::any_of(b.ids.begin(), b.ids.end(), [&](const std::string& on) { return iequals(on, id); });
}

// Every id some menu holds, in lower case.
const std::set<std::string>& heldByMenus() {
    // Built on the first call and kept, as the design does not change. The design spells ids with
    // both id_ and ID_, so they are lowered here and again at each lookup.
    static const std::set<std::string> held = [] {
        std::set<std::string> ids;
        for (const ToolDef& t : designedTools())
            if (isMenu(&t))
                for (const auto& item : t.items)
                    if (item != kSeparator) ids.insert(lower(item));
        return ids;
    }();
    return held;
}

std::string withoutAccessKeys(const std::string& caption) { return replaceAll(caption, "&", ""); }

// The top-level menu of the family a tool in no menu belongs to.
const char* familyMenu(const ToolDef& t) {
    // Combo tools are matched by id without looking up a command, and id_MenuStyle falls through
    // to id_Edit. Other tools go by their command's family; a null result keeps the tool out of
    // the list of offeredTools.
    if (t.kind == ToolDef::Kind::Combo)
        return iequals(t.id, "id_DateSelector")     ? "id_Database"
               : iequals(t.id, "id_CurrentFormula") ? "id_FormulaDepot"
                                                    : "id_Edit";
    const CommandId* c = findCommandId(t.id);
    if (!c) return nullptr;
    switch (c->family) {
        case CommandFamily::DateSteps:
        case CommandFamily::Database: return "id_Database";
        case CommandFamily::File: return "id_File";
        case CommandFamily::Edit: return "id_Edit";
        case CommandFamily::View: return "id_View";
        case CommandFamily::Predict: return "id_Predict";
        case CommandFamily::Consensus: return "id_Consensus";
        case CommandFamily::Trends: return "id_Trends";
        case CommandFamily::Web: return "ID_Web";
        case CommandFamily::Utilities: return "id_Utilities";
        case CommandFamily::Formulas: return "id_FormulaDepot";
    }
    return nullptr;
}

}  // namespace

ToolArrangement designedArrangement() { return ToolArrangement{designedBars()}; }

const BarDef* findBar(const ToolArrangement& a, std::string_view bar) {
    for (const BarDef& b : a.bars)
        if (b.name == bar) return &b;
    return nullptr;
}

// The order of the tests decides which reason is given. Bar and tool must exist before either is
// looked into, a combo already on this very bar gives AlreadyOnBar rather than ComboOnAnotherBar,
// and a full bar is reported only when nothing else stands in the way.
Placing canPlace(const ToolArrangement& a, std::string_view bar, std::string_view id) {
    const BarDef* b = findBar(a, bar);
    if (!b) return Placing::UnknownBar;
    const ToolDef* t = designedTool(id);
    if (!t) return Placing::UnknownTool;
    if (b->name == kMenuBar && !isMenu(t)) return Placing::MenusOnly;
    if (holds(*b, id)) return Placing::AlreadyOnBar;
    if (t->kind == ToolDef::Kind::Combo && !barsHolding(a, id).empty()) return Placing::ComboOnAnotherBar;
    if (b->ids.size() >= kMaxBarEntries) return Placing::BarFull;
    return Placing::Placeable;
}

std::string placingText(Placing why, const ToolArrangement& a, std::string_view id) {
    switch (why) {
        case Placing::Placeable: return {};
        case Placing::UnknownBar:
        case Placing::UnknownTool: return "There is no such tool or bar.";
        case Placing::MenusOnly: return "The menu bar holds menus only.";
        case Placing::AlreadyOnBar: return "The tool is on this bar already.";
        case Placing::ComboOnAnotherBar: {
            std::vector<std::string> on = barsHolding(a, id);
            return "A selection box stands on one bar only: remove it from " + (on.empty() ? "" : on[0]) +
                   " first.";
        }
        case Placing::BarFull: return "The bar is full.";
    }
    return {};
}

bool placeTool(ToolArrangement& a, std::string_view bar, std::string_view id, size_t at) {
    if (canPlace(a, bar, id) != Placing::Placeable) return false;
    BarDef& b = *barNamed(a, bar);
    // Clamping before the cast lets any position past the end, even the largest size_t, mean the
    // end. canPlace has established that bar and tool exist, so neither pointer is null here.
    b.ids.insert(b.ids.begin() + static_cast<std::ptrdiff_t>(std::min(at, b.ids.size())), designedTool(id)->id);
    return true;
}

bool placeSeparator(ToolArrangement& a, std::string_view bar, size_t at) {
    BarDef* b = barNamed(a, bar);
    if (!b || b->ids.size() >= kMaxBarEntries) return false;
    b->ids.insert(b->ids.begin() + static_cast<std::ptrdiff_t>(std::min(at, b->ids.size())), kSeparator);
    return true;
}

bool removeEntry(ToolArrangement& a, std::string_view bar, size_t at) {
    BarDef* b = barNamed(a, bar);
    if (!b || at >= b->ids.size()) return false;
    b->ids.erase(b->ids.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

bool moveEntry(ToolArrangement& a, std::string_view bar, size_t at, int step) {
    BarDef* b = barNamed(a, bar);
    if (!b || at >= b->ids.size() || (step != -1 && step != 1)) return false;
    // The first entry's step towards the start is refused here, before at - 1 could wrap round to
    // a huge index.
    if ((step < 0 && at == 0) || (step > 0 && at + 1 >= b->ids.size())) return false;
    std::swap(b->ids[at], b->ids[step < 0 ? at - 1 : at + 1]);
    return true;
}

std::vector<std::string> barsHolding(const ToolArrangement& a, std::string_view id) {
    std::vector<std::string> names;
    for (const BarDef& b : a.bars)
        if (holds(b, id)) names.push_back(b.name);
    return names;
}

bool reachable(const ToolArrangement& a, std::string_view id) { return reachable(a, {}, id); }

bool reachable(const ToolArrangement& a, const std::map<std::string, bool>& shown, std::string_view id) {
    // The set holds the answer and also bounds the walk: an id is opened only when first inserted,
    // so a menu met twice is not walked twice. With id_Edit on a bar, for instance, opening it
    // adds id_EditToolbar.
    std::set<std::string> seen;
    std::vector<std::string> open;
    for (const BarDef& b : a.bars) {
        const auto on = shown.find(b.name);
        if (b.name != kMenuBar && on != shown.end() && !on->second) continue;
        for (const auto& entry : b.ids)
            if (entry != kSeparator && seen.insert(lower(entry)).second) open.push_back(entry);
    }
    while (!open.empty()) {
        const ToolDef* t = designedTool(open.back());
        open.pop_back();
        if (!isMenu(t)) continue;
        for (const auto& item : t->items)
            if (item != kSeparator && seen.insert(lower(item)).second) open.push_back(item);
    }
    return seen.count(lower(id)) > 0;
}

const char* const kCustomizeOutOfReachText =
    "These bars leave no way back to Edit, Toolbar..., which opens this window. Keep the Edit menu on the menu "
    "bar or on a bar that is shown, or put Toolbar... itself on a bar that is shown.";

bool customizeInReach(const ToolArrangement& a, const std::map<std::string, bool>& shown) {
    return reachable(a, shown, kCustomizeTool);
}

bool bringCustomizeInReach(ToolArrangement& a, const std::map<std::string, bool>& shown) {
    if (customizeInReach(a, shown)) return false;
    BarDef* menus = barNamed(a, kMenuBar);
    if (!menus) return false;
    // The result is used without a test for end, so this relies on the design having a bar named
    // kMenuBar.
    const auto design = std::find_if(designedBars().begin(), designedBars().end(),
                                     [](const BarDef& b) { return b.name == kMenuBar; });
    // After the last of the menus the design puts before Edit.
    size_t at = 0;
    // With View and then File on the menu bar, File is found at index 1, so Edit goes in at 2. If
    // none of the earlier menus is there, at stays 0 and Edit comes first.
    for (const std::string& before : design->ids) {
        if (iequals(before, "id_Edit")) break;
        for (size_t i = 0; i < menus->ids.size(); ++i)
            if (before != kSeparator && iequals(menus->ids[i], before)) at = std::max(at, i + 1);
    }
    // A bar the file filled to the brim gives up its last entry.
    if (menus->ids.size() >= kMaxBarEntries) {
        // At kMaxBarEntries placeTool would refuse with BarFull. The position is clamped again
        // because it may have pointed just past the entry dropped here.
        menus->ids.pop_back();
        at = std::min(at, menus->ids.size());
    }
    // Edit cannot be on the menu bar already, since its entry id_EditToolbar would then have been
    // in reach at the first test.
    return placeTool(a, kMenuBar, "id_Edit", at);
}

std::vector<OfferedTool> offeredTools(const Session& s) {
    const std::vector<ToolSetupStep> setup = editionToolSetup(s);
    auto offered = [&](const ToolDef& t) {
        if (hiddenBySetup(setup, t.id)) return false;
        switch (t.kind) {
            case ToolDef::Kind::Menu: return true;
            case ToolDef::Kind::Combo: return s.shell.commands.combos.count(t.id) > 0;
            case ToolDef::Kind::Button: return hasToolCommand(s, t.id);
        }
        return false;
    };
    std::vector<OfferedTool> list;
    // The lambda receives itself as self because an auto variable cannot be used in its own
    // initializer. A menu that is not offered is passed over together with its entries. Fonts
    // under Edit is listed at depth 1, Titles under Fonts at depth 2.
    auto entries = [&](auto& self, const ToolDef& menu, int depth) -> void {
        for (const auto& item : menu.items) {
            const ToolDef* t = item == kSeparator ? nullptr : designedTool(item);
            if (!t || !offered(*t)) continue;
            list.push_back({t->id, withoutAccessKeys(t->caption), depth, true});
            if (isMenu(t)) self(self, *t, depth + 1);
        }
    };
    for (const ToolDef& top : designedTools()) {
        if (!isMenu(&top) || heldByMenus().count(lower(top.id)) || !offered(top)) continue;
        list.push_back({top.id, withoutAccessKeys(top.caption), 0, true});
        entries(entries, top, 1);
        // Tools in no menu are gathered under each top-level menu in turn, so one whose family
        // menu is not offered is left out too.
        for (const ToolDef& t : designedTools()) {
            if (isMenu(&t) || heldByMenus().count(lower(t.id)) || !offered(t)) continue;
            const char* family = familyMenu(t);
            if (family && iequals(family, top.id)) list.push_back({t.id, withoutAccessKeys(t.caption), 1, false});
        }
    }
    return list;
}

}  // namespace zb
