#pragma once

#include <memory>

#include "monetization/ShopCellList.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
}  // namespace engine

namespace Quorrel {

class ShopLogic;

/// The full-screen shop: the shop list with a blank spacer first, replayed with a pop-in
/// whenever it is rebuilt; the back button pops the cells out and closes, offering free coins
/// to a player short of them.
class ShopUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(ShopUI)

    /// Below this many coins the closing shop offers a rewarded video.
    static constexpr int FreeCoinsBelow = 300;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnResume() override;
    void RegisterEventMessage() override;
    void UnRegisterEventMessage() override;

    void OnClickBack();
    void RefreshAllItem() { list->RefreshAllItem(); }
    void PlayRefreshAni();

    engine::Button* BackBtn = nullptr;
    std::unique_ptr<ShopCellList> list;
    bool IsCanCtrl = false;
    ShopLogic* shopLogic = nullptr;
    bool OldRemoveads = false;

  private:
    void OnRefreshShopList(Vastrel::BaseEventParams* params);
    void AfterPopOut();
};

}  // namespace Quorrel
