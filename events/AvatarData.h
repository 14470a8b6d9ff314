#pragma once

#include <string>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The player's profile: nick name and avatar number.
class AvatarData : public Vastrel::Data::StorageOf<AvatarData> {
  public:
    int Version = 2;
    bool hasOpenUI = false;
    std::string AvatarName;
    int AvatarIndex = 1;

    std::string GetName() const override { return "AvatarData"; }

    /// Stores and saves a name that differs from the saved one.
    void setName(const std::string& name) {
        if (name == AvatarName) return;
        AvatarName = name;
        Save();
    }

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("hasOpenUI", hasOpenUI);
        v.field("AvatarName", AvatarName);
        v.field("AvatarIndex", AvatarIndex);
    }
};

}  // namespace Quorrel
