#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "fixtures/edition_commands.h"
#include "fixtures/shell_fixtures.h"
#include "season/file_io.h"
#include "season/text.h"
#include "shell/command_ids.h"
#include "shell/command_table.h"
#include "shell/tool_arrangement.h"
#include "shell/toolbar_layout.h"
#include "shell/toolbar_setup.h"

using namespace zb;
using namespace zb::test;

namespace {

const std::vector<std::string>& idsOn(const ToolArrangement& a, const char* bar) { return findBar(a, bar)->ids; }

std::vector<std::string>& idsOn(ToolArrangement& a, const char* bar) {
    for (BarDef& b : a.bars)
        if (b.name == bar) return b.ids;
    throw std::logic_error(std::string("no bar ") + bar);
}

bool on(const ToolArrangement& a, const char* bar, const char* id) {
    const auto& ids = idsOn(a, bar);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Every id of the command table with a command that does nothing, and the
// three combo tools.
void registerEveryCommand(Session& s) {
    for (const CommandId& c : commandTable()) registerToolCommand(s, c.id, [](Session&) {});
    for (const char* id : {"id_DateSelector", "id_CurrentFormula", "id_MenuStyle"})
        registerComboCommand(s, id, [](Session&, int) {});
}

const OfferedTool* offered(const std::vector<OfferedTool>& list, const char* id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const OfferedTool& t) { return t.id == id; });
    return it == list.end() ? nullptr : &*it;
}

std::string layoutText(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

}  // namespace

TEST(ToolArrangement, ToolsGoWhereTheirBarTakesThem) {
    struct Case {
        const char* bar;
        const char* id;
        Placing expected;
    };
    const Case cases[] = {
        {kMenuBar, "ID_Web", Placing::Placeable},
        {kMenuBar, "id_web", Placing::Placeable},
        {kMenuBar, "ID_Updates", Placing::MenusOnly},
        {kMenuBar, "id_File", Placing::AlreadyOnBar},
        {kShortcutsBar, "ID_Updates", Placing::Placeable},
        {kShortcutsBar, "ID_Web", Placing::Placeable},
        {kShortcutsBar, "id_fileschedule", Placing::AlreadyOnBar},
        {kShortcutsBar, "id_DateSelector", Placing::ComboOnAnotherBar},
        {kShortcutsBar, "id_NoSuchTool", Placing::UnknownTool},
        {"Standard", "ID_Updates", Placing::UnknownBar},
    };
    const ToolArrangement design = designedArrangement();
    for (const Case& c : cases) EXPECT_EQ(canPlace(design, c.bar, c.id), c.expected) << c.bar << " " << c.id;
    EXPECT_EQ(placingText(Placing::ComboOnAnotherBar, design, "id_DateSelector"),
              "A selection box stands on one bar only: remove it from Control Toolbar first.");
    EXPECT_EQ(placingText(Placing::MenusOnly, design, "ID_Updates"), "The menu bar holds menus only.");

    // Placed under the design's spelling, where it was asked for.
    ToolArrangement a = design;
    ASSERT_TRUE(placeTool(a, kMenuBar, "id_web", 10));
    EXPECT_EQ(idsOn(a, kMenuBar)[10], "ID_Web");
    EXPECT_EQ(idsOn(a, kMenuBar)[9], "id_Help");
    ASSERT_TRUE(placeTool(a, kShortcutsBar, "ID_Updates", 9999));
    EXPECT_EQ(idsOn(a, kShortcutsBar).back(), "ID_Updates");
    EXPECT_FALSE(placeTool(a, kShortcutsBar, "ID_UPDATES", 0));

    // The date selector moves to another bar once it is off its own.
    const auto& control = idsOn(a, kControlBar);
    const size_t at = std::find(control.begin(), control.end(), "id_DateSelector") - control.begin();
    ASSERT_TRUE(removeEntry(a, kControlBar, at));
    EXPECT_TRUE(placeTool(a, kShortcutsBar, "id_DateSelector", 0));
    EXPECT_EQ(barsHolding(a, "id_dateselector"), std::vector<std::string>{kShortcutsBar});

    // Moves stop at the ends.
    ASSERT_TRUE(moveEntry(a, kShortcutsBar, 0, 1));
    EXPECT_EQ(idsOn(a, kShortcutsBar)[1], "id_DateSelector");
    EXPECT_FALSE(moveEntry(a, kShortcutsBar, 0, -1));
    EXPECT_FALSE(moveEntry(a, kShortcutsBar, idsOn(a, kShortcutsBar).size() - 1, 1));
    EXPECT_FALSE(removeEntry(a, kShortcutsBar, idsOn(a, kShortcutsBar).size()));
}

TEST(ToolArrangement, AToolIsReachedFromABarOrThroughTheMenusOnBars) {
    ToolArrangement a = designedArrangement();
    // The design places these nowhere.
    for (const char* id : {"ID_Web", "ID_Updates", "id_FileFormulas", "id_HelpOnlineManual", "id_HelpZembraFAQ",
                           "ID_TextScores"})
        EXPECT_FALSE(reachable(a, id)) << id;
    EXPECT_TRUE(reachable(a, "id_HelpScores"));                // on the Control Toolbar
    EXPECT_TRUE(reachable(a, "id_TestSeasonToDate"));          // in a submenu of Formulas
    ASSERT_TRUE(placeTool(a, kMenuBar, "ID_Web", 9999));
    for (const char* id : {"id_HelpOnlineManual", "id_HelpZembraFAQ", "ID_TextScores"}) EXPECT_TRUE(reachable(a, id));
    EXPECT_FALSE(reachable(a, "ID_Updates"));
    ASSERT_TRUE(placeTool(a, kShortcutsBar, "ID_Updates", 0));
    EXPECT_TRUE(reachable(a, "ID_Updates"));

    // Off the menu bar, the Help menu's own entries are gone; Contents is
    // on the Control Toolbar still.
    const auto& menus = idsOn(a, kMenuBar);
    ASSERT_TRUE(removeEntry(a, kMenuBar, std::find(menus.begin(), menus.end(), "id_Help") - menus.begin()));
    EXPECT_FALSE(reachable(a, "id_HelpAbout"));
    EXPECT_TRUE(reachable(a, "id_HelpContents"));
}

TEST(ToolArrangement, EachEditionOffersWhatItCanRunAndNothingItsSetUpHides) {
    for (Edition ed : {Edition::PF, Edition::CF, Edition::CB, Edition::PB, Edition::PH}) {
        ShellFixture f(ed);
        Session& s = f.session;
        s.shell.JuiceOption = ed == Edition::PH ? -1 : 0;
        registerEveryCommand(s);
        SCOPED_TRACE(s.profile.EditionCode);
        const std::vector<OfferedTool> list = offeredTools(s);

        // The Browser menu heads its group, whole, with the update check
        // after its entries, as a tool in no menu.
        const auto web = std::find_if(list.begin(), list.end(), [](const OfferedTool& t) { return t.id == "ID_Web"; });
        ASSERT_NE(web, list.end());
        EXPECT_EQ(web->caption, "Browser");
        EXPECT_EQ(web->depth, 0);
        EXPECT_EQ((web + 1)->id, "id_HelpOnlineManual");
        EXPECT_EQ((web + 1)->caption, "Zembra Online Manual...");
        ASSERT_TRUE(offered(list, "ID_Updates"));
        EXPECT_FALSE(offered(list, "ID_Updates")->inMenu);
        EXPECT_EQ(offered(list, "id_FileFormulas")->caption, "Formulas...");
        EXPECT_TRUE(offered(list, "ID_TextScores"));
        EXPECT_TRUE(offered(list, "id_DateSelector"));

        // Nothing without a command, nothing the set-up hides, nothing in
        // the Utilities menu, which every edition hides.
        for (const char* id : {"ID_FindTrends", "ID_Tool1", "id_HelpSearchforhelpon", "id_AddIn2", "id_Utilities",
                               "id_UtilGenerateTeamsFiles", "id_UtilsTest"})
            EXPECT_FALSE(offered(list, id)) << id;
        EXPECT_EQ(offered(list, "id_AddIns") != nullptr, ed == Edition::PF);
        EXPECT_EQ(offered(list, "id_AddIn1") != nullptr, ed == Edition::PF);
        EXPECT_EQ(offered(list, "ID_Juice") != nullptr, ed == Edition::PH);
        EXPECT_EQ(offered(list, "id_JuiceShifter") != nullptr, ed == Edition::PH);
        const bool pro = ed == Edition::PB || ed == Edition::PH;
        EXPECT_EQ(offered(list, "id_ViewInterDivisionRecords") != nullptr, pro);
        EXPECT_EQ(offered(list, "id_ViewInterConferenceRecords") != nullptr, !pro);
        EXPECT_EQ(offered(list, "id_ViewStatLeaders") != nullptr, ed == Edition::PF);
        for (const OfferedTool& t : list) {
            EXPECT_FALSE(hiddenByEditionSetup(s, t.id)) << t.id;
            if (designedTool(t.id)->kind == ToolDef::Kind::Button) {
                EXPECT_TRUE(hasToolCommand(s, t.id)) << t.id;
            }
        }
        // Every command this edition offers is in the list.
        for (const std::string& id : editionCommands(s)) EXPECT_TRUE(offered(list, id.c_str())) << id;
    }
}

TEST(ToolbarLayoutFile, WritesAndReadsTheToolsOfEveryBarAndTheWindowsRecord) {
    ToolArrangement a = designedArrangement();
    ASSERT_TRUE(placeTool(a, kMenuBar, "ID_Web", 9999));
    ASSERT_TRUE(placeTool(a, kShortcutsBar, "ID_Updates", 3));
    ASSERT_TRUE(removeEntry(a, kControlBar, 0));
    std::string state;
    for (int b = 0; b < 256; ++b) state += static_cast<char>(b);
    const std::string text = formatToolbarLayout(a, state);
    EXPECT_EQ(text.substr(0, 33), "ZEMBRA TOOLBAR LAYOUT 1\r\n[Menu]\r\n");
    const std::string shortcuts =
        "\r\n[Shortcuts]\r\nid_FileSchedule\r\nid_FileLinesandTotals\r\nid_FileGameScores\r\nID_Updates\r\n";
    EXPECT_NE(text.find(shortcuts), std::string::npos);
    const ToolbarLayout back = parseToolbarLayout(text);
    EXPECT_TRUE(back.arranged);
    EXPECT_EQ(back.arrangement, a);
    EXPECT_EQ(back.windowState, state);

    // What earlier releases wrote, the window's record alone, keeps the design.
    const std::string earlier("\x00\x00\x00\xff\x00\x00\x00\x01\xfd", 9);
    const ToolbarLayout old = parseToolbarLayout(earlier);
    EXPECT_FALSE(old.arranged);
    EXPECT_EQ(old.arrangement, designedArrangement());
    EXPECT_EQ(old.windowState, earlier);
}

TEST(ToolbarLayoutFile, PassesOverWhatItCannotUse) {
    const ToolbarLayout layout = parseToolbarLayout(layoutText({
        "ZEMBRA TOOLBAR LAYOUT 1",
        "[Menu]",
        "id_file",            // the design's spelling is kept
        "ID_Updates",         // not a menu
        "id_NoSuchTool",
        "id_File",            // twice on one bar
        "ID_Web",
        "[Control Toolbar]",
        "id_CurrentFormula",
        "-",
        "../../etc/passwd",
        "[Standard]",         // no such bar
        "ID_Updates",
        "[Shortcuts]",
        "id_CurrentFormula",  // a selection box on a second bar
        "ID_Updates",
        "[Control Toolbar]",  // a bar named twice counts once
        "id_FilePrint",
        "[Window]",
        "00FF10",
        "[Window]",
        "EE",
    }));
    EXPECT_TRUE(layout.arranged);
    EXPECT_EQ(idsOn(layout.arrangement, kMenuBar), (std::vector<std::string>{"id_File", "ID_Web"}));
    EXPECT_EQ(idsOn(layout.arrangement, kControlBar), (std::vector<std::string>{"id_CurrentFormula", "-"}));
    EXPECT_EQ(idsOn(layout.arrangement, kShortcutsBar), std::vector<std::string>{"ID_Updates"});
    EXPECT_EQ(layout.windowState, std::string("\x00\xff\x10", 3));

    // A bar the file does not name keeps the design, less a selection box
    // the file put elsewhere; a damaged record of the window is dropped.
    const ToolbarLayout partial = parseToolbarLayout(
        layoutText({"ZEMBRA TOOLBAR LAYOUT 1", "[Shortcuts]", "id_DateSelector", "[Window]", "00F", "X1"}));
    EXPECT_EQ(idsOn(partial.arrangement, kMenuBar), idsOn(designedArrangement(), kMenuBar));
    EXPECT_FALSE(on(partial.arrangement, kControlBar, "id_DateSelector"));
    EXPECT_TRUE(on(partial.arrangement, kControlBar, "id_NextDate"));
    EXPECT_TRUE(partial.windowState.empty());

    // A bar holds no more than its share of entries.
    std::string crowded = "ZEMBRA TOOLBAR LAYOUT 1\n[Shortcuts]\n";
    for (size_t i = 0; i < kMaxBarEntries + 50; ++i) crowded += "-\n";
    EXPECT_EQ(idsOn(parseToolbarLayout(crowded).arrangement, kShortcutsBar).size(), kMaxBarEntries);
}

TEST(ToolbarLayoutFile, TheStartRestoresItOrPutsTheDesignBack) {
    ShellFixture f;
    Session& s = f.session;
    const std::string path = toolbarLayoutFile(s);
    auto start = [&] {
        s.shell.toolArrangement = designedArrangement();
        f.window.toolArrangements.clear();
        f.window.restoredStates.clear();
        FMS_LoadToolbarLayout(s);
    };

    // The first start: no file, so the design is shown and written.
    start();
    ASSERT_EQ(f.window.toolArrangements.size(), 1u);
    EXPECT_EQ(f.window.toolArrangements[0], designedArrangement());
    ASSERT_TRUE(readFile(path));
    EXPECT_EQ(parseToolbarLayout(*readFile(path)).windowState, "bars");

    // The user's arrangement comes back, with the window's record.
    ToolArrangement mine = designedArrangement();
    ASSERT_TRUE(placeTool(mine, kShortcutsBar, "ID_Updates", 0));
    EXPECT_TRUE(applyToolArrangement(s, mine));
    start();
    EXPECT_EQ(s.shell.toolArrangement, mine);
    EXPECT_EQ(f.window.toolArrangements.back(), mine);
    EXPECT_EQ(f.window.restoredStates, std::vector<std::string>{"bars"});

    // A record the window refuses leaves the user's tools in place and
    // the file as it is.
    f.window.barState = "other bars";
    start();
    EXPECT_EQ(s.shell.toolArrangement, mine);
    EXPECT_EQ(parseToolbarLayout(*readFile(path)).arrangement, mine);

    // A file as earlier releases wrote it loads when the window takes it,
    // and is replaced by the design when it does not.
    writeFileAtomic(path, "other bars");
    start();
    EXPECT_EQ(s.shell.toolArrangement, designedArrangement());
    EXPECT_EQ(f.window.restoredStates, std::vector<std::string>{"other bars"});
    EXPECT_EQ(*readFile(path), "other bars");
    writeFileAtomic(path, "not a layout");
    start();
    EXPECT_TRUE(parseToolbarLayout(*readFile(path)).arranged);

    // A file larger than any layout is not read.
    writeFileAtomic(path, "ZEMBRA TOOLBAR LAYOUT 1\r\n[Menu]\r\n" + std::string(kMaxToolbarLayoutBytes, '-'));
    start();
    EXPECT_EQ(s.shell.toolArrangement, designedArrangement());
    EXPECT_LT(readFile(path)->size(), kMaxToolbarLayoutBytes);

    // An arrangement that cannot be written stays on the window, and the
    // user is told.
    std::filesystem::remove(path);
    std::filesystem::create_directories(path + "/inside");
    f.ui.boxes.clear();
    EXPECT_FALSE(applyToolArrangement(s, mine));
    EXPECT_EQ(s.shell.toolArrangement, mine);
    EXPECT_EQ(f.window.toolArrangements.back(), mine);
    EXPECT_EQ(f.ui.boxTexts(), std::vector<std::string>{"Zembra cannot keep its toolbar layout in the file " + path +
                                                         ":\r\na folder of that name stands in its place.\r\n\r\n"
                                                         "The bars stay as you set them until the program "
                                                         "ends, but are not kept."});
}

TEST(ToolArrangement, NoArrangementLeavesEditToolbarOutOfReach) {
    auto without = [](ToolArrangement& a, const char* bar, const char* id) {
        const auto& ids = idsOn(a, bar);
        const auto at = std::find(ids.begin(), ids.end(), id);
        ASSERT_NE(at, ids.end()) << id;
        ASSERT_TRUE(removeEntry(a, bar, static_cast<size_t>(at - ids.begin())));
    };
    using Change = std::function<void(ToolArrangement&)>;
    const Change editOff = [&](ToolArrangement& a) { without(a, kMenuBar, "id_Edit"); };
    const Change editOnShortcuts = [&](ToolArrangement& a) {
        editOff(a);
        ASSERT_TRUE(placeTool(a, kShortcutsBar, "id_Edit", 0));
    };
    const Change customizeOnControl = [&](ToolArrangement& a) {
        editOff(a);
        ASSERT_TRUE(placeTool(a, kControlBar, "id_EditToolbar", 0));
    };
    struct Case {
        const char* what;
        Change change;
        std::set<std::string> hidden;
        bool inReach;
    };
    const Case cases[] = {
        {"the design", {}, {}, true},
        {"the design, every button bar hidden", {}, {kControlBar, kShortcutsBar}, true},
        {"the menu bar counts as shown whatever is said of it", {}, {kMenuBar}, true},
        {"Edit off the menu bar", editOff, {}, false},
        {"no menu on the menu bar", [](ToolArrangement& a) { idsOn(a, kMenuBar).clear(); }, {}, false},
        {"Edit on Shortcuts instead", editOnShortcuts, {}, true},
        {"Edit on Shortcuts, which is hidden", editOnShortcuts, {kShortcutsBar}, false},
        {"Toolbar... itself on the Control Toolbar", customizeOnControl, {}, true},
        {"Toolbar... on the Control Toolbar, which is hidden", customizeOnControl, {kControlBar}, false},
        {"only Edit's Fonts submenu on a bar",
         [&](ToolArrangement& a) {
             editOff(a);
             ASSERT_TRUE(placeTool(a, kShortcutsBar, "id_EditFonts", 0));
         },
         {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ToolArrangement a = designedArrangement();
        if (c.change) c.change(a);
        std::map<std::string, bool> shown;
        for (const BarDef& bar : a.bars) shown[bar.name] = !c.hidden.count(bar.name);
        EXPECT_EQ(customizeInReach(a, shown), c.inReach);
        // Out of reach, the design's Edit menu goes back where the design
        // has it among the menus left; in reach, nothing changes.
        ToolArrangement mended = a;
        EXPECT_EQ(bringCustomizeInReach(mended, shown), !c.inReach);
        EXPECT_TRUE(customizeInReach(mended, shown));
        if (c.inReach) {
            EXPECT_EQ(mended, a);
        }
    }

    ToolArrangement a = designedArrangement();
    editOff(a);
    ASSERT_TRUE(bringCustomizeInReach(a, {}));
    EXPECT_EQ(a, designedArrangement());
    // After the last menu the design has before it that is still there.
    a = designedArrangement();
    without(a, kMenuBar, "id_Database");
    without(a, kMenuBar, "id_Edit");
    ASSERT_TRUE(bringCustomizeInReach(a, {}));
    const std::vector<std::string>& menus = idsOn(a, kMenuBar);
    EXPECT_EQ(std::vector<std::string>(menus.begin(), menus.begin() + 3),
              (std::vector<std::string>{"id_File", "id_Edit", "id_View"}));
    idsOn(a, kMenuBar).clear();
    ASSERT_TRUE(bringCustomizeInReach(a, {}));
    EXPECT_EQ(idsOn(a, kMenuBar), std::vector<std::string>{"id_Edit"});
    // A menu bar filled to the brim makes room.
    idsOn(a, kMenuBar).assign(kMaxBarEntries, kSeparator);
    ASSERT_TRUE(bringCustomizeInReach(a, {}));
    EXPECT_EQ(idsOn(a, kMenuBar).size(), kMaxBarEntries);
    EXPECT_TRUE(customizeInReach(a, {}));
}

TEST(ToolbarLayoutFile, AFileThatLeavesEditToolbarOutOfReachGetsTheDesignsEditBack) {
    ShellFixture f;
    Session& s = f.session;
    const std::string path = toolbarLayoutFile(s);
    ASSERT_TRUE(makeFolders(folderOf(path)));
    auto start = [&](const std::string& layout) {
        ASSERT_TRUE(writeFileAtomic(path, layout));
        s.shell.toolArrangement = designedArrangement();
        f.window.toolArrangements.clear();
        FMS_LoadToolbarLayout(s);
    };
    std::string record;
    for (char c : f.window.barState) appendHex(record, static_cast<unsigned char>(c));
    const std::string menusWithoutEdit = layoutText({"ZEMBRA TOOLBAR LAYOUT 1", "[Menu]", "id_File", "id_View",
                                                     "[Shortcuts]", "id_Edit", "[Window]", record.c_str()});

    // Edit on a bar that is shown: as the file has it.
    start(menusWithoutEdit);
    EXPECT_EQ(idsOn(s.shell.toolArrangement, kMenuBar), (std::vector<std::string>{"id_File", "id_View"}));
    EXPECT_EQ(f.window.toolArrangements.size(), 1u);

    // On a bar the window's record hides: Edit goes back on the menu bar,
    // and the window shows it so.
    f.window.hiddenBars = {kShortcutsBar};
    start(menusWithoutEdit);
    EXPECT_EQ(idsOn(s.shell.toolArrangement, kMenuBar), (std::vector<std::string>{"id_File", "id_Edit", "id_View"}));
    EXPECT_EQ(idsOn(s.shell.toolArrangement, kShortcutsBar), std::vector<std::string>{"id_Edit"});
    EXPECT_EQ(f.window.toolArrangements.back(), s.shell.toolArrangement);
    EXPECT_TRUE(customizeInReach(s.shell.toolArrangement, {{kShortcutsBar, false}}));

    // Nowhere at all.
    f.window.hiddenBars.clear();
    start(layoutText({"ZEMBRA TOOLBAR LAYOUT 1", "[Menu]", "id_Help", "[Shortcuts]", "[Control Toolbar]"}));
    EXPECT_EQ(idsOn(s.shell.toolArrangement, kMenuBar), (std::vector<std::string>{"id_Edit", "id_Help"}));
}
