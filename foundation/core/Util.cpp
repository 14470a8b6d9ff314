/*
 * Implements the random ids, store choice, null filtering and country lookup. The random texts all
 * draw OpenSSL bytes through uniformBelow, and the id functions combine them with the platform's
 * device id or fall back to them. The country lookup races a request on the shared transport
 * against a real-time delay and leaves the reading of the body to CountryCodeOf.
 */
#include "foundation/core/Util.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Settings.h"
#include "engine/core/Wait.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Platform.h"
#include "foundation/clock/DateTime.h"

namespace Vastrel {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

unsigned char randomByte() {
    unsigned char b = 0;
    if (RAND_bytes(&b, 1) != 1) throw std::runtime_error("Util: no random bytes available");
    return b;
}

// Uniform in [0, n) for n <= 256, by rejecting the bytes that would bias the low values.
int uniformBelow(int n) {
    // The largest multiple of n that fits in 256. For n = 36 it is 252, so bytes 252 to 255 are
    // drawn again; otherwise the values 0 to 3 would come up 8 times in 256 instead of 7.
    const int limit = 256 - 256 % n;
    for (;;) {
        const int b = randomByte();
        if (b < limit) return b % n;
    }
}

constexpr double kCountryCodeTimeout = 3.0;

// Never destroyed: a client torn down during static destruction would post to a queue
// that may already be gone.
std::shared_ptr<engine::HttpTransport>& sharedTransport() {
    static auto* transport = new std::shared_ptr<engine::HttpTransport>();
    // Checked on every access, so after SetHttpTransport(nullptr) the next use creates a fresh
    // client.
    if (!*transport) *transport = std::make_shared<engine::HttpClient>();
    return *transport;
}

// Shared between GetCountryCode and awaitReply, so the slot stays valid for whichever of the two
// finishes last.
struct CountryReply {
    engine::HttpResponse response;
    bool arrived = false;
};

engine::Task<void> awaitReply(engine::Task<engine::HttpResponse> request,
                              std::shared_ptr<CountryReply> into) {
    into->response = co_await request;
    // Set only after the response is stored: true means a complete response, and a request that
    // throws leaves it false.
    into->arrived = true;
}

// Wraps the engine's wait in a Task<void>, the type whenAny needs to race it beside awaitReply.
engine::Task<void> realtimeDelay(double seconds) {
    auto wait = engine::delayRealtime(seconds);
    co_await wait;
}

// Not std::isalnum: under a single-byte locale it accepts letters beyond ASCII.
bool isAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string deviceId() {
    return engine::hasCurrentPlatform() ? engine::currentPlatform().device().deviceId : std::string();
}

}  // namespace

// Looks at top-level values only: nulls nested inside a value stay, as do empty strings and zeros.
std::map<std::string, Data::Json> Util::FilterOutNullValue(const std::map<std::string, Data::Json>& values) {
    // Dates are plain strings in JSON, so the minimum date is recognised by its exact round-trip
    // text.
    const std::string minText = DateTime::MinValue().ToRoundTripString();
    std::map<std::string, Data::Json> kept;
    for (const auto& [key, value] : values) {
        if (value.is_null() || (value.is_string() && value.get<std::string>() == minText)) continue;
        kept.emplace(key, value);
    }
    return kept;
}

std::optional<IapProvider> Util::ParseIapProvider(std::string_view text) {
    if (text == "GP") return IapProvider::GP;
    if (text == "Amazon") return IapProvider::Amazon;
    if (text == "Apple") return IapProvider::Apple;
    return std::nullopt;
}

const char* Util::IapProviderName(IapProvider provider) {
    switch (provider) {
        case IapProvider::Apple:
            return "Apple";
        case IapProvider::Amazon:
            return "Amazon";
        case IapProvider::GP:
            break;
    }
    // Also the answer for a value outside the enumeration, so the result is never null.
    return "GP";
}

IapProvider Util::GetIapProvider() {
    // Every build of ours runs on a desktop, which stands where the engine's editor stood.
    if (EditorIapProvider) return *EditorIapProvider;
    // Matching is exact and case-sensitive: a setting of "apple" is not recognised and gives GP.
    return ParseIapProvider(engine::Settings::getString("store", "GP")).value_or(IapProvider::GP);
}

std::string Util::GetUniqueId() {
    const std::string id = deviceId();
    // The generated id is not stored here, so without a usable device id each call returns a
    // different one.
    if (id.empty() || id == "00000000-0000-0000-0000-000000000000") return GenUniqueId();
    return id;
}

std::string Util::GenUniqueId() {
    std::string s = GenRandomStr(24, 24);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Util::GenRandomStr(int minCharAmount, int maxCharAmount) {
    int length = minCharAmount;
    if (maxCharAmount > minCharAmount) {
        const int span = maxCharAmount - minCharAmount;
        // One random byte picks the length, so uniformBelow cannot cover a wider span.
        if (span > 256) throw std::invalid_argument("Util::GenRandomStr: length range too wide");
        // The upper bound is excluded: for (4, 8) the span is 4, the draw gives 0 to 3 and the
        // length is 4 to 7.
        length = minCharAmount + uniformBelow(span);
    }
    std::string out;
    out.reserve(size_t(std::max(length, 0)));
    for (int i = 0; i < length; ++i) out.push_back(kAlphabet[size_t(uniformBelow(int(kAlphabet.size())))]);
    return out;
}

std::string Util::GenUUID() {
    const std::string r = GenRandomStr(24, 24);
    const std::string d = deviceId();
    std::string out(24, ' ');
    for (size_t i = 0; i < 24; ++i) {
        // Only a whole ASCII character of the device id is taken: a byte of a longer UTF-8
        // character would leave the id, and every record that holds it, unwritable.
        const bool fromRandom = (randomByte() & 1) || i >= d.size() || !isAsciiAlnum(d[i]);
        // Position i takes the device id's character on about half the draws. A hyphen there, or a
        // position past the id's end, always takes the random character, so the result keeps its
        // 24 characters even with no device id.
        out[i] = fromRandom ? r[i] : d[i];
    }
    return out;
}

bool Util::IsInternetReachable() {
    // With no platform set, the network counts as unreachable.
    return engine::hasCurrentPlatform() &&
           engine::currentPlatform().reachability() != engine::Reachability::NotReachable;
}

engine::Task<std::optional<std::string>> Util::GetCountryCode() {
    const std::string url = engine::Settings::getString(CountryCodeUrlSetting);
    if (url.empty()) co_return std::nullopt;
    auto reply = std::make_shared<CountryReply>();
    std::vector<engine::Task<void>> race;
    // The geolocation service may offer no TLS; what it answers only picks presentation.
    auto request =
        sharedTransport()->send({.url = url, .timeoutSeconds = kCountryCodeTimeout, .allowPlainHttp = true});
    race.push_back(awaitReply(std::move(request), reply));
    race.push_back(realtimeDelay(kCountryCodeTimeout));
    // Resumes at the first finisher, so the caller waits about 3 s at most even if the transport
    // is slow to apply its own time-out.
    auto first = engine::whenAny(std::move(race));
    co_await first;
    // Tests the flag rather than which task won, so a reply that is already stored is used even if
    // the delay ended too.
    if (!reply->arrived) {
        engine::Log::warning("GetCountryCode Network Error: no reply within 3 s");
        co_return std::nullopt;
    }
    if (!reply->response.ok()) {
        engine::Log::warning("GetCountryCode Network Error: " + reply->response.message);
        co_return std::nullopt;
    }
    co_return CountryCodeOf(reply->response.body);
}

std::optional<std::string> Util::CountryCodeOf(const std::string& body) {
    const auto reply = Data::Json::parse(body);
    if (!reply.is_object()) throw std::runtime_error("GetCountryCode: the reply is not a JSON object");
    const auto code = reply.find("countryCode");
    if (code == reply.end() || code->is_null()) return std::nullopt;
    // The body {"countryCode":"US"} gives "US"; a number in its place makes get throw.
    return code->get<std::string>();
}

void Util::SetHttpTransport(std::shared_ptr<engine::HttpTransport> transport) {
    sharedTransport() = std::move(transport);
}

std::shared_ptr<engine::HttpTransport> Util::GetHttpTransport() {
    return sharedTransport();
}

}  // namespace Vastrel
