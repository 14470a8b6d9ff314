/*
 * Sets up a new player once: fills and saves the player record, then the other record, and finally
 * reports the result as an analytics event. The first access time doubles as the marker that this
 * has been done.
 */
#include "foundation/data/DataMngHelp.h"

#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {
namespace {

void SetOtherDataDefault(OtherData& other) {
    // A new player never gets the store-update reward of the version they installed.
    other.UpdateRewardAppVersion = Vastrel::AppConfig::Version;
    other.Save();
}

}  // namespace

bool DataMngHelp::SetDefault() {
    auto& data = DataMng::Instance();
    auto& player = data.PlayerData;
    // The minimum date means never set up; an existing player leaves here with nothing changed.
    if (player.FirstAccessTime != Vastrel::DateTime::MinValue()) return false;
    player.Cash = GameConfig::InitCash;
    player.SetItemNum(ItemType::Shuffle, GameConfig::InitShuffleNum);
    player.SetItemNum(ItemType::Hint, GameConfig::InitHintNum);
    player.SetItemNum(ItemType::Grid, GameConfig::InitGridNum);
    // Makes later calls return false, so coins and tools are not granted again.
    player.FirstAccessTime = Vastrel::DateTimeUtil::Now();
    player.Save();

    SetOtherDataDefault(data.OtherData);

    PlayerInitTrackEvent e;
    // Read back from the record, so the event reports what the player actually holds.
    e.RewardCash = player.Cash;
    e.ShuffleNum = player.getItemNum(ItemType::Shuffle);
    e.HintNum = player.getItemNum(ItemType::Hint);
    e.GridNum = player.getItemNum(ItemType::Grid);
    e.Trigger();
    return true;
}

}  // namespace Quorrel
