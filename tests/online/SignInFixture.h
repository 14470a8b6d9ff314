#pragma once

#include <memory>
#include <string>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"
#include "foundation/registry/LogicMng.h"
#include "sdk/social/SignInSimulation.h"
#include "tests/ui/HomeFixture.h"

namespace signintest {

/// The home scene's screen manager with a fresh sign-in stand-in and the account logic set up
/// on it. The fixture's scene has no start sequence, so `pump` ticks the account logic itself.
class SignInTest : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        Vastrel::AppConfig::debugMode = true;
        social = sdk::SignInSimulation::install();
        social->control.outcome = sdk::SignInSimulation::Outcome::Accept;
        account().Init();
        pump(3);
    }
    static Quorrel::AccountLogic& account() { return Quorrel::LogicMng::Instance().AccountLogic; }
    static Quorrel::CloudSaveLogic& cloud() { return Quorrel::LogicMng::Instance().CloudSaveLogic; }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }
    /// The record as saved on disk.
    static Vastrel::Data::Json savedOther() {
        return Vastrel::Data::StorageHelp::ReadFile(other()).value_or(Vastrel::Data::Json::object());
    }
    /// Frames, with the per-frame tick of the account logic after each.
    void pump(int frames) {
        for (int i = 0; i < frames; ++i) {
            h->step();
            account().Update();
        }
    }
    bool pumpUntil(const std::function<bool()>& pred, int frames = 180) {
        for (int i = 0; i < frames && !pred(); ++i) pump(1);
        return pred();
    }
    /// The open notice's title, or "" when none is open.
    std::string promptTitle() { return isOpen("NoticeUI") ? text("NoticeUI/Panel/TitleMsg") : ""; }
    void offline() { h->platform().reach = engine::Reachability::NotReachable; }

    std::shared_ptr<sdk::SignInSimulation> social;
};

}  // namespace signintest
