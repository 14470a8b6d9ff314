/*
 * Keeps the current banner SDK in one shared slot, which starts with a local simulation.
 */
#include "sdk/ads/BannerAdSdk.h"

#include "sdk/ads/BannerAdSimulation.h"

namespace sdk {
namespace {

std::shared_ptr<BannerAdSdk>& slot() {
    static std::shared_ptr<BannerAdSdk> sdk = std::make_shared<BannerAdSimulation>();
    return sdk;
}

}  // namespace

std::string BannerAdError::toString() const {
    return "{code: " + std::to_string(code) + ", message: " + message + "}";
}

BannerAdSdk& BannerAdSdk::current() {
    return *slot();
}

std::shared_ptr<BannerAdSdk> BannerAdSdk::shared() {
    // The returned copy shares ownership, so the old SDK lives on after setCurrent swaps the slot.
    return slot();
}

void BannerAdSdk::setCurrent(std::shared_ptr<BannerAdSdk> sdk) {
    slot() = sdk ? std::move(sdk) : std::make_shared<BannerAdSimulation>();
}

}  // namespace sdk
