#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

/// Owns the root objects of the loaded scene and the objects kept across loads, runs the
/// components' start and update steps, frees destroyed objects at the end of the frame and
/// performs deferred scene loads (the game's in-process restart).
class SceneManager {
  public:
    SceneManager();
    ~SceneManager();
    static SceneManager& current();
    static bool exists();

    const std::vector<std::shared_ptr<Node>>& roots() const { return rootNodes; }
    std::vector<std::shared_ptr<Node>>& mutableRoots() { return rootNodes; }
    /// The first root with this name (not destroyed), or null.
    Node* findRoot(std::string_view name) const;
    /// "Root/Child/…" from a root; when no root has the first name, the first object of
    /// that name anywhere (breadth first) is taken as the start.
    Node* find(std::string_view path) const;

    /// Keeps this object (moved to the root level) when another scene is loaded.
    void dontDestroyOnLoad(Node* node);

    /// Builds scenes by name: set by the engine to read resources/Scenes/<name>.json.
    std::function<void(const std::string&)> sceneBuilder;
    /// Loads `name` at the end of the current frame: every root not kept is destroyed first.
    void loadScene(std::string name) { pendingLoad = std::move(name); }
    /// Loads now (start-up only). Throws what the builder throws.
    void loadSceneNow(const std::string& name);
    const std::string& activeSceneName() const { return activeScene; }
    bool hasPendingLoad() const { return pendingLoad.has_value(); }

    template <class T>
    T* findObjectOfType() const {
        for (Component* c : updateList)
            if (c && c->isActiveAndEnabled())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }

    // Frame steps, called by the engine.
    void startAndUpdate();
    void flushDestroys();
    void runPendingLoad();
    void broadcastFocus(bool focused);
    void broadcastPause(bool paused);
    void broadcastQuit();
    /// Destroys everything, kept objects included (engine shut-down).
    void destroyAll();

    // Bookkeeping used by Node and Component.
    void addRoot(std::shared_ptr<Node> node);
    std::shared_ptr<Node> removeRoot(Node* node);
    void deferFree(std::shared_ptr<Object> object);
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    size_t componentCount() const;

  private:
    template <class F>
    void forEachActive(F f);
    void compact();

    std::vector<std::shared_ptr<Node>> rootNodes;
    std::vector<Component*> updateList;  // creation order; null where a component was freed
    size_t freedSlots = 0;
    std::vector<std::shared_ptr<Object>> pendingFree;
    std::optional<std::string> pendingLoad;
    std::string activeScene;
};

template <class T>
T* findObjectOfType() {
    return SceneManager::current().findObjectOfType<T>();
}

}  // namespace engine
