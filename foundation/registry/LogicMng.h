#pragma once

#include <memory>

#include "board/content/ChapterLogic.h"
#include "board/solver/LevelDiffAutoAdaptor.h"
#include "daily/AllowTrackingLogic.h"
#include "daily/ClearLogic.h"
#include "daily/DCLogic.h"
#include "daily/DCRecommendLogic.h"
#include "daily/DCUnlockLogic.h"
#include "daily/DailyRewardLogic.h"
#include "daily/TurnOnNotificationLogic.h"
#include "daily/UpdateAppLogic.h"
#include "daily/UpdateAppRewardLogic.h"
#include "daily/UserTypeLogic.h"
#include "events/AvatarLogic.h"
#include "events/GActivityManagerLogic.h"
#include "events/GoldenLogic.h"
#include "events/RankLogic.h"
#include "events/RankWindowUILogic.h"
#include "foundation/config/RemoteConfigLogic.h"
#include "foundation/core/SettingLogic.h"
#include "foundation/data/TimerLogic.h"
#include "foundation/registry/GameLevelEventStatus.h"
#include "foundation/tracking/LevelStatLogic.h"
#include "foundation/tracking/PlayerStatLogic.h"
#include "level/GuideLogic.h"
#include "level/HintLogic.h"
#include "monetization/AdLogic.h"
#include "monetization/IAPLogic.h"
#include "monetization/OfferLogic.h"
#include "monetization/RateLogic.h"
#include "monetization/RemoveAdLogic.h"
#include "monetization/ShopLogic.h"
#include "online/AccountLogic.h"
#include "online/CloudSaveLogic.h"
#include "races/RedUzavLogic.h"
#include "races/VadEridLogic.h"
#include "ui/CheckPopupLogic.h"

namespace Quorrel {

/// The registry of the game's logic objects: one of each feature logic class, created in the
/// order of the fields below, owned for the life of the process and reached as the field named
/// after its class (`LogicMng::Instance().HintLogic`).
class LogicMng {
  public:
    /// The registry, created on first use.
    static LogicMng& Instance();

    /// Initialises the logic objects in their fixed order, the level controller last; each
    /// start (also after a restart) calls it once, after the buses were emptied.
    void Init();
    /// The per-frame tick once the game has started.
    void Update();

    Quorrel::RemoteConfigLogic RemoteConfigLogic;
    Quorrel::CheckPopupLogic CheckPopupLogic;
    Quorrel::ChapterLogic ChapterLogic;
    Quorrel::ShopLogic ShopLogic;
    Quorrel::IAPLogic IAPLogic;
    Quorrel::LevelStatLogic LevelStatLogic;
    Quorrel::PlayerStatLogic PlayerStatLogic;
    Quorrel::AdLogic AdLogic;
    Quorrel::RateLogic RateLogic;
    Quorrel::DCLogic DCLogic;
    Quorrel::RemoveAdLogic RemoveAdLogic;
    Quorrel::OfferLogic OfferLogic;
    Quorrel::RankWindowUILogic RankWindowUILogic;
    Quorrel::DCUnlockLogic DCUnlockLogic;
    Quorrel::DCRecommendLogic DCRecommendLogic;
    Quorrel::UpdateAppLogic UpdateAppLogic;
    Quorrel::UpdateAppRewardLogic UpdateAppRewardLogic;
    Quorrel::DailyRewardLogic DailyRewardLogic;
    Quorrel::ClearLogic ClearLogic;
    Quorrel::GuideLogic GuideLogic;
    Quorrel::TurnOnNotificationLogic TurnOnNotificationLogic;
    Quorrel::UserTypeLogic UserTypeLogic;
    Quorrel::SettingLogic SettingLogic;
    Quorrel::HintLogic HintLogic;
    Quorrel::AllowTrackingLogic AllowTrackingLogic;
    Quorrel::TimerLogic TimerLogic;
    Quorrel::CloudSaveLogic CloudSaveLogic;
    Quorrel::AccountLogic AccountLogic;
    Quorrel::RankLogic RankLogic;
    Quorrel::GoldenLogic GoldenLogic;
    Quorrel::RedUzavLogic RedUzavLogic;
    Quorrel::AvatarLogic AvatarLogic;
    Quorrel::VadEridLogic VadEridLogic;
    Quorrel::GActivityManagerLogic GActivityManagerLogic;
    Quorrel::LevelDiffAutoAdaptor LevelDiffAutoAdaptor;

    LogicMng(const LogicMng&) = delete;
    LogicMng& operator=(const LogicMng&) = delete;
    ~LogicMng();

  private:
    LogicMng();

    GameLevelEventStatus levelEvents{GoldenLogic, RedUzavLogic};
};

/// The holder of the one registry; only the test reset empties it.
std::unique_ptr<LogicMng>& LogicMngHolderForTest();

}  // namespace Quorrel
