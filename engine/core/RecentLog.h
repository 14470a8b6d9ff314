#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace engine {

/// A record of calls kept for tests and tools to read, holding only the newest `Limit` entries.
/// The stand-ins record for as long as the game runs, hundreds of levels in one process, so a
/// list that only grows would be a leak; a test reads the last few calls, never thousands.
template <class T, std::size_t Limit = 1000>
class RecentLog {
    using Items = std::deque<T>;

  public:
    using value_type = T;
    using size_type = std::size_t;
    using reference = const T&;
    using const_reference = const T&;
    using iterator = typename Items::const_iterator;
    using const_iterator = typename Items::const_iterator;

    static constexpr std::size_t limit = Limit;

    void push_back(T value) {
        if (items.size() == Limit) items.pop_front();
        items.push_back(std::move(value));
    }
    template <class... Args>
    void emplace_back(Args&&... args) {
        push_back(T{std::forward<Args>(args)...});
    }
    void clear() { items.clear(); }

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    const T& operator[](std::size_t i) const { return items[i]; }
    const T& front() const { return items.front(); }
    const T& back() const { return items.back(); }
    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

    /// A copy as a list, for readers written against one.
    operator std::vector<T>() const { return {items.begin(), items.end()}; }

    friend bool operator==(const RecentLog& log, const std::vector<T>& list) {
        return std::equal(log.begin(), log.end(), list.begin(), list.end());
    }

  private:
    Items items;
};

}  // namespace engine
