#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/data/RewardData.h"
#include "races/RaceRankItemData.h"
#include "ui/SVItem.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// What every row of a room table shows: the place (first-place badge, rank badge or number),
/// avatar, name and score, drawn from one saved row; taps go to the owner's callbacks.
class RaceRowItem : public SVItem {
  public:
    engine::Node* rankNode = nullptr;
    engine::Button* itemBtn = nullptr;
    engine::Image* itemBg = nullptr;
    engine::Image* rankFirst = nullptr;
    engine::Image* rankImg = nullptr;
    engine::Text* rankText = nullptr;
    engine::Image* headImg = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* scoreBg = nullptr;
    engine::Text* scoreText = nullptr;
    std::vector<std::string> bgSprite;
    std::vector<std::string> scoreSprite;
    std::vector<std::string> rankSprite;

    /// The bound row; none for an empty row.
    const RaceRankItemData* row() const { return bound.playerId.empty() ? nullptr : &bound; }
    std::function<void(RaceRowItem*)> itemAction;

    /// Binds a copy of the row (none: the row is drawn empty) and draws it.
    void bind(const RaceRankItemData* data);
    void setRankStyle(int rank);
    /// An empty name is the player's own before a nick name is chosen.
    void RefreshName(const std::string& name);
    void RefreshHead(int avatarIndex);
    void onBtnClick();

    void awake() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    virtual const char* owner() const = 0;
    /// Draws the bound row's own parts after the shared ones.
    virtual void draw(const RaceRankItemData& data) = 0;
    /// The rank badge's parent (Zir Oder's frame) follows the badge.
    virtual bool badgeParentFollows() const { return false; }

    RaceRankItemData bound;
};

}  // namespace Quorrel
