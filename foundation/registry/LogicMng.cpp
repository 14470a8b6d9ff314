#include "foundation/registry/LogicMng.h"

#include <memory>

#include "board/content/TypePoolSource.h"
#include "level/GameCtrl.h"
#include "monetization/FlyCashUI.h"

namespace Quorrel {

// The one registry; only the test reset reaches the holder itself.
std::unique_ptr<LogicMng>& LogicMngHolderForTest() {
    static std::unique_ptr<LogicMng> instance;
    return instance;
}

LogicMng& LogicMng::Instance() {
    auto& h = LogicMngHolderForTest();
    if (!h) h.reset(new LogicMng());
    return *h;
}

LogicMng::LogicMng() {
    // The level model reads its type pools through the one content service.
    TypePoolSource::setGame(&ChapterLogic);
    ChapterLogic.setEventStatus(&levelEvents);
}

LogicMng::~LogicMng() {
    TypePoolSource::setGame(nullptr);
}

void LogicMng::Init() {
    // Before any logic can spend, so every coin display follows the wallet.
    FlyCashUI::FollowWallet();
    RemoteConfigLogic.Init();
    CheckPopupLogic.Init();
    IAPLogic.Init(false);
    AdLogic.Init();
    LevelStatLogic.RegisterEvents();
    PlayerStatLogic.Init();
    RateLogic.Init();
    GuideLogic.Init();
    TurnOnNotificationLogic.Init();
    OfferLogic.Init();
    AllowTrackingLogic.Init();
    TimerLogic.Init();
    CloudSaveLogic.Init();
    AccountLogic.Init();
    RankLogic.Init();
    GoldenLogic.Init();
    RedUzavLogic.Init();
    AvatarLogic.Init();
    VadEridLogic.Init();
    LevelDiffAutoAdaptor.Init();
    GActivityManagerLogic.Init();
    GameCtrl::Instance().Init();
}

void LogicMng::Update() {
    AccountLogic.Update();
}

}  // namespace Quorrel
