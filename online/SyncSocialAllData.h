#pragma once

#include <string>

#include "foundation/analytics/TrackPayloadEnums.h"

namespace Quorrel {

/// The cloud-copy envelope: who owns the copy, the record bundle and what the copy shows
/// before it is loaded ("ClientVersion", "Time", "Lv", "Coins" as JSON text).
class SyncSocialAllData {
  public:
    std::string socialId;
    SocialType socialType = SocialType::None;
    std::string data;
    std::string displayData;

    template <class V>
    void jsonFields(V& v) {
        v.field("socialId", socialId);
        v.field("socialType", socialType);
        v.field("data", data);
        v.field("displayData", displayData);
    }
};

}  // namespace Quorrel
