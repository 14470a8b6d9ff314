#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "monetization/ShopCellList.h"

namespace engine {
class Image;
class Node;
}  // namespace engine
namespace Vastrel {
class BaseEventParams;
}

namespace Quorrel {

class ShopLogic;

/// The home screen's shop page: the shop list as the full-screen shop shows it, over a
/// background that fades in while the page is entered and out when another page is.
class ShopPage : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(ShopPage)

    /// The home screen enters the page.
    void initView();
    /// The home screen shows another page.
    void outView();
    /// Rebuilds while the page takes input.
    void refreshView();

    engine::Node* noneNode = nullptr;
    engine::Image* bgMask = nullptr;
    /// The mask's shown alpha and the seconds of a full fade; set on the template.
    float alpha = 0.6f;
    float fadeTime = 0.3f;
    std::unique_ptr<ShopCellList> list;
    bool IsCanCtrl = false;
    ShopLogic* shopLogic = nullptr;
    bool OldRemoveads = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    void OnRefreshShopList(Vastrel::BaseEventParams* params);
    void PlayRefreshAni();
    void fadeTo(float target);
};

}  // namespace Quorrel
