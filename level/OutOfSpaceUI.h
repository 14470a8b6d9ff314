#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The out-of-space dialog "OutOfSpaceUI", opened half a second after the tray fills: play on
/// for coins (the hint tool clears room once or twice, or the take-out tool once), open the
/// shop, or give up through the fail screen.
class OutOfSpaceUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(OutOfSpaceUI)

    engine::Button* ShopBtn = nullptr;
    engine::Button* GiveUpBtn = nullptr;
    engine::Button* PlayOnBtn = nullptr;
    engine::Text* TextCostCoin = nullptr;
    engine::Node* lifeNode = nullptr;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// Short of coins: the shop opens over the dialog and nothing is charged.
    void OnPlayOn();
    void OnShop();
    void OnGiveUp();
    /// Charges the life at stake, then reports the failure.
    void failTrack();

    static int Price();

  private:
    static engine::Task<void> PlayOnFlow(engine::Ref<OutOfSpaceUI> self);
    static engine::Task<void> QuitFlow(engine::Ref<OutOfSpaceUI> self);
    static engine::Task<void> RetryFlow(engine::Ref<OutOfSpaceUI> self);
};

}  // namespace Quorrel
