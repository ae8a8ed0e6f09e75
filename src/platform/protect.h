#pragma once
// Keeps a secret (the warehouse password) for the current user, outside the
// settings file. The Qt implementation uses the desktop's secret store; when
// there is none, secrets live for the session only.

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Protect {
public:
    virtual ~Protect() = default;
    // Whether secrets survive the end of the session.
    virtual bool persistent() const = 0;
    virtual bool store(const std::string& key, const std::string& secret) = 0;
    virtual std::optional<std::string> load(const std::string& key) = 0;
    virtual bool remove(const std::string& key) = 0;
};

// Secrets held in memory for the life of the process.
class SessionProtect final : public Protect {
public:
    bool persistent() const override { return false; }
    bool store(const std::string& key, const std::string& secret) override;
    std::optional<std::string> load(const std::string& key) override;
    bool remove(const std::string& key) override;

private:
    struct Entry { std::string key, secret; };
    std::vector<Entry> entries_;
};

}  // namespace platform
