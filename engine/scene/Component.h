#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"

namespace engine {

class Node;
class SceneManager;

/// Where a template's component properties come from, for error messages.
struct TemplateContext {
    std::string file;     // resource path of the template ("UI/DemoUI")
    std::string pointer;  // JSON pointer of the component inside it
};

/// Roles of the widget components that the per-frame UI walks look for, so they can test a
/// bit instead of casting every component of every node.
enum ComponentRole : uint32_t {
    RoleCanvas = 1u << 0,
    RoleCanvasGroup = 1u << 1,
    RoleGraphic = 1u << 2,
    RoleRectMask = 1u << 3,
    RoleLayoutGroup = 1u << 4,
    RoleContentSizeFitter = 1u << 5,
    RoleLayoutElement = 1u << 6,
    RoleText = 1u << 7,
};

/// Behaviour attached to a node. Life cycle follows the node's active state: `awake` once when
/// the node is first active, `onEnable`/`onDisable` as it becomes active and inactive, `start`
/// before the first `update`, `update` once a frame while active, `onDestroy` once.
class Component : public Object {
  public:
    ~Component() override;

    Node* node() const { return owner; }
    uint32_t roles() const { return roleMask; }
    bool enabled() const { return isEnabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    /// Runs `task` for as long as this component lives: destroying the component cancels it.
    void run(Task<void> task, std::string label = "component task");
    size_t runningTasks() const;

    /// The registered type name (the name templates use).
    virtual std::string typeName() const { return "Component"; }
    /// Reads the properties a template gives this component. Throws std::runtime_error for a
    /// bad value; the template reader adds the file and place.
    virtual void configure(const nlohmann::json& properties, const TemplateContext& context);

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

  protected:
    void addRole(uint32_t role) { roleMask |= role; }

  private:
    friend class Node;
    uint32_t roleMask = 0;
    friend class SceneManager;

    Node* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool enabledCalled = false;
    bool started = false;
    size_t slot = SIZE_MAX;  // index in the scene's update list
    std::vector<Task<void>> tasks;
};

}  // namespace engine
