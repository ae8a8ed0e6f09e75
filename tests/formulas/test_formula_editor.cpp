/*
 * Drives the formula editor without a window: a record is loaded into an editor state, the tests
 * change that state as a user would, and Save or Save As moves it back into the current formula. A
 * fake user interface supplies typed names and records message boxes and dialogs. The lists must
 * be built before the state is filled, because list positions stand for games, dates and test
 * methods. Lists count from 0, while weights and value cells count from 1.
 */
#include <gtest/gtest.h>

#include "fixtures/formula_fixtures.h"
#include "formulas/formula_editor.h"
#include "formulas/formula_files.h"
#include "season/fn_text.h"

using namespace zb;
using namespace zb::test;

namespace {

const int16_t kOlderDay = FN_DayOfYMD(2021, 9, 30);
const int16_t kNewerDay = FN_DayOfYMD(2021, 10, 7);

// An editor on a formula of the fixture's edition, with two dates.
struct Editor {
    // The fixture is declared before the session reference that points into it, and that order has
    // to stay. Weights 1 and 2 add up to 100, so an untouched editor passes the sum check of pro
    // football. The analyze date and results are filled so that tests can see which of them a save
    // clears.
    explicit Editor(Edition edition = Edition::PF) : fx(edition) {
        SeasonDb& db = s.season;
        db.DateCount = 2;
        // Entry 0 is unused and the dates run from oldest to newest, the reverse of the order the
        // editor shows.
        db.DateIndex = {{}, {kOlderDay, 1, 2}, {kNewerDay, 3, 2}};
        FormulaRecord& f = s.formulas.CurrentFormula;
        f.Name = "MYFORM";
        f.DataMethod = 1;
        f.Weights[1] = 60;
        f.Weights[2] = 40;
        f.AnalyzeDate = "10/01/2021";
        f.ResultSU = {0, 5, 4, 1};
        f.ResultATS = {0, 6, 3, 1};
        f.ResultOU = {0, 2, 7, 1};
    }
    // Can be called again after a test changes the record. The state is then filled anew and edits
    // not saved are lost.
    void open() {
        lists = editorLists(s.season);
        e = EditFormula_Fill(s, lists);
    }
    // Puts weights into the value cells, the rest 0.
    void weights(std::initializer_list<double> w) {
        // Needs open() first, since filling the state gives the cells their number. All cells from
        // 1 up are cleared, so the sum consists of the given weights alone.
        for (size_t i = 1; i < e.values.size(); ++i) e.values[i] = "0.0";
        size_t i = 1;
        for (double v : w) e.values[i++] = EditFormula_NormalizeValue(generalText(v));
    }
    FormulaFixture fx;
    Session& s = fx.session;
    FormulaEditorLists lists;
    FormulaEditorState e;
};

}  // namespace

TEST(FormulaEditor, FillsFromTheFormulaWithListsOfTheDateIndexNewestFirst) {
    Editor ed;
    FormulaRecord& f = ed.s.formulas.CurrentFormula;
    f.Comment = "first\\second";
    f.Weights[3] = 33.33333;
    f.Weights[45] = 1;
    // Element 0 is the filter switch and elements 1 to 4 are the list positions, so the editor
    // shows the filter on with 10, 2, 1 and 4.
    f.Situation = {1, 10, 2, 1, 4, 0};
    f.AnalyzeDuration = 2;
    f.LastModified = "10/2/2021";
    ed.open();
    EXPECT_EQ(ed.e.title, "Edit Formula:  MYFORM");
    EXPECT_EQ(ed.e.comments, "first\r\nsecond");
    // 36 cells are shown, and index 0 is unused.
    ASSERT_EQ(ed.e.values.size(), 37u);
    EXPECT_EQ(ed.e.names[33], ed.s.profile.FormulaParamNames[33]);
    EXPECT_EQ(ed.e.values[1], "60.0");
    EXPECT_EQ(ed.e.values[3], "33.333");
    EXPECT_TRUE(ed.e.exclude);
    EXPECT_TRUE(ed.e.filterOn);
    EXPECT_EQ(ed.e.situation, (std::array<int, 4>{10, 2, 1, 4}));
    // A duration of 2 selects entry 2, "Last 2 Dates". Entry 0, "Season To Date", is stored as -1
    // by a save.
    EXPECT_EQ(ed.e.testEntry, 2);
    EXPECT_EQ(ed.e.lastModified, "10/2/2021");
    EXPECT_TRUE(ed.e.saveAsEnabled);

    EXPECT_EQ(ed.lists.games.front(), "1 Games");
    EXPECT_EQ(ed.lists.games.back(), "30 Games");
    EXPECT_EQ(ed.lists.dates, (std::vector<std::string>{"10/07/2021", "09/30/2021"}));
    EXPECT_EQ(ed.lists.testMethods, (std::vector<std::string>{"Season To Date", "Last 1 Dates", "Last 2 Dates"}));

    // A stored position beyond a list shows its first entry; a longer test
    // method its last one.
    f.Situation = {0, 13, 0, 3, 0, 0};
    // The test method list ends at entry 2, so a duration of 9 shows that entry.
    f.AnalyzeDuration = 9;
    ed.s.formulas.FormulaEditMode = kCreateFormula;
    ed.open();
    EXPECT_EQ(ed.e.situation[0], 0);
    EXPECT_EQ(ed.e.situation[2], 0);
    EXPECT_EQ(ed.e.testEntry, 2);
    EXPECT_FALSE(ed.e.saveAsEnabled);
}

TEST(FormulaEditor, TypedValuesKeepTheirLeadingNumberToThreeDecimals) {
    // A value without a leading number counts as 0, and at least one decimal is shown. The half in
    // 1.0005 rounds up to 1.001.
    const std::pair<const char*, const char*> cases[] = {
        {"12abc", "12.0"}, {"abc", "0.0"}, {"33.33333", "33.333"}, {"  7", "7.0"},
        {"-3.25", "-3.25"}, {"", "0.0"},   {".5", "0.5"},          {"1.0005", "1.001"},
    };
    for (auto [typed, shown] : cases) EXPECT_EQ(EditFormula_NormalizeValue(typed), shown) << typed;

    // Saved weights keep what the cells show, also the cells not edited.
    Editor ed;
    // This cell is never edited, yet the save takes its shown text "1.235" and the further digits
    // of 1.23456 are lost.
    ed.s.formulas.CurrentFormula.Weights[34] = 1.23456;
    ed.open();
    // 59.9996 rounds to 60.0 in the cell, so with 40 the sum is exactly 100 and the save goes
    // through.
    ed.e.values[1] = EditFormula_NormalizeValue("59.9996abc");
    ed.e.values[2] = EditFormula_NormalizeValue("40");
    ASSERT_TRUE(EditFormula_Save(ed.s, ed.e, ed.lists));
    EXPECT_DOUBLE_EQ(ed.s.formulas.CurrentFormula.Weights[1], 60.0);
    EXPECT_DOUBLE_EQ(ed.s.formulas.CurrentFormula.Weights[34], 1.235);
}

TEST(FormulaEditor, OnlyProFootballChecksThatTheStatWeightsMakeOneHundred) {
    struct Case {
        Edition edition;
        std::initializer_list<double> weights;
        bool saved;
    };
    // The sum may differ from 100 by 0.1 either way, both limits included: 99.9 and 100.1 pass,
    // 99.89 and 100.11 do not. Other editions save any sum, even 0.
    const Case cases[] = {
        {Edition::PF, {99.9}, true},    {Edition::PF, {100.1}, true},  {Edition::PF, {99.89}, false},
        {Edition::PF, {100.11}, false}, {Edition::PF, {50, 49.9}, true}, {Edition::CF, {12}, true},
        {Edition::CB, {0}, true},       {Edition::PB, {250}, true},    {Edition::PH, {1}, true},
    };
    for (const Case& c : cases) {
        Editor ed(c.edition);
        ed.open();
        ed.weights(c.weights);
        // Queued for Save As. When the sum is refused the name is never asked for, so this answer
        // stays unused.
        ed.fx.fake.ui.inputs = {"NEWNAME"};
        EXPECT_EQ(EditFormula_Save(ed.s, ed.e, ed.lists), c.saved) << *c.weights.begin();
        EXPECT_EQ(EditFormula_SaveAs(ed.s, ed.e, ed.lists), c.saved) << "save as";
        if (c.saved) {
            EXPECT_TRUE(ed.fx.fake.ui.boxes.empty());
            continue;
        }
        // One box from Save and one from Save As, as both make the same check.
        ASSERT_EQ(ed.fx.fake.ui.boxes.size(), 2u);
        EXPECT_EQ(ed.fx.fake.ui.boxes[0].text, "Total Percentage must be 100% before saving");
        EXPECT_EQ(ed.fx.fake.ui.boxes[0].flags, platform::mb::Exclamation);
        EXPECT_EQ(ed.fx.fake.ui.boxes[0].title, "Zembra");
        // The check comes before the cells are copied to the record, so a refused save leaves the
        // old weight of 60.
        EXPECT_DOUBLE_EQ(ed.s.formulas.CurrentFormula.Weights[1], 60.0);  // nothing taken
        EXPECT_TRUE(ed.fx.fake.ui.dialogs.empty());                     // no name asked for
    }

    Editor pf;
    pf.open();
    pf.weights({99.9});
    EXPECT_EQ(EditFormula_ShowWeightSum(pf.s.profile, pf.e), "Sum of Parameters = 99.90%");
    pf.e.values[33] = "400.0";  // home advantage does not count
    EXPECT_EQ(EditFormula_ShowWeightSum(pf.s.profile, pf.e), "Sum of Parameters = 99.90%");
    Editor cf(Edition::CF);
    cf.open();
    // Without a sum rule the caption is a fixed text.
    EXPECT_EQ(EditFormula_ShowWeightSum(cf.s.profile, cf.e), "Formula Parameters");
}

TEST(FormulaEditor, CommentsKeepLineBreaksAsBackslashesAndRefuseTypedOnes) {
    EXPECT_EQ(commentForRecord("first\r\nsecond"), "first\\second");
    // A CR LF pair counts as one break, and a lone CR or LF also counts as one. The break at the
    // very end is kept as a last backslash.
    EXPECT_EQ(commentForRecord("a\nb\rc\r\n"), "a\\b\\c\\");
    EXPECT_EQ(commentForEditor("a\\\\b"), "a\r\n\r\nb");
    // A typed backslash is dropped, because once stored it would come back as a line break. Text
    // beyond 240 characters is cut off.
    EXPECT_EQ(acceptedComment("C:\\path\\here"), "C:pathhere");
    EXPECT_EQ(acceptedComment(std::string(300, 'x')), std::string(240, 'x'));

    Editor ed;
    ed.open();
    ed.e.comments = "line one\r\nline two";
    ASSERT_TRUE(EditFormula_Save(ed.s, ed.e, ed.lists));
    EXPECT_EQ(ed.s.formulas.CurrentFormula.Comment, "line one\\line two");
}

TEST(FormulaEditor, TheDatabaseBoxesActAsOneChoiceRememberingTheOpeningValue) {
    Editor ed;
    FormulaRecord& f = ed.s.formulas.CurrentFormula;

    // No method opens on Season To Date and is saved as it.
    f.DataMethod = 0;
    f.DataValue = 9;
    ed.open();
    EXPECT_EQ(ed.e.database.method, 1);
    EXPECT_EQ(ed.e.database.shown, DatabaseChoice::List::None);
    ASSERT_TRUE(EditFormula_Save(ed.s, ed.e, ed.lists));
    // Season To Date has no list, so the old value 9 is replaced by 0.
    EXPECT_EQ(f.DataMethod, 1);
    EXPECT_EQ(f.DataValue, 0);

    // A rolling average of 40 games opens on 1 game.
    f.DataMethod = 2;
    // The games list ends at 30, so 40 has no entry and the first one is selected.
    f.DataValue = 40;
    ed.open();
    EXPECT_EQ(ed.e.database.gamesEntry, 0);
    EXPECT_EQ(ed.e.database.shown, DatabaseChoice::List::Games);

    // A fixed date not in the list opens on the newest date.
    f.DataMethod = 3;
    f.DataValue = 18000;
    ed.open();
    EXPECT_EQ(ed.e.database.dateEntry, 0);
    EXPECT_EQ(ed.e.database.shown, DatabaseChoice::List::Dates);

    // Leaving a method and coming back selects the opening value again.
    f.DataMethod = 4;
    // 12 games is entry 11, because the list starts with 1 game at entry 0.
    f.DataValue = 12;
    ed.open();
    DatabaseChoice& d = ed.e.database;
    d.gamesEntry = 20;  // the user picks 21 games
    // Methods 2 and 4 share the games list. Going to the dates and back drops the user's entry 20
    // and restores entry 11 from the opening value, though the opening method was 4.
    d.click(3, true, ed.lists.dateDays);
    d.dateEntry = 1;
    d.click(2, true, ed.lists.dateDays);
    EXPECT_EQ(d.gamesEntry, 11);
    EXPECT_EQ(d.method, 2);

    // Clearing the ticked box leaves none ticked; Save stores the method
    // ticked last with the value of its list.
    d.gamesEntry = 6;
    d.click(2, false, ed.lists.dateDays);
    EXPECT_FALSE(d.ticked);
    EXPECT_EQ(d.method, 2);
    ASSERT_TRUE(EditFormula_Save(ed.s, ed.e, ed.lists));
    EXPECT_EQ(f.DataMethod, 2);
    // Entry 6 stands for 7 games. The stored method is 2 even though no box is ticked.
    EXPECT_EQ(f.DataValue, 7);
    EXPECT_EQ(editorDatabaseText(ed.e, ed.lists), "Rolling Average, 7 Games");

    // Save As with Fixed At Date stores the day of the selected date.
    d.click(3, true, ed.lists.dateDays);
    // Set after the click, since a click selects an entry of its own. Entry 1 is the older date
    // because the list runs newest first.
    d.dateEntry = 1;
    ed.fx.fake.ui.inputs = {"other"};
    ASSERT_TRUE(EditFormula_SaveAs(ed.s, ed.e, ed.lists));
    EXPECT_EQ(f.DataMethod, 3);
    EXPECT_EQ(f.DataValue, kOlderDay);
    EXPECT_EQ(editorDatabaseText(ed.e, ed.lists), "Fixed At Date, 09/30/2021");
}

TEST(FormulaEditor, SaveKeepsTheTestResultsAndSaveAsClearsThem) {
    Editor ed;
    FormulaRecord& f = ed.s.formulas.CurrentFormula;
    f.ReadFailed = true;  // a damaged file the user now replaces
    ed.open();
    ed.e.testEntry = 0;
    ed.e.exclude = true;
    ed.e.filterOn = true;
    ed.e.situation = {11, 1, 2, 3};
    ASSERT_TRUE(EditFormula_Save(ed.s, ed.e, ed.lists));
    // Save clears the analyze date but leaves the win and loss counts as they were.
    EXPECT_EQ(f.AnalyzeDate, "");
    EXPECT_EQ(f.ResultATS, (std::array<int32_t, 4>{0, 6, 3, 1}));
    EXPECT_EQ(f.AnalyzeDuration, -1);
    EXPECT_EQ(f.LastModified, "11/1/2021");
    EXPECT_EQ(f.Weights[45], 1.0);
    EXPECT_EQ(f.Situation, (SituationRecord{1, 11, 1, 2, 3, 0}));
    // A record still marked as failed would be refused by the file writer, so saving the editor's
    // values has to clear the mark.
    EXPECT_FALSE(f.ReadFailed);

    // Save As stores the exclude box and the situation filter as Save does.
    ed.open();
    ed.e.exclude = false;
    ed.e.filterOn = false;
    ed.e.situation = {0, 0, 1, 0};
    ed.e.testEntry = 1;
    ed.fx.fake.ui.inputs = {"  my formula  "};
    ASSERT_TRUE(EditFormula_SaveAs(ed.s, ed.e, ed.lists));
    // The typed name is trimmed and put in upper case before it becomes the formula's name.
    EXPECT_EQ(f.Name, "MY FORMULA");
    EXPECT_EQ(f.ResultSU, (std::array<int32_t, 4>{}));
    EXPECT_EQ(f.ResultOU, (std::array<int32_t, 4>{}));
    EXPECT_EQ(f.AnalyzeDuration, 1);
    EXPECT_EQ(f.Weights[45], 0.0);
    // The list positions are stored even with the filter off: the switch is 0 while the third
    // position keeps its 1.
    EXPECT_EQ(f.Situation, (SituationRecord{0, 0, 0, 1, 0, 0}));
    // A single dialog in the whole test shows that the plain Save before it asked for no name.
    EXPECT_EQ(ed.fx.fake.ui.dialogs, (std::vector<std::string>{"input: Enter a new name for this formula:"}));
}

TEST(FormulaEditor, SaveAsRefusesNamesThatCannotBecomeANewFormulaFile) {
    struct Case {
        const char* typed;
        const char* message;  // "" when accepted
    };
    // Names are compared in upper case, so "taken" meets TAKEN.PFF. Save As also refuses a dot
    // inside a name, although FMS_ValidFormulaName accepts "A.B".
    const Case cases[] = {
        {"taken", "Formula already exists."},
        {"Taken", "Formula already exists."},
        {"two.parts", "The Formula Name You Entered Is Not Valid"},
        {"   ", "The Formula Name You Entered Is Not Valid"},
        {"../escape", "The Formula Name You Entered Is Not Valid"},
        {"back\\slash", "The Formula Name You Entered Is Not Valid"},
        {"fresh", ""},
    };
    for (const Case& c : cases) {
        Editor ed;
        // The content need not be a formula, since the existence of the file is enough to refuse
        // the name.
        writeText(ed.fx.dataFile("TAKEN.PFF"), "x");
        ed.open();
        ed.fx.fake.ui.inputs = {c.typed};
        const bool saved = EditFormula_SaveAs(ed.s, ed.e, ed.lists);
        EXPECT_EQ(saved, std::string(c.message).empty()) << c.typed;
        if (saved) continue;
        EXPECT_EQ(ed.fx.fake.ui.boxTexts(), std::vector<std::string>{c.message}) << c.typed;
        // The editor stays open on a record that already took the values.
        EXPECT_EQ(ed.s.formulas.CurrentFormula.Name, "MYFORM");
        // The fixture's value was 6. The results are cleared before the name is judged, so a
        // refused name does not bring them back.
        EXPECT_EQ(ed.s.formulas.CurrentFormula.ResultATS[1], 0);
    }

    Editor cancelled;
    cancelled.open();
    // Answer 0 cancels the name dialog. That shows no message, but the record has already lost its
    // analyze date.
    cancelled.fx.fake.ui.dialogAnswers = {0};
    EXPECT_FALSE(EditFormula_SaveAs(cancelled.s, cancelled.e, cancelled.lists));
    EXPECT_TRUE(cancelled.fx.fake.ui.boxes.empty());
    EXPECT_EQ(cancelled.s.formulas.CurrentFormula.AnalyzeDate, "");
}

TEST(FormulaEditor, ThePrintoutNamesTheChosenDatabaseMethod) {
    Editor ed;
    FormulaRecord& f = ed.s.formulas.CurrentFormula;
    ed.open();  // fills the lists
    // The cases below index games 4 and 11 and the first date, so a short list has to stop the
    // test here.
    ASSERT_GE(ed.lists.games.size(), 12u);
    ASSERT_FALSE(ed.lists.dates.empty());
    struct Case {
        int16_t method, value;
        std::string text;
    };
    const Case cases[] = {
        {1, 0, "Season To Date"},
        {2, 5, "Rolling Average, " + ed.lists.games[4]},
        {4, 12, "Balanced Average, " + ed.lists.games[11]},
        {3, ed.lists.dateDays[0], "Fixed At Date, " + ed.lists.dates[0]},
    };
    for (const Case& c : cases) {
        f.DataMethod = c.method;
        f.DataValue = c.value;
        ed.open();
        FormulaPrintout p = formulaPrintout(ed.e, ed.lists);
        EXPECT_EQ(p.database, c.text) << c.method;
        EXPECT_EQ(p.title, ed.e.title);
    }
}
