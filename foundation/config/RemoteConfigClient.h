#pragma once

#include <cstdint>
#include <string>

#include "foundation/data/JsonMapper.h"
#include "foundation/data/Storage.h"

namespace Quorrel {

/// The remote-configuration fetch and what it delivered. Until a fetch runs, every read gives
/// its built-in default.
class RemoteConfigClient {
  public:
    /// When the installation first fetched; travels with the cloud copy.
    class RemoteConfigLocalData : public Vastrel::Data::StorageOf<RemoteConfigLocalData> {
      public:
        int InstallVersion = 0;
        int64_t FirstOpenTime = 0;

        std::string GetName() const override { return "RemoteConfigLocalData"; }
        template <class V>
        void jsonFields(V& v) {
            v.field("InstallVersion", InstallVersion);
            v.field("FirstOpenTime", FirstOpenTime);
        }
    };

    static RemoteConfigLocalData LocalData;
    static inline bool IsFetchDone = false;
    /// Set once a fetch delivered cached or remote values; reads count them only then.
    static inline bool IsFetchValueOK = false;
    /// The delivered configuration, key to value.
    static inline Vastrel::Data::Json Values = Vastrel::Data::Json::object();

    /// Back to the state of a fresh process (tests).
    static void ResetForTest() {
        LocalData = {};
        IsFetchDone = false;
        IsFetchValueOK = false;
        Values = Vastrel::Data::Json::object();
    }
};

inline RemoteConfigClient::RemoteConfigLocalData RemoteConfigClient::LocalData{};

}  // namespace Quorrel
