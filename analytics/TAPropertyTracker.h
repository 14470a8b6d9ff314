#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Task.h"
#include "foundation/data/JsonMapper.h"
#include "foundation/data/Storage.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Conversion data that cannot be read as the attribution service's JSON object.
class ConversionDataError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

/// Identifies the player to the product-analytics service and keeps its user properties: the
/// profile at the first run and at every start, the pay summary after each purchase, and the
/// install attribution once per installation.
class TAPropertyTracker {
  public:
    using Properties = Vastrel::Data::Json;
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// Whether the attribution data were handed on; kept apart from the cloud copy, since it
    /// belongs to this installation.
    class TAPropertyLocalData : public Vastrel::Data::StorageOf<TAPropertyLocalData> {
      public:
        /// Saved before the data are sent: an app ended in between never sends them.
        bool IsLogConversionData = false;

        std::string GetName() const override { return "TAPropertyLocalData"; }
        template <class V>
        void jsonFields(V& v) {
            v.field("IsLogConversionData", IsLogConversionData);
        }
    };

    /// Loads the saved record and subscribes (Low, after the statistics) when product analytics
    /// is switched on. Called again after a restart in place, on an emptied bus.
    void Init();
    /// Hands the player's server id to the service as its distinct id.
    void SetTAId();
    /// The profile sent at the first run and at every start, in its fixed order.
    static Properties GetPlayerInitProperties();
    /// The set-once attribution properties read from the service's conversion JSON; throws
    /// ConversionDataError when the text is no JSON object or a typed entry has another type.
    /// A NUL byte ends the text.
    static Properties GetConversionProperties(const std::string& data);

    TAPropertyLocalData localData;
    bool isSetTAId = false;

  private:
    void OnPlayerInit(TrackEvent& e);
    void OnConversionData(TrackEvent& e);
    void OnAppOpen(TrackEvent& e);
    void OnIAPBuySucc(TrackEvent& e);

    /// Waits for the identity, then sends; a bad text is logged and ends here.
    static engine::Task<void> LogConversionData(TAPropertyTracker* self, std::string data);
};

}  // namespace Quorrel
