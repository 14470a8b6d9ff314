#include "foundation/registry/LogicMng.h"

#include <memory>

#include "board/content/TypePoolSource.h"
#include "foundation/core/CallSpy.h"
#include "level/GameCtrl.h"
#include "monetization/FlyCashUI.h"

namespace Quorrel {

// The one registry; only the test reset reaches the holder itself.
std::unique_ptr<LogicMng>& LogicMngHolderForTest() {
    static std::unique_ptr<LogicMng> instance;
    return instance;
}

namespace {

// Each call is recorded before it is made, so a record that stops shows where a start failed.
template <class F>
void step(const char* call, F&& f) {
    Vastrel::CallSpy::Record(call);
    f();
}

}  // namespace

LogicMng& LogicMng::Instance() {
    auto& h = LogicMngHolderForTest();
    if (!h) h.reset(new LogicMng());
    return *h;
}

LogicMng::LogicMng() {
    // The level model reads its type pools through the one content service.
    TypePoolSource::setGame(&ChapterLogic);
}

LogicMng::~LogicMng() {
    TypePoolSource::setGame(nullptr);
}

void LogicMng::Init() {
    // Before any logic can spend, so every coin display follows the wallet.
    FlyCashUI::FollowWallet();
    step("RemoteConfigLogic::Init", [this] { RemoteConfigLogic.Init(); });
    step("CheckPopupLogic::Init", [this] { CheckPopupLogic.Init(); });
    step("IAPLogic::Init", [this] { IAPLogic.Init(false); });
    step("AdLogic::Init", [this] { AdLogic.Init(); });
    step("LevelStatLogic::RegisterEvents", [this] { LevelStatLogic.RegisterEvents(); });
    step("PlayerStatLogic::Init", [this] { PlayerStatLogic.Init(); });
    step("RateLogic::Init", [this] { RateLogic.Init(); });
    step("GuideLogic::Init", [this] { GuideLogic.Init(); });
    step("TurnOnNotificationLogic::Init", [this] { TurnOnNotificationLogic.Init(); });
    step("OfferLogic::Init", [this] { OfferLogic.Init(); });
    step("AllowTrackingLogic::Init", [this] { AllowTrackingLogic.Init(); });
    step("TimerLogic::Init", [this] { TimerLogic.Init(); });
    step("CloudSaveLogic::Init", [this] { CloudSaveLogic.Init(); });
    step("AccountLogic::Init", [this] { AccountLogic.Init(); });
    step("RankLogic::Init", [this] { RankLogic.Init(); });
    step("GoldenLogic::Init", [this] { GoldenLogic.Init(); });
    step("RedUzavLogic::Init", [this] { RedUzavLogic.Init(); });
    step("AvatarLogic::Init", [this] { AvatarLogic.Init(); });
    step("VadEridLogic::Init", [this] { VadEridLogic.Init(); });
    step("LevelDiffAutoAdaptor::Init", [this] { LevelDiffAutoAdaptor.Init(); });
    step("GActivityManagerLogic::Init", [this] { GActivityManagerLogic.Init(); });
    step("GameCtrl::Init", [] { GameCtrl::Instance().Init(); });
}

void LogicMng::Update() {
    AccountLogic.Update();
}

}  // namespace Quorrel
