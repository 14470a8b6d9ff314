#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "foundation/data/JsonMapper.h"

namespace engine {
class HttpTransport;
}

namespace Vastrel {

/// The store a build sells through.
enum class IapProvider { Apple = 0, GP = 1, Amazon = 2 };

/// Small static services: JSON printing and conversion, store detection, device and random ids,
/// reachability, the country lookup.
class Util {
  public:
    /// A flag as the game's logs write it: "True" or "False".
    static std::string BoolText(bool b) { return b ? "True" : "False"; }

    /// The store assumed on the desktop; unset, it is read from the "store" setting (which the
    /// --store option fills), GP by default.
    static inline std::optional<IapProvider> EditorIapProvider;

    template <class T>
    static void PrintJsonStr(T& o, std::string_view desc) {
        engine::Log::info(std::string(desc) + Data::JsonMapper::ToText(o, 2));
    }
    template <class T>
    static void PrintJsonStrTight(T& o, std::string_view desc) {
        engine::Log::info(std::string(desc) + Data::JsonMapper::ToText(o));
    }
    template <class T>
    static std::string ToJsonStr(T& o) {
        return Data::JsonMapper::ToText(o);
    }
    /// `o` written as JSON and read back as a T.
    template <class T, class U>
    static T ConvertObj(U& o) {
        return Data::JsonMapper::Read<T>(Data::JsonMapper::ToJson(o));
    }
    /// A copy without null values and without date-times equal to the minimum date-time.
    static std::map<std::string, Data::Json> FilterOutNullValue(
        const std::map<std::string, Data::Json>& values);

    static IapProvider GetIapProvider();
    /// Reads "GP", "Amazon" or "Apple"; anything else gives nothing.
    static std::optional<IapProvider> ParseIapProvider(std::string_view text);
    /// The store's name as the game prints it: "GP", "Amazon" or "Apple".
    static const char* IapProviderName(IapProvider provider);

    /// The device identifier, or a fresh random one when the device reports the all-zero id.
    static std::string GetUniqueId();
    static std::string GenUniqueId();
    /// Letters A-Z and digits from OpenSSL random bytes; the length lies in [min, max), or is
    /// exactly min when both are equal.
    static std::string GenRandomStr(int minCharAmount, int maxCharAmount);
    /// 24 ASCII letters and digits mixing a random text with the device id's own.
    static std::string GenUUID();
    static bool IsInternetReachable();

    /// The setting that holds the IP-geolocation service's address; empty turns the lookup off.
    static constexpr const char* CountryCodeUrlSetting = "countryCode.url";
    /// The `countryCode` of the geolocation service's JSON reply, waiting at most 3 s of real
    /// time. Absent at once, with no request, when the address is empty; absent on a network
    /// or HTTP error or time-out, logged "GetCountryCode Network Error: " with the reason. A
    /// reply that is not a JSON object with a text `countryCode` faults the task.
    static engine::Task<std::optional<std::string>> GetCountryCode();
    /// The `countryCode` of the service's reply body, absent when missing or null. Throws (a
    /// std::exception) when the body is no JSON object or the code is no text.
    static std::optional<std::string> CountryCodeOf(const std::string& body);
    /// The one transport of the game's HTTP traffic (the country lookup and the server
    /// transport); null restores the shared HTTP client.
    static void SetHttpTransport(std::shared_ptr<engine::HttpTransport> transport);
    /// The transport in use: the shared HTTP client unless a test gave another.
    static std::shared_ptr<engine::HttpTransport> GetHttpTransport();
};

}  // namespace Vastrel
