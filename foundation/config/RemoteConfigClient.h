#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "foundation/data/JsonMapper.h"
#include "foundation/data/Storage.h"

namespace sdk {
struct ConfigResponse;
}

namespace Quorrel {

/// The remote-configuration fetch and what it delivered. Until a fetch delivers cached or
/// remote values, every read gives its built-in default.
class RemoteConfigClient {
  public:
    /// When the installation first fetched; travels with the cloud copy.
    class RemoteConfigLocalData : public Vastrel::Data::StorageOf<RemoteConfigLocalData> {
      public:
        int InstallVersion = 0;
        /// UTC milliseconds of the first fetch.
        int64_t FirstOpenTime = 0;

        std::string GetName() const override { return "RemoteConfigLocalData"; }
        template <class V>
        void jsonFields(V& v) {
            v.field("InstallVersion", InstallVersion);
            v.field("FirstOpenTime", FirstOpenTime);
        }
    };

    /// Sent with each fetch: the player's level and total payments.
    struct UserAttributes {
        int Level = 0;
        float Dollar = 0;
        template <class V>
        void jsonFields(V& v) {
            v.field("Level", Level);
            v.field("Dollar", Dollar);
        }
    };

    /// Sent with each fetch: the build, the installation and the attribution.
    struct AppAttributes {
        std::string IapProvider;
        int InstallVersion = 0;
        int Version = 0;
        int64_t FirstOpenTime = 0;
        bool IsOrganic = true;
        Vastrel::Data::NullableString Campaign;
        float CostCentsUSD = 0;
        template <class V>
        void jsonFields(V& v) {
            v.field("IapProvider", IapProvider);
            v.field("InstallVersion", InstallVersion);
            v.field("Version", Version);
            v.field("FirstOpenTime", FirstOpenTime);
            v.field("IsOrganic", IsOrganic);
            v.field("Campaign", Campaign);
            v.field("CostCentsUSD", CostCentsUSD);
        }
    };

    static RemoteConfigLocalData LocalData;
    /// The last fetch has completed (with any origin).
    static inline bool IsFetchDone = false;
    /// Set once a fetch delivered cached or remote values; reads count them only then.
    static inline bool IsFetchValueOK = false;

    /// Every start begins with the built-in defaults.
    static void Init();
    /// Starts a fetch and waits for its completion, at most 5 s of game time; then raises
    /// "RemoteConfigFetchDone". A completion after the wait still counts for later reads.
    static engine::Task<void> Fetch();
    /// The service's completion handler, subscribed once per service.
    static void ApplyRemoteSettings(const sdk::ConfigResponse& response);
    static UserAttributes GetUserAttributes();
    /// Sets the installation's first-fetch record when it was never set (and saves it).
    static AppAttributes GetAppAttributes();

    /// Back to the state of a fresh process with a fresh service (tests).
    static void ResetForTest();
};

inline RemoteConfigClient::RemoteConfigLocalData RemoteConfigClient::LocalData{};

}  // namespace Quorrel
