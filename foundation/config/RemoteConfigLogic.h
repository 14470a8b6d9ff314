#pragma once

#include "foundation/data/JsonMapper.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Fetches the remote configuration again when the attribution data change, so the service
/// can answer for the player's campaign.
class RemoteConfigLogic {
  public:
    /// Takes the attribution values of the saved record as the ones last fetched with.
    void Init();
    /// Listens to "ConversionData" with Low priority, after the statistics stored the values.
    void RegisterEvents();
    void OnConversionData(Vastrel::Track::TrackEvent& e);

    bool isOrganic = true;
    Vastrel::Data::NullableString campaign;
    float costCentsUSD = 0;
};

}  // namespace Quorrel
