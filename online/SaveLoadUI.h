#pragma once

#include <functional>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "online/SaveLoadBaseUI.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

/// The cloud-save hub of a signed-in player: Save, Load and Sign out, with a badge naming the
/// provider. It stays open below the select screen.
class SaveLoadUI : public SaveLoadBaseUI {
  public:
    ENGINE_COMPONENT_NAME(SaveLoadUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    engine::Button* saveBtn = nullptr;
    engine::Button* loadBtn = nullptr;
    engine::Button* signOutBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Node* appleNode = nullptr;
    engine::Node* facebookNode = nullptr;
    /// Runs after signing out; the cloud save sets it to reopen the sign-in window.
    std::function<void()> signOutAction;

  private:
    static engine::Task<void> OpenSelect(engine::Ref<SaveLoadUI> self, bool isSave);
    void OnSignOut();
};

}  // namespace Quorrel
