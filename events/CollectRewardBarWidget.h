#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "events/CollectEventWindow.h"
#include "foundation/data/RewardData.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class DoubleItemTip;
class GoldenReward;
class RankItemsTip;
class RewardIconItem;

/// The collect event's progress bar: theme icon, points toward the next step, the next step's
/// reward and the window's countdown. With a reward presenter attached it replays what the last
/// won level brought: the points flying in, the fill running up, each reached step's reward,
/// and the fill going on with the leftover points.
class CollectRewardBarWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(CollectRewardBarWidget)

    engine::Node* rootNode = nullptr;
    engine::Node* icon = nullptr;
    engine::Node* iconBg = nullptr;
    engine::Image* iconType = nullptr;
    /// Theme icons: Didudo Roza first, then Zedo Duzurud.
    std::vector<std::string> sprites{"result/coffee", "result/cake"};
    engine::Node* ctrlPoint = nullptr;
    engine::Image* progressBarImg = nullptr;
    engine::Text* progressTxt = nullptr;
    RewardIconItem* reward = nullptr;
    float tweenTime = 0.5f;
    engine::Node* rewardNode = nullptr;
    std::vector<std::string> rewardBox{"golden/box1", "golden/box2", "golden/box3"};
    engine::Button* rewardBoxBtn = nullptr;
    engine::Button* barBtn = nullptr;
    RankItemsTip* rewardTip = nullptr;
    DoubleItemTip* doubleTip = nullptr;
    engine::Node* timeNode = nullptr;
    engine::Text* timeText = nullptr;
    /// Set by the host; run when the bar is tapped.
    std::function<void()> barAction;
    GoldenReward* goldenReward = nullptr;
    engine::Animator* changeAnim = nullptr;
    engine::Node* boxRewardsNode = nullptr;
    std::vector<RewardIconItem*> boxRewardsArray;
    /// The bar stays hidden while the event's intro is still due.
    bool isAfterPop = false;
    int goldCount = 0;
    int gameTotalGetCount = 0;
    /// The bar's current show has ended; hosts wait for it.
    bool isAnimFinished = true;
    /// Backgrounds by host: home and level clear, then the two themes' windows.
    std::vector<engine::Node*> progressBgList;

    /// The live view, run by the hosts and on every status change of the event; ends a replay
    /// that is still running.
    void initView();
    /// The level-clear screen's first picture, before its replay; takes the level's banked
    /// points from the event.
    void initStaticView();
    void updateBarBg(int index);
    void setProgress(float cur, float max);
    void setProgressZero(int step);
    void updateReward(int rStep, bool anim);
    /// The still state from the saved progress; empties the queue of reached steps.
    void updateInfo();
    void onRewardClick();

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void stopAnims();
    void hideBar();
    void showBar();
    void hideTips();
    std::string themeSprite() const;
    static engine::Task<void> ReplayPoints(engine::Ref<CollectRewardBarWidget> self);
    static engine::Task<void> ReplaySteps(engine::Ref<CollectRewardBarWidget> self);
    static engine::Task<void> CollectFly(engine::Ref<CollectRewardBarWidget> self, int count);
    static engine::Task<void> Fill(engine::Ref<CollectRewardBarWidget> self, float from, float to, float max);
    static engine::Task<void> FillToReward(engine::Ref<CollectRewardBarWidget> self, float from, float max,
                                           int step, bool boxAnim);
    static engine::Task<void> BoxRewardsUp(engine::Ref<CollectRewardBarWidget> self,
                                           std::vector<RewardData> rewards);

    std::vector<std::string> bgNames{"bg0", "bg1", "bg2"};
    engine::Task<void> replay;
    engine::Task<void> boxRise;
    CollectEventWindow::Subscription subscribed;
};

}  // namespace Quorrel
