/*
 * Carries out HTTP requests with libcurl. The three public calls lead into one function that sets
 * up a fresh handle, runs the transfer and frees everything before it returns. While it runs,
 * libcurl calls back twice over: one callback collects the body and enforces the size limit, the
 * other reports progress and may cancel. They share a state record with the calling function, and
 * transfer failures come back in the response's error fields.
 */
#include <curl/curl.h>

#include <cstdint>
#include <exception>
#include <string>

#include "platform/http.h"

namespace platform {

namespace {

// Lives on the stack of the function that runs the transfer, so the pointers handed to libcurl
// stay valid exactly as long as they are needed.
struct Transfer {
    CURL* curl = nullptr;
    std::string body;
    const HttpProgress* progress = nullptr;
    uint64_t largest = UINT64_MAX;
    // Tells the size limit apart from other stops, as libcurl reports both as a plain write error.
    bool tooLarge = false;
};

size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // An answer that announces a larger size ends at its first bytes.
    curl_off_t announced = -1;
    // Asked while the body is still empty; without an announced length the value stays at or below
    // 0 and the running count decides alone.
    if (t->body.empty()) curl_easy_getinfo(t->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    // Subtracting avoids the overflow a sum could have, and the body never exceeds the limit
    // because this test precedes each append. With a limit of 100 and 90 bytes held, 11 more are
    // refused.
    if (n > t->largest - t->body.size() || (announced > 0 && static_cast<uint64_t>(announced) > t->largest)) {
        t->tooLarge = true;
        return 0;  // ends the transfer
    }
    // An exception must not pass through libcurl's C code, so running out of memory ends the
    // transfer as a write error instead.
    try {
        t->body.append(data, n);
    } catch (const std::exception&) {
        return 0;
    }
    return n;
}

std::string tooLargeText(uint64_t largest, curl_off_t announced) {
    return "the server sent more than the " + std::to_string(largest) + " bytes the file asked for can hold" +
           (announced > 0 ? " (it announced " + std::to_string(announced) + " bytes)" : std::string());
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // The caller's function receives the bytes so far first and the total second, the reverse of
    // libcurl's order. An empty function is skipped, since calling it would throw.
    if (t->progress && *t->progress && !(*t->progress)(now, total)) return 1;  // cancel
    return 0;
}

struct GlobalInit {
    GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~GlobalInit() { curl_global_cleanup(); }
};

}  // namespace

// The static is built once, before the first handle can exist, even when several threads create
// objects at once; its cleanup runs at program exit.
CurlHttp::CurlHttp() { static GlobalInit init; }
CurlHttp::~CurlHttp() = default;

HttpResponse CurlHttp::head(const std::string& url, const HttpProgress& progress) {
    return perform(Method::Head, url, {}, {}, progress);
}

HttpResponse CurlHttp::get(const std::string& url, const HttpProgress& progress) {
    return perform(Method::Get, url, {}, {}, progress);
}

HttpResponse CurlHttp::post(const std::string& url, const Headers& headers, const std::string& body,
                            const HttpProgress& progress) {
    return perform(Method::Post, url, headers, body, progress);
}

HttpResponse CurlHttp::perform(Method method, const std::string& url, const Headers& headers,
                               const std::string& body, const HttpProgress& progress) {
    HttpResponse response;
    // A new handle for each request, so no option of an earlier one, such as the method, carries
    // over.
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "Cannot start an HTTP request";
        response.errorNumber = CURLE_FAILED_INIT;
        return response;
    }
    Transfer transfer;
    transfer.curl = curl;
    transfer.progress = &progress;
    transfer.largest = largest_;
    curl_slist* list = nullptr;
    // libcurl copies each header line, so the temporary string may go; the list itself must last
    // until the transfer is over.
    for (const auto& [name, value] : headers) list = curl_slist_append(list, (name + ": " + value).c_str());

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Only web addresses, and a request begun over https never continues
    // in the clear, since its query can carry the warehouse password.
    bool secure = url.rfind("https:", 0) == 0;
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout_);
    // Connecting may take 30 seconds at most, or the whole limit when that is shorter: 60 gives
    // 30, 10 gives 10.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout_ < 30 ? timeout_ : 30L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress is off by default, and then the progress callback would not be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!proxy_.server.empty()) {
        curl_easy_setopt(curl, CURLOPT_PROXY, proxy_.server.c_str());
        if (!proxy_.user.empty()) {
            curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxy_.user.c_str());
            curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxy_.password.c_str());
        }
    } else {
        // An empty proxy also overrides the proxy environment variables; leaving the option unset
        // would let them apply.
        curl_easy_setopt(curl, CURLOPT_PROXY, "");
    }
    if (list) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, list);
    switch (method) {
        case Method::Head: curl_easy_setopt(curl, CURLOPT_NOBODY, 1L); break;
        case Method::Get: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case Method::Post:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying, so the body must outlive the transfer.
            // The explicit size lets it contain zero bytes.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            break;
    }
    CURLcode rc = curl_easy_perform(curl);
    // Tested before the result code, which would show just the write error caused by the refused
    // data.
    if (transfer.tooLarge) {
        curl_off_t announced = 0;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        response.error = tooLargeText(largest_, announced);
        response.errorNumber = kAnswerTooLarge;
        transfer.body.clear();
    } else if (rc != CURLE_OK) {
        response.error = curl_easy_strerror(rc);
        response.errorNumber = static_cast<int>(rc);
    } else {
        // An answer such as 404 is a completed transfer: it arrives here with its status and no
        // error text, so callers have to look at both.
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    }
    // After a failure other than the size limit this holds whatever part had arrived.
    response.body = std::move(transfer.body);
    if (list) curl_slist_free_all(list);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace platform
