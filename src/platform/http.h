#pragma once
// HTTP requests of the downloads and the formula warehouse.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct ProxySettings {
    std::string server;  // "host:port", empty for a direct connection
    std::string user;
    std::string password;
};

struct HttpResponse {
    long status = 0;          // HTTP status, 0 when no answer came
    std::string body;         // the bytes received
    std::string error;        // transport error text, empty on success
    int errorNumber = 0;      // the transport's error code with that text
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using Headers = std::vector<std::pair<std::string, std::string>>;

// Called with bytes received so far and the expected total (0 if unknown);
// returning false cancels the transfer.
using HttpProgress = std::function<bool(int64_t received, int64_t total)>;

class Http {
public:
    virtual ~Http() = default;
    virtual HttpResponse head(const std::string& url, const HttpProgress& progress = {}) = 0;
    virtual HttpResponse get(const std::string& url, const HttpProgress& progress = {}) = 0;
    virtual HttpResponse post(const std::string& url, const Headers& headers, const std::string& body,
                              const HttpProgress& progress = {}) = 0;
    virtual void setProxy(const ProxySettings& proxy) = 0;
    virtual void setTimeoutSeconds(long seconds) = 0;
    // The most bytes an answer may bring; a larger one is refused as it
    // comes, never held whole. Callers set it for each request, to the
    // largest file of what they ask for.
    virtual void setLargestAnswer(uint64_t bytes) = 0;
};

// The error number of an answer refused for its size.
inline constexpr int kAnswerTooLarge = 63;

// libcurl implementation.
class CurlHttp final : public Http {
public:
    CurlHttp();
    ~CurlHttp() override;
    HttpResponse head(const std::string& url, const HttpProgress& progress = {}) override;
    HttpResponse get(const std::string& url, const HttpProgress& progress = {}) override;
    HttpResponse post(const std::string& url, const Headers& headers, const std::string& body,
                      const HttpProgress& progress = {}) override;
    void setProxy(const ProxySettings& proxy) override { proxy_ = proxy; }
    void setTimeoutSeconds(long seconds) override { timeout_ = seconds; }
    void setLargestAnswer(uint64_t bytes) override { largest_ = bytes; }

private:
    enum class Method { Head, Get, Post };
    HttpResponse perform(Method method, const std::string& url, const Headers& headers,
                         const std::string& body, const HttpProgress& progress);
    ProxySettings proxy_;
    long timeout_ = 60;
    uint64_t largest_ = UINT64_MAX;
};

}  // namespace platform
