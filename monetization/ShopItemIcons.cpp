/*
 * Shows the tools contained in a shop row as a line of icons, reusing the copies left under the
 * parent by earlier calls. It gathers the tools with a positive count, clones the template until
 * there are enough icons, then fills the needed ones and hides the rest.
 */
#include "monetization/ShopItemIcons.h"

#include <utility>
#include <vector>

#include "engine/scene/Node.h"
#include "foundation/data/ItemType.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IapShopElement.h"
#include "ui/IconItem.h"
#include "ui/UIUtil.h"

namespace Quorrel {

int ShopItemIcons::Fill(engine::Node* parent, engine::Node* itemTemplate, const IapShopElement& row) {
    std::vector<std::pair<ItemType, int>> tools;
    for (const auto& pair : {std::pair{ItemType::Grid, row.GridNum}, std::pair{ItemType::Hint, row.HintNum},
                             std::pair{ItemType::Shuffle, row.ShuffleNum},
                             std::pair{ItemType::UnlimitedLife, row.UnlimitedLife}})
        if (pair.second > 0) tools.push_back(pair);
    // The count is still right without nodes to fill, so a caller can rely on it either way.
    if (!parent || !itemTemplate) return static_cast<int>(tools.size());
    itemTemplate->setActive(false);
    std::vector<engine::Node*> icons;
    // Whatever child is not the template counts as a reusable icon, so the parent must hold
    // nothing else. With 3 old copies and a row of 2 grids and 1 shuffle, two icons are filled,
    // the third is hidden and 2 is returned.
    for (size_t i = 0; i < parent->childCount(); ++i)
        if (parent->child(i) != itemTemplate) icons.push_back(parent->child(i));
    while (icons.size() < tools.size()) icons.push_back(Vastrel::UI::UIUtil::Clone(itemTemplate, parent));
    const HintLogic& hints = LogicMng::Instance().HintLogic;
    for (size_t i = 0; i < icons.size(); ++i) {
        icons[i]->setActive(i < tools.size());
        if (i >= tools.size()) continue;
        auto* icon = icons[i]->get<IconItem>();
        if (!icon) continue;
        const auto [type, count] = tools[i];
        if (const engine::SpriteDef* sprite = hints.GetElementIconSpriteByItemType(type))
            icon->setIcon("common/" + sprite->name);
        icon->setCount(HintLogic::GetElementIconCountStr(count, type));
    }
    return static_cast<int>(tools.size());
}

}  // namespace Quorrel
