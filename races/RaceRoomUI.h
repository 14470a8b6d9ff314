#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "events/GActivity.h"
#include "races/RaceUI.h"
#include "ui/UIUtil.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class RankItemsTip;
class RaceRowItem;
class RaceRankItemData;
class RewardData;

/// The skeleton both room windows share: the status view, the table load that binds five
/// row views only while the status is unchanged, the prize pop-over, the profile editor from
/// the player's own row and the close that runs the opener's callback once.
class RaceRoomUI : public RaceUI {
  public:
    engine::Node* duringNode = nullptr;
    engine::Node* goNode = nullptr;
    engine::Text* countdownText = nullptr;
    engine::Node* resultNode = nullptr;
    engine::Animator* resultClockAnim = nullptr;
    engine::Node* waitNode = nullptr;
    engine::Node* displayNode = nullptr;
    engine::Node* networkErrorNode = nullptr;
    engine::Node* rankNode = nullptr;
    RankItemsTip* boxTip = nullptr;
    engine::Button* closeBtn = nullptr;

    virtual void initView() = 0;
    virtual void updateMyRank() = 0;
    /// Loads the table and binds the rows unless the status changed meanwhile.
    void initRankView();
    void setCountdownText();
    virtual void hideBoxTips();
    void showBoxTips(const std::vector<RewardData>& list, engine::Vec2 position);
    /// Only the player's own row opens the profile editor.
    void changeAvatar(RaceRowItem* row);
    void closeUI();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;
    void update() override;

  protected:
    virtual GActivity& race() const = 0;
    virtual int secondsLeft() const = 0;
    virtual const char* owner() const = 0;
    virtual const char* rowTemplate() const = 0;
    virtual engine::Task<bool> fetchRankList() = 0;
    /// The rows of the table for the five views, in view order.
    virtual void bindRows() = 0;
    /// After a successful load, whether or not the rows were bound.
    virtual void afterLoad(bool bound) = 0;
    virtual void refreshSelfProfile() = 0;
    virtual const RaceRankItemData* ownSavedRow() const = 0;
    /// Shows the status parts; false when the race view is hidden.
    bool showStatusParts();
    /// The five row views, made from the row template where missing.
    template <class T>
    std::vector<T*> rowViews() {
        constexpr int kRows = 5;
        return Vastrel::UI::UIUtil::AddChildrenInLayoutGroup<T>(rankNode, rowTemplate(), kRows);
    }

  private:
    static engine::Task<void> RankViewFlow(engine::Ref<RaceRoomUI> self);
    // Counts the closings, so a load that outlives its showing binds nothing.
    int closings = 0;
};

}  // namespace Quorrel
