#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/data/RewardData.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class RewardIconItem;

/// The collect event's overlay that stages what a won level brought: the collected points
/// flying into the bar, a reached step's reward over a dimmed panel until the player closes
/// it, and then the next step's reward flying back to the bar. It grants nothing; closing it
/// only flies the shown coins into the coin bar.
class GoldenReward : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(GoldenReward)

    engine::CanvasGroup* panelCanvasGroup = nullptr;
    engine::CanvasGroup* collectPanelCanvasGroup = nullptr;
    engine::Animator* anim = nullptr;
    engine::Node* collectNode = nullptr;
    engine::Image* collectIcon = nullptr;
    engine::Text* collectText = nullptr;
    engine::Text* doubleCollectText = nullptr;
    engine::Animator* doubleAnim = nullptr;
    engine::Node* btnNode = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Node* rewardNode = nullptr;
    RewardIconItem* reward = nullptr;
    engine::Node* rewardCtrlPos = nullptr;
    engine::Node* rewardsNode = nullptr;
    std::vector<RewardIconItem*> rewardArray;
    engine::Node* rewardBoxNode = nullptr;
    engine::Image* rewardBoxIcon = nullptr;
    engine::Image* rewardBoxImage = nullptr;
    engine::Animator* rewardBoxAnim = nullptr;
    std::vector<RewardIconItem*> rewardBoxList;
    std::vector<std::string> rewardBox{"golden/box1", "golden/box2", "golden/box3"};
    std::vector<std::string> rewardNewBox{"golden/box1", "golden/box2", "golden/box3"};
    int newStep = 0;
    engine::Vec2 newPos;

    std::array<float, 3> cScale{3.0f, 2.0f, 1.1f};
    float collectScale1Time = 0.33f, collectDelayTime = 0.13f, collectScale2Time = 0.22f, collectTime = 0.45f;
    std::array<float, 2> rScale{1, 2};
    float rewardTime = 0.42f;
    std::array<float, 2> rTextScale{0.8f, 1};
    std::array<float, 4> chScale{2.0f, 2.2f, 2.0f, 1.0f};
    float changeDelayTime = 0.13f, changeScaleTime = 0.33f, changeTime = 0.42f;
    float panelAlpha = 0.88f;

    bool canClick = true;
    /// No reward sequence is pending; the bar waits on it.
    bool newRewardAnimFinished = true;
    engine::Node* flyCashTrans = nullptr;
    int flyCashCount = 0;

    void showView();
    void hideView();
    bool isShown() const;
    /// The collected-points badge flight from the overlay's centre into the bar.
    engine::Task<void> showCollect(int count, int doubleCount, engine::Vec2 pos, engine::Vec2 ctrlPos,
                                   std::string sprite);
    /// One reached step's rewards; completes when the panel waits for the close tap.
    engine::Task<void> showGetReward(int step, engine::Vec2 pos);
    /// Already merged rewards of several steps, `step` being the last of them.
    engine::Task<void> showGetRewards(int step, engine::Vec2 pos, std::vector<RewardData> rewardList);
    void onCloseClick();
    /// Ends every sequence and tween of the overlay and hides it.
    void stopAll();

    static void setNodeActive(GoldenReward* self, engine::Node* item);
    static void scaleFromTo(engine::Node* item, float from, float to, float delay, float time);
    /// Moves `item` from `from` through a bend point and `ctrl` to `to` (local coordinates) on a
    /// Catmull-Rom curve, scaling to `scale`; the coin sound plays on arrival.
    static void flyItemFromToTo(engine::Node* item, engine::Vec2 from, engine::Vec2 ctrl, engine::Vec2 to,
                                float scale, float time, bool reverse);
    static void flyItemFromTo(engine::Node* item, engine::Vec2 from, engine::Vec2 to, float scale, float time,
                              bool reverse);
    /// The bend point a third of the way toward `ctrl` in one axis and two thirds in the other.
    static engine::Vec2 bendPoint(engine::Vec2 from, engine::Vec2 ctrl, bool reverse);

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
    void onDisable() override { stopAll(); }

  private:
    static engine::Task<void> CollectFlow(engine::Ref<GoldenReward> self, int count, int doubleCount,
                                          engine::Vec2 pos, engine::Vec2 ctrlPos, std::string sprite);
    static engine::Task<void> GetRewardFlow(engine::Ref<GoldenReward> self, int step, engine::Vec2 pos);
    static engine::Task<void> GetRewardsFlow(engine::Ref<GoldenReward> self, int step, engine::Vec2 pos,
                                             std::vector<RewardData> rewardList);
    static engine::Task<void> NextRewardFlow(engine::Ref<GoldenReward> self);
    static engine::Task<void> WaitState(engine::Ref<engine::Animator> animator, std::string state);
    void beginReward(int step, engine::Vec2 pos);
    void readyForClose();
    void takeCash(RewardIconItem* item, const RewardData& r);
    void stopTweens();

    engine::Node* view = nullptr;
    engine::Task<void> nextTask;
};

}  // namespace Quorrel
