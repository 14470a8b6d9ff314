#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "monetization/CashBarType.h"
#include "ui/BaseUI.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class FlyCashOpenEventParams;

/// The coin-fly overlay: brings the coin count every coin bar shows up to date after a gain and
/// shows the new count on one of its own two bars. The coins themselves do not fly yet: a flight
/// ends on the next frame.
class FlyCashUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(FlyCashUI)

    /// The coin count that every coin bar shows. May lag behind the wallet while a coin fly is
    /// pending; not saved.
    static inline int CurDisplayCash = 0;
    /// Keeps CurDisplayCash with the wallet after a spend; at every start, as the bus is emptied
    /// by a restart.
    static void FollowWallet();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// One flight: completes when no flight is left on the overlay, which closes after the last.
    engine::Task<void> Fly(std::shared_ptr<FlyCashOpenEventParams> openParam);

    engine::Node* WithPlusCashBar = nullptr;
    engine::Node* NoPlusCashBar = nullptr;
    /// The count range of the latest flight.
    int fromCash = 0;
    int toCash = 0;
    /// Flights now running on the overlay.
    int sameTimeCount = 0;

  private:
    static engine::Task<void> FlyFlow(engine::Ref<FlyCashUI> self,
                                      std::shared_ptr<FlyCashOpenEventParams> openParam);
    engine::Node* barOf(CashBarType type) const;
    void showBar(CashBarType type, int count);
};

}  // namespace Quorrel
