#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "monetization/CashBarType.h"
#include "ui/BaseUI.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quorrel {

class CashBarWidget;
class FlyCashOpenEventParams;

/// The coin-fly overlay: coins burst out of a start point and fly into the coin icon of one of
/// its two coin bars, which then counts from the old shown amount to the new one. Overlapping
/// flies share the one overlay and end together.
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
    /// One fly; completes when it and every fly that overlapped it have ended.
    engine::Task<void> Fly(std::shared_ptr<FlyCashOpenEventParams> openParam);
    /// Starts `count` coins at random moments within `totalTime` seconds of real time.
    void FlyManyCashes(engine::Vec2 startPos, engine::Vec2 finishPos, int count, float totalTime);
    /// One coin: a burst around `startPos`, then the flight into `finishPos` (world positions).
    void FlyOneCash(engine::Vec2 startPos, engine::Vec2 finishPos);

    CashBarWidget* WithPlusCashBar = nullptr;
    CashBarWidget* NoPlusCashBar = nullptr;
    /// The coin template, cloned once per flying coin.
    engine::Node* CashObj = nullptr;
    /// The count range of the latest fly.
    int fromCash = 0;
    int toCash = 0;
    /// Flies now running on the overlay.
    int sameTimeCount = 0;
    /// The template's places and sizes of the two bars, in the overlay's space.
    engine::Vec2 withPlusHome, noPlusHome, withPlusSize, noPlusSize;

  private:
    /// Lays the overlay's bar over the coin bar of the topmost screen beneath that shows one, at
    /// its size, so the count runs where the player reads the coins and covers nothing else;
    /// with no such bar it stands where the template puts it.
    void placeOverBarBeneath(CashBarWidget& bar) const;

    static engine::Task<void> FlyFlow(engine::Ref<FlyCashUI> self,
                                      std::shared_ptr<FlyCashOpenEventParams> openParam);
};

}  // namespace Quorrel
