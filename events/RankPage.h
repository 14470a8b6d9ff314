#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "events/RankItemData.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class ScrollRect;
class Text;
}  // namespace engine
namespace Vastrel {
class BaseEventParams;
}

namespace Quorrel {

class RankItem;
class RankItemsTip;
class UIScrollView;

/// The body of the league window: the countdown or result banner, the player's rank and its
/// reward, and the group table with a pinned copy of the own row whenever that row is scrolled
/// out of sight. It fetches the table when the window opens, animates a climb in rank, and at a
/// period's end offers the claim that pays the rank and moves on to the next period.
class RankPage : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RankPage)

    /// Shown in the league window; without it nothing is fetched or animated.
    bool isFocus = false;
    bool isRankUpAnim = false;
    /// The claim button is taken; cleared while a claim runs.
    bool canClick = false;
    /// The table is fetched without posting the score first.
    bool notUpdateScore = false;
    /// Runs after a claim (the window closes).
    std::function<void()> closeAction;
    /// The page's copy of the saved table, bound to the list.
    std::vector<std::shared_ptr<RankItemData>> RankList;
    float longRankAnimTime = 1.2f;
    float shortRankAnimTime = 0.6f;
    float delayRankAnimTime = 0.3f;

    engine::Text* countdownText = nullptr;
    engine::Node* timeBgNode = nullptr;
    engine::Node* resultBgNode = nullptr;
    engine::Animator* timeAnim = nullptr;
    engine::Animator* resultAnim = nullptr;
    engine::Text* rankText = nullptr;
    engine::Node* rewardContent = nullptr;
    engine::Node* noneReward = nullptr;
    engine::Node* rewardBox = nullptr;
    engine::Image* rewardboxImg = nullptr;
    std::vector<std::string> boxSprite;
    engine::Node* rewardCash = nullptr;
    engine::Text* rewardText = nullptr;
    engine::ScrollRect* ScrollRect = nullptr;
    UIScrollView* ScrollView = nullptr;
    RankItem* MyRankItem = nullptr;
    RankItemsTip* boxTip = nullptr;
    engine::Node* rankNode = nullptr;
    engine::Button* RewardBtn = nullptr;
    engine::Text* RewardText = nullptr;
    engine::Button* boxBtn = nullptr;
    engine::Node* waitingNode = nullptr;
    engine::Node* networkErrorNode = nullptr;

    /// Entry point when the window opens, and again after a status change.
    void initView();
    /// Fetches the table and shows it; runs on its own.
    void showRankView();
    void refreshView() { initView(); }
    /// Banners, rank and reward area.
    void refreshtCountdownText();
    void RefreshListView();
    /// Scrolls to the own row, or starts the climb when the rank improved since last shown.
    void CheckRankUpAnim();
    /// The first row with server data and `rank`, or -1.
    int GetRankListIndexByRank(int rank) const;
    void DoRankUpAnim(int fRank, int tRank);
    /// `pos` is the normalised scroll position (y 1 at the top).
    void OnScroll(engine::Vec2 pos);
    void ShowMyRankItem(bool show, bool isTop);
    /// The claim at a period's end; runs on its own.
    void onRewardBtnClick();
    void showBoxTips(const std::vector<RewardData>& list, engine::Vec2 position);
    void onBoxBtnClick();
    void hideBoxTips();
    /// The profile editor, for the own row only.
    void changeAvatar(RankItem* item);
    void showNetworkErrorView();
    void showNoneView() { showNetworkErrorView(); }
    void showErrorView() { showNetworkErrorView(); }
    void openWaiting();
    void closeWaiting();
    void SetNextButton();
    /// Shown exactly while the network is reachable.
    void ShowRewardBtn();

    void OnTimerUpdate(Vastrel::BaseEventParams*);
    void OnTimerFinished(Vastrel::BaseEventParams*);
    void OnStatusChange(Vastrel::BaseEventParams*);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    static engine::Task<void> ShowRankFlow(engine::Ref<RankPage> self);
    static engine::Task<void> ClaimFlow(engine::Ref<RankPage> self);
    const RankItemData* ownRow() const;
    void initMyRankItem(const std::shared_ptr<RankItemData>& own);
    float viewportHeight() const;
    float contentHeight() const;
    float rowHeight() const;
    /// Lays the pooled rows out for a climb to list index `to`: rows from `to` on sit `slide`
    /// row heights lower, the own row's content stays hidden.
    void layoutClimbRows(int to, float slide);
    void listen();
    void unlisten();

    int scrollListener = 0;
    engine::Sequence climb;
};

}  // namespace Quorrel
