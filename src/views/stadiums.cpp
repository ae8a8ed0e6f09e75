/*
 * Writes the report as one HTML table, a row for each main-list team in Class1Teams order. The
 * text is gathered in a local page and replaces the output buffer in one step, just before the
 * view is shown. Values from the database pass through Html::text, while the fixed markup is
 * joined as it stands.
 */
#include "views/stadiums.h"

#include "output/html_page.h"
#include "output/show_view.h"
#include "platform/wait_cursor.h"
#include "season/fn_text.h"
#include "session/session.h"
#include "views/page_cells.h"

namespace zb {

namespace {

// The Type cell's text; none for type 1 (not applicable) and unknown codes.
const char* stadiumType(int16_t type) {
    switch (type) {
        case 0: return "Open, Natural Surface";
        case 2: return "Open, Artificial Surface";
        case 3: return "Dome Stadium";
        case 4: return "Retractable Dome, Natural Surface";
        case 5: return "Retractable Dome, Artificial Surface";
        default: return nullptr;
    }
}

}  // namespace

void MD_Stadiums(Session& s) {
    WaitCursor wait(s.ui());
    PI_HideView(s);
    PI_BeginHTML(s.output, 2, 1);
    const SeasonDb& db = s.season;
    const Html F = kPageFont;
    Html page = Html("<HTML><BODY TOPMARGIN=0 LEFTMARGIN=30 MARGINHEIGHT=0 MARGINWIDTH=0>") + F +
                "<CENTER><H3>Stadiums/Arenas Report</H3>" + "<P>Date: " + Html::text(FN_DayTitle(db.Current_Date)) +
                "</P>" + "<TABLE BORDER=0 CELLPADDING=2 CELLSPACING=0 WIDTH=98%>" + "<TR BGCOLOR=#BBCCCDD><TD><B>" + F +
                "Team</TD><TD><B>" + F + "Stadium/Arena" + "</TD><TD>" + F + "<B>Location</TD><TD><B>" + F +
                "Capacity</TD>" + "<TD><B>" + F + "Type</TD>" + "</B></TR>";
    for (int32_t p = 1; p <= db.FMD_Class1_Count; ++p) {
        // Class1Teams turns the list position into the team number that indexes TeamTable.
        const TeamRecord& t = db.TeamTable.at(static_cast<size_t>(db.Class1Teams[static_cast<size_t>(p)]));
        page += "<TR>" + fontCell(Html::text(t.Place + " " + t.Nickname)) + fontCell(Html::text(t.Stadium)) +
                fontCell(Html::text(t.City + ", " + t.State)) + fontCell(Html::text(FN_ThousandsText(t.Capacity)));
        // The type is looked up for the current year. Without a text the row ends after the
        // capacity, one cell short of the heading row, instead of showing an empty cell.
        if (const char* type = stadiumType(t.StadiumType(db.Current_Year))) page += fontCell(Html::text(type));
        page += "</TR>";
    }
    s.output.page.buffer.replace(page + "</TABLE>");
    PI_ShowView(s);
}

}  // namespace zb
