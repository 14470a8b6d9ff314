/*
 * Holds one record of per-player totals and hands it to the storage layer. The public members are
 * plain data with in-class defaults, so a freshly built record starts with zero counts, false
 * flags and default-constructed times. GetName gives the record its name and jsonFields names each
 * member to a visitor. Nothing here updates or checks a value, so callers keep the totals
 * consistent.
 */
#pragma once

#include <string>

#include "foundation/clock/DateTime.h"
#include "foundation/data/Storage.h"

namespace Quorrel {

/// The player's lifetime counters: payments, purchases, ads, tools, failures and continues.
class StatData : public Vastrel::Data::StorageOf<StatData> {
  public:
    int Version = 1;
    float Dollar = 0;
    int LevelReplayStartNum = 0;
    int LevelReplayFinishNum = 0;
    int ShuffleNum = 0;
    int HintNum = 0;
    int GridNum = 0;
    int OutOfCellFailNum = 0;
    int TimeoutFailNum = 0;
    int OutOfCellContinueNum = 0;
    int TimeoutContinueNum = 0;
    int RefillEnergyNum = 0;
    Vastrel::DateTime LastBoughtTime;
    float SingleHighestDollar = 0;
    bool IsSubscription = false;
    bool IsSubscriptionPay = false;
    Vastrel::DateTime FirstPayTime;
    int PayNum = 0;
    int ShowInterstitialAdNum = 0;
    int FinishRewardedAdNum = 0;

    std::string GetName() const override { return "StatData"; }

    // The list pairs each member with its key by hand. A member added above but not here is not
    // shown to the visitor, and changing a key string changes the name the value goes under even
    // if the member stays the same.
    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("Dollar", Dollar);
        v.field("LevelReplayStartNum", LevelReplayStartNum);
        v.field("LevelReplayFinishNum", LevelReplayFinishNum);
        v.field("ShuffleNum", ShuffleNum);
        v.field("HintNum", HintNum);
        v.field("GridNum", GridNum);
        v.field("OutOfCellFailNum", OutOfCellFailNum);
        v.field("TimeoutFailNum", TimeoutFailNum);
        v.field("OutOfCellContinueNum", OutOfCellContinueNum);
        v.field("TimeoutContinueNum", TimeoutContinueNum);
        v.field("RefillEnergyNum", RefillEnergyNum);
        v.field("LastBoughtTime", LastBoughtTime);
        v.field("SingleHighestDollar", SingleHighestDollar);
        v.field("IsSubscription", IsSubscription);
        v.field("IsSubscriptionPay", IsSubscriptionPay);
        v.field("FirstPayTime", FirstPayTime);
        v.field("PayNum", PayNum);
        v.field("ShowInterstitialAdNum", ShowInterstitialAdNum);
        v.field("FinishRewardedAdNum", FinishRewardedAdNum);
    }
};

}  // namespace Quorrel
