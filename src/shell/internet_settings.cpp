#include "shell/internet_settings.h"

#include <algorithm>
#include <cctype>

#include "formulas/settings.h"
#include "season/text.h"
#include "session/session.h"

namespace zb {

namespace {

constexpr const char* kNull = "Null";

std::string orNull(const std::string& value) {
    std::string t = trim(value);
    return t.empty() ? kNull : t;
}

std::string unlessNull(const std::string& value) { return trim(value) == kNull ? std::string() : value; }

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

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

bool prepareProxy(Session& s, bool askLogin) {
    ProxyParts p = parseProxyServer(s.settings.ProxyServer);
    platform::ProxySettings proxy;
    if (!p.direct) {
        proxy.server = p.port.empty() ? p.host : p.host + ":" + p.port;
        if (askLogin && p.flag == "1") {
            s.ui().setHourglass(false);
            auto& ask = s.online.hooks.askProxyCredentials;
            if (!ask || !ask()) return false;
            proxy.user = s.online.ProxyUser;
            proxy.password = s.online.ProxyPassword;
        }
    }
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
    host.resize(std::min(host.size(), host.find_first_of("/?#")));
    if (size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    host.resize(std::min(host.size(), host.find(':')));
    host = lower(host);
    while (!host.empty() && host.back() == '.') host.pop_back();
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

std::string percentEncode(std::string_view value) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

}  // namespace zb
