#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
namespace Vastrel {
class BaseEventParams;
}

namespace Quorrel {

/// The coin bar of every screen that shows coins: the shown coin count, the coin icon that
/// flying coins aim at, a shop button and a sale badge while an offer runs. The two bars of the
/// coin-fly overlay count up instead of following the bus.
class CashBarWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(CashBarWidget)

    /// Optional: a display-only bar has none.
    engine::Button* ShopBtn = nullptr;
    engine::Text* CashTxt = nullptr;
    engine::Node* SaleObj = nullptr;
    engine::Node* AddObj = nullptr;
    engine::Node* CoinObj = nullptr;
    /// Set by the overlay on its own bars, which ignore "UpdateCashBar".
    bool IsInFlyCashUI = false;

    /// Starts a count-up from `from` to `to`; completes on the first frame after it has ended,
    /// which a later count-up on this bar postpones.
    engine::Task<void> AddCash(int from, int to);
    /// Shows the process-wide displayed coin count.
    void UpdateInfo();
    /// "UpdateCashBar": follows the displayed count unless this is an overlay bar.
    void UpdateInfo(Vastrel::BaseEventParams* params);
    void UpdateSale();
    void UpdateCash();
    void OnOpenShop();
    void RegisterEvents();
    void UnregisterEvents();
    void AddListeners() {}

    /// The value the last count-up frame showed; -1 before any.
    int shownCash() const { return cash; }
    bool isCounting() const { return isStart; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    int cash = -1;
    float duration = 0.5f;
    int from = 0, to = 0;
    bool isStart = false;
    float runningTime = 0;
};

}  // namespace Quorrel
