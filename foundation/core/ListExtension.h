#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Vastrel {

/// List helpers; the random ones draw from the engine's unseeded source, never from a seeded
/// `Random`, so they never disturb a level's sequence.
class ListExtension {
  public:
    /// Whether the list holds the value.
    template <class T, class V>
    static bool Contains(const std::vector<T>& list, const V& value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    }

    /// A new list of the elements from `from` to the end (`Slice(list, 0)` is a shallow copy).
    template <class T>
    static std::vector<T> Slice(const std::vector<T>& source, int from) {
        return Slice(source, from, static_cast<int>(source.size()));
    }

    /// A new list of the elements from `from` up to, not including, `to`.
    /// Throws std::out_of_range when the bounds do not lie inside the list.
    template <class T>
    static std::vector<T> Slice(const std::vector<T>& source, int from, int to) {
        if (from < 0 || to < from || to > static_cast<int>(source.size()))
            throw std::out_of_range("ListExtension::Slice: bounds outside the list");
        return std::vector<T>(source.begin() + from, source.begin() + to);
    }

    /// Up to `count` distinct elements of the list, in random order.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& list, int count) {
        std::vector<T> pool = list;
        Shuffle(pool);
        if (count < 0) count = 0;
        if (static_cast<size_t>(count) < pool.size()) pool.resize(static_cast<size_t>(count));
        return pool;
    }

    /// Grows the list with `fill` or cuts it to `size` elements.
    template <class T>
    static void Resize(std::vector<T>& list, int size, const T& fill = T{}) {
        list.resize(static_cast<size_t>(std::max(size, 0)), fill);
    }

    /// Permutes the list in place with the unseeded source.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = n - 1; i > 0; --i) {
            const int j = engine::UnseededRandom::range(0, i + 1);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
        return list;
    }
};

}  // namespace Vastrel
