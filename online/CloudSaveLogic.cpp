/*
 * Moves the whole saved progress between the device and the signed-in account's copy on the
 * server. A visit goes through openCloudDataSelectUI, which packs localData and then fetches
 * cloudData; the confirm, save and load steps work from those two members, so they must come after
 * it. Saving sends localData, loading applies cloudData, and success on either path empties both,
 * so the next visit packs and fetches afresh. Failed requests are logged and turned into a false
 * result or a prompt rather than thrown at the caller.
 */
#include "online/CloudSaveLogic.h"

#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "online/CloudDataSelectUI.h"
#include "online/GameNetwork.h"
#include "online/SaveLoadConfirmUI.h"
#include "online/SaveLoadUI.h"
#include "online/SignInUI.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"
#include "ui/UIUtil2.h"

namespace Quorrel {
namespace {

using Vastrel::Data::Json;

AccountLogic& account() {
    return LogicMng::Instance().AccountLogic;
}

// The false argument turns parse exceptions off: broken text comes back as a discarded value,
// which is_object rejects just as it rejects valid JSON of another kind, such as "[1]". Callers
// thus have null as the single failure case.
Json parsed(const std::optional<SyncSocialAllData>& copy) {
    if (!copy) return nullptr;
    Json summary = Json::parse(copy->displayData, nullptr, false);
    return summary.is_object() ? summary : Json(nullptr);
}

// ISO 8601 with the fraction always written, so every reader sees one form.
std::string isoWithFraction(const Vastrel::DateTime& time) {
    // The index is that of the character after the seconds, since "T10:20:30" is nine characters
    // long. With 'T' at 10 it is 19: "T10:20:30Z" has 'Z' there and becomes "T10:20:30.000Z",
    // while text with a '.' there is left alone.
    std::string text = time.ToRoundTripString();
    const std::size_t seconds = text.find('T') + 9;
    if (seconds <= text.size() && (seconds == text.size() || text[seconds] != '.'))
        text.insert(seconds, ".000");
    return text;
}

void raise(Vastrel::Track::TrackEvent& e) {
    Vastrel::Track::TrackEventMng::Instance().DispatchEvent(e);
}

const char* yesNo(bool value) {
    return value ? "True" : "False";
}

}  // namespace

int CloudSaveLogic::SaveLoadUnlockLevel() {
    constexpr const char* setting = "SaveLoadUnlockLevel";
    if (Vastrel::AppConfig::debugMode && engine::Settings::has(setting))
        return static_cast<int>(engine::Settings::getInt(setting, GameConfig::SaveLoadUnlockLevel));
    return GameConfig::SaveLoadUnlockLevel;
}

// Both windows lead back here. After a sign-in the second call takes the first branch, and after a
// sign-out it falls through to the sign-in window. The stored callbacks capture this, so the
// object has to outlive them.
void CloudSaveLogic::openSaveLoadUI() {
    if (account().checkSignIn()) {
        if (auto* ui = dynamic_cast<SaveLoadUI*>(UIHelp::Open(UIName::SaveLoadUI)))
            ui->signOutAction = [this] { openSaveLoadUI(); };
        return;
    }
    UIHelp::Open(UIName::SignInUI);
    account().loginAction = [this] { openSaveLoadUI(); };
}

engine::Task<bool> CloudSaveLogic::openCloudDataSelectUI(bool isSave) {
    const std::string prefix = "<color=green>CloudSaveLogic-->openCloudDataSelectUI</color> ";
    engine::Log::info(prefix + yesNo(isSave));
    if (!UIUtil2::checkInternetReachable()) co_return false;
    bool outcome = false;
    // The fetch runs only after packing succeeded, so a missing sign-in and a failed request both
    // leave outcome false and end in the same prompt. An account without a copy is no failure:
    // outcome is true and cloudData is empty.
    if (packageLocalData()) outcome = co_await loadCloudData();
    engine::Log::info(prefix + yesNo(outcome) + " " + yesNo(localData.has_value()) + " " +
                      yesNo(cloudData.has_value()));
    if (!outcome) {
        UIHelp::Prompt(nwErrorString(), titleString());
        co_return false;
    }
    if (auto* ui = dynamic_cast<CloudDataSelectUI*>(UIHelp::Open(UIName::CloudDataSelectUI))) {
        ui->closeAction = nullptr;
        if (isSave)
            ui->initSaveView();
        else
            ui->initLoadView();
    }
    co_return true;
}

// The records and their summary are taken in one call so that they describe the same progress.
// Packing again replaces the earlier copy.
bool CloudSaveLogic::packageLocalData() {
    if (!account().checkSignIn()) return false;
    SyncSocialAllData packed;
    packed.socialId = account().socialId;
    packed.socialType = account().socialType;
    packed.data = DataMng::Instance().GetAllData();
    packed.displayData = getLocalDisplayData();
    localData = std::move(packed);
    return true;
}

std::string CloudSaveLogic::getLocalDisplayData() {
    const auto& player = DataMng::Instance().PlayerData;
    Json summary = Json::object();
    summary[SAVECLOUD_C_VERSION] = Vastrel::AppConfig::Version;
    // checkLoadClientVersion later compares this number on whichever device loads the copy, so it
    // has to stay a whole number under the same key.
    summary[SAVECLOUD_TIME] = isoWithFraction(Vastrel::DateTimeUtil::Now());
    summary[SAVECLOUD_LV] = player.Level;
    summary[SAVECLOUD_COINS] = player.Cash;
    return summary.dump();
}

engine::Task<bool> CloudSaveLogic::loadCloudData() {
    if (!account().checkSignIn()) co_return false;
    std::optional<SyncSocialAllData> fetched;
    try {
        fetched = co_await GameNetwork::Instance().SyncLoad(account().socialId, account().socialType,
                                                            account().socialToken());
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("CloudSaveLogic: Sync/load failed: ") + e.what());
        co_return false;
    }
    // Assigned only once the request has returned, so an exception leaves the member as it was. An
    // empty result is stored too and means that there is nothing to overwrite.
    cloudData = std::move(fetched);
    co_return true;
}

// Decides by cloudData, so the fetch must have run before. When a copy exists, true means that the
// question was put, not that anything was saved; without one, true means that the save went
// through.
engine::Task<bool> CloudSaveLogic::checkConfirmSaveToCloud() {
    if (cloudData) {
        if (auto* ui = dynamic_cast<SaveLoadConfirmUI*>(UIHelp::Open(UIName::SaveLoadConfirmUI))) {
            ui->closeAction = nullptr;
            ui->initSaveView();
        }
        co_return true;
    }
    const bool saved = co_await saveToCloud();
    if (!saved) co_return false;
    auto* manager = Vastrel::UI::UIManager::Instance();
    if (manager && manager->GetUIByName(UIName::SaveLoadUI)) UIHelp::Close(UIName::SaveLoadUI);
    co_return true;
}

engine::Task<bool> CloudSaveLogic::saveToCloud() {
    SyncSaveTrackEvent done;
    // Set before the request, so the event carries the account type the save began with, whatever
    // happens during the wait.
    done.SyncAccountType = account().socialType;
    if (!localData) {
        done.IsSucc = false;
        raise(done);
        co_return false;
    }
    bool saved = false;
    try {
        saved = co_await GameNetwork::Instance().SyncSave(*localData, account().socialToken());
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("CloudSaveLogic: Sync/save failed: ") + e.what());
    }
    // A "false" verdict stored nothing: it fails like a lost request, and the packed copy stays
    // so a retry sends the same bytes.
    done.IsSucc = saved;
    raise(done);
    if (!saved) {
        UIHelp::Prompt(nwErrorString(), titleString());
        co_return false;
    }
    // Dropped only after a confirmed save. A further saveToCloud without packing again finds no
    // localData and reports a failure.
    clearTempData();
    UIHelp::Prompt(svSucString(), titleString());
    co_return true;
}

bool CloudSaveLogic::checkConfirmLoadFromCloud() {
    if (auto* ui = dynamic_cast<SaveLoadConfirmUI*>(UIHelp::Open(UIName::SaveLoadConfirmUI))) {
        ui->closeAction = nullptr;
        ui->initLoadView();
    }
    return true;
}

// The order matters: the version is checked before any record is touched, and the restart comes
// last. A refused or broken copy returns early with both members kept, so the player can try
// again.
void CloudSaveLogic::loadFromCloud() {
    if (!cloudData) return;
    if (!checkLoadClientVersion()) {
        UIHelp::Prompt(
            newVersionString(), titleString(), [] { LogicMng::Instance().UpdateAppLogic.UpdateApp(); },
            updateBtnString());
        return;
    }
    // Every record of the copy is read before any is replaced: a broken copy changes nothing.
    try {
        DataMng::Instance().SetAllData(cloudData->data);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("CloudSaveLogic: the cloud copy does not apply: ") + e.what());
        UIHelp::Prompt(nwErrorString(), titleString());
        return;
    }
    // Raised only after the records were applied. Unlike a save, a load that fails sends no event.
    SyncLoadTrackEvent applied;
    applied.IsSucc = true;
    applied.SyncAccountType = account().socialType;
    raise(applied);
    localData.reset();
    cloudData.reset();
    // Calling an empty std::function throws, so an unset restart is skipped; the new records are
    // in place either way.
    if (RestartApp) RestartApp();
}

// With a local version of 120, cloud copies of 118 and 120 pass and 121 is refused. A cloud
// summary without a readable version gives no number and is refused as well, whereas a missing
// local one falls back to the running client's version.
bool CloudSaveLogic::checkLoadClientVersion() {
    const Json local = getLocalDisplayJObject();
    const long long localVersion =
        displayNumber(local, SAVECLOUD_C_VERSION).value_or(Vastrel::AppConfig::Version);
    const auto cloudVersion = displayNumber(getCloudDisplayJObject(), SAVECLOUD_C_VERSION);
    return cloudVersion && localVersion >= *cloudVersion;
}

Json CloudSaveLogic::getCloudDisplayJObject() const {
    return parsed(cloudData);
}

Json CloudSaveLogic::getLocalDisplayJObject() const {
    return parsed(localData);
}

void CloudSaveLogic::clearTempData() {
    localData.reset();
    cloudData.reset();
}

// The summary comes from the server, so a missing member, a wrong type or an unparsable time gives
// an empty text instead of an exception.
std::string CloudSaveLogic::displayTime(const Json& summary) {
    if (!summary.is_object()) return "";
    const auto time = summary.find(SAVECLOUD_TIME);
    if (time == summary.end() || !time->is_string()) return "";
    try {
        return Vastrel::DateTime::Parse(time->get<std::string>()).ToLocalTime().ToString("yyyy-MM-dd HH:mm");
    } catch (const std::exception&) {
        return "";
    }
}

// The number 118 is accepted; 118.0 is held as a floating-point value and "118" as a string, so
// both give none. Without the range check 18446744073709551615 would come out as -1.
std::optional<long long> CloudSaveLogic::displayNumber(const Json& summary, const char* member) {
    if (!summary.is_object()) return std::nullopt;
    const auto value = summary.find(member);
    if (value == summary.end() || !value->is_number_integer()) return std::nullopt;
    // A number past the range would wrap to a small one and pass the version rule.
    if (value->is_number_unsigned() &&
        value->get<unsigned long long>() >
            static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    return value->get<long long>();
}

}  // namespace Quorrel
