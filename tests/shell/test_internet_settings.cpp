/*
 * Checks how internet settings pass between the store and the form, and how server addresses are
 * treated. The store keeps the proxy as one text, host:port:flag, which internetSettingsForm
 * splits into boxes and applyInternetSettings joins again; the word Null stands for a value that
 * is not set. The remaining tests call the helpers directly: splitting the proxy text, bringing a
 * server address to its base form, encoding query values and recognising the built-in example
 * hosts.
 */
#include <gtest/gtest.h>

#include "formulas/settings.h"
#include "shell/internet_settings.h"

using namespace zb;

TEST(InternetSettings, FormFilledFromTheStoredProxy) {
    struct Case {
        const char* stored;
        bool useProxy;
        const char* host;
        const char* port;
        bool basicAuth;
    };
    // Spaces around the text and around its parts are dropped, and a missing flag counts as 0. So
    // "proxy.lan:3128: 2 " gives port 3128 and flag 2, which ticks the box, while "proxy.lan:8080"
    // leaves it clear.
    const Case cases[] = {
        {"Null", false, "", "", false},
        {"  Null ", false, "", "", false},
        {"proxy.lan:8080:0", true, "proxy.lan", "8080", false},
        {"proxy.lan:8080", true, "proxy.lan", "8080", false},
        {"proxy.lan", false, "", "", false},  // a host alone is no proxy setting
        {"proxy.lan:3128:1", true, "proxy.lan", "3128", true},
        {"proxy.lan:3128: 2 ", true, "proxy.lan", "3128", true},  // any flag but "0" ticks the box
    };
    for (const Case& c : cases) {
        Settings st;
        st.ProxyServer = c.stored;
        InternetSettingsForm f = internetSettingsForm(st);
        EXPECT_EQ(f.useProxy, c.useProxy) << c.stored;
        EXPECT_EQ(f.host, c.host) << c.stored;
        EXPECT_EQ(f.port, c.port) << c.stored;
        EXPECT_EQ(f.basicAuth, c.basicAuth) << c.stored;
    }
}

TEST(InternetSettings, OkStoresProxyAndCustomerId) {
    struct Case {
        InternetSettingsForm form;
        const char* proxy;
        const char* email;
        const char* password;
    };
    // A port that is empty or no number, such as "web", becomes 80. A host of blanks stores Null
    // even with the proxy option chosen, and an empty email or password is stored as Null too.
    const Case cases[] = {
        {{true, " proxy.lan ", " 8080 ", false, " me@example.com ", " pw "}, "proxy.lan:8080:0", "me@example.com",
         "pw"},
        {{true, "proxy.lan", "", true, "", ""}, "proxy.lan:80:1", "Null", "Null"},
        {{true, "proxy.lan", "web", false, "a", "b"}, "proxy.lan:80:0", "a", "b"},
        {{true, "  ", "8080", true, "a", "b"}, "Null", "a", "b"},
        {{false, "proxy.lan", "8080", false, "a", "b"}, "Null", "a", "b"},
    };
    for (const Case& c : cases) {
        Settings st;
        // applyInternetSettings may change the form it is given, so it gets a copy and the case
        // stays as written.
        InternetSettingsForm form = c.form;
        applyInternetSettings(form, st);
        EXPECT_EQ(st.ProxyServer, c.proxy) << c.form.host;
        EXPECT_EQ(st.ZembraEmail, c.email);
        EXPECT_EQ(st.ZembraPassword, c.password);
    }
    // A proxy without a host empties the form's proxy boxes; the direct
    // option keeps what they hold.
    InternetSettingsForm noHost{true, " ", "8080", true, "", ""};
    Settings st;
    applyInternetSettings(noHost, st);
    EXPECT_EQ(noHost.port, "");
    EXPECT_FALSE(noHost.basicAuth);
    InternetSettingsForm direct{false, "proxy.lan", "8080", false, "", ""};
    applyInternetSettings(direct, st);
    EXPECT_EQ(direct.host, "proxy.lan");

    // "Null" shows as an empty box, and an empty box stores "Null".
    st.ZembraEmail = "Null";
    st.ZembraPassword = "secret";
    InternetSettingsForm f = internetSettingsForm(st);
    EXPECT_EQ(f.email, "");
    EXPECT_EQ(f.password, "secret");
}

TEST(InternetSettings, ProxyPartsAndTheLogInFlag) {
    // The outer spaces and the one before the flag are removed, so the flag compares equal to "1".
    ProxyParts p = parseProxyServer(" host:8080: 1 ");
    EXPECT_FALSE(p.direct);
    EXPECT_EQ(p.host, "host");
    EXPECT_EQ(p.port, "8080");
    EXPECT_EQ(p.flag, "1");
    EXPECT_TRUE(proxyAsksLogin("host:8080:1"));
    EXPECT_FALSE(proxyAsksLogin("host:8080:0"));
    EXPECT_FALSE(proxyAsksLogin("host:8080"));
    EXPECT_TRUE(parseProxyServer("Null").direct);
}

TEST(InternetSettings, ServerAddressAndQueryValues) {
    struct Case {
        const char* host;
        const char* base;  // nullptr: refused
    };
    const Case cases[] = {
        {"stats.example.org", "https://stats.example.org"},
        {"https://stats.example.org/", "https://stats.example.org"},
        {"HTTP://127.0.0.1:8080/zembra//", "http://127.0.0.1:8080/zembra"},
        {" https://stats.zembra.invalid ", "https://stats.zembra.invalid"},
        {"ftp://stats.example.org", nullptr},
        {"", nullptr},
        {"https://", nullptr},
        {"stats example.org", nullptr},
        {"stats.example.org/?x=1", nullptr},
    };
    for (const Case& c : cases) {
        auto base = serverBaseUrl(c.host);
        if (c.base) {
            ASSERT_TRUE(base) << c.host;
            EXPECT_EQ(*base, c.base) << c.host;
        } else {
            // A refusal is an empty optional; value_or lets the failure text print without reading
            // a value that is not there.
            EXPECT_FALSE(base) << c.host << " gave " << base.value_or("");
        }
    }
    EXPECT_EQ(percentEncode("a-Z_0.9~"), "a-Z_0.9~");
    // Encoding & and = keeps the text a single query value instead of starting another parameter.
    // A space becomes %20, not a plus sign, and the byte E9 is encoded as it stands.
    EXPECT_EQ(percentEncode("x&Password=y z/\xE9"), "x%26Password%3Dy%20z%2F%E9");
}

TEST(InternetSettings, BuiltInExampleAddressesAreKnownByTheirHost) {
    const std::pair<const char*, bool> cases[] = {
        {"https://stats.zembra.invalid", true},
        {"https://www.zembra.example/faq.htm", true},
        {"https://scores.example/", true},
        {"HTTPS://SCORES.EXAMPLE./text-scores", true},
        {"stats.zembra.invalid:8080/zembra", true},
        {"https://user@scores.example/", true},
        {"https://stats.example.org", false},
        {"https://example.com/", false},
        {"https://scores.example.evil.com/", false},
        {"https://invalid.org/x.example", false},
        {"http://127.0.0.1:8080", false},
        {"", false},
    };
    for (auto [address, placeholder] : cases) EXPECT_EQ(isPlaceholderAddress(address), placeholder) << address;
}
