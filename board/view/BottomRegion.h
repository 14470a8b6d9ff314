#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Node;
}

namespace Quorrel {

class MatchTile;

/// The tray of the level screen: the seven slot anchors and the take-out column anchors, and
/// the flights that bring tiles to their slots. What the tray holds is decided by the board
/// model; this moves the tile objects and says when each has landed.
class BottomRegion : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(BottomRegion)

    /// The scene's tray, or null; cleared when its object goes (a scene reload).
    static inline BottomRegion* instance = nullptr;

    /// The slot anchors, left to right.
    std::vector<engine::Node*> CardList;
    /// The take-out column anchors.
    std::vector<engine::Node*> MagnetCardList;
    /// Flight speed in canvas units per second.
    float speedK = 1500;

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
    void onDestroy() override;

    /// Slot `i`'s anchor, the last slot for positions beyond it.
    engine::Node* Slot(int i) const;
    /// Flies `tile` to slot `slot`, replacing its running flight: from the board through the
    /// moving area on a straight line, within the tray with the default ease, at speedK.
    /// On arrival the tile joins its slot and `landed` runs; a replaced flight never lands.
    void MoveToSlot(MatchTile& tile, int slot, bool fromBoard, std::function<void()> landed);
    /// Puts the tile on its slot at once, without a flight.
    void SnapToSlot(MatchTile& tile, int slot);
    /// Anchors 0 to 2 shown, the others hidden until a tile first goes to them.
    void InitMagnetArea();
    /// Flies `tile` onto take-out column `column`, `n` tiles up (10 units each), replacing its
    /// running flight; `landed` runs when it arrives.
    void MoveToMagnet(MatchTile& tile, int column, int n, std::function<void()> landed);

    // The tool buttons' operations on the running level; each false (or null) when none runs.
    /// The take-out tool would move tiles now.
    bool CanMagnet() const;
    /// The take-out tool; true when tiles moved, so the tool is charged.
    bool Magnet();
    /// The hint tool; true when tiles fly in, so the tool is charged.
    bool Hint();
    /// The tile the tutorial's hand points at.
    MatchTile* getGuideTile();
};

}  // namespace Quorrel
