/*
 * Builds the HTML page that lists the formulas, either sorted by a result or grouped by consensus
 * group. Each formula becomes a block of markup with a placeholder background, which is swapped
 * for the real colour when the block is put on the page. The links carry the formula's position in
 * FormulaNames, not its rank on the page, so they hold good in any sort order. Entries of
 * unreadable files must leave the cache before the first formula is looked up, and the finished
 * page replaces the output buffer in one go.
 */
#include "views/formula_list.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "formulas/consensus_data.h"
#include "formulas/formula_cache.h"
#include "formulas/formula_files.h"
#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "season/sorting.h"
#include "session/session.h"
#include "views/string_builder.h"

namespace zb {

namespace {

const Html kFont = HtmlFontNormal;
// The formula of this name gets no Upload link.
constexpr const char* kTunerName = "_TUNER_";
// Stands for each block's background until the block is placed.
constexpr std::string_view kPlaceholderColour = "#dddddd";

// The argument ends up in the link's address, and the markup in after separates the link from the
// next one or breaks the line.
struct SortLink {
    const char* text;
    const char* argument;
    Html after;
};

const SortLink kSortLinks[] = {
    {"Sort By Name", "ALPHA", " "},         {"Best SUR", "BEST_SUR", " "},
    {"Worst SUR", "WORST_SUR", " "},        {"Best ATS", "BEST_ATS", " "},
    {"Worst ATS", "WORST_ATS", " "},        {"Best Totals", "BEST_OU", " "},
    {"Worst Totals", "WORST_OU", "<BR>"},   {"Best ATS Pct", "BEST_ATS_PCT", " "},
    {"Worst ATS Pct", "WORST_ATS_PCT", " "}, {"Best Totals Pct", "BEST_OU_PCT", " "},
    {"Worst Totals Pct", "WORST_OU_PCT", " "}, {"Consensus Groups", "GROUPS", "<BR><BR>"},
};

Html pageHead() {
    Html head = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>") + kFont +
                "<CENTER><H3>Zembra Formulas</H3>";
    for (const SortLink& l : kSortLinks)
        head += "[ <A HREF=\"ZBPOPUP-MY_FORMULAS-" + Html::text(l.argument) + "\">" + Html::text(l.text) + "</A> ]" +
                l.after;
    return head + "[ <A HREF=\"ZBPOPUP-CREATE_FORMULA-\">Create New Formula</A> ]<BR>" +
           "<TABLE BORDER=0 CELLPADDING=1 CELLSPACING=0 WIDTH=98%>";
}

// Needs both a test date and a data method; without either one, the block says Not Tested and the
// sort uses a fixed value.
bool tested(const FormulaRecord& f) { return !f.AnalyzeDate.empty() && f.DataMethod != 0; }

// Share of wins among decided games, with r[3] left out: 6 wins and 4 losses give 0.6. No decided
// games give 0 instead of a division by zero.
float fraction(const std::array<int32_t, 4>& r) {
    const int32_t decided = r[1] + r[2];
    return decided == 0 ? 0.0f : static_cast<float>(r[1]) / static_cast<float>(decided);
}

// Net units: wins less the losses at their price.
float units(const std::array<int32_t, 4>& r, float juice) {
    // At a price of 1.1, 6 wins and 4 losses give 6 - 4.4 = 1.6.
    return static_cast<float>(r[1]) - juice * static_cast<float>(r[2]);
}

// DataValue is a number of games for methods 2 and 4 but a date for method 3, so it can only be
// read together with DataMethod.
Html databaseText(const FormulaRecord& f) {
    switch (f.DataMethod) {
        case 1: return "Season To Date";
        case 2: return "Roll Avg. " + Html::text(formatNumber(f.DataValue, "00")) + " Games";
        case 3: return "Fixed At " + Html::text(FN_DateCaption(f.DataValue));
        case 4: return "Balanced Avg. " + Html::text(formatNumber(f.DataValue, "00")) + " Games";
        default: return "None";
    }
}

Html recordText(const std::array<int32_t, 4>& r) { return Html::text(FN_RecordPctText(r[1], r[2], r[3])); }

Html unitsPart(const Html& label, const std::array<int32_t, 4>& r, float juice) {
    float u = units(r, juice);
    // Chosen before FN_SignedTenths rounds u in place, so 0.04 units still come out green. Exactly
    // 0 is red.
    const Html colour = u > 0 ? Html("<FONT FACE COLOR=GREEN>") : Html("<FONT FACE COLOR=RED>");
    return colour + "<BR>" + label + recordText(r) + " NU:  " + Html::text(FN_SignedTenths(u)) + "</FONT>";
}

Html resultsText(const FormulaRecord& f, float juice) {
    // The bold tag opened in the ATS label is closed only after the totals part, so the two labels
    // and the final tag belong together. Totals use a fixed price of 1.1, whereas ATS uses the
    // caller's.
    return "SUR: " + recordText(f.ResultSU) + unitsPart("<B>ATS: ", f.ResultATS, juice) +
           unitsPart("OU: ", f.ResultOU, 1.1f) + "</B>";
}

Html link(const char* command, const char* text, int16_t position) {
    return "<A HREF=\"ZBPOPUP-" + Html::text(command) + "-" + Html::number(position) + "\">" + Html::text(text) +
           "</A>";
}

// A value outside its list's range adds no part, so it never indexes past a table. With sit[1] = 9
// and sit[2] = 1 and the rest 0, the text is "Month = September, Day Of Week = Sunday".
Html situationRow(const SituationRecord& sit) {
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const underdogs[] = {"When Home is Underdog", "When Away is Underdog"};
    static const char* const types[] = {"Division Games Only", "Conference Games Only", "Non-Conference Games Only",
                                        "Postseason Games Only"};
    std::vector<std::string> parts;
    if (sit[1] >= 1 && sit[1] <= 12) parts.push_back(std::string("Month = ") + months[sit[1] - 1]);
    if (sit[2] >= 1 && sit[2] <= 7) parts.push_back(std::string("Day Of Week = ") + days[sit[2] - 1]);
    if (sit[3] >= 1 && sit[3] <= 2) parts.push_back(underdogs[sit[3] - 1]);
    if (sit[4] >= 1 && sit[4] <= 4) parts.push_back(types[sit[4] - 1]);
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : ", ") + p;
    return "<TR><TD COLSPAN=3 VALIGN=TOP>" + kFont + "<I>Situation Filter:   " + Html::text(text) + "</I></TD></TR>";
}

// The block of one formula, with the links of its position in
// FormulaNames.
std::string formulaBlock(const FormulaRecord& f, int16_t p, float juice) {
    // The placeholder must come ahead of the formula's own text, because placeBlock replaces the
    // first match it finds.
    Html b = Html("<HR><TABLE BGCOLOR=\"") + Html::builtMarkup(std::string(kPlaceholderColour)) +
             "\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=\"100%\">";
    b += "<TR><TD VALIGN=\"TOP\" WIDTH=\"25%\">" + kFont + "<B>" + Html::text(f.Name) + "</B></TD>";
    b += "<TD VALIGN=TOP>" + kFont + "<B>Database:  " + databaseText(f) + "</B></TD>";
    b += "<TD VALIGN=TOP ALIGN=RIGHT>" + kFont + "[&nbsp;" + link("EDIT_FORMULA", "Edit", p) + "&nbsp;]";
    if (f.Name != kTunerName) b += "&nbsp;[ " + link("UPLOAD_FORMULA", "Upload", p) + " ]";
    b += "&nbsp;[ " + link("ANALYZE_FORMULA", "Analyze", p) + " ]";
    if (tested(f)) {
        // A duration of -1 stands for the season to date; other values are a number of dates.
        const Html using_ = f.AnalyzeDuration == -1
                                ? Html("Season To Date")
                                : "Last " + Html::number(f.AnalyzeDuration) + " Dates";
        b += "<TR><TD VALIGN=TOP>" + kFont + "Tested On:  " + Html::text(f.AnalyzeDate) + "<BR>Using:  " + using_ +
             "<BR>" + kFont + "Modified on " + Html::text(f.LastModified) + "<BR>";
        b += "<TD COLSPAN=1 VALIGN=TOP>" + kFont + resultsText(f, juice) + "</TD><TD VALIGN=\"TOP\" ALIGN=\"RIGHT\">" +
             kFont;
        // Tune, Make Active and Delete are offered only for a tested formula.
        b += "&nbsp;[ " + link("TUNE_FORMULA", "Tune", p) + " ]&nbsp;[ " + link("ACTIVATE_FORMULA", "Make Active", p) +
             " ]&nbsp;[ " + link("DELETE_FORMULA", "Delete", p) + " ]</TD></TR>";
    } else {
        b += "<TR><TD>" + kFont + "Not Tested</TD><TD>&nbsp;</TD><TD>&nbsp;</TD></TR>";
    }
    std::string comment = f.Comment;
    // Backslashes are turned into spaces in a copy, so the record keeps its comment as it was.
    std::replace(comment.begin(), comment.end(), '\\', ' ');
    b += "<TR><TD COLSPAN=3 VALIGN=TOP>" + kFont + "<I>Comments:  " + Html::text(comment) + "</I></TD></TR>";
    // Situation[0] switches the filter row on; the entries after it only supply its text.
    if (f.Situation[0] != 0) b += situationRow(f.Situation);
    return (b + "</TABLE>").str();
}

// A group member without a formula file: its name, and no links, which
// could only name another formula.
std::string missingBlock(const std::string& name) {
    // The colour is written out here but has to match kPlaceholderColour, since placeBlock looks
    // for that text in this block too.
    return (Html("<HR><TABLE BGCOLOR=\"#dddddd\" BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=\"100%\">") +
            "<TR><TD VALIGN=\"TOP\" WIDTH=\"25%\">" + kFont + "<B>" + Html::text(name) + "</B></TD><TD VALIGN=TOP>" +
            kFont + "Not Found</TD><TD>&nbsp;</TD></TR></TABLE>")
        .str();
}

// The anchor sits inside the cell, where a parser keeps it, so the page
// opens at the formula.
void placeBlock(cStringBuilder& page, std::string block, const std::string& name, std::string_view colour) {
    // A block without the placeholder would make find return npos and replace throw
    // std::out_of_range.
    block.replace(block.find(kPlaceholderColour), kPlaceholderColour.size(), colour);
    page.Append("<TR><TD><A NAME=\"" + Html::text(name).str() + "\"></A>");
    page.Append(block);
    page.Append("</TD></TR>");
}

// The formula as its file holds it; the reset record of a failed read,
// never another formula's data.
FormulaRecord formulaOf(Session& s, const std::string& name) {
    // Copied out of the cache so the name can be set to the one asked for without touching the
    // cached record.
    if (const FormulaRecord* f = FMS_CachedFormula(s, name)) {
        FormulaRecord r = *f;
        r.Name = name;
        return r;
    }
    return failedFormulaRead(name);
}

float sortValue(const FormulaRecord& f, int16_t key, int16_t order, int16_t position, float juice) {
    // Tested before the check for results, so untested formulas keep their place in this order
    // too.
    if (key == 3) return position;
    // The sign follows the direction in which sortedList reads the sorted index, so untested
    // formulas gather at the same end of the page in both orders.
    if (!tested(f)) return order == 0 ? 9999.0f : -9999.0f;
    switch (key) {
        case 0: return fraction(f.ResultSU);
        case 1: return units(f.ResultATS, juice);
        case 2: return units(f.ResultOU, 1.1f);
        case 4: return fraction(f.ResultATS);
        default: return fraction(f.ResultOU);
    }
}

void sortedList(Session& s, cStringBuilder& page, int16_t key, int16_t order) {
    const int16_t n = s.formulas.FormulaCount;
    const float juice = s.shell.JuiceFactor;
    // Positions count from 1, so slot 0 stays unused and the size is n + 1.
    std::vector<std::string> blocks(static_cast<size_t>(n) + 1);
    SortBuffers& b = s.sort;
    b.resize(static_cast<size_t>(n));
    for (int16_t p = 1; p <= n; ++p) {
        const FormulaRecord f = formulaOf(s, s.formulas.FormulaNames[static_cast<size_t>(p)]);
        // Built with p, the position in FormulaNames, before sorting; the sort then moves only
        // index numbers and values, not the blocks.
        blocks[static_cast<size_t>(p)] = formulaBlock(f, p, juice);
        b.SortIndex[static_cast<size_t>(p)] = p;
        b.SortValues[static_cast<size_t>(p)] = sortValue(f, key, order, p, juice);
    }
    UT_SortValuesWithIndex(b, n);
    for (int16_t i = 1; i <= n; ++i) {
        // Order 0 reads the sorted index backwards: with 5 formulas, i = 1 takes slot 5 and i = 5
        // takes slot 1.
        const int32_t p = b.SortIndex[static_cast<size_t>(order == 0 ? n - i + 1 : i)];
        // The block can be moved out because each position occurs once in the index.
        placeBlock(page, std::move(blocks[static_cast<size_t>(p)]), s.formulas.FormulaNames[static_cast<size_t>(p)],
                   "#fefefe");
    }
    // Closes the table that pageHead opened.
    page.Append("</TABLE>");
}

// Each group from a copy of its members: the shared working list stays
// as the group editor left it.
void groupsList(Session& s, cStringBuilder& page) {
    const ConsensusData& c = s.consensus;
    for (int n = 1; n <= kConsensusGroups; ++n) {
        const std::string& name = c.ConsensusNames[static_cast<size_t>(n)];
        page.Append("<BR><TABLE WIDTH=100%>");
        page.Append(("<TR><TD BGCOLOR=\"#e0e0e0\">" + kFont + "<B>Consensus Group #" + Html::number(n) + ":  " +
                     Html::text(name.empty() ? kNoConsensusName : name) + "</B><TD></TR><TR><TD>")
                        .str());
        const ConsensusGroup members = c.ConsensusGroups[static_cast<size_t>(n)];
        for (size_t m = 1; m < members.size(); ++m) {
            const std::string& member = members[m].Name;
            // Members start at slot 1, and an empty name marks an unused slot, which may lie
            // between used ones.
            if (member.empty()) continue;
            const int16_t p = s.formulas.positionOf(member);
            // Position 0 means the name is not among the formulas, so there is nothing a link
            // could point to.
            std::string block = p == 0 ? missingBlock(member) : formulaBlock(formulaOf(s, member), p, s.shell.JuiceFactor);
            placeBlock(page, std::move(block), member, "#ffffff");
        }
        page.Append("</TR></TD></TABLE>");
    }
    page.Append(("</TABLE><P><C>" + kFont + "Use the Consensus Menu to modify your Consensus Groups</C></P>").str());
}

// A file that could not be read is read, and reported, again at each
// drawing, but only once within one.
void forgetUnreadable(FormulaCache& cache) {
    // Readable entries stay, so only the failed files are tried again.
    std::erase_if(cache.files, [](const auto& entry) { return !entry.second.readable; });
}

}  // namespace

void MD_FormulaList(Session& s, int16_t& key, int16_t& order) {
    // Key and order are kept in the shell before the drawing starts.
    s.shell.FormulaListKey = key;
    s.shell.FormulaListOrder = order;
    WaitCursor wait(s.ui());
    PI_HideView(s);
    PI_BeginHTML(s.output, 2, 1);
    // Has to run before the blocks are built, as formulaOf would otherwise find the failed entries
    // of an earlier drawing.
    forgetUnreadable(s.formulaFiles);
    cStringBuilder page;
    page.Append(pageHead().str());
    // Key 6 selects the groups, where order has no effect; other keys go to sortValue, which
    // treats those it does not list as the totals percentage.
    if (key == 6)
        groupsList(s, page);
    else
        sortedList(s, page, key, order);
    // Taken over as finished markup: the names and comments were already passed through
    // Html::text, and doing it again would show the tags as text.
    s.output.page.buffer.replace(Html::builtMarkup(page.ToString()));
    PI_ShowView(s);
}

}  // namespace zb
