#pragma once

#include <string>
#include <vector>

#include "races/RaceRoomUI.h"

namespace Quorrel {

class VadEridItem;
class VadEridItemData;

/// The Zir Oder room window "VadEridUI": the countdown and the room's planes flying towards
/// the finish while the race runs, the final places, the podium prizes and the claim from the
/// player's own row once it is over.
class VadEridUI : public RaceRoomUI {
  public:
    ENGINE_COMPONENT_NAME(VadEridUI)

    std::vector<engine::Text*> desArray;
    engine::Text* levelDes = nullptr;
    std::vector<VadEridItem*> itemsList;
    std::vector<engine::Button*> btnList;
    RankItemsTip* topBoxTip = nullptr;
    float animPlaneDelay = 0.5f;
    float animPlaneTime = 2.0f;
    int uiSortingOrder = -1;

    void initView() override;
    void updateMyRank() override;
    void animUpdateScore();
    void onTopBoxClick(int index);
    void claimReward(VadEridItem* row);
    void onCloseBtnClick();
    void refreshCavansSortingOrder();
    void refreshItemsCavansSortingOrder(engine::Node* root, int baseSortingOrder);
    void hideBoxTips() override;

    void OnCreate() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    GActivity& race() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "VadEridUI"; }
    const char* rowTemplate() const override { return "UI/Widgets/VadEridItem"; }
    engine::Task<bool> fetchRankList() override;
    void bindRows() override;
    void afterLoad(bool bound) override;
    void refreshSelfProfile() override;
    const RaceRankItemData* ownSavedRow() const override;

  private:
    /// A prize is claimed only once the race is over, and only once.
    bool claimOffered() const;
};

}  // namespace Quorrel
