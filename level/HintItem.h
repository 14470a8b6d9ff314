#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/data/ItemType.h"

namespace engine {
class Animator;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Vastrel {
class TavoTimer;
}

namespace Quorrel {

/// The display of one tool button of the in-game screen: stock or price, the free badge on the
/// tool's tutorial level, and a jump that points at the player's most used tool when the tray
/// fills up and the player has been idle for a while.
class HintItem : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(HintItem)

    /// Idle seconds before the button jumps.
    static constexpr float ShinyInterval = 15;

    ItemType Type = ItemType::Hint;
    /// Every text showing the price: the template's children named "ShowPrice".
    std::vector<engine::Text*> ShowPrice;
    /// The stock; its parent node is the count badge.
    engine::Text* ShowNum = nullptr;
    /// The button has a shine effect (a template flag until effects exist).
    bool UIEffect = false;
    engine::Animator* anim = nullptr;
    engine::Node* FreeObj = nullptr;
    engine::Node* PriceObj = nullptr;
    engine::Node* NumObj = nullptr;
    /// Sprite paths: [0] with nothing to use, [1] when free or in stock.
    std::vector<std::string> background;
    engine::Image* Icon = nullptr;
    std::shared_ptr<Vastrel::TavoTimer> timer;

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
    /// Redraws, once the data tables the tutorial gates read are loaded.
    void onEnable() override;
    void onDestroy() override;

    /// Redraws the button from the stock, the wallet and the tutorial gates; the flag is kept
    /// for its callers and changes nothing.
    void Refresh(bool isGetExtraPiece = false);
    /// After a use has been charged.
    void Use() { Refresh(false); }
    void SetGuideFree();
    void UnsetGuideFree();
    /// Starts the idle timer, or restarts it; a button with neither shine nor animator has none.
    void StartShiny();
    /// The player did something: the idle time starts over.
    void ResetShiny();
    /// The idle time ran out: jumps when this is the most used tool and the tray is burdened.
    void animHint();

  private:
    engine::Node* countBadge() const;
};

}  // namespace Quorrel
