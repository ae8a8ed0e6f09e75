#pragma once
// What the shell's logic asks of the main window. The Qt window implements
// it; headless runs and tests use NullMainWindow or a recording fake.

#include <string>
#include <vector>

namespace zb {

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

    // A tool turned on is shown and usable; turned off it cannot be used.
    virtual void setToolOn(const std::string& toolId, bool on) = 0;

    // The view pane (browser pane, splitter and grid); hidden for no view.
    virtual void setViewPaneVisible(bool visible) = 0;

    // The toolbar layout file; false when it cannot be read or written.
    virtual bool loadToolbarLayout(const std::string& path) = 0;
    virtual bool saveToolbarLayout(const std::string& path) = 0;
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
    bool loadToolbarLayout(const std::string&) override { return true; }
    bool saveToolbarLayout(const std::string&) override { return true; }
};

}  // namespace zb
