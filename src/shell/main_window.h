#pragma once
// What the shell's logic asks of the main window. The Qt window implements
// it; headless runs and tests use NullMainWindow or a recording fake. Only
// the combo and layout methods must be given; the rest do nothing unless a
// window has the control.

#include <cstdint>
#include <string>
#include <vector>

#include "formulas/font_settings.h"

namespace zb {

struct ToolArrangement;

// The three properties of a tool that the program sets, mostly together.
namespace tool {
inline constexpr int Visible = 1;
inline constexpr int Enabled = 2;
inline constexpr int Available = 4;  // the second availability property
inline constexpr int All = Visible | Enabled | Available;
}  // namespace tool

enum class BrowserStep { Back, Forward, Reload };

class MainWindow {
public:
    virtual ~MainWindow() = default;

    // The toolbar's two combo tools. Items are shown as given; the index is
    // zero-based, -1 for none. Setting them never fires the user's change
    // handler.
    virtual void setDateItems(const std::vector<std::string>& items, int selected) = 0;
    virtual void setDateSelected(int index) = 0;
    virtual void setFormulaItems(const std::vector<std::string>& items, int selected) = 0;
    virtual void setFormulaSelected(int index) = 0;

    virtual void setCaption(const std::string& caption) = 0;
    virtual void setWindowVisible(bool visible) = 0;
    // Closes the window as the user's close box would; its unload runs.
    virtual void closeWindow() {}
    // The text the date selector shows.
    virtual std::string dateSelectorText() const { return {}; }

    // A tool turned on is shown and usable; turned off it cannot be used.
    virtual void setToolOn(const std::string& toolId, bool on) = 0;
    // Sets or clears the given tool:: properties of a tool found by its id
    // without regard to case; an id the toolbar does not define raises an
    // error.
    virtual void setToolProps(const std::string& toolId, int props, bool on) { setToolOn(toolId, on); }
    // The visibility of a tool's instance on one bar only.
    virtual void setToolOnBar(const std::string& bar, const std::string& toolId, bool visible) {}
    // Commands were registered or removed: tools follow whether they have one.
    virtual void refreshTools() {}

    // The view pane (browser pane, splitter and grid); hidden for no view.
    virtual void setViewPaneVisible(bool visible) = 0;

    // The bars carry the tools the arrangement puts on them; each tool
    // keeps the properties set on it.
    virtual void arrangeTools(const ToolArrangement& arrangement) {}
    // The window's own record of where its bars stand and which are shown,
    // for the toolbar layout file; restoring is false when the window
    // cannot take the record.
    virtual std::string toolbarState() const { return {}; }
    virtual bool restoreToolbarState(const std::string& state) { return false; }
    // Whether a button bar is shown (or would be, once the window is).
    virtual bool barShown(const std::string& bar) const { return true; }

    // The browser pane. A target is a page file's path (optionally with
    // "#" and an anchor) or a web address.
    virtual std::string browserAddress() const { return {}; }
    virtual void navigateBrowser(const std::string& target) {}
    // Back, forward or reload; false when there is nothing to go to.
    virtual bool browserStep(BrowserStep step) { return false; }
    // A page is on its way into the pane.
    virtual bool browserLoading() const { return false; }
    virtual void browserStop() {}
    // The pane's own search of the page it shows.
    virtual void findInPage() {}

    // The panes inside the view pane, measured in twips.
    virtual void arrangePanes() {}
    virtual double viewPaneHeight() const { return 0; }
    virtual void setBrowserHeight(double twips) {}
    // GridData or its columns changed: the grid reads them again.
    virtual void gridChanged() {}
    virtual void focusGrid() {}
    // Makes a row (from 1) the grid's current row and scrolls to it.
    virtual void selectGridRow(int32_t row) {}
    // Whether the browser pane and the grid are on screen (a zero-height
    // grid counts as not shown).
    virtual bool browserShown() const { return false; }
    virtual bool gridShown() const { return false; }

    // The look of the menus and bars: 0, 1 or 2.
    virtual void setMenuStyle(int style) {}
    // The customize dialog: the user puts tools on the bars and takes
    // them off, and chooses which bars are shown.
    virtual void customizeToolbar() {}

    // Width and height of a text in a font, in twips.
    virtual float textWidth(const FontEntry& font, const std::string& text) const;
    virtual float textHeight(const FontEntry& font, const std::string& text) const;
};

class NullMainWindow : public MainWindow {
public:
    void setDateItems(const std::vector<std::string>&, int) override {}
    void setDateSelected(int) override {}
    void setFormulaItems(const std::vector<std::string>&, int) override {}
    void setFormulaSelected(int) override {}
    void setCaption(const std::string&) override {}
    void setWindowVisible(bool) override {}
    void setToolOn(const std::string&, bool) override {}
    void setViewPaneVisible(bool) override {}
};

}  // namespace zb
