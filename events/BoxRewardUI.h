#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "foundation/data/RewardData.h"
#include "ui/BaseUI.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
}  // namespace engine

namespace Quorrel {

class RewardIconItem;

/// The window "BoxRewardUI" that opens a reward box by rank and shows what it held. It grants
/// nothing: the opener has paid the rewards; claiming flies the box's coins into the coin bar.
class BoxRewardUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(BoxRewardUI)

    /// Caption i belongs to rank i + 1.
    std::vector<engine::Text*> desTextArray;
    std::vector<RewardIconItem*> rewardList;
    engine::Image* rewardBox = nullptr;
    /// Box pictures, entry i for rank i + 1: gold, silver and brown, as every table shows them.
    std::vector<std::string> iconArray{"golden/box3", "golden/box2", "golden/box1"};
    engine::Animator* anim = nullptr;
    bool isAnimFinished = false;
    engine::Button* closeBtn = nullptr;
    /// Set by the opener; run once after the window has closed.
    std::function<void()> closeAction;

    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void initView(int rank, const std::vector<RewardData>& rewards);
    void showReward(int count);
    void onClaimClick();

    void OnCreate() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    static engine::Task<void> ShowFlow(engine::Ref<BoxRewardUI> self, int count);
    static engine::Task<void> ClaimFlow(engine::Ref<BoxRewardUI> self);
};

}  // namespace Quorrel
