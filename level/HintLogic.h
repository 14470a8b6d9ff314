#pragma once

#include <string>

#include "foundation/data/ItemType.h"

namespace engine {
struct SpriteDef;
}

namespace Quorrel {

class ItemElement;

/// The tool economy: what a hint, take-out or shuffle costs, whether the player can afford one,
/// the charge of a use with its analytics event, and the icon and count text every screen shows
/// for an item. Stateless; its callers test CanUseItem before the board acts and UseItem after.
class HintLogic {
  public:
    /// Coins per use with none in stock; 0 for items that are not tools.
    int GetOriginalPrice(ItemType type) const;
    int GetHintPrice(ItemType type) const { return GetOriginalPrice(type); }
    /// A piece in stock, or coins enough for the price; always on the tool's tutorial level,
    /// where a use is free.
    bool CanUseItem(ItemType type) const;
    /// Charges one use that the board has already made: nothing on the tool's tutorial level,
    /// else a stock piece, else the price in coins; counts hint and take-out uses and raises the
    /// tool's event. False, with nothing counted or raised, when the coins fall short.
    bool UseItem(ItemType type);

    /// The Item row of `type` (its Id is the type + 1), or null with the table's warning.
    ItemElement* GetTableElementByItemType(ItemType type) const;
    /// The item's icon in the common atlas; null without a row or sprite.
    const engine::SpriteDef* GetElementIconSpriteByItemType(ItemType type) const;
    /// The count of a reward or pack as shown beside its icon: "+5" for pieces, minutes of
    /// unlimited lives and double score as "45m", "2h" or "1.5h".
    static std::string GetElementIconCountStr(int count, ItemType type);
};

}  // namespace Quorrel
