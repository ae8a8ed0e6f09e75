/*
 * Grades a finished game against the spread and the total, and handles the window's status line,
 * placeholder page and message yield. The functions share no state: each works on its arguments
 * alone.
 */
#include "season/outcome.h"

#include <cmath>

#include "platform/ui.h"
#include "season/file_io.h"
#include "season/season_db.h"
#include "season/text.h"

namespace zb {

void UT_GameOutcome(float total, float line, int16_t visitorScore, int16_t homeScore, int16_t& spreadOutcome,
                    int16_t& totalOutcome) {
    spreadOutcome = 0;
    totalOutcome = 0;
    // A game with either score missing has no outcome.
    if (visitorScore == kNotPlayed || homeScore == kNotPlayed) return;
    float s = static_cast<float>(visitorScore + homeScore);
    // Set before the line is looked at, so a game without a line still gets its total outcome: 20
    // to 24 against a total of 44 gives 3.
    totalOutcome = s > total ? 1 : (s == total ? 3 : 2);
    if (std::fabs(line) == 99.0f) return;
    // Visitor 20, home 24 and a line of -3 give m = -4, below the line: outcome 2.
    float m = static_cast<float>(visitorScore - homeScore);
    spreadOutcome = m > line ? 1 : (m == line ? 3 : 2);
}

void UT_ShowStatus(platform::Ui& ui, const std::string& text, int16_t currentView, const std::string& fmdDatabase) {
    if (!text.empty()) {
        ui.setStatus(" " + text);
    } else if (currentView == kWebPageView) {
        std::string u = ui.browserAddress();
        long long p = instr(lower(u), "password");
        ui.setStatus(p > 0 ? " " + left(u, p - 2) : " " + u);
    } else {
        ui.setStatus(" Zembra database:  " + fmdDatabase);
    }
}

bool UT_WritePleaseWaitPage(const std::string& dataDir) {
    return writeFileAtomic(joinPath(dataDir, "html.htm"), "<HTML><BODY>Please wait...</BODY></HTML>\r\n");
}

void main_do_events(platform::Ui& ui) { ui.doEvents(); }

}  // namespace zb
