/*
 * Builds the actions, combo boxes, menus and bars from the tool design and keeps their state in
 * step. The constructor makes the buttons and combos first, then the menus that hold them, then
 * the bars, and finally places everything with arrange(), which can be called again with another
 * layout. Each tool has one record under its lower-case id, and onBars lists the action that
 * stands for it on each bar. Setters change the record and let apply() carry it to the controls,
 * while clicks leave through click_ with the tool's designed id.
 */
#include "shell/ui/tool_set.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "platform/ui/text_codec.h"
#include "season/errors.h"
#include "season/text.h"
#include "shell/main_window.h"
#include "shell/tool_arrangement.h"
#include "shell/tool_design.h"

namespace zb::ui {

namespace {

// A bar shows the caption without its access key and its trailing dots.
QString barText(const std::string& caption) {
    // For example, "&Find..." becomes "Find".
    std::string text = replaceAll(caption, "&", "");
    while (!text.empty() && text.back() == '.') text.pop_back();
    return toQt(trim(text));
}

// SP_CustomBase stands for "no icon"; placeOnBar then leaves the button with its text. The ids are
// compared with their exact case, so the designed id has to be passed.
QStyle::StandardPixmap barIcon(const std::string& id) {
    if (id == "id_PreviousDate") return QStyle::SP_ArrowLeft;
    if (id == "id_NextDate") return QStyle::SP_ArrowRight;
    if (id == "id_HelpBrowseBack") return QStyle::SP_ArrowBack;
    if (id == "id_HelpBrowseForward") return QStyle::SP_ArrowForward;
    if (id == "id_HelpRefreshPage") return QStyle::SP_BrowserReload;
    if (id == "id_HelpStopBrowser") return QStyle::SP_BrowserStop;
    return QStyle::SP_CustomBase;
}

}  // namespace

ToolSet::ToolSet(QMainWindow& window, Click click, HasCommand hasCommand)
    : QObject(&window), window_(window), click_(std::move(click)), hasCommand_(std::move(hasCommand)) {
    for (const ToolDef& def : designedTools()) {
        Tool& t = tools_[lower(def.id)];
        // The record points into the designed list rather than copying from it, so that list has
        // to outlive the tool set.
        t.def = &def;
        if (def.kind == ToolDef::Kind::Button) {
            auto* a = new QAction(toQt(def.caption), &window_);
            a->setObjectName(toQt(def.id));
            a->setToolTip(toQt(def.tip.empty() ? replaceAll(def.caption, "&", "") : def.tip));
            connect(a, &QAction::triggered, this, [this, id = def.id] { click_(id); });
            t.action = a;
        } else if (def.kind == ToolDef::Kind::Combo) {
            auto* c = new QComboBox(&window_);
            c->setObjectName(toQt(def.id));
            c->setToolTip(toQt(def.tip));
            c->setWhatsThis(toQt(def.description));
            // Room for a whole date text ("Sat. Dec 19, 2026") or formula
            // name before the first fill, which the toolbar does not re-lay.
            c->setMinimumContentsLength(18);
            c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            for (const auto& item : def.items) c->addItem(toQt(item));
            t.combo = c;
            // The box stands on one bar at a time through this one action,
            // which keeps it while it stands on none.
            t.comboAction = new QWidgetAction(&window_);
            t.comboAction->setDefaultWidget(c);
        }
    }
    // A menu may already have been built as the submenu of an earlier one, and the check keeps it
    // from being built twice. All button actions exist by now, which buildMenu relies on.
    for (const ToolDef& def : designedTools())
        if (def.kind == ToolDef::Kind::Menu && !menus_.count(lower(def.id))) buildMenu(def, &window_);

    for (const BarDef& bar : designedBars()) {
        if (bar.name == kMenuBar) continue;
        auto* toolBar = new QToolBar(toQt(bar.name), &window_);
        toolBar->setObjectName(toQt(bar.name));
        // The break puts every bar after the first on a row of its own.
        if (!bars_.empty()) window_.addToolBarBreak();
        window_.addToolBar(toolBar);
        bars_[bar.name] = toolBar;
    }
    arrange(designedArrangement());
}

// Replaces the whole layout. Clearing a bar only detaches its actions, so those made for the old
// layout are deleted here through placed_; menus, shared actions and combo boxes are not in that
// list and survive. The visibility chosen per bar is kept too, so it holds again when a tool
// returns to that bar. A bar the arrangement does not name stays empty.
void ToolSet::arrange(const ToolArrangement& arrangement) {
    window_.menuBar()->clear();
    for (auto& [name, bar] : bars_) bar->clear();
    for (QPointer<QAction>& made : placed_) delete made.data();
    placed_.clear();
    for (auto& [id, t] : tools_) t.onBars.clear();
    for (const BarDef& bar : arrangement.bars) {
        if (bar.name != kMenuBar) {
            if (QToolBar* toolBar = this->bar(bar.name))
                for (const auto& id : bar.ids) placeOnBar(*toolBar, bar.name, id);
            continue;
        }
        // The menu bar takes separators and menus only; another id is passed over.
        for (const auto& id : bar.ids) {
            if (id == kSeparator) {
                auto* separator = new QAction(window_.menuBar());
                separator->setSeparator(true);
                window_.menuBar()->addAction(separator);
                placed_.emplace_back(separator);
            } else if (QMenu* m = menu(id)) {
                window_.menuBar()->addMenu(m);
                tool(id).onBars[bar.name] = m->menuAction();
            }
        }
    }
    // New instances start out visible and enabled, so the recorded state has to be applied to
    // them.
    applyAll();
}

// Builds a menu and, by recursion, the submenus not made yet. Each item must be a separator or the
// id of a designed tool. A button's one action is shared by the menus that list it, so a change of
// its state shows in all of them.
QMenu* ToolSet::buildMenu(const ToolDef& def, QWidget* parent) {
    auto* m = new QMenu(toQt(def.caption), parent);
    m->setObjectName(toQt(def.id));
    menus_[lower(def.id)] = m;
    tool(def.id).action = m->menuAction();
    for (const auto& item : def.items) {
        if (item == kSeparator) {
            m->addSeparator();
            continue;
        }
        const ToolDef* sub = designedTool(item);
        if (sub->kind == ToolDef::Kind::Menu)
            m->addMenu(menu(item) ? menu(item) : buildMenu(*sub, m));
        else
            m->addAction(tool(item).action);
    }
    return m;
}

// A button gets a separate action for each bar, because its text there differs from the menu's,
// while its click reports the same id. The caller has to run apply() afterwards.
void ToolSet::placeOnBar(QToolBar& bar, const std::string& barName, const std::string& id) {
    if (id == kSeparator) {
        placed_.emplace_back(bar.addSeparator());
        return;
    }
    Tool& t = tool(id);
    QAction* instance;
    if (t.combo) {
        // Kept out of placed_ on purpose: the action owns the box, and deleting it in arrange()
        // would delete the combo as well.
        instance = t.comboAction;
        bar.addAction(instance);
    } else if (QMenu* m = menu(id)) {
        // A menu on a button bar opens at a click on its button.
        instance = new QAction(barText(t.def->caption), &bar);
        instance->setMenu(m);
        bar.addAction(instance);
        if (auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(instance)))
            button->setPopupMode(QToolButton::InstantPopup);
        placed_.emplace_back(instance);
    } else {
        instance = bar.addAction(barText(t.def->caption));
        instance->setToolTip(t.action->toolTip());
        QStyle::StandardPixmap icon = barIcon(t.def->id);
        if (icon != QStyle::SP_CustomBase) instance->setIcon(window_.style()->standardIcon(icon));
        connect(instance, &QAction::triggered, this, [this, id = t.def->id] { click_(id); });
        placed_.emplace_back(instance);
    }
    // The name joins bar and tool: id_NextDate on a bar called Main would be "Main/id_NextDate".
    instance->setObjectName(toQt(barName + "/" + t.def->id));
    t.onBars[barName] = instance;
}

// Throws for an unknown id, which suits the setters and the building of bars; the queries use
// find() and answer with null or 0 instead. Both ignore case.
ToolSet::Tool& ToolSet::tool(const std::string& id) {
    auto it = tools_.find(lower(id));
    if (it == tools_.end()) throw ZbError(err::InvalidCall, "The toolbar has no tool " + id);
    return it->second;
}

const ToolSet::Tool* ToolSet::find(const std::string& id) const {
    auto it = tools_.find(lower(id));
    return it == tools_.end() ? nullptr : &it->second;
}

void ToolSet::apply(Tool& t) {
    // A button is usable only if it is enabled and has a command behind it; menus and combos need
    // no command.
    bool usable = t.enabled && (t.def->kind != ToolDef::Kind::Button || hasCommand_(t.def->id));
    if (t.action) {
        t.action->setVisible(t.visible);
        t.action->setEnabled(usable);
    }
    if (t.combo) t.combo->setEnabled(t.enabled);
    // On the menu bar the instance is the menu's own action, already set above, so the bar's
    // setting has the last word there.
    for (auto& [barName, instance] : t.onBars) {
        if (!instance) continue;
        auto shown = t.barVisible.find(barName);
        // A bar without an entry shows the tool. The tool's own flag comes first: if visible is
        // false, an entry of true does not bring it back.
        instance->setVisible(t.visible && (shown == t.barVisible.end() || shown->second));
        instance->setEnabled(usable);
    }
}

// Asks hasCommand_ again for every button.
void ToolSet::applyAll() {
    for (auto& [id, t] : tools_) apply(t);
}

// A style set on a widget does not pass to its children, so each menu and bar is set separately.
// Qt does not take ownership, so the style must outlive its use here.
void ToolSet::setStyle(QStyle* style) {
    window_.menuBar()->setStyle(style);
    for (auto& [id, m] : menus_) m->setStyle(style);
    for (auto& [name, b] : bars_) b->setStyle(style);
}

// `props` is a set of bits, and each one present takes the value `on`: Visible and Enabled
// together with false clear both and leave Available alone.
void ToolSet::setProps(const std::string& id, int props, bool on) {
    Tool& t = tool(id);
    if (props & tool::Visible) t.visible = on;
    if (props & tool::Enabled) t.enabled = on;
    if (props & tool::Available) t.available = on;
    apply(t);
}

// The choice is remembered even while the tool is not on that bar, and takes effect when arrange()
// places it there.
void ToolSet::setOnBar(const std::string& bar, const std::string& id, bool visible) {
    Tool& t = tool(id);
    t.barVisible[bar] = visible;
    apply(t);
}

// Packs the flags into the bits setProps takes. An unknown id gives 0, the same as a tool with all
// three flags off.
int ToolSet::props(const std::string& id) const {
    const Tool* t = find(id);
    if (!t) return 0;
    return (t->visible ? tool::Visible : 0) | (t->enabled ? tool::Enabled : 0) | (t->available ? tool::Available : 0);
}

QAction* ToolSet::action(const std::string& id) const {
    const Tool* t = find(id);
    return t ? t->action.data() : nullptr;
}

// Null both for an unknown tool and for one that does not stand on this bar.
QAction* ToolSet::instance(const std::string& bar, const std::string& id) const {
    const Tool* t = find(id);
    if (!t) return nullptr;
    auto it = t->onBars.find(bar);
    return it == t->onBars.end() ? nullptr : it->second.data();
}

QComboBox* ToolSet::combo(const std::string& id) const {
    const Tool* t = find(id);
    return t ? t->combo : nullptr;
}

QMenu* ToolSet::menu(const std::string& id) const {
    auto it = menus_.find(lower(id));
    return it == menus_.end() ? nullptr : it->second;
}

// Bar names must match in case, unlike tool ids. The menu bar is not among them and gives null.
QToolBar* ToolSet::bar(const std::string& name) const {
    auto it = bars_.find(name);
    return it == bars_.end() ? nullptr : it->second;
}

}  // namespace zb::ui
