#include "engine/net/UrlEscape.h"

#include <curl/curl.h>

namespace engine {

std::string escapeUrlComponent(std::string_view text) {
    if (text.empty()) return {};
    char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    if (!escaped) return {};
    std::string out(escaped);
    curl_free(escaped);
    return out;
}

std::string unescapeUrlComponent(std::string_view text) {
    if (text.empty()) return {};
    int length = 0;
    char* plain = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
    if (!plain) return {};
    std::string out(plain, static_cast<size_t>(length));
    curl_free(plain);
    return out;
}

}  // namespace engine
