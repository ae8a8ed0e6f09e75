// Two programs on one drive share the settings file: two copies of one
// edition share its section, every edition shares COMMON. Each write puts
// only what its program changed onto the file as it stands.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

#include "fixtures/load_fixture.h"
#include "fixtures/lock_holder.h"
#include "formulas/ini_file.h"
#include "formulas/settings.h"
#include "season/file_io.h"
#include "season/text.h"
#include "shell/formula_actions.h"
#include "shell/main_unload.h"

using namespace zb;
using namespace zb::test;

namespace {

const platform::CivilTime kToday{2021, 9, 15, 12, 0, 0};
const std::vector<FormulaSpec> kFormulas = {{"ALPHA"}, {"BETA"}, {"GAMMA"}};

FixtureBuilder league(Edition edition) {
    FixtureBuilder fx(edition);
    fx.teams(4);
    FixtureSeason& s = fx.season(2021);
    s.game(day(2021, 9, 12), 1, 2).score(21, 17).line(-3).total(44);
    s.game(day(2021, 9, 19), 3, 4).unplayed().line(-7).total(41);
    return fx;
}

ConsensusGroup group(std::initializer_list<const char*> names) {
    ConsensusGroup g(1);
    for (const char* n : names) g.push_back({n});
    return g;
}

// The "ConsensusNames" list with the given names, "No Name" elsewhere.
std::string groupNames(std::initializer_list<std::pair<int, const char*>> names) {
    std::vector<std::string> all(kConsensusGroups + 1, kNoConsensusName);
    for (const auto& [n, name] : names) all[static_cast<size_t>(n)] = name;
    std::string list;
    for (int n = 1; n <= kConsensusGroups; ++n) list += all[static_cast<size_t>(n)] + "|";
    return list + "|";
}

// A drive root with the pro football program loaded on it, where other
// programs start beside it.
struct Drive {
    Drive() : first(league(Edition::PF), kToday, kFormulas) {}

    // Another copy of the pro football program, or another edition with
    // its league and formulas written beside the first one's.
    std::unique_ptr<LoadedSession> start(Edition edition) {
        if (edition != Edition::PF) {
            league(edition).write(first.root);
            FakeServices scratch;
            Session writer(edition, scratch.services());
            writer.season.DataDir = FixtureBuilder::dataDir(first.root);
            for (const FormulaSpec& f : kFormulas) writeFormula(writer, f);
        }
        auto other = std::make_unique<LoadedSession>(edition, first.root, kToday);
        if (other->result != LoadResult::Loaded) throw std::runtime_error("the other program did not load");
        return other;
    }

    std::string file() const { return settingsFilePath(first.session); }
    std::string value(const std::string& section, const std::string& key) const {
        clsIniFile ini;
        ini.Create(file());
        return ini.Text(section, key);
    }

    LoadedSession first;
};

using Expected = std::vector<std::tuple<std::string, std::string, std::string>>;  // section, key, value

void expectValues(const Drive& d, const Expected& expected) {
    for (const auto& [section, key, value] : expected) EXPECT_EQ(d.value(section, key), value) << section << "/" << key;
}

// Nothing was refused or failed: the only message is a delete's own.
void expectNoTrouble(const LoadedSession& ls) {
    for (const std::string& text : ls.fake.ui.boxTexts()) EXPECT_EQ(text, "Formula Deleted.");
}

// What the first program does that writes the settings file.
struct Action {
    const char* name;
    std::function<void(Session&)> run;
};
const Action kActions[] = {
    {"exit", [](Session& s) { main_window_unload(s); }},
    {"formula delete", [](Session& s) { EXPECT_TRUE(deleteFormula(s, s.formulas.positionOf("GAMMA"), "refused")); }},
};

}  // namespace

// The other program saves and ends; then this one, which changed other
// values, writes: what only the other changed stays as it left it.
TEST(SharedSettings, WhatOnlyAnotherProgramChangedSurvivesThisOnesWrite) {
    struct Case {
        const char* name;
        Edition other;
        std::function<void(Session&)> change;
        Expected expected;
    };
    const Case cases[] = {
        {"another copy's consensus group",
         Edition::PF,
         [](Session& b) {
             b.consensus.ConsensusGroups[2] = group({"ALPHA", "BETA"});
             b.consensus.ConsensusNames[2] = "B GROUP";
         },
         {{"PFV", "Consensus_Number2", "2"},
          {"PFV", "Consensus_Names2", "ALPHA|BETA||"},
          {"PFV", "ConsensusNames", groupNames({{2, "B GROUP"}})}}},
        {"another copy's line set and significance minimum",
         Edition::PF,
         [](Session& b) {
             b.settings.Default_Lines = 3;
             b.settings.SigTestMin = 7;
         },
         {{"PFV", "Default_Lines", "3"}, {"PFV", "SigTestMin", "7"}}},
        {"another edition's proxy and e-mail",
         Edition::CB,
         [](Session& b) {
             b.settings.ProxyServer = "cbproxy:8080:1";
             b.settings.ZembraEmail = "cb@example.com";
         },
         {{"COMMON", "ProxyServer", "cbproxy:8080:1"}, {"COMMON", "ZembraEmail", "cb@example.com"}}},
    };
    for (const Case& c : cases)
        for (const Action& action : kActions) {
            SCOPED_TRACE(std::string(c.name) + ", then " + action.name);
            Drive d;
            ASSERT_EQ(d.first.result, LoadResult::Loaded);
            auto other = d.start(c.other);
            c.change(other->session);
            main_window_unload(other->session);
            expectValues(d, c.expected);

            Session& a = d.first.session;
            a.settings.GoodBad_ngames = 25;  // a change of its own
            action.run(a);
            expectValues(d, c.expected);
            EXPECT_EQ(d.value("PFV", "GoodBad_ngames"), "25");
            expectNoTrouble(d.first);
        }
}

// A value both changed takes the later write; a group goes whole: its
// count, its names and its name.
TEST(SharedSettings, AValueBothChangedTakesTheLaterWrite) {
    for (const bool firstWritesLast : {true, false}) {
        SCOPED_TRACE(firstWritesLast ? "this program last" : "the other last");
        Drive d;
        auto other = d.start(Edition::PF);
        Session& a = d.first.session;
        Session& b = other->session;
        a.settings.SigTestMin = 4;
        a.consensus.ConsensusGroups[3] = group({"ALPHA"});
        a.consensus.ConsensusNames[3] = "A THREE";
        b.settings.SigTestMin = 9;
        b.consensus.ConsensusGroups[3] = group({"BETA", "GAMMA"});
        b.consensus.ConsensusNames[3] = "B THREE";
        main_window_unload(firstWritesLast ? b : a);
        main_window_unload(firstWritesLast ? a : b);
        if (firstWritesLast)
            expectValues(d, {{"PFV", "SigTestMin", "4"},
                             {"PFV", "Consensus_Number3", "1"},
                             {"PFV", "Consensus_Names3", "ALPHA||"},
                             {"PFV", "ConsensusNames", groupNames({{3, "A THREE"}})}});
        else
            expectValues(d, {{"PFV", "SigTestMin", "9"},
                             {"PFV", "Consensus_Number3", "2"},
                             {"PFV", "Consensus_Names3", "BETA|GAMMA||"},
                             {"PFV", "ConsensusNames", groupNames({{3, "B THREE"}})}});
    }
}

// A deleted formula leaves every group as the file holds it, not as this
// program read it: another copy's members stay, and a group this program
// changed and had not saved goes whole, without the formula.
TEST(SharedSettings, ADeletedFormulaLeavesTheGroupsAsTheFileHoldsThem) {
    Drive d;
    auto other = d.start(Edition::PF);
    Session& b = other->session;
    b.consensus.ConsensusGroups[2] = group({"ALPHA", "BETA"});
    b.consensus.ConsensusNames[2] = "B GROUP";
    main_window_unload(b);

    Session& a = d.first.session;
    a.consensus.ConsensusGroups[4] = group({"BETA", "GAMMA"});
    a.consensus.ConsensusNames[4] = "A FOUR";
    ASSERT_TRUE(deleteFormula(a, a.formulas.positionOf("BETA"), "refused"));
    const Expected afterDelete = {{"PFV", "Consensus_Number2", "1"},
                                  {"PFV", "Consensus_Names2", "ALPHA||"},
                                  {"PFV", "Consensus_Number4", "1"},
                                  {"PFV", "Consensus_Names4", "GAMMA||"},
                                  {"PFV", "ConsensusNames", groupNames({{2, "B GROUP"}, {4, "A FOUR"}})}};
    expectValues(d, afterDelete);
    // This program's own copy of group 2 is not taken over, nor written
    // over the file's at exit.
    EXPECT_EQ(a.consensus.ConsensusGroups[2].size(), 2u);
    main_window_unload(a);
    expectValues(d, afterDelete);
    expectNoTrouble(d.first);
}

// A delete whose write cannot be made (another program holds the file)
// says so; the formula leaves the file's groups at the next write.
TEST(SharedSettings, ARemovalThatCouldNotBeWrittenIsWrittenNext) {
    const ShortLockWait wait;
    Drive d;
    auto other = d.start(Edition::PF);
    other->session.consensus.ConsensusGroups[2] = group({"ALPHA", "BETA"});
    main_window_unload(other->session);

    Session& a = d.first.session;
    {
        LockHolder holder(a.season.SettingsDir);
        ASSERT_TRUE(deleteFormula(a, a.formulas.positionOf("BETA"), "refused"));
    }
    const std::vector<std::string> boxes = d.first.fake.ui.boxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Formula Deleted.");
    EXPECT_NE(boxes[1].find("UT_RemoveFromConsensus"), std::string::npos) << boxes[1];
    EXPECT_EQ(d.value("PFV", "Consensus_Names2"), "ALPHA|BETA||");

    main_window_unload(a);
    EXPECT_EQ(d.value("PFV", "Consensus_Number2"), "1");
    EXPECT_EQ(d.value("PFV", "Consensus_Names2"), "ALPHA||");
}

// A start after a settings file that lost keys, or holds a damaged one,
// completes the file; what the read did not come to, after the damaged
// value, stays as the file holds it.
TEST(SharedSettings, AStartAfterAnIncompleteFileCompletesIt) {
    Drive d;
    Session& a = d.first.session;
    a.settings.SigTestMin = 7;
    a.consensus.ConsensusGroups[6] = group({"GAMMA"});
    ASSERT_TRUE(FMS_WriteSettings(a));
    std::string kept;
    for (const std::string& line : splitLines(*readFile(d.file()))) {
        const std::string key = line.substr(0, line.find('='));
        if (key == "Fonts" || key == "TotDef" || key == "Consensus_Number5" || key == "ConsensusNames" ||
            key == "ZembraEmail" || key == "ServerHost")
            continue;
        kept += (key == "GoodBad_ngames" ? "GoodBad_ngames=eighteen" : line) + "\r\n";
    }
    ASSERT_TRUE(writeFileAtomic(d.file(), kept));

    LoadedSession next(Edition::PF, d.first.root, kToday);
    ASSERT_EQ(next.result, LoadResult::Loaded);
    EXPECT_EQ(next.fake.ui.boxTexts(),
              std::vector<std::string>{"Error occurred reading the registry, click OK to fix now"});
    int16_t complete = 0, dataDir = 0;
    FMS_ReadSettings(next.session, complete, dataDir);
    EXPECT_EQ(complete, -1);
    expectValues(d, {{"PFV", "GoodBad_ngames", "18"},
                     {"PFV", "SigTestMin", "7"},
                     {"PFV", "Consensus_Number5", "1"},
                     {"PFV", "Consensus_Names6", "GAMMA||"},
                     {"PFV", "ConsensusNames", groupNames({})},
                     {"COMMON", "ZembraEmail", "Zeved"},
                     {"COMMON", "ServerHost", kDefaultServerHost}});
    EXPECT_FALSE(d.value("PFV", "Fonts").empty());
    EXPECT_FALSE(d.value("PFV", "TotDef").empty());
}

// A settings file removed while the program runs is written whole at exit.
TEST(SharedSettings, AFileGoneWhileRunningIsWrittenWholeAtExit) {
    Drive d;
    Session& a = d.first.session;
    a.settings.SigTestMin = 5;
    ASSERT_TRUE(removeFile(d.file()));
    main_window_unload(a);
    LoadedSession next(Edition::PF, d.first.root, kToday);
    ASSERT_EQ(next.result, LoadResult::Loaded);
    EXPECT_TRUE(next.fake.ui.boxes.empty());
    EXPECT_EQ(next.session.settings.SigTestMin, 5);
    EXPECT_EQ(next.session.season.DataDir, a.season.DataDir);
}

// The first start of another edition writes its own section and leaves
// the COMMON values the others set.
TEST(SharedSettings, AnotherEditionsFirstStartKeepsTheSharedValues) {
    Drive d;
    Session& a = d.first.session;
    a.settings.ProxyServer = "pfproxy:3128:0";
    a.settings.ZembraEmail = "pf@example.com";
    ASSERT_TRUE(FMS_WriteSettings(a));
    auto other = d.start(Edition::CB);
    EXPECT_EQ(other->session.settings.ProxyServer, "pfproxy:3128:0");
    EXPECT_EQ(other->session.settings.ZembraEmail, "pf@example.com");
    main_window_unload(other->session);
    expectValues(d, {{"COMMON", "ProxyServer", "pfproxy:3128:0"}, {"COMMON", "ZembraEmail", "pf@example.com"}});
    EXPECT_FALSE(d.value("CBV", "DataDir").empty());
}
