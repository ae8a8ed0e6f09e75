#pragma once
// The link protocol of the program's pages: a link whose target holds
// "VUVEDA-" mode "-" argument opens a view, one holding "ZBPOPUP-" command
// "-" argument runs a command. A link is parsed into a LinkCommand and run
// through one action table; commands whose handlers come with later
// subsystems are known but do nothing until those register them.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace zb {

struct Session;

inline constexpr const char* kViewLinkMarker = "VUVEDA";
inline constexpr const char* kCommandLinkMarker = "ZBPOPUP";

enum class LinkKind { None, View, Command };

struct LinkCommand {
    LinkKind kind = LinkKind::None;
    std::string name;      // the mode of a view link, the command of a command link
    std::string argument;  // everything after the "-" that ends the name
};

// Finds the markers anywhere in the address, with case; an address holding
// both is a view link.
LinkCommand parseLinkCommand(const std::string& address);

// Whether a command link names one of the program's commands; any other is
// an ordinary address.
bool isKnownLinkCommand(const std::string& command);

// A numeric argument: the number at the start of the text rounded to the
// nearest integer (0 when there is none); nothing when it does not fit.
std::optional<int16_t> linkArgument16(const std::string& argument);
std::optional<int32_t> linkArgument32(const std::string& argument);
// The argument as a 1-based index into a table of `count` entries; nothing
// when it lies outside.
std::optional<int32_t> linkIndex(const std::string& argument, int32_t count);

// The sort key and order of a "MY_FORMULAS" sort word.
struct FormulaListSort {
    int16_t key = 0;
    int16_t order = 0;
};
std::optional<FormulaListSort> formulaSortOfWord(const std::string& word);

// Who wrote the page a link was clicked in.
enum class PageOrigin { OwnPage, HelpPage, Warehouse, Other };
// `sourcePath` is the page's local file (empty for a web page), `sourceUrl`
// its address.
PageOrigin pageOrigin(const Session& s, const std::string& sourcePath, const std::string& sourceUrl);

enum class LinkPermission { Run, RunAfterConfirm, Refuse };
// Link commands run only for the user's clicks in the program's own pages;
// the warehouse's pages may only start the formula download, once the user
// agrees.
LinkPermission linkPermission(PageOrigin origin, const LinkCommand& link, bool userClick);

using LinkHandler = std::function<void(Session&, const LinkCommand&)>;

// The action table: a view link's mode or a command link's command to its
// handler. It starts with the two view links and the formula-list sort;
// later subsystems add the rest.
class LinkActions {
public:
    LinkActions();
    void add(LinkKind kind, const std::string& name, LinkHandler handler) {
        handlers_[{kind, name}] = std::move(handler);
    }
    const LinkHandler* find(LinkKind kind, const std::string& name) const;

private:
    std::map<std::pair<LinkKind, std::string>, LinkHandler> handlers_;
};

void registerLinkAction(Session& s, LinkKind kind, const std::string& name, LinkHandler handler);

// Runs the handler of a parsed link; false when none is registered.
bool runLinkCommand(Session& s, const LinkCommand& link);

}  // namespace zb
