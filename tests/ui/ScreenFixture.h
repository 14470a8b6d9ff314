/*
 * Shared base for the screen tests. ScreenTest starts the engine on the Main scene with the
 * fixture resources laid over it, gives access to the screen manager, and counts finishCloseUI
 * messages in finished. RecordingUI screens append their hook calls to the global calls list,
 * which tests compare as an ordered log.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/Canvas.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/core/TavoEventManager.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace screentest {

/// What the recording screens saw, as "<screen>.<call>".
inline std::vector<std::string> calls;

/// A screen that records its hooks.
class RecordingUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RecordingUI)
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override {
        BaseUI::Init(data);
        calls.push_back(uiName + ".Init");
    }
    // Records without calling the base hook, unlike the other three overrides.
    void OnAfterOpen() override { calls.push_back(uiName + ".OnAfterOpen"); }
    void OnPause() override {
        BaseUI::OnPause();
        calls.push_back(uiName + ".OnPause");
    }
    void OnResume() override {
        BaseUI::OnResume();
        calls.push_back(uiName + ".OnResume");
    }
};

/// The game's main scene (with the screen manager) and the screen fixtures laid over the
/// game's resources; counts "finishCloseUI" messages.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The list is one global shared by all the tests in the program, so entries from an
        // earlier test must go first.
        calls.clear();
        engine::testing::HarnessOptions o;
        o.overlays = {QUORREL_TESTS_DIR "/ui/fixtures/resources"};
        for (auto& dir : extraOverlays()) o.overlays.push_back(dir);
        h = std::make_unique<engine::testing::Harness>(o);
        h->engine().start("Main");
        h->step();
        Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
            "finishCloseUI", Vastrel::EventManager::TavoEventHandle::keyed(
                                 this, "spy", [this](Vastrel::BaseEventParams*) { ++finished; }));
    }
    void TearDown() override {
        // The spy handler captures this fixture, while the event manager is a singleton that
        // outlives it, so handlers are removed before the fixture goes away.
        Vastrel::EventManager::TavoEventManager::Instance().UnRegisterAllEventMessage();
        Vastrel::Track::TrackEventMng::Instance().RemoveAllEventListener();
        h.reset();
    }
    /// More fixture folders, searched before the shared ones.
    virtual std::vector<std::filesystem::path> extraOverlays() const { return {}; }
    Vastrel::UI::UIManager& ui() { return *Vastrel::UI::UIManager::Instance(); }
    // Needs an open screen with a Canvas: the lookup gives null for a hidden one, and the result
    // is used unchecked.
    int order(const std::string& name) {
        return ui().GetUIByName(name)->node()->get<engine::Canvas>()->sortingOrder;
    }

    std::unique_ptr<engine::testing::Harness> h;
    int finished = 0;
};

}  // namespace screentest
