/*
 * Opens, fills and closes panels built from templates under one root node that outlives scene
 * loads. Opening attaches a marker component holding the owner's lost callback; destroying the
 * node fires it, while closing clears it first. The other calls take a reference that may have
 * gone stale and look up a child by name to hook a click or set text.
 */
#include "sdk/system/SystemPanelHost.h"

#include "engine/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace sdk {
namespace {

// Marks an open panel; tells its owner when it is destroyed unanswered.
class SystemPanel : public engine::Component {
  public:
    std::function<void()> onLost;
    void onDestroy() override {
        if (!onLost) return;
        // Moved out and cleared before the call, so it runs at most once even if the owner's code
        // leads back here.
        auto lost = std::move(onLost);
        onLost = nullptr;
        lost();
    }
};

engine::Node* root() {
    auto& scenes = engine::SceneManager::current();
    if (engine::Node* existing = scenes.findRoot(SystemPanelHost::RootName)) return existing;
    engine::Node* node = engine::Node::create(SystemPanelHost::RootName);
    node->setAnchors({0, 0}, {1, 1});
    auto* canvas = node->add<engine::Canvas>();
    canvas->sortingOrder = SystemPanelHost::SortingOrder;
    scenes.dontDestroyOnLoad(node);
    return node;
}

}  // namespace

engine::Ref<engine::Node> SystemPanelHost::open(const std::string& name, std::function<void()> onLost) {
    engine::Node* panel = engine::Engine::current().resources().instantiate("System/" + name, root());
    panel->add<SystemPanel>()->onLost = std::move(onLost);
    engine::Node::markChanged();
    return engine::Ref<engine::Node>(panel);
}

void SystemPanelHost::close(const engine::Ref<engine::Node>& panel) {
    engine::Node* node = panel.tryGet();
    if (!node) return;
    // Must come before destroy(), or onDestroy would report an answered panel as lost.
    if (auto* marker = node->get<SystemPanel>()) marker->onLost = nullptr;
    node->destroy();
    engine::Node::markChanged();
}

bool SystemPanelHost::onClick(const engine::Ref<engine::Node>& panel, const std::string& button,
                              std::function<void()> onTap) {
    // A destroyed panel, a missing child and a child without a Button all end in the same false.
    engine::Node* node = panel.tryGet() ? panel->find(button) : nullptr;
    auto* widget = node ? node->get<engine::Button>() : nullptr;
    if (!widget) return false;
    widget->onClick.add(std::move(onTap));
    return true;
}

bool SystemPanelHost::setText(const engine::Ref<engine::Node>& panel, const std::string& child,
                              std::string text) {
    engine::Node* node = panel.tryGet() ? panel->find(child) : nullptr;
    auto* label = node ? node->get<engine::Text>() : nullptr;
    if (!label) return false;
    label->setText(std::move(text));
    return true;
}

}  // namespace sdk
