#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/core/BaseEventParams.h"

namespace engine {
class Canvas;
class Node;
}  // namespace engine

namespace Vastrel::UI {

class BaseUI;

/// The screen manager: opens screens by name, keeps the open ones in a stack (bottom first,
/// sorting order 200 + 100 × position), pauses the screen below a new one and hides closed
/// screens for reuse. One lives in the main scene with its roots "ShowUIRoot" and "HiddenRoot".
class UIManager : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(UIManager)
    static constexpr int ORDER_INTERVAL = 100;
    static constexpr int ORDER_START = 200;

    /// The live manager; a new scene's manager takes over once the old one is gone.
    static UIManager* Instance();

    /// Opens (or re-opens) the screen named by `data` (a UIOpenEventParams). Null, with an error
    /// logged, for another class, a missing template or a template without a BaseUI.
    BaseUI* OpenUI(const std::shared_ptr<BaseEventParams>& data);
    /// Hides the open screen named by `data` (a UICloseEventParams).
    void CloseUI(const std::shared_ptr<BaseEventParams>& data);
    void PauseLowerUI();
    void ResumeLowerUI();
    void RefreshSortOrder();
    BaseUI* GetUIByName(std::string_view name) const;
    /// The top screen's name; nothing when no screen is open.
    std::optional<std::string> GetTopUIName() const;
    std::vector<std::string> GetStackUINames() const;
    /// `current`'s position in the local space of the root canvas.
    engine::Vec2 GetTransformInUiPosition(const engine::Node* current) const;

    engine::Node* hiddenRoot = nullptr;
    engine::Node* ShowUIRoot = nullptr;
    engine::Canvas* uicanvas = nullptr;
    std::vector<BaseUI*> uiStack;
    std::vector<BaseUI*> hiddenList;

    void awake() override;
    void onDestroy() override;

  private:
    static void SetUICanvasOrder(BaseUI* ui, int canvasOrder);
    BaseUI* FetchUIInHiddenList(std::string_view name);
    BaseUI* Create(const std::string& name);
};

}  // namespace Vastrel::UI
