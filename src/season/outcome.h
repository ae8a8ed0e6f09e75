#pragma once
// The outcome of a played game against the spread and the total, the
// status line, the placeholder page and the yield of long work.

#include <cstdint>
#include <string>

namespace platform {
class Ui;
}

namespace zb {

// Spread outcome from the visitor's side: 1 visitor covered, 2 home team
// covered, 3 push, 0 no outcome (not played, or no line: |line| of 99).
// Total outcome: 1 over, 2 under, 3 push, 0 not played. Line and total are
// in points; the line is the home team's.
void UT_GameOutcome(float total, float line, int16_t visitorScore, int16_t homeScore, int16_t& spreadOutcome,
                    int16_t& totalOutcome);

// The main window's status line: the text when given, else the browser's
// address in the web page view (cut before any password in it), else the
// caption of the database method.
inline constexpr int16_t kWebPageView = 30;
void UT_ShowStatus(platform::Ui& ui, const std::string& text, int16_t currentView, const std::string& fmdDatabase);

// Writes the "Please wait..." page DataDir + "html.htm"; false when it
// cannot be written.
bool UT_WritePleaseWaitPage(const std::string& dataDir);

// Lets waiting window messages through during long work.
void main_do_events(platform::Ui& ui);

}  // namespace zb
