#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/keychain_protect.h"

using namespace zb;

// With no session bus no secret store can answer: the secret lives for the
// session only, and the store says so.
TEST(KeychainProtect, FallsBackToTheSessionWhenNoStoreAnswers) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zembra-test-bus", 1);
    ui::KeychainProtect protect(QStringLiteral("zembra-test"), 3000);
    EXPECT_FALSE(protect.load("COMMON/ZembraPassword").has_value());
    EXPECT_TRUE(protect.store("COMMON/ZembraPassword", "p\xE4ss word"));
    EXPECT_FALSE(protect.persistent());
    EXPECT_EQ(protect.load("COMMON/ZembraPassword"), "p\xE4ss word");
    EXPECT_TRUE(protect.remove("COMMON/ZembraPassword"));
    EXPECT_FALSE(protect.load("COMMON/ZembraPassword").has_value());
}
