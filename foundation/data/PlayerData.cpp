/*
 * Changes the player's wallet, tool stock, lives and piggy bank, and saves after most changes;
 * creditCash, SetItemNum and the flag setters leave saving to their caller. Lives have no running
 * timer: computeLifeRecover works out from LostLifeTime how many have come back, and the other
 * life methods call it before they use Life. A level start marks a life through gameWillDelLife,
 * and either gameClearDelLife or gameDelLife settles it later. Boosts extend time windows instead
 * of stock, double score being kept in the OtherData record.
 */
#include "foundation/data/PlayerData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/UpdateCashBarEventParams.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {
namespace {

using Vastrel::DateTimeUtil;
using Vastrel::TimeSpan;

// A tampered record may hold any int: sums stop at the ends of int instead of wrapping round.
int saturated(int value, int64_t change) {
    // The sum is made in 64 bits and then clamped: 2147483647 plus 1 stays 2147483647. Callers
    // that subtract widen to int64_t before negating, because the lowest int has no positive
    // counterpart in int.
    return static_cast<int>(std::clamp<int64_t>(int64_t(value) + change, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

bool isTool(ItemType type) {
    return type == ItemType::Hint || type == ItemType::Grid || type == ItemType::Shuffle;
}

// The flag is set before the loading check, so a value read from storage is applied but sends no
// event. An unchanged value sends none either. The member pointer picks which field of the event
// carries the new value.
template <class Event>
void reportFlag(bool& flag, bool value, bool loading, bool Event::*member) {
    if (flag == value) return;
    flag = value;
    if (loading) return;
    Event e;
    e.*member = value;
    e.Trigger();
}

}  // namespace

PlayerData::PlayerData() : Life(GameConfig::EnergyMax()) {}

void PlayerData::addLevel() {
    Level = saturated(Level, 1);
    Save();
    LevelUpTrackEvent e;
    e.Trigger();
}

void PlayerData::addCash(int cash, bool) {
    creditCash(cash);
    Save();
}

void PlayerData::creditCash(int cash) {
    Cash = saturated(Cash, cash);
}

bool PlayerData::delCash(int cash) {
    if (Cash < cash) return false;
    Cash = saturated(Cash, -int64_t(cash));
    // The message carries a pointer to this local object, which is valid only until delCash
    // returns; the amount in it is the balance after the spend.
    Vastrel::UpdateCashBarEventParams shown(Cash);
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::UpdateCashBar,
                                                                         &shown);
    Save();
    return true;
}

// Returns a reference, so callers write straight into ItemNums. Boosts throw here, before their
// index is used and before the caller reaches Save.
int& PlayerData::stock(ItemType type) {
    if (!isTool(type))
        throw std::invalid_argument("item type " + std::to_string(static_cast<int>(type)) + " has no stock");
    const auto index = static_cast<size_t>(type);
    if (ItemNums.size() <= index) ItemNums.resize(3, 0);
    return ItemNums[index];
}

// Unlike stock, this never throws or pads: a boost or a list that is too short reads as 0.
int PlayerData::getItemNum(ItemType type) const {
    const auto index = static_cast<size_t>(type);
    return isTool(type) && index < ItemNums.size() ? ItemNums[index] : 0;
}

void PlayerData::SetItemNum(ItemType type, int num) {
    stock(type) = num;
}

void PlayerData::addItemNum(ItemType type, int num) {
    if (type == ItemType::DoubleScore)
        DataMng::Instance().OtherData.addDoubleScore(num);
    else if (type == ItemType::UnlimitedLife)
        addUnlimitedLifeTime(num);
    else
        stock(type) = saturated(stock(type), num);
    Save();
}

void PlayerData::delItemNum(ItemType type, int num) {
    stock(type) = saturated(stock(type), -int64_t(num));
    Save();
}

// Credits whole periods only and moves the start by just those, so the remainder counts towards
// the next life. If a period were 600 seconds, 1500 elapsed seconds would give 2 lives, move the
// start by 1200 and leave 300 running. A clock at or before the start changes nothing.
void PlayerData::computeLifeRecover() {
    const DateTime now = DateTimeUtil::Now();
    if (now <= LostLifeTime) return;
    // Seconds from the minimum date-time exceed 32 bits: count in 64.
    const int64_t seconds = (now - LostLifeTime).Ticks / TimeSpan::TicksPerSecond;
    const int64_t n = seconds / GameConfig::LifeRecoverTime;
    if (n <= 0) return;
    LostLifeTime = LostLifeTime.AddTicks(n * GameConfig::LifeRecoverTime * TimeSpan::TicksPerSecond);
    Life = static_cast<int>(std::clamp<int64_t>(Life + n, 0, GameConfig::EnergyMax()));
    Save();
}

int PlayerData::getCurrentLife() {
    computeLifeRecover();
    return Life;
}

bool PlayerData::isLifeFull() {
    computeLifeRecover();
    return Life >= GameConfig::EnergyMax();
}

bool PlayerData::isNoLifeFull() {
    computeLifeRecover();
    return Life <= 0;
}

void PlayerData::addLife(int count) {
    computeLifeRecover();
    Life = static_cast<int>(std::clamp<int64_t>(int64_t(Life) + count, 0, GameConfig::EnergyMax()));
    Save();
}

bool PlayerData::checkLife(int count) {
    if (isUnlimitedLifeTime()) return true;
    computeLifeRecover();
    return Life >= count;
}

// isLifeFull refills first, so lives already due count before the loss. Without restarting the
// period at full lives, time that passed while nothing was missing would bring the lost life back
// early.
void PlayerData::delLife(int count) {
    if (isUnlimitedLifeTime()) return;
    // The first refill period starts with the loss that ends full lives.
    if (isLifeFull()) LostLifeTime = DateTimeUtil::Now();
    computeLifeRecover();
    Life = saturated(Life, -int64_t(count));
    Save();
}

bool PlayerData::isUnlimitedLifeTime() const {
    return DateTimeUtil::Now() < UnlimitedLifeTime;
}

// A window still running is extended from its end, an expired one restarts from now. Lives are
// also filled to the maximum, so the player has full lives when the window closes.
void PlayerData::addUnlimitedLifeTime(int minutes) {
    UnlimitedLifeTime = std::max(DateTimeUtil::Now(), UnlimitedLifeTime).AddMinutes(minutes);
    computeLifeRecover();
    Life = std::max(Life, GameConfig::EnergyMax());
    Save();
}

void PlayerData::gameWillDelLife() {
    if (isUnlimitedLifeTime()) return;
    GameLoseLifeTime = DateTimeUtil::Now();
    engine::Log::info("<color=green>PlayerData-->gameWillDelLife</color> " + std::to_string(Life));
    Save();
}

void PlayerData::gameClearDelLife() {
    GameLoseLifeTime = DateTime::MaxValue();
    Save();
    engine::Log::info("<color=green>PlayerData-->gameClearDelLife</color> " + std::to_string(Life));
}

// With no life at stake the mark is the maximum date, so the comparison fails and nothing is
// taken. Clearing the mark afterwards keeps a second call, such as the one after loading, from
// charging the same level twice.
void PlayerData::gameDelLife() {
    if (DateTimeUtil::Now() > GameLoseLifeTime) delLife(1);
    gameClearDelLife();
}

void PlayerData::addBankCash() {
    IsBankCashFull = checkBankCashIsFull();
    if (IsBankCashFull) return;
    // The last deposit is cut to fit: 10 below the limit, a deposit of 25 would add only 10.
    BankCash = std::min(saturated(BankCash, GameConfig::bankCashOnce), GameConfig::piggyBankMax);
    engine::Log::info("<color=green>PlayerData-->addBankCash</color> " + std::to_string(BankCash));
    Save();
}

bool PlayerData::checkBankCashIsFull() const {
    return BankCash >= GameConfig::piggyBankMax;
}

void PlayerData::getBankCash() {
    Cash = saturated(Cash, BankCash);
    BankCash = 0;
    hasGotPiggyBank = true;
    Save();
}

std::string PlayerData::Id() {
    if (id.empty()) {
        id = Vastrel::Util::GenUUID();
        Save();
    }
    return id;
}

std::string PlayerData::UserId() {
    if (userId.empty()) {
        userId = Vastrel::Util::GetUniqueId();
        Save();
    }
    return userId;
}

void PlayerData::SetIsRated(bool value) {
    reportFlag(isRated, value, IsLoading(), &SetRatedTrackEvent::IsRated);
}

void PlayerData::SetIsBought(bool value) {
    reportFlag(isBought, value, IsLoading(), &SetBoughtTrackEvent::IsBought);
}

void PlayerData::SetIsRemoveAd(bool value) {
    reportFlag(isRemoveAd, value, IsLoading(), &SetRemoveAdTrackEvent::IsRemoveAd);
}

}  // namespace Quorrel
