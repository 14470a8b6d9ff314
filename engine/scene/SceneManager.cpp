/*
 * Holds the scene's root nodes and a slot list of its components, and runs the frame steps over
 * them: start, update, freeing and deferred loading. Destroyed objects wait in pendingFree until
 * flushDestroys releases them. A removed component leaves a null in updateList instead of shifting
 * the rest, so walks by index carry on through removals; compact closes the gaps later and
 * renumbers the slots. Exceptions from component calls are logged and stop only that call. A
 * file-wide pointer to one manager serves current().
 */
#include "engine/scene/SceneManager.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {
namespace {
SceneManager* g_current = nullptr;

void report(const char* step, Component* c, const std::exception& e) {
    Log::error(std::string(step) + " of " + c->typeName() + " on " + (c->node() ? c->node()->path() : "?") +
               " failed: " + e.what());
}
}  // namespace

SceneManager::SceneManager() {
    // A manager built while another is current does not replace it.
    if (!g_current) g_current = this;
    Node::markChanged();  // nothing kept of an earlier scene at this address stands
}

SceneManager::~SceneManager() {
    // Runs while g_current is still set, so clean-up code of the dying objects can still call
    // current().
    destroyAll();
    if (g_current == this) g_current = nullptr;
}

SceneManager& SceneManager::current() {
    if (!g_current) throw std::logic_error("no scene: create an engine::Engine first");
    return *g_current;
}

bool SceneManager::exists() {
    return g_current != nullptr;
}

Node* SceneManager::findRoot(std::string_view name) const {
    for (auto& r : rootNodes)
        if (r->name() == name && !r->isDestroyed()) return r.get();
    return nullptr;
}

// "Canvas/Panel/Title" splits into "Canvas" and "Panel/Title"; without a slash the whole path is
// the first name and the start node itself is the answer.
Node* SceneManager::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Node* start = findRoot(first);
    if (!start) {
        // Roots are searched in list order, so a deep match under an earlier root wins over a
        // shallow one under a later root.
        for (auto& r : rootNodes) {
            if (r->isDestroyed()) continue;
            if ((start = r->findDeep(first))) break;
        }
    }
    if (!start) return nullptr;
    return rest.empty() ? start : start->find(rest);
}

void SceneManager::dontDestroyOnLoad(Node* node) {
    if (!node) return;
    // runPendingLoad reads keptOnLoad on roots only, so a child has to become a root for the flag
    // to count.
    if (node->parent()) node->setParent(nullptr, true);
    node->keptOnLoad = true;
}

void SceneManager::loadSceneNow(const std::string& name) {
    // Set before the builder runs, so code called while building sees the new name; it stays set
    // if the builder throws.
    activeScene = name;
    if (sceneBuilder) sceneBuilder(name);
}

void SceneManager::addRoot(std::shared_ptr<Node> node) {
    rootNodes.push_back(std::move(node));
}

std::shared_ptr<Node> SceneManager::removeRoot(Node* node) {
    for (auto it = rootNodes.begin(); it != rootNodes.end(); ++it) {
        if (it->get() == node) {
            // Moved out before the erase, so the caller receives the ownership and the erase
            // releases nothing.
            auto out = std::move(*it);
            rootNodes.erase(it);
            return out;
        }
    }
    return nullptr;
}

void SceneManager::deferFree(std::shared_ptr<Object> object) {
    pendingFree.push_back(std::move(object));
}

void SceneManager::registerComponent(Component* c) {
    // The component remembers its index, which lets unregisterComponent find it without a search.
    c->slot = updateList.size();
    updateList.push_back(c);
}

void SceneManager::unregisterComponent(Component* c) {
    // A second call for the same component finds null in its slot and does nothing, so freedSlots
    // is not counted twice.
    if (c->slot < updateList.size() && updateList[c->slot] == c) {
        updateList[c->slot] = nullptr;
        ++freedSlots;
    }
}

size_t SceneManager::componentCount() const {
    return updateList.size() - freedSlots;
}

// Closes the gaps in place and keeps creation order: A, null, B becomes A, B, with B's slot going
// from 2 to 1.
void SceneManager::compact() {
    size_t out = 0;
    for (Component* c : updateList) {
        if (!c) continue;
        c->slot = out;
        updateList[out++] = c;
    }
    updateList.resize(out);
    freedSlots = 0;
}

void SceneManager::startAndUpdate() {
    // Components added during this step wait for the next frame.
    const size_t count = updateList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList[i];
        if (!c || c->started || !c->isActiveAndEnabled()) continue;
        // Set before the call, so a start that throws is not tried again, and the component still
        // gets its updates.
        c->started = true;
        try {
            c->start();
        } catch (const std::exception& e) {
            report("start", c, e);
        }
    }
    for (size_t i = 0; i < count && i < updateList.size(); ++i) {
        Component* c = updateList[i];
        // A component that became active after the start pass had gone by is not started yet, so
        // it waits for the next frame.
        if (!c || !c->started || !c->isActiveAndEnabled()) continue;
        try {
            c->update();
        } catch (const std::exception& e) {
            report("update", c, e);
        }
    }
}

void SceneManager::flushDestroys() {
    // Freeing can destroy coroutine frames whose clean-up destroys more objects: repeat.
    while (!pendingFree.empty()) {
        // Moved to a local list because freeing can call deferFree, which must not append to the
        // vector being cleared.
        auto batch = std::move(pendingFree);
        pendingFree.clear();
        batch.clear();
    }
    // Compacts only when over 64 slots, and over half of the list, are empty: 100 empty of 150
    // does, 100 of 300 does not.
    if (freedSlots > 64 && freedSlots * 2 > updateList.size()) compact();
}

void SceneManager::runPendingLoad() {
    if (!pendingLoad) return;
    std::string name = std::move(*pendingLoad);
    // Cleared before anything is destroyed or built, so a loadScene called from that code stays
    // pending for the next run.
    pendingLoad.reset();
    // Collected first because destroying a root changes rootNodes, which would upset a loop over
    // it.
    std::vector<Node*> doomed;
    for (auto& r : rootNodes)
        if (!r->keptOnLoad) doomed.push_back(r.get());
    for (Node* n : doomed) n->destroy();
    flushDestroys();
    try {
        loadSceneNow(name);
    } catch (const std::exception& e) {
        Log::error("loading scene " + name + " failed: " + e.what());
    }
}

// Unlike update, this also reaches components that have not started. Those added by a callback lie
// past the count taken here.
template <class F>
void SceneManager::forEachActive(F f) {
    const size_t count = updateList.size();
    for (size_t i = 0; i < count && i < updateList.size(); ++i) {
        Component* c = updateList[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            f(c);
        } catch (const std::exception& e) {
            report("life-cycle message", c, e);
        }
    }
}

void SceneManager::broadcastFocus(bool focused) {
    forEachActive([&](Component* c) { c->onApplicationFocus(focused); });
}
void SceneManager::broadcastPause(bool paused) {
    forEachActive([&](Component* c) { c->onApplicationPause(paused); });
}
void SceneManager::broadcastQuit() {
    forEachActive([](Component* c) { c->onApplicationQuit(); });
}

// The loop ends only because destroying a root takes it out of rootNodes; it reads the last root
// afresh each time, as one destroy may change the list further.
void SceneManager::destroyAll() {
    while (!rootNodes.empty()) rootNodes.back()->destroy();
    flushDestroys();
    compact();
}

}  // namespace engine
