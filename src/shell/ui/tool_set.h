#pragma once
// The main window's tools, built from the designed toolbar: one record per
// tool id with its menu entry and its instances on the bars (as the
// user's arrangement puts them there), and the three
// properties the program sets on it. A tool is seen where it is visible
// (and its instance on a bar is), and can be used when it is enabled and
// has a command; the second availability property is kept but shows
// nothing of its own.

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QStyle;
class QToolBar;

class QWidgetAction;

namespace zb {
struct ToolArrangement;
struct ToolDef;
}

namespace zb::ui {

class ToolSet : public QObject {
    Q_OBJECT
public:
    using Click = std::function<void(const std::string& id)>;
    using HasCommand = std::function<bool(const std::string& id)>;

    // Builds the menus and the bars into the window, with the design's
    // tools on the bars.
    ToolSet(QMainWindow& window, Click click, HasCommand hasCommand);

    // Puts the tools on the menu bar and the bars as the arrangement says;
    // a bar the window lacks is passed over.
    void arrange(const ToolArrangement& arrangement);

    // Raises an error for an id the design does not hold.
    void setProps(const std::string& id, int props, bool on);
    void setOnBar(const std::string& bar, const std::string& id, bool visible);
    int props(const std::string& id) const;  // the tool:: bits set
    void applyAll();
    // The look of the menu bar, the menus and the bars.
    void setStyle(QStyle* style);

    QAction* action(const std::string& id) const;  // the menu entry or the menu itself
    QAction* instance(const std::string& bar, const std::string& id) const;
    QComboBox* combo(const std::string& id) const;
    QMenu* menu(const std::string& id) const;
    QToolBar* bar(const std::string& name) const;

private:
    struct Tool {
        const ToolDef* def = nullptr;
        QPointer<QAction> action;
        std::map<std::string, QPointer<QAction>> onBars;
        std::map<std::string, bool> barVisible;
        QComboBox* combo = nullptr;
        QWidgetAction* comboAction = nullptr;
        bool visible = true, enabled = true, available = true;
    };

    Tool& tool(const std::string& id);
    const Tool* find(const std::string& id) const;
    void apply(Tool& t);
    QMenu* buildMenu(const ToolDef& def, QWidget* parent);
    void placeOnBar(QToolBar& bar, const std::string& barName, const std::string& id);

    QMainWindow& window_;
    Click click_;
    HasCommand hasCommand_;
    std::map<std::string, Tool> tools_;  // by lower-case id
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, QToolBar*> bars_;
    std::vector<QPointer<QAction>> placed_;  // the instances and separators made for the bars
};

}  // namespace zb::ui
