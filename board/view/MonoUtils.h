#pragma once

#include <string>
#include <vector>

#include "board/model/TileKind.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// The board's scene values: the tile pictures and backgrounds by sprite path, the tile size,
/// the stack step and the layer tiles fly through. The tile constants are the model's, named
/// here too because the scene code knows them as this component's.
class MonoUtils : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(MonoUtils)

    static constexpr int goldenType = TileKind::goldenType;
    static constexpr int goldenStepMax = TileKind::goldenStepMax;
    static constexpr int collectType = TileKind::collectType;

    /// The running board's, or null; cleared when its object goes.
    static inline MonoUtils* instance = nullptr;

    /// One tile on the board, in canvas units.
    engine::Vec2 TileSize{132, 130};
    /// How far each tile of a stack is shifted from the one below toward the stack's side.
    float DisCard = 10;
    /// The picture of each ordinary type ("tiles/0" …), one per tile-table row.
    std::vector<std::string> CardTypes;
    std::string normalBg = "tiles/normalBg";
    std::string sunBg = "tiles/sunBg";
    std::string sNormalBg = "tiles/sNormalBg";
    std::string sSunBg = "tiles/sSunBg";
    std::string sunSprite = "tiles/sun";
    /// Shown for a type no picture exists for, so a bad type is visible instead of blank.
    std::string placeholder = "tiles/placeholder";
    /// The collect event's pictures; the running event picks one (coffee until events run).
    std::string coffeeSprite = "tiles/coffee";
    std::string cakeSprite = "tiles/cake";
    /// Where tiles fly from the board to the tray, found by name in the scene.
    engine::Ref<engine::Node> MoveArea;

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
    void onDestroy() override;

    /// One picture per tile-table row (the loaded table's rows, else the atlas's numbered faces).
    void BindCardTypes();
    void BindCardTypes(int rows);
    /// The picture of an ordinary type; the placeholder (logged) for a type outside CardTypes.
    const std::string& CardTypeSprite(int type) const;
    /// The collect tile's picture of the running collect theme.
    const std::string& getCollectSprite() const;
    /// The moving area, looked up again when it was not there at wake-up.
    engine::Node* moveArea();

  private:
    std::string atlasName = "tiles";
};

}  // namespace Quorrel
