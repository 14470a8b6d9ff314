#include "level/HintLogic.h"

#include <charconv>

#include "engine/core/Log.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/TavoResManager.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/ItemTable.h"

namespace Quorrel {

namespace {

void raiseUseEvent(ItemType type, int cost) {
    auto fill = [cost](ToolUseTrackEvent& e) {
        e.IsUseCash = cost > 0;
        e.CostCash = cost;
        e.Trigger();
    };
    switch (type) {
        case ItemType::Hint: {
            HintTrackEvent e;
            fill(e);
            break;
        }
        case ItemType::Grid: {
            GridTrackEvent e;
            fill(e);
            break;
        }
        case ItemType::Shuffle: {
            ShuffleTrackEvent e;
            fill(e);
            break;
        }
        default:
            break;
    }
}

}  // namespace

int HintLogic::GetOriginalPrice(ItemType type) const {
    switch (type) {
        case ItemType::Hint:
            return GameConfig::HintCash;
        case ItemType::Grid:
            return GameConfig::GridCash;
        case ItemType::Shuffle:
            return GameConfig::ShuffleCash;
        default:
            return 0;
    }
}

bool HintLogic::CanUseItem(ItemType type) const {
    // A use on the tool's tutorial level costs nothing, and the tutorial masks everything but
    // the tool: sending a short wallet to the shop there would leave no way on.
    if (LogicMng::Instance().GuideLogic.isGuideLevelByItemType(type)) return true;
    const PlayerData& player = DataMng::Instance().PlayerData;
    return player.getItemNum(type) > 0 || player.Cash >= GetOriginalPrice(type);
}

bool HintLogic::UseItem(ItemType type) {
    if (LogicMng::Instance().GuideLogic.isGuideLevelByItemType(type)) return true;
    PlayerData& player = DataMng::Instance().PlayerData;
    int cost = 0;
    if (player.getItemNum(type) > 0) {
        player.delItemNum(type, 1);
    } else {
        cost = GetOriginalPrice(type);
        // The callers tested CanUseItem; a refusal here means the wallet changed in between, and
        // an unpaid use must not count or be reported as paid.
        if (!player.delCash(cost)) {
            engine::Log::error("HintLogic::UseItem: " + std::to_string(player.Cash) + " coins cannot pay " +
                               std::to_string(cost) + " for item " + std::to_string(int(type)));
            return false;
        }
    }
    if (type == ItemType::Hint || type == ItemType::Grid) {
        OtherData& other = DataMng::Instance().OtherData;
        ++other.itemUseNum[type];
        other.Save();
    }
    raiseUseEvent(type, cost);
    return true;
}

ItemElement* HintLogic::GetTableElementByItemType(ItemType type) const {
    return GameTable::GetTable<ItemTable>().GetElement(int(type) + 1);
}

const engine::SpriteDef* HintLogic::GetElementIconSpriteByItemType(ItemType type) const {
    const ItemElement* row = GetTableElementByItemType(type);
    if (!row) return nullptr;
    return Vastrel::TavoResManager::Instance().LoadSprite("common/" + row->Icon);
}

std::string HintLogic::GetElementIconCountStr(int count, ItemType type) {
    if (type != ItemType::UnlimitedLife && type != ItemType::DoubleScore) return "+" + std::to_string(count);
    if (count < 60) return std::to_string(count) + "m";
    if (count % 60 == 0) return std::to_string(count / 60) + "h";
    // The shortest text that reads back as the same float, with '.' whatever the locale (1.5h).
    const float hours = float(count % 60) / 60.0f + float(count / 60);
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, hours).ptr;
    return std::string(buf, end) + "h";
}

}  // namespace Quorrel
