/*
 * Turns the stored connection settings into what the settings window shows and what the HTTP
 * client needs, and back again. ProxyServer packs host, port and log-in flag into one string,
 * which applyInternetSettings builds and parseProxyServer splits. prepareProxy hands the result to
 * the session's client, asking for a log-in where the flag calls for one. The rest are string
 * helpers for transfers: they check and normalise the server address, word messages and status
 * texts, strip log-ins from addresses and encode query values.
 */
#include "shell/internet_settings.h"

#include <algorithm>
#include <cctype>

#include "formulas/settings.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

// Stands for "not set" in the stored settings. It is compared with its exact case, after trimming.
constexpr const char* kNull = "Null";

std::string orNull(const std::string& value) {
    std::string t = trim(value);
    return t.empty() ? kNull : t;
}

// Only the comparison trims; a value other than "Null" is returned with its blanks intact.
std::string unlessNull(const std::string& value) { return trim(value) == kNull ? std::string() : value; }

// False for an empty string too, so a blank port gets the same default as a non-numeric one.
bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// "px:8080:1" gives host "px", port "8080" and flag "1"; "px" alone gives just the host, with port
// and flag empty. The host and port are not trimmed one by one, only the whole value and the flag.
ProxyParts parseProxyServer(const std::string& value) {
    ProxyParts p;
    std::string v = trim(value);
    if (v == kNull) return p;
    p.direct = false;
    size_t first = v.find(':');
    p.host = v.substr(0, first);
    if (first == std::string::npos) return p;
    size_t second = v.find(':', first + 1);
    p.port = v.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) p.flag = trim(v.substr(second + 1));
    return p;
}

bool proxyAsksLogin(const std::string& value) { return parseProxyServer(value).flag == "1"; }

InternetSettingsForm internetSettingsForm(const Settings& st) {
    InternetSettingsForm f;
    std::string proxy = trim(st.ProxyServer);
    size_t first = proxy.find(':');
    if (proxy != kNull && first != std::string::npos) {
        f.useProxy = true;
        f.host = proxy.substr(0, first);
        std::string rest = proxy.substr(first + 1);
        size_t second = rest.find(':');
        f.port = rest.substr(0, second);
        f.basicAuth = second != std::string::npos && trim(rest.substr(second + 1)) != "0";
    }
    f.email = unlessNull(st.ZembraEmail);
    f.password = unlessNull(st.ZembraPassword);
    return f;
}

// With host "px", a blank port and the log-in box ticked, ProxyServer becomes "px:80:1". The form
// is taken by reference because a proxy without a host also clears its boxes; switching the proxy
// off leaves them as typed.
void applyInternetSettings(InternetSettingsForm& form, Settings& st) {
    std::string host = trim(form.host);
    if (!form.useProxy) {
        st.ProxyServer = kNull;
    } else if (!host.empty()) {
        std::string port = trim(form.port);
        if (!allDigits(port)) port = "80";
        st.ProxyServer = host + ":" + port + ":" + (form.basicAuth ? "1" : "0");
    } else {
        st.ProxyServer = kNull;
        form.host.clear();
        form.port.clear();
        form.basicAuth = false;
    }
    st.ZembraEmail = orNull(form.email);
    st.ZembraPassword = orNull(form.password);
}

// On a cancelled log-in it returns before setProxy, so the client keeps the proxy it had. Without
// `askLogin` the proxy is set with no user name or password, even if its flag is "1".
bool prepareProxy(Session& s, bool askLogin) {
    ProxyParts p = parseProxyServer(s.settings.ProxyServer);
    platform::ProxySettings proxy;
    if (!p.direct) {
        proxy.server = p.port.empty() ? p.host : p.host + ":" + p.port;
        if (askLogin && p.flag == "1") {
            s.ui().setHourglass(false);
            // A hook that is not installed counts as a cancelled log-in. The user name and
            // password are read from the session only after it returns true.
            auto& ask = s.online.hooks.askProxyCredentials;
            if (!ask || !ask()) return false;
            proxy.user = s.online.ProxyUser;
            proxy.password = s.online.ProxyPassword;
        }
    }
    // Reached for a direct connection as well, with default settings, so that a proxy from an
    // earlier call does not stay in force.
    s.services.http.setProxy(proxy);
    return true;
}

std::optional<std::string> serverBaseUrl(const std::string& serverHost) {
    std::string v = trim(serverHost);
    for (char c : v) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '?' || c == '#') return std::nullopt;
    }
    size_t scheme = v.find("://");
    if (scheme == std::string::npos) {
        v = "https://" + v;
    } else {
        std::string name = lower(v.substr(0, scheme));
        if (name != "http" && name != "https") return std::nullopt;
        v = name + v.substr(scheme);
    }
    const size_t host = v.find("://") + 3;
    while (v.size() > host && v.back() == '/') v.pop_back();
    if (v.size() == host || v[host] == '/') return std::nullopt;
    return v;
}

std::string badServerHostMessage() {
    return "The server address in the settings (ServerHost) is not a web address.";
}

bool isPlaceholderAddress(const std::string& address) {
    std::string host = trim(address);
    if (size_t scheme = host.find("://"); scheme != std::string::npos) host.erase(0, scheme + 3);
    // Cut before the search for "@", since one in a path or query is no log-in. Where nothing is
    // found, npos is the largest size, so min keeps the whole string; the port cut below relies on
    // the same.
    host.resize(std::min(host.size(), host.find_first_of("/?#")));
    if (size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    host.resize(std::min(host.size(), host.find(':')));
    host = lower(host);
    while (!host.empty() && host.back() == '.') host.pop_back();
    // The added dot keeps the match to whole labels: "a.example" matches, "myexample" and
    // "example.com" do not.
    for (const std::string name : {"example", "invalid"})
        if (host == name || host.ends_with("." + name)) return true;
    return false;
}

std::string noServerMessage(const Session& s, const std::string& what) {
    return "No " + what + " server is set. Set ServerHost in [COMMON] of " + settingsFilePath(s) + ".";
}

std::string connectionErrorText(int number, const std::string& description) {
    return "An error occurred when connecting to the Internet!\r\nError:  " + std::to_string(number) + "  " + description;
}

std::string httpStatusText(long status) {
    static const std::pair<long, const char*> kNames[] = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Found"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {307, "Temporary Redirect"},
        {308, "Permanent Redirect"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Timeout"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Content Too Large"},
        {414, "URI Too Long"},
        {415, "Unsupported Media Type"},
        {416, "Range Not Satisfiable"},
        {417, "Expectation Failed"},
        {421, "Misdirected Request"},
        {422, "Unprocessable Content"},
        {426, "Upgrade Required"},
        {428, "Precondition Required"},
        {429, "Too Many Requests"},
        {431, "Request Header Fields Too Large"},
        {451, "Unavailable For Legal Reasons"},
        {500, "Internal Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Service Unavailable"},
        {504, "Gateway Timeout"},
        {505, "HTTP Version Not Supported"},
        {511, "Network Authentication Required"},
    };
    for (const auto& [number, name] : kNames)
        if (number == status) return std::to_string(status) + " " + name;
    return std::to_string(status);
}

std::string addressWithoutLogin(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t host = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t path = std::min(url.size(), url.find_first_of("/?#", host));
    // Searching backwards from just before the path finds the last "@", so one inside the password
    // goes too, and one in the path or query is ignored. The test for 0 keeps path - 1 from
    // wrapping round.
    const size_t at = url.rfind('@', path == 0 ? 0 : path - 1);
    if (at == std::string::npos || at < host || at >= path) return url;
    return url.substr(0, host) + url.substr(at + 1);
}

std::string percentEncode(std::string_view value) {
    std::string out;
    for (char c : value) {
        // isalnum is undefined for negative values, which a plain char above 0x7F may have.
        // Escaping works byte by byte, so a multi-byte UTF-8 character yields several escapes.
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            appendHex(out, u);
        }
    }
    return out;
}

}  // namespace zb
