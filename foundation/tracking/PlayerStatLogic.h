#pragma once

#include <string_view>

#include "foundation/analytics/StatData.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// The one writer of the player's lifetime counters (StatData) and of the attribution result
/// in OtherData. Its listeners are High, so every counter is saved before the trackers and the
/// other Low listeners of the same event read it.
class PlayerStatLogic {
  public:
    /// Registers the High listeners; right after the level statistics, so these run first.
    void Init();

    void OnConversionData(Vastrel::Track::TrackEvent& e);
    void onIAPBuySucc(Vastrel::Track::TrackEvent& e);
    void OnInterstitialAd(Vastrel::Track::TrackEvent& e);

  private:
    /// One more of `counter` for every event of class T, saved at once.
    template <class T>
    void ListenCount(std::string_view type, const char* label, int StatData::*counter);
};

}  // namespace Quorrel
