#include "foundation/core/Util.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/Settings.h"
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
    const int limit = 256 - 256 % n;
    for (;;) {
        const int b = randomByte();
        if (b < limit) return b % n;
    }
}

std::string deviceId() {
    return engine::hasCurrentPlatform() ? engine::currentPlatform().device().deviceId : std::string();
}

}  // namespace

std::map<std::string, Data::Json> Util::FilterOutNullValue(const std::map<std::string, Data::Json>& values) {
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

IapProvider Util::GetIapProvider() {
    // Every build of ours runs on a desktop, which stands where the engine's editor stood.
    if (EditorIapProvider) return *EditorIapProvider;
    return ParseIapProvider(engine::Settings::getString("store", "GP")).value_or(IapProvider::GP);
}

std::string Util::GetUniqueId() {
    const std::string id = deviceId();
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
        if (span > 256) throw std::invalid_argument("Util::GenRandomStr: length range too wide");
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
        const bool fromRandom = (randomByte() & 1) || i >= d.size() || d[i] == '-';
        out[i] = fromRandom ? r[i] : d[i];
    }
    return out;
}

bool Util::IsInternetReachable() {
    return engine::hasCurrentPlatform() &&
           engine::currentPlatform().reachability() != engine::Reachability::NotReachable;
}

}  // namespace Vastrel
