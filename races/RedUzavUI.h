#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "races/RaceRoomUI.h"

namespace Quorrel {

class RedUzavItem;
class RewardIconItem;

/// The Vud Udad room window "RedUzavUI": the countdown and the room revealed row by row while
/// the race runs; once it is over the player's place, the first-place prize and OK (first
/// place) or continue (any other place), either of which settles the race.
class RedUzavUI : public RaceRoomUI {
  public:
    ENGINE_COMPONENT_NAME(RedUzavUI)

    engine::Text* rankText = nullptr;
    engine::Node* rewardNode = nullptr;
    engine::Button* rewardBox = nullptr;
    RankItemsTip* bigBoxTip = nullptr;
    engine::Node* noRewardNode = nullptr;
    /// The first-place prize item by item, shown with the prize box.
    engine::Node* prizeList = nullptr;
    std::vector<RewardIconItem*> prizeItems;
    std::vector<RedUzavItem*> itemsList;
    engine::Button* okBtn = nullptr;
    engine::Button* continueBtn = nullptr;
    float intervalTime = 0.038f;

    void initView() override;
    void updateMyRank() override;
    /// Shows the rows one after another from first place down.
    void animItem();
    void onOkBtnClick();
    void onRewardBoxClick();
    void onCloseBtnClick();
    void hideBoxTips() override;

    void OnCreate() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    GActivity& race() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "RedUzavUI"; }
    const char* rowTemplate() const override { return "UI/Widgets/RedUzavItem"; }
    engine::Task<bool> fetchRankList() override;
    void bindRows() override;
    void afterLoad(bool bound) override;
    void refreshSelfProfile() override;
    const RaceRankItemData* ownSavedRow() const override;

  private:
    void showPrize(bool shown);
    static engine::Task<void> RevealFlow(engine::Ref<RedUzavUI> self, int reveal);
    static engine::Task<void> OkFlow(engine::Ref<RedUzavUI> self);
    int reveals = 0;
};

}  // namespace Quorrel
