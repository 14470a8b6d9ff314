#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// A list of listeners that a widget invokes (a button's click, a toggle's change).
/// Listeners are removed by the id `add` returns, or all at once.
template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    int add(Listener listener) {
        const int id = nextId++;
        listeners.push_back({id, std::move(listener)});
        return id;
    }
    void remove(int id) {
        std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
    }
    void removeAll() { listeners.clear(); }
    size_t count() const { return listeners.size(); }

    /// Calls every listener in the order added; a listener added or removed meanwhile takes
    /// effect from the next call.
    void invoke(Args... args) {
        auto snapshot = listeners;
        for (auto& e : snapshot) e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
};

}  // namespace engine
