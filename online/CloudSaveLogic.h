#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "foundation/data/JsonMapper.h"
#include "online/SyncSocialAllData.h"

namespace Quorrel {

/// Cloud save and load of the whole saved progress under the signed-in account: packs the
/// local records with a display summary, fetches the account's copy, saves over it or applies
/// it and restarts in place. `localData` and `cloudData` live for one visit of the screens.
class CloudSaveLogic {
  public:
    static constexpr const char* SAVECLOUD_C_VERSION = "ClientVersion";
    static constexpr const char* SAVECLOUD_TIME = "Time";
    static constexpr const char* SAVECLOUD_LV = "Lv";
    static constexpr const char* SAVECLOUD_COINS = "Coins";

    /// The level from which the settings menu offers the cloud save: `GameConfig`'s, or in a
    /// debug build the setting "SaveLoadUnlockLevel" when a tester gives one.
    static int SaveLoadUnlockLevel();

    /// The restart in place; the shell sets it when it starts.
    static inline std::function<void()> RestartApp;

    /// The local progress packed for this visit.
    std::optional<SyncSocialAllData> localData;
    /// The account's copy fetched for this visit; none when the server holds none.
    std::optional<SyncSocialAllData> cloudData;

    void Init() {}
    /// The save-and-load window when signed in, else the sign-in window leading back here.
    void openSaveLoadUI();
    /// Packs, fetches and opens the select screen in its save or load view; false after a prompt.
    engine::Task<bool> openCloudDataSelectUI(bool isSave);
    bool packageLocalData();
    /// {"ClientVersion", "Time", "Lv", "Coins"} of the local progress, compact.
    std::string getLocalDisplayData();
    engine::Task<bool> loadCloudData();
    /// Asks first when a cloud copy would be overwritten, else saves at once.
    engine::Task<bool> checkConfirmSaveToCloud();
    /// Only a "true" verdict counts as saved; anything else keeps the packed copy for a retry.
    engine::Task<bool> saveToCloud();
    bool checkConfirmLoadFromCloud();
    /// Applies the fetched copy whole or not at all, then restarts.
    void loadFromCloud();
    /// This client reads copies of its own version or older; a missing or odd version is refused.
    bool checkLoadClientVersion();
    /// The parsed summaries; null without the copy or when its summary does not parse.
    Vastrel::Data::Json getCloudDisplayJObject() const;
    Vastrel::Data::Json getLocalDisplayJObject() const;
    void clearTempData();

    static std::string titleString() { return "Save & Load"; }
    static std::string svSucString() { return "Saved Successfully."; }
    static std::string nwErrorString() {
        return "Oh no! There was a problem with the network. Please try again.";
    }
    static std::string newVersionString() {
        return "The archive is not compatible with the current version, please update now for better "
               "experience.";
    }
    static std::string updateBtnString() { return "Update"; }

    /// A summary's "Time" as "yyyy-MM-dd HH:mm" in the device's zone; "" when it does not read.
    static std::string displayTime(const Vastrel::Data::Json& summary);
    /// A summary's whole-number member; none when absent or not a whole number.
    static std::optional<long long> displayNumber(const Vastrel::Data::Json& summary, const char* member);
};

}  // namespace Quorrel
