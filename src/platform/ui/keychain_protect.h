#pragma once
// Secrets in the desktop's secret store. When no store answers (no keyring
// daemon, no session bus, the user refused access) secrets are held for
// this session only and persistent() says so, so that the caller can tell
// the user; they are never written anywhere in the clear.

#include <QString>

#include "platform/protect.h"

namespace QKeychain {
class Job;
}

namespace zb::ui {

class KeychainProtect final : public platform::Protect {
public:
    explicit KeychainProtect(QString service = QStringLiteral("Zembra"), int timeoutMs = 10000);

    bool persistent() const override;
    bool store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> load(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    // Runs the job to its end; false when it timed out.
    bool run(QKeychain::Job& job) const;
    // Whether the store answered a job: a missing entry is an answer.
    bool answered(const QKeychain::Job& job) const;
    void probe() const;

    QString service_;
    int timeoutMs_;
    mutable bool probed_ = false;
    mutable bool available_ = false;
    platform::SessionProtect session_;
};

}  // namespace zb::ui
