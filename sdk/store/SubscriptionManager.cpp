/*
 * Reads a product's receipt into a SubscriptionInfo. A receipt is JSON whose "Payload" is JSON
 * text again, so getSubscriptionInfo unwraps it layer by layer and takes each value through small
 * typed readers. A missing or mistyped member gives a neutral value there instead of an error. The
 * billing dates are then worked out against the platform's clock, and the introductory price comes
 * from its own JSON text.
 */
#include "sdk/store/SubscriptionManager.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"

namespace sdk {
namespace {

using nlohmann::json;

// A member that is itself JSON text, as the stores nest their payloads; anything else is null.
json nested(const json& object, const char* member) {
    if (!object.is_object()) return json();
    const auto it = object.find(member);
    if (it == object.end() || !it->is_string()) return json();
    // With exceptions off, broken text gives a discarded value. That is no object either, so the
    // readers below fall back to their defaults.
    return json::parse(it->get<std::string>(), nullptr, false);
}

Result flag(const json& object, const char* member) {
    if (!object.is_object()) return Result::Unsupported;
    const auto it = object.find(member);
    // Unsupported keeps "the receipt does not say" apart from a plain false.
    if (it == object.end() || !it->is_boolean()) return Result::Unsupported;
    return it->get<bool>() ? Result::True : Result::False;
}

std::string text(const json& object, const char* member) {
    if (!object.is_object()) return "";
    const auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

int64_t number(const json& object, const char* member) {
    if (!object.is_object()) return 0;
    const auto it = object.find(member);
    // A number written with a fraction, such as 5.0, is not an integer here and gives 0, like a
    // missing one.
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

}  // namespace

const char* resultName(Result result) {
    switch (result) {
        case Result::True:
            return "True";
        case Result::False:
            return "False";
        case Result::Unsupported:
            break;
    }
    return "Unsupported";
}

SubscriptionManager::SubscriptionManager(const Product& product, std::optional<std::string> introJson)
    : product(product), introJson(std::move(introJson)) {}

SubscriptionInfo SubscriptionManager::getSubscriptionInfo() const {
    SubscriptionInfo info;
    info.productId = product.definition.storeSpecificId;
    const json receipt = json::parse(product.receipt, nullptr, false);
    const std::string store = text(receipt, "Store");
    const json payload = nested(receipt, "Payload");
    // Google Play nests the purchase in "json" and the subscription's flags one level further.
    json facts = payload, flags = payload;
    // For any other store, facts and flags both stay the payload itself.
    if (store == StoreName::GooglePlay) {
        facts = nested(payload, "json");
        flags = nested(facts, "developerPayload");
    }
    info.purchaseDate = number(facts, "purchaseTime");
    const int64_t period = number(facts, "periodSeconds");
    info.freeTrial = flag(flags, "is_free_trial");
    info.introductoryPricePeriod =
        flag(flags, store == StoreName::GooglePlay ? "has_introductory_price_trial"
                                                   : "is_introductory_price_period");
    info.cancelled = flag(facts, "cancelled");
    info.autoRenewing = flag(facts, "autoRenewing");
    // Receipts come from outside: dates and periods past any real subscription are not read.
    constexpr int64_t maxPeriodSeconds = 20LL * 366 * 24 * 3600, maxDate = 32503680000000;  // year 3000
    // An absent date or period was read as 0 and stops here, leaving expired and subscribed
    // Unsupported. The bounds also keep the division below from a zero period and the millisecond
    // sums well inside 64 bits.
    if (period > 0 && period <= maxPeriodSeconds && info.purchaseDate > 0 && info.purchaseDate <= maxDate &&
        engine::hasCurrentPlatform()) {
        const int64_t now = engine::currentPlatform().wallClockUtcMs();
        const int64_t periodMs = period * 1000;
        // Bought at 10000 ms with a 5 s period, the first end is 15000. If it renews and now is
        // 22000, 12000 / 5000 + 1 = 3 periods give 25000. At exactly 20000 the result is also
        // 25000, so next always lies after now.
        int64_t next = info.purchaseDate + periodMs;
        // An auto-renewing subscription bills at the first period end after now.
        if (next <= now && info.autoRenewing == Result::True && info.cancelled != Result::True)
            next = info.purchaseDate + ((now - info.purchaseDate) / periodMs + 1) * periodMs;
        info.nextBillingDate = next;
        const bool expired = next <= now;
        info.expired = expired ? Result::True : Result::False;
        info.subscribed = expired ? Result::False : Result::True;
        // Part seconds are dropped, so a subscription in its last second is still subscribed with
        // 0 remaining.
        info.remainingSeconds = expired ? 0 : (next - now) / 1000;
    }
    // Independent of the receipt: these fields are filled even when the receipt could not be read.
    if (introJson) {
        const json intro = json::parse(*introJson, nullptr, false);
        if (intro.is_object()) {
            info.introductoryPrice = text(intro, "introductoryPrice");
            info.introductoryPricePeriodSeconds = number(intro, "introductoryPricePeriodSeconds");
            info.introductoryPricePeriodCycles = number(intro, "introductoryPriceNumberOfPeriods");
        }
    }
    return info;
}

}  // namespace sdk
