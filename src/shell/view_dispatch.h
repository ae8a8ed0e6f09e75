#pragma once
// The view dispatch: MD_Switch makes a view number current and sets the
// tools that apply to it; MD_Refresh draws the current view again from the
// current data. The views register their procedures here from their own
// subsystems, so the shell knows none of them.

#include <functional>
#include <map>

#include "output/view_subjects.h"

namespace zb {

struct Session;

// Draws a view for the subjects given.
using ViewProcedure = std::function<void(Session&, const ViewSubjects&)>;

struct ViewEntry {
    ViewProcedure draw;
    // For a view whose subject lives outside ViewSubjects (the team history
    // query): whether it still fits the current season, and how to clear it
    // when it does not. Unset means always valid.
    std::function<bool(Session&)> subjectValid;
    std::function<void(Session&)> clearSubject;
    // Steps such a subject back (direction < 0) or forward; unset: the
    // view's subject does not step.
    std::function<void(Session&, int16_t direction)> stepSubject;
};

using ViewTable = std::map<ViewId, ViewEntry>;

// An edition registers its own procedure after the common one to replace it.
void registerView(Session& s, ViewId v, ViewProcedure draw);
void registerView(Session& s, ViewId v, ViewEntry entry);
const ViewEntry* registeredView(const Session& s, ViewId v);

// Makes v the current view and sets the print, next/previous and export
// tools for it. Draws nothing; -1 hides the view pane.
void MD_Switch(Session& s, ViewId v);

// Redraws the current view, after checking that its subject still exists on
// the current date. Ends with the status line showing the database caption.
// Does nothing while an analysis runs.
void MD_Refresh(Session& s);

// Calls the registered procedure of view v with the current subjects; false
// when no procedure is registered.
bool drawView(Session& s, ViewId v);

}  // namespace zb
