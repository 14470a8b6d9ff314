#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "online/AdInfo.h"
#include "online/AppInfo.h"
#include "online/PlacementType.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

/// One promotion block: a holder for the creative and a button over the whole block that
/// opens the promoted game's store page. The home page has one; the level-clear bar's first
/// block is the template of the others. Hidden while it shows no creative.
class BlockAdWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(BlockAdWidget)

    /// Puts `adInstanceObj` in the holder in place of the previous creative and shows the
    /// block; without an instance the block stays hidden and keeps what it showed before.
    void Show(engine::Ref<engine::Node> adInstanceObj, std::optional<AppInfo> appInfo, AdInfo adInfo,
              PlacementType placementType, int clearPos);
    /// The store page of the promoted game, then the click report; a game without an id for
    /// the running store only logs.
    void OnSelect();

    void awake() override;
    void onEnable() override;

    engine::Node* AdObj = nullptr;
    engine::Button* SelfButton = nullptr;
    std::optional<AppInfo> appInfo;
    AdInfo adInfo;
    PlacementType placementType = PlacementType::MainBlock;
    int clearPos = 0;
    bool isShowActive = false;

  private:
    void Bind();
    bool bound = false;
    bool buttonBound = false;
};

}  // namespace Quorrel
