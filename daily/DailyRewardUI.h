#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "daily/DailyBonusElement.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The daily bonus: pick one of the gift boxes, see what it held, collect it or double it
/// with a video.
class DailyRewardUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(DailyRewardUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// Sets the screen up again without base initialisation.
    void Init();
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

    void InitAllObj();
    void AddListeners();
    void CheckOtherBtnCanShow();
    void ChooseGift(engine::Button* box);
    void InitRewardPanel();
    void CollectFunc();
    void OnWatchRV();
    void CloseUIFunc();

    std::vector<engine::Button*> GiftBtn;
    engine::Node* CenterPoint = nullptr;
    engine::Node* ChoosePanel = nullptr;
    engine::Node* GetRewardPanel = nullptr;
    engine::Image* RewordIcon = nullptr;
    engine::Text* RewordNum = nullptr;
    engine::Button* CollectBtn = nullptr;
    engine::Button* CollectRVBtn = nullptr;
    engine::Button* WtachVideoToGet = nullptr;
    engine::Button* BtClose = nullptr;
    engine::Animator* DoubleAni = nullptr;
    engine::Animator* CashTextAni = nullptr;
    engine::Animator* GetRewardAni = nullptr;
    engine::Node* OpenBoxEffect = nullptr;
    engine::Node* textEffect = nullptr;
    std::string Cash = "common/coin";
    std::string Item1 = "common/item_hint";
    std::string Item2 = "daily/gift_small";

    std::optional<DailyBonusElement> RewardData;
    int RewardCash = 0;
    bool IsCanCtrl = false;

  private:
    std::string iconOf(int type) const;
    /// "+" and the amount, with the tool's name for a tool: a number alone says nothing.
    std::string amountText(int amount) const;
    static engine::Task<void> OpenBox(engine::Ref<DailyRewardUI> self, engine::Ref<engine::Node> box);
    static engine::Task<void> Collect(engine::Ref<DailyRewardUI> self, bool refreshHint);
    static engine::Task<void> WatchRV(engine::Ref<DailyRewardUI> self);
    static engine::Task<void> PlayDoubleAni(engine::Ref<DailyRewardUI> self, int amount, double seconds);
    static engine::Task<void> CloseAndFollow(engine::Ref<DailyRewardUI> self);
};

}  // namespace Quorrel
