#pragma once

namespace Quorrel {

/// The tracker manager: starts the trackers that forward analytics events to the outside
/// analytics services.
class TrackMng {
  public:
    static TrackMng& Instance();
    /// Starts the country-code lookup, then the trackers in their fixed order.
    void Init();

  private:
    TrackMng() = default;
};

}  // namespace Quorrel
