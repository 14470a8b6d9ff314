#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/config/AdMobConfig.h"
#include "foundation/config/ISConfig.h"
#include "monetization/IAdInterface.h"

namespace Vastrel::Ad {

/// The one door between the game and its ad networks: it owns the back-end and forwards to
/// it. Only the ad rules call it in play; the object lives for the whole process, across the
/// in-process restart.
class AdMng {
  public:
    /// Holds the one instance, made on first use and never destroyed.
    class Nested {
      public:
        static AdMng* const instance;
    };
    static AdMng& Instance() { return *Nested::instance; }

    /// A new back-end on every call (a restart runs the start sequence again); the one it
    /// replaces is shut down: its listeners and callbacks end, its banner, loops and views go.
    void Init(std::string playerId, ISConfig isConfig, AdMobConfig adMobConfig);
    /// The hybrid back-end when the banner configuration holds a unit id, else the mediation
    /// back-end alone.
    static std::unique_ptr<IAdInterface> CreateAd(ISConfig isConfig, AdMobConfig adMobConfig);

    bool IsInit() { return ad && ad->IsInit(); }
    void ShowBanner();
    void HideBanner();
    engine::Task<bool> ShowInterstitial();
    engine::Task<bool> ShowRewarded();
    bool IsRewardedAvailable() { return ad && ad->IsRewardedAvailable(); }
    bool IsHighValueRewardedAvailable() { return ad && ad->IsHighValueRewardedAvailable(); }
    std::optional<std::vector<BannerRecord>> FetchAndResetRecords() {
        return ad ? ad->FetchAndResetRecords() : std::nullopt;
    }
    /// Music rests while a full-screen ad is up; sounds are not affected.
    void PauseAudio();
    void ResumeAudio();
    /// Lets a loaded interstitial stand in for a rewarded video; nothing calls it in play.
    void RvSetInterstitialOrRV(bool b);

    std::unique_ptr<IAdInterface> ad;

    /// No back-end, as in a fresh process (tests).
    static void ResetForTest();

  private:
    AdMng() = default;
};

}  // namespace Vastrel::Ad
