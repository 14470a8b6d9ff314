#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

class CollectRewardBarWidget;
class DoubleItemTip;
class IconAnim;
class PiggyBankWidget;
class RankIconWidget;
class TrackingWidget;
class BlockAdWidget;

/// Page 1 of the home screen: the player's level and the Play button, with the collect bar,
/// the tracking entry, the piggy bank, the cross-promotion block and the double-score
/// countdown. Its set-up holds taps back until the collect bar and the tracking step are done.
class MainPage : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(MainPage)

    engine::Text* levelText = nullptr;
    engine::Button* PlayBtn = nullptr;
    engine::Node* doubleNode = nullptr;
    engine::Button* doubleBtn = nullptr;
    engine::Node* doubleTipPos = nullptr;
    engine::Text* doubleTimeText = nullptr;
    DoubleItemTip* doubleTip = nullptr;
    bool canClick = true;
    std::function<void()> enterGameAction;
    std::function<void(bool)> mainCanClickAction;
    TrackingWidget* trackingWidget = nullptr;
    engine::Button* trackingBtn = nullptr;
    bool isReadyToStart = false;
    PiggyBankWidget* piggyBankWidget = nullptr;
    RankIconWidget* rankIconWidget = nullptr;
    CollectRewardBarWidget* activityBar = nullptr;
    Quorrel::BlockAdWidget* BlockAdWidget = nullptr;
    bool isRegisterCrossPromotionUpdateServerInfoFinished = false;
    std::vector<IconAnim*> iconAnimArray;

    /// The page's set-up, each time the page is shown; started, not awaited.
    void initView();
    void UpdateInfo();
    /// Starts the next regular level; started, not awaited.
    void OnPlay();
    void setClickEnabled(bool enabled);
    void openBarActiveUI();
    void onTrackingClick();
    void checkPopTracking();
    void checkPopTrackingReward();
    void showTrackReward();
    void ShowBlockAd();
    void OnCrossPromotionUpdateServerInfoFinished(Vastrel::Track::TrackEvent& e);
    void UpdateCountdown();
    void hideRewardTip();
    void showIcons();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    static engine::Task<void> InitViewFlow(engine::Ref<MainPage> self);
    static engine::Task<void> PlayFlow(engine::Ref<MainPage> self);
    void bindButtons();
    void refreshTracking();

    std::vector<std::string> iconNames;
};

}  // namespace Quorrel
