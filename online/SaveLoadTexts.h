#pragma once

#include <optional>

#include "foundation/data/JsonMapper.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// How the cloud-save screens print a display summary and compare two of them.
struct SaveLoadTexts {
    /// "yyyy-MM-dd HH:mm", "Lv.{0}" and "{0}" from the summary; a missing member leaves "".
    static void fill(const Vastrel::Data::Json& summary, engine::Text* time, engine::Text* lv,
                     engine::Text* coins);
    /// Shows `up` when the incoming value is higher than the one it replaces and `down` when it is
    /// lower; neither when they are equal or either is missing.
    static void arrows(std::optional<long long> incoming, std::optional<long long> replaced, engine::Node* up,
                       engine::Node* down);
};

}  // namespace Quorrel
