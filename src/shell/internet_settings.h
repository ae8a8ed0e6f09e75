#pragma once
// The connection settings shared by the five programs: the proxy (the
// COMMON key ProxyServer, "Null" or host ":" port ":" flag, the flag "1"
// when the proxy asks for a user name and password), the warehouse
// customer id and password, and the address of the stat and warehouse
// server.

#include <optional>
#include <string>
#include <string_view>

namespace zb {

struct Session;
struct Settings;

// ProxyServer taken apart: trimmed, "Null" is a direct connection;
// otherwise the host before the first ":", the port up to the second and
// the trimmed flag after it.
struct ProxyParts {
    bool direct = true;
    std::string host, port, flag;
};
ProxyParts parseProxyServer(const std::string& value);
bool proxyAsksLogin(const std::string& value);

// What the "Internet Settings" window shows and takes back.
struct InternetSettingsForm {
    bool useProxy = false;
    std::string host, port;
    bool basicAuth = false;
    std::string email, password;
};
// The window's controls as its activation fills them from the settings.
InternetSettingsForm internetSettingsForm(const Settings& st);
// The window's OK: ProxyServer, ZembraEmail and ZembraPassword from the
// controls. A proxy without a host is a direct connection and empties the
// form's proxy boxes; a missing or non-numeric port is "80".
void applyInternetSettings(InternetSettingsForm& form, Settings& st);

// Gives the session's HTTP client the stored proxy. When the proxy asks
// for a log-in the proxy log-in window is shown first (once per transfer);
// false when the user cancelled it.
bool prepareProxy(Session& s, bool askLogin);

// The base address of the server ("https://host[:port][/path]", without a
// trailing "/"): a ServerHost without a scheme is reached over https; none
// for an empty value, another scheme, or blanks and control characters.
std::optional<std::string> serverBaseUrl(const std::string& serverHost);
// The message for a ServerHost that serverBaseUrl refuses.
std::string badServerHostMessage();

// An address still at one of the built-in examples: its host is, or lies
// under, the reserved names "example" and "invalid", which resolve nowhere.
bool isPlaceholderAddress(const std::string& address);
// What a transfer says while ServerHost is such an address, instead of
// blaming the connection: "No <what> server is set. Set ServerHost in
// [COMMON] of <settings file>."
std::string noServerMessage(const Session& s, const std::string& what);

// "An error occurred when connecting to the Internet!", then the error's
// number and description on a line of their own.
std::string connectionErrorText(int number, const std::string& description);

// An HTTP status with its usual name ("404 Not Found"); the number alone
// for a status without one.
std::string httpStatusText(long status);

// A web address as it may be shown: a user name and password written
// into it are left out.
std::string addressWithoutLogin(const std::string& url);

// Percent-encodes one query value: every byte but letters, digits and
// "-._~", so a value can never add or change a parameter.
std::string percentEncode(std::string_view value);

}  // namespace zb
