/*
 * Splits the ad kinds between two back-ends that it owns and starts together.
 */
#include "monetization/HybridAd.h"

#include "monetization/AdMob.h"
#include "monetization/ISSDK.h"

namespace Vastrel::Ad {

HybridAd::HybridAd(ISConfig isConfig, AdMobConfig adMobConfig)
    : ISSDK(std::make_unique<Vastrel::Ad::ISSDK>(std::move(isConfig))),
      AdMob(std::make_unique<Vastrel::Ad::AdMob>(std::move(adMobConfig))) {}

void HybridAd::Init(bool, bool, bool, std::string playerId) {
    // The caller's flags are ignored; each side starts just the kinds that are forwarded to it.
    ISSDK->Init(false, true, true, playerId);
    AdMob->Init(true, false, false, playerId);
}

}  // namespace Vastrel::Ad
