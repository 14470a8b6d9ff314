#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "events/GActivity.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class RaceRankItemData;

/// What the two races' level-clear panels share: hidden when the race is not in play for this
/// level or gives way to the other race's running panel; offline only the notice; in Ready the
/// join, in Go the clock and the room, in Result the final place and its prize. Taps wait until
/// the level-clear screen takes input, and the room window redraws the panel when it closes.
class RaceRankWidget : public engine::Component {
  public:
    engine::Node* activeNode = nullptr;
    engine::Node* notActiveNode = nullptr;
    engine::Node* noNetworkNode = nullptr;
    engine::Animator* clockAnim = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Node* resultNode = nullptr;
    engine::Image* reward = nullptr;
    std::vector<std::string> iconArray;
    std::vector<engine::Text*> resultDesArray;
    engine::Button* claimBtn = nullptr;
    engine::Button* claim4Btn = nullptr;
    engine::Node* rewardNode = nullptr;
    engine::Node* noRewardNode = nullptr;
    engine::Node* rankNode = nullptr;
    engine::Button* startBtn = nullptr;
    bool canClick = true;

    virtual void initView();
    void setCountdownText();
    void initResultView();
    void onStartBtnClick();
    void doStartBtnClick();
    void onClaimBtnClick();
    /// True unless the level-clear screen is open and does not take input yet.
    static bool checkLevelClearAnimFinished();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    virtual GActivity& race() const = 0;
    virtual GActivity& otherRace() const = 0;
    virtual bool checkLevelClearActive() const = 0;
    virtual bool otherCheckLevelClearActive() const = 0;
    virtual int secondsLeft() const = 0;
    virtual const char* owner() const = 0;
    virtual const char* roomUI() const = 0;
    /// The screen a join in Go opens.
    virtual const char* joinedUI() const = 0;
    virtual engine::Task<bool> fetchRankList() = 0;
    virtual engine::Task<bool> join() = 0;
    virtual const RaceRankItemData* ownSavedRow() const = 0;
    /// Before the shared view: Vud Udad collects its rows and hides its effect.
    virtual void beforeView() {}
    virtual void initRankView() = 0;
    /// Opens the room window; its close redraws the panel.
    void openRoom();

  private:
    static engine::Task<void> ResultFlow(engine::Ref<RaceRankWidget> self);
    static engine::Task<void> JoinFlow(engine::Ref<RaceRankWidget> self);
};

}  // namespace Quorrel
