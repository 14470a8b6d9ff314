#pragma once

#include <vector>

#include "board/content/TypePoolSource.h"

namespace boardtest {

/// A type pool of fixed lists that remembers what it was asked for.
struct ListTypePool : Quorrel::TypePoolSource {
    std::vector<int> pool;
    std::vector<int> fixed;
    mutable int calls = 0;
    mutable int lastLevel = 0;
    mutable int lastCount = 0;

    std::vector<int> getTypePoolByLevelAndCount(int level, int count) const override {
        ++calls;
        lastLevel = level;
        lastCount = count;
        return pool;
    }
    std::vector<int> getFixedTypePollByLevel(int) const override { return fixed; }
};

}  // namespace boardtest
