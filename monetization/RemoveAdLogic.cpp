/*
 * Decides whether the remove-ads prompt is due and opens it. The two methods share
 * RemoveAdTipTime: Show stamps and saves it, and IsNeedToShow measures the waiting time from it.
 */
#include "monetization/RemoveAdLogic.h"

#include "engine/core/Log.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

bool RemoveAdLogic::IsNeedToShow() const {
    auto& logic = LogicMng::Instance();
    if (!logic.AdLogic.IsInterstitialShowed) return false;
    const auto& player = DataMng::Instance().PlayerData;
    if (player.Level < GameConfig::Ad::RemoveAdLevel) return false;
    if (player.IsRemoveAd()) return false;
    if (!logic.IAPLogic.getIapShopElementByProductIdGroup(GameConfig::NoAdName())) {
        engine::Log::warning("RemoveAdLogic: no shop row \"" + GameConfig::NoAdName() + "\"; no prompt");
        return false;
    }
    const Vastrel::DateTime last = DataMng::Instance().OtherData.RemoveAdTipTime;
    // MinValue marks a prompt that has not been shown yet, so the first one need not wait.
    if (last == Vastrel::DateTime::MinValue()) return true;
    // The interval is in milliseconds and the limit is inclusive: with an interval of 1000, 999 ms
    // is too early and 1000 ms is enough.
    return (Vastrel::DateTimeUtil::Now() - last).TotalMilliseconds() >= GameConfig::RemoveAdTipInterval;
}

void RemoveAdLogic::Show() {
    auto& other = DataMng::Instance().OtherData;
    other.RemoveAdTipTime = Vastrel::DateTimeUtil::Now();
    other.Save();
    UIHelp::Open("RemoveAdUI");
    OpenRemoveAdUITrackEvent e;
    e.From = OpenRemoveAdUIFrom::Pop;
    e.Trigger();
}

}  // namespace Quorrel
