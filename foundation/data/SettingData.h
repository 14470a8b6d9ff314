#pragma once

#include <string>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The player's four switches, all on by default.
class SettingData : public Vastrel::Data::StorageOf<SettingData> {
  public:
    int Version = 1;
    bool Sound = true;
    bool Music = true;
    bool Vibrate = true;

    bool Notification() const { return notification; }
    /// Reports a change as "SetNotification" unless this record is loading; never saves.
    void SetNotification(bool value);

    std::string GetName() const override { return "SettingData"; }

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("Sound", Sound);
        v.field("Music", Music);
        v.field("Vibrate", Vibrate);
        v.property(
            "Notification", [this] { return notification; }, [this](bool b) { SetNotification(b); });
    }

  private:
    bool notification = true;
};

}  // namespace Quorrel
