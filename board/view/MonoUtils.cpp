/*
 * Supplies the tile views and the board layout with sprite paths, the tile size and the stack step
 * through one scene-wide instance. Properties must be read before waking, because waking builds
 * the list of type pictures from the atlas name. The number of pictures comes from the tile table
 * when it is loaded, otherwise from the atlas.
 */
#include "board/view/MonoUtils.h"

#include "board/content/TileTable.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

ENGINE_COMPONENT(MonoUtils);

void MonoUtils::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // TileSize is an array of width and height; a property that is absent keeps its default.
    if (properties.contains("TileSize"))
        TileSize = {properties.at("TileSize").at(0).get<float>(),
                    properties.at("TileSize").at(1).get<float>()};
    DisCard = properties.value("DisCard", DisCard);
    atlasName = properties.value("atlas", atlasName);
}

void MonoUtils::awake() {
    instance = this;
    moveArea();
    BindCardTypes();
}

void MonoUtils::onDestroy() {
    // A newer instance may already have taken over, and it must not be cleared by the old one
    // going away.
    if (instance == this) instance = nullptr;
}

void MonoUtils::BindCardTypes() {
    if (GameTable::IsInit()) {
        try {
            BindCardTypes(int(GameTable::GetTable<TileTable>().GetAllElement().size()));
            return;
        } catch (const std::logic_error&) {
            // No tile table in this registry: fall back to the atlas.
        }
    }
    // Counts faces named 0, 1, 2 and so on up to the first gap: an atlas with 0, 1 and 3 gives 2.
    int faces = 0;
    if (engine::Resources::exists())
        if (auto atlas = engine::Resources::current().atlas(atlasName))
            while (atlas->find(std::to_string(faces))) ++faces;
    BindCardTypes(faces);
}

void MonoUtils::BindCardTypes(int rows) {
    CardTypes.clear();
    // The index in the list is the tile type, so type 2 of atlas "tiles" is "tiles/2".
    for (int i = 0; i < rows; ++i) CardTypes.push_back(atlasName + "/" + std::to_string(i));
}

const std::string& MonoUtils::CardTypeSprite(int type) const {
    if (type >= 0 && type < int(CardTypes.size())) return CardTypes[size_t(type)];
    engine::Log::error("MonoUtils: no tile picture for type " + std::to_string(type));
    return placeholder;
}

engine::Node* MonoUtils::moveArea() {
    // The cached node is used while it lives; after that the scene is searched again, and the
    // result may still be null.
    if (engine::Node* n = MoveArea.tryGet()) return n;
    if (engine::SceneManager::exists()) MoveArea = engine::SceneManager::current().find("MoveArea");
    return MoveArea.tryGet();
}

const std::string& MonoUtils::getCollectSprite() const {
    return LogicMng::Instance().GoldenLogic.activity.type == GActivityType::CakeMadness ? cakeSprite
                                                                                        : coffeeSprite;
}

}  // namespace Quorrel
