#pragma once
// Page text that is safe to put into a page. The program's own markup is
// written as string literals; every text that comes from files or from the
// user goes in through Html::text, which escapes it. A std::string never
// becomes Html by itself, so no view can paste data into a page unescaped.

#include <cstddef>
#include <string>
#include <string_view>

#include "season/text.h"

namespace zb {

class Html {
public:
    Html() = default;
    template <size_t N>
    Html(const char (&markup)[N]) : s_(markup, N - 1) {}

    // Data text: shown as written.
    static Html text(std::string_view data) { return Html(htmlEscape(data)); }
    static Html number(long long v) { return Html(std::to_string(v)); }
    // Markup that another of the program's page builders made from escaped
    // parts (the team links of the season database).
    static Html builtMarkup(std::string markup) { return Html(std::move(markup)); }

    const std::string& str() const { return s_; }
    bool empty() const { return s_.empty(); }

    Html& operator+=(const Html& more) {
        s_ += more.s_;
        return *this;
    }
    friend Html operator+(Html a, const Html& b) { return a += b; }
    friend bool operator==(const Html& a, const Html& b) { return a.s_ == b.s_; }

private:
    explicit Html(std::string s) : s_(std::move(s)) {}
    std::string s_;
};

}  // namespace zb
