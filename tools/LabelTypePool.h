#pragma once

#include <vector>

#include "board/content/TypePoolSource.h"

namespace Quorrel {

/// A type pool that reads a stage text's labels as their own numbers (label n as type n + 1),
/// for fixed boards measured without a tile table.
class LabelTypePool : public TypePoolSource {
  public:
    std::vector<int> getTypePoolByLevelAndCount(int /*level*/, int count) const override {
        std::vector<int> ids;
        for (int i = 1; i <= count; ++i) ids.push_back(i);
        return ids;
    }
    std::vector<int> getFixedTypePollByLevel(int /*level*/) const override { return {}; }
};

}  // namespace Quorrel
