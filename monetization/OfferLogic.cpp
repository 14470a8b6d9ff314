/*
 * Decides when a limited-time shop offer opens, which product it sells and when it ends. The
 * stored OfferIAPName and OfferEndTimestamp hold the offer: the end lies ahead while it runs and
 * behind during the cooldown. Show gets a name from CalcOfferIapName, which weighs user segment,
 * level and cooldown, and OpenOffer stores it. A purchase may close the offer and reset the count
 * of openings, which otherwise lowers the next sale choice. Init must run first for purchases to
 * be heard.
 */
#include "monetization/OfferLogic.h"

#include <array>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;

namespace {

const std::string kBeginner = "beginner1";
// The order matters: GetSaleIapName turns its chosen index into a name through this array.
const std::array<std::string, 4> kSaleNames = {"saleItem1", "saleItem2", "saleItem3", "saleItem4"};

// Offer durations and cooldown limits are added to or compared with this clock, so they must share
// its unit.
int64_t now() {
    return Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
}

OtherData& other() {
    return DataMng::Instance().OtherData;
}

}  // namespace

void OfferLogic::Init() {
    // Kept as the mark that a later purchase must beat to reset the count of openings.
    SingleHighestDollar = DataMng::Instance().StatData.SingleHighestDollar;
    RegisterEvents();
}

void OfferLogic::RegisterEvents() {
    TrackEventMng::Instance().AddEventListener(
        TrackEventType::IAPBuySucc, Vastrel::Track::TrackListener::bind<&OfferLogic::OnIAPBuySucc>(this),
        TrackEventMng::Priority::Low);
}

std::string OfferLogic::getOfferIAPName() const {
    return other().OfferIAPName;
}

OfferType OfferLogic::getTypeByName(const std::string& iapName) {
    const IapShopElement* row = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(iapName);
    if (!row) return OfferType::None;
    if (row->Type == 1) return OfferType::Beginner;
    if (row->Type == 2) return OfferType::Sale;
    return OfferType::None;
}

OfferType OfferLogic::getType() {
    const std::string name = getOfferIAPName();
    return name.empty() ? OfferType::None : getTypeByName(name);
}

bool OfferLogic::isInOffer() {
    return getType() != OfferType::None && getLeftTime() > 0;
}

int64_t OfferLogic::getOfferEndTime() {
    // A read that can write: with no time stored, the cooldown starts at this first query and is
    // saved.
    if (other().OfferEndTimestamp == 0) {
        other().OfferEndTimestamp = now();
        other().Save();
    }
    return other().OfferEndTimestamp;
}

int64_t OfferLogic::getLeftTime() {
    return getOfferEndTime() - now();
}

int64_t OfferLogic::getCDTime() {
    // Read before the clock, as it may store the current time itself. The result is negative while
    // an offer runs.
    const int64_t end = getOfferEndTime();
    return now() - end;
}

int64_t OfferLogic::getDuration() const {
    return GameConfig::OfferDuration;
}

std::string OfferLogic::GetOfferIapNameByOfferType(OfferType type) {
    if (type == OfferType::Sale) return GetSaleIapName();
    if (type == OfferType::Beginner) return kBeginner;
    return "";
}

std::string OfferLogic::GetSaleIapName() {
    std::vector<IapShopElement*> rows;
    for (IapShopElement* row : LogicMng::Instance().IAPLogic.getAllIapShopElementByGroup())
        for (const std::string& name : kSaleNames)
            if (row->Name == name) rows.push_back(row);
    if (rows.empty()) return "";
    const int n = static_cast<int>(rows.size());
    const float highest = DataMng::Instance().StatData.SingleHighestDollar;
    // The first price strictly above the highest purchase wins. With prices 5, 10, 20, 50 and a
    // highest of 10, i becomes 2; with a highest of 50 it stays 4 and is cut to 3.
    int i = n;
    for (int k = 0; k < n; ++k)
        if (rows[k]->Price > highest) {
            i = k;
            break;
        }
    if (i >= n) i = n - 1;
    // After two or more openings since the last reset the choice moves one place down, say from 2
    // to 1; the clamp below catches -1.
    if (other().CurSaleDonnotBuyNum > 1) i -= 1;
    if (i < 0) i = 0;
    // The candidates are named by place; a table shorter than four names picks among its own.
    const std::string& name = kSaleNames[static_cast<size_t>(i)];
    const IapShopElement* row = LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(name);
    if (!row) return "";
    // Too much cash cancels the sale offer; no other sale is tried.
    if (row->OfferCashLimit == -1 || DataMng::Instance().PlayerData.Cash < row->OfferCashLimit) return name;
    return "";
}

std::string OfferLogic::CalcOfferIapName() {
    const int segment = LogicMng::Instance().UserTypeLogic.GetType();
    const int64_t cd = getCDTime();
    const int level = DataMng::Instance().PlayerData.Level;
    switch (segment) {
        case 0:
            return cd > GameConfig::OfferCdTimeMax ? GetOfferIapNameByOfferType(OfferType::Sale) : "";
        case 1:
            return cd > GameConfig::OfferCdTimeMin ? GetOfferIapNameByOfferType(OfferType::Sale) : "";
        case 2:
            // At this exact level no cooldown is asked for, just that no offer is running.
            if (level == GameConfig::OfferBeginnerLevel && !isInOffer()) return kBeginner;
            if (level > GameConfig::OfferBeginnerLevel && cd > GameConfig::OfferCdTimeMax) return kBeginner;
            return "";
        default:
            if (level == GameConfig::OfferBeginnerLevel && !isInOffer()) return kBeginner;
            // Applies below the beginner level too, unlike case 2.
            if (cd > GameConfig::OfferCdTimeMin) return kBeginner;
            return "";
    }
}

void OfferLogic::OpenOffer(const std::string& iapName) {
    other().OfferIAPName = iapName;
    other().OfferEndTimestamp = now() + getDuration();
    // Counts beginner offers as well as sales, until a purchase resets it.
    other().CurSaleDonnotBuyNum += 1;
    other().Save();
}

void OfferLogic::closeOffer() {
    other().OfferIAPName = "";
    // Ending the offer now also starts the cooldown now.
    other().OfferEndTimestamp = now();
    other().Save();
}

bool OfferLogic::IsNeedToShow() {
    return !CalcOfferIapName().empty();
}

void OfferLogic::Show() {
    const std::string name = CalcOfferIapName();
    if (name.empty()) return;
    // Stored first, so the offer is in place when OfferUI opens.
    OpenOffer(name);
    UIHelp::Open("OfferUI");
    OpenLimitedSaleUITrackEvent e;
    e.From = OpenLimitedSaleUIFrom::FirstPop;
    e.Trigger();
}

void OfferLogic::OnOpenShop() {
    if (isInOffer()) return;
    const auto& player = DataMng::Instance().PlayerData;
    // Starts the offer without opening OfferUI or sending its track event.
    if (player.Level < GameConfig::OfferBeginnerLevel && !player.IsBought()) OpenOffer(kBeginner);
}

void OfferLogic::OnIAPBuySucc(Vastrel::Track::TrackEvent& e) {
    auto* buy = dynamic_cast<IAPBuySuccTrackEvent*>(&e);
    if (!buy) {
        engine::Log::error("onIAPBuySucc Error Type:" + e.Type());
        return;
    }
    // Goes by product type, so buying a beginner or sale product closes the offer even if a
    // different one was running.
    if (getTypeByName(buy->Name.value_or("")) != OfferType::None) {
        closeOffer();
        other().CurSaleDonnotBuyNum = 0;
        other().Save();
        return;
    }
    const float highest = DataMng::Instance().StatData.SingleHighestDollar;
    // StatData must already include this purchase here, or the rise is noticed only at a later
    // one.
    if (highest > SingleHighestDollar) {
        SingleHighestDollar = highest;
        other().CurSaleDonnotBuyNum = 0;
        other().Save();
    }
}

}  // namespace Quorrel
