#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/clock/DateTime.h"
#include "foundation/data/ItemType.h"
#include "foundation/data/Storage.h"

namespace Quorrel {

/// The player's progress and wallet: level, coins, tool stock, lives with their time-based
/// refill, the unlimited-life window, the life at stake, the piggy bank, ids and account flags.
/// Every change is saved at once; spends check before they apply.
class PlayerData : public Vastrel::Data::StorageOf<PlayerData> {
  public:
    using DateTime = Vastrel::DateTime;

    PlayerData();

    int Version = 2;
    /// Lives in hand; starts at the maximum read when the record is made.
    int Life;
    DateTime UnlimitedLifeTime;
    /// Start of the running refill period.
    DateTime LostLifeTime;
    /// When a level was started with a life at stake; the maximum means none.
    DateTime GameLoseLifeTime = DateTime::MaxValue();
    int Level = 1;
    std::map<int, bool> LevelStatus;
    std::vector<int> OpenChapter;
    int Cash = 0;
    /// Stock by item type: Hint, Grid, Shuffle.
    std::vector<int> ItemNums = {0, 0, 0};
    /// When the first-open set-up ran; the minimum means never.
    DateTime FirstAccessTime;
    bool HasGotTrackingReward = false;
    bool HasSetTracking = false;
    DateTime PopAllowTrackingTime;
    bool HasPopTracking = false;
    int BankCash = 0;
    DateTime ShowBankBtnTime;
    bool hasGotPiggyBank = false;
    bool IsBankCashFull = false;

    std::string GetName() const override { return "PlayerData"; }
    /// A level cut short by the end of the process takes its life here.
    void AfterLoad() override { gameDelLife(); }

    // Wallet and progress.
    void addLevel();
    /// The flag is kept for callers; they refresh the coin display themselves.
    void addCash(int cash, bool isDisplayUpdate = true);
    /// Adds to the wallet without saving: for a change that the caller's own save holds.
    void creditCash(int cash);
    /// False, changing nothing, when the coins do not suffice.
    bool delCash(int cash);
    /// The stock of Hint, Grid or Shuffle; 0 for the boosts, which have none.
    int getItemNum(ItemType type) const;
    /// Sets a stock without saving (the first-open set-up saves once).
    void SetItemNum(ItemType type, int num);
    /// Boosts add minutes to their window; tools add to their stock. Saves.
    void addItemNum(ItemType type, int num);
    void delItemNum(ItemType type, int num);

    // Lives. Every answer refills first, so it is up to date.
    void computeLifeRecover();
    int getCurrentLife();
    bool isLifeFull();
    bool isNoLifeFull();
    void addLife(int count);
    bool checkLife(int count);
    void delLife(int count);
    bool isUnlimitedLifeTime() const;
    void addUnlimitedLifeTime(int minutes);
    /// Marks a life at stake at a level start (not during the unlimited-life window).
    void gameWillDelLife();
    /// Clears the mark: a won level costs no life.
    void gameClearDelLife();
    /// Takes the life at stake (a lost or abandoned level), then clears the mark.
    void gameDelLife();

    // Piggy bank.
    void addBankCash();
    bool checkBankCashIsFull() const;
    void getBankCash();

    // Ids and flags. The id getters create a missing id and save.
    std::string Id();
    void SetId(std::string value) { id = std::move(value); }
    std::string UserId();
    void SetUserId(std::string value) { userId = std::move(value); }
    bool IsRated() const { return isRated; }
    bool IsBought() const { return isBought; }
    bool IsRemoveAd() const { return isRemoveAd; }
    /// The three flag setters report a change unless this record is loading; they never save.
    void SetIsRated(bool value);
    void SetIsBought(bool value);
    void SetIsRemoveAd(bool value);

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("Life", Life);
        v.field("UnlimitedLifeTime", UnlimitedLifeTime);
        v.field("LostLifeTime", LostLifeTime);
        v.field("GameLoseLifeTime", GameLoseLifeTime);
        v.field("Level", Level);
        v.field("LevelStatus", LevelStatus);
        v.field("OpenChapter", OpenChapter);
        v.field("Cash", Cash);
        v.field("ItemNums", ItemNums);
        v.field("FirstAccessTime", FirstAccessTime);
        v.field("HasGotTrackingReward", HasGotTrackingReward);
        v.field("HasSetTracking", HasSetTracking);
        v.field("PopAllowTrackingTime", PopAllowTrackingTime);
        v.field("HasPopTracking", HasPopTracking);
        v.field("BankCash", BankCash);
        v.field("ShowBankBtnTime", ShowBankBtnTime);
        v.field("hasGotPiggyBank", hasGotPiggyBank);
        v.field("IsBankCashFull", IsBankCashFull);
        v.property(
            "UserId", [this] { return UserId(); }, [this](std::string s) { SetUserId(std::move(s)); });
        v.property(
            "Id", [this] { return Id(); }, [this](std::string s) { SetId(std::move(s)); });
        v.property(
            "IsRated", [this] { return isRated; }, [this](bool b) { SetIsRated(b); });
        v.property(
            "IsBought", [this] { return isBought; }, [this](bool b) { SetIsBought(b); });
        v.property(
            "IsRemoveAd", [this] { return isRemoveAd; }, [this](bool b) { SetIsRemoveAd(b); });
    }

  private:
    /// The stock entry of a tool; a stored list that came back short is padded.
    int& stock(ItemType type);

    std::string userId;
    std::string id;
    bool isRated = false;
    bool isBought = false;
    bool isRemoveAd = false;
};

}  // namespace Quorrel
