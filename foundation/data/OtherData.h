/*
 * Declares one saved record whose public fields other code reads and writes directly. Such a write
 * stays in memory until Save, inherited from StorageOf, is called; addDoubleScore does that
 * itself. Storage reaches the fields through jsonFields, which hands every one of them to a
 * visitor under a fixed name. The initial values here are what a new record starts with.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "events/GoldenData.h"
#include "foundation/analytics/TrackPayloadEnums.h"
#include "foundation/clock/DateTime.h"
#include "foundation/data/ItemType.h"
#include "foundation/data/RVDateCount.h"
#include "foundation/data/Storage.h"
#include "races/RedUzavData.h"
#include "races/VadEridData.h"

namespace Quorrel {

/// The saved state of the features beyond the wallet: bonus and video times, tutorial steps,
/// tool-use counts, offers, attribution, sign-in accounts, the live events and double score.
class OtherData : public Vastrel::Data::StorageOf<OtherData> {
  public:
    using DateTime = Vastrel::DateTime;

    int Version = 1;
    DateTime LastDailyBonusTime;
    DateTime VideoRewardTime;
    int VideoRewardCount = 0;
    bool IsRVShowMeAgain = true;
    DateTime RemoveAdTipTime;
    DateTime TurnNotificationTipTime;
    std::vector<int> GuideSteps;
    int GuideGoldenLevel = -1;
    std::map<ItemType, int> itemUseNum;
    // One entry per day string with its count; the vector itself does not stop two entries from
    // carrying the same day.
    std::vector<RVDateCount> RVDateCounts;
    bool IsRegisterNotification = false;
    int64_t OfferEndTimestamp = 0;
    std::string OfferIAPName;
    int CurSaleDonnotBuyNum = 0;
    DateTime UpdateShowTime;
    int UpdateRewardAppVersion = 0;
    std::string ChapterLevelTableMD5;
    bool IsOrganic = true;
    Vastrel::Data::NullableString Campaign;
    float CostCentsUSD = 0;
    SocialType socialSignInType = SocialType::None;
    // Facebook and Apple details have separate fields, so filling one set leaves the other as it
    // was.
    std::string FacebookAccountId;
    std::string FacebookAccountName;
    std::string FacebookAccountEMail;
    std::string AppleAccountId;
    std::string AppleAccountName;
    std::string AppleAccountEMail;
    // The three event records are held by value and passed on as fields of this record, so they
    // are saved together with it.
    GoldenData goldenData;
    RedUzavData redUzavData;
    VadEridData vadEridData;
    // End of the window, not its start. With an end of 10:20, adding 15 minutes at 10:00 gives
    // 10:35, while adding them at 10:30 gives 10:45.
    DateTime DoubleScoreTime;

    std::string GetName() const override { return "OtherData"; }

    /// Extends a running double-score window, or starts one from now; saves.
    void addDoubleScore(int minutes);
    // The end itself is outside the window: at exactly DoubleScoreTime the answer is already
    // false.
    bool isDoubleScore() const;

    // Fields go by non-const reference, so a visitor can read them or fill them in. A new member
    // needs a line here to be stored, and the quoted name must stay the same for existing records
    // to match, even if the member is renamed.
    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("LastDailyBonusTime", LastDailyBonusTime);
        v.field("VideoRewardTime", VideoRewardTime);
        v.field("VideoRewardCount", VideoRewardCount);
        v.field("IsRVShowMeAgain", IsRVShowMeAgain);
        v.field("RemoveAdTipTime", RemoveAdTipTime);
        v.field("TurnNotificationTipTime", TurnNotificationTipTime);
        v.field("GuideSteps", GuideSteps);
        v.field("GuideGoldenLevel", GuideGoldenLevel);
        v.field("itemUseNum", itemUseNum);
        v.field("RVDateCounts", RVDateCounts);
        v.field("IsRegisterNotification", IsRegisterNotification);
        v.field("OfferEndTimestamp", OfferEndTimestamp);
        v.field("OfferIAPName", OfferIAPName);
        v.field("CurSaleDonnotBuyNum", CurSaleDonnotBuyNum);
        v.field("UpdateShowTime", UpdateShowTime);
        v.field("UpdateRewardAppVersion", UpdateRewardAppVersion);
        v.field("ChapterLevelTableMD5", ChapterLevelTableMD5);
        v.field("IsOrganic", IsOrganic);
        v.field("Campaign", Campaign);
        v.field("CostCentsUSD", CostCentsUSD);
        v.field("socialSignInType", socialSignInType);
        v.field("FacebookAccountId", FacebookAccountId);
        v.field("FacebookAccountName", FacebookAccountName);
        v.field("FacebookAccountEMail", FacebookAccountEMail);
        v.field("AppleAccountId", AppleAccountId);
        v.field("AppleAccountName", AppleAccountName);
        v.field("AppleAccountEMail", AppleAccountEMail);
        v.field("goldenData", goldenData);
        v.field("redUzavData", redUzavData);
        v.field("vadEridData", vadEridData);
        v.field("DoubleScoreTime", DoubleScoreTime);
    }
};

}  // namespace Quorrel
