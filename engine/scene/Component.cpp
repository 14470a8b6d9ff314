#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Component::~Component() {
    if (SceneManager::exists()) SceneManager::current().unregisterComponent(this);
}

void Component::setEnabled(bool enabled) {
    if (isEnabled == enabled) return;
    isEnabled = enabled;
    // What the tree draws and hits follows from it, even while the node is inactive.
    Node::markChanged();
    if (!owner || destroyed || !owner->activeInHierarchy() || !awoken) return;
    if (enabled && !enabledCalled) {
        enabledCalled = true;
        onEnable();
    } else if (!enabled && enabledCalled) {
        enabledCalled = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return owner && !destroyed && isEnabled && owner->activeInHierarchy();
}

void Component::run(Task<void> task, std::string label) {
    if (task.done()) {
        if (task.failed()) task.detach(std::move(label));  // logs the failure
        return;
    }
    // Finished tasks are dropped the next time a task is added; a failure is logged at once.
    std::erase_if(tasks, [](const Task<void>& t) { return t.done() && !t.failed(); });
    for (auto& t : tasks)
        if (t.failed()) t.detach(label);
    std::erase_if(tasks, [](const Task<void>& t) { return !t.valid(); });
    tasks.push_back(std::move(task));
}

size_t Component::runningTasks() const {
    size_t n = 0;
    for (auto& t : tasks) n += t.valid() && !t.done();
    return n;
}

void Component::configure(const nlohmann::json& properties, const TemplateContext&) {
    if (properties.contains("enabled")) isEnabled = properties.at("enabled").get<bool>();
}

}  // namespace engine
