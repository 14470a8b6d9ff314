#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "foundation/data/JsonMapper.h"

namespace Quorrel {

/// The tools and boosts a player can hold; only the first three have a stock.
enum class ItemType { Hint = 0, Grid = 1, Shuffle = 2, UnlimitedLife = 3, DoubleScore = 4 };

}  // namespace Quorrel

/// Maps keyed by an item type store the type's name.
template <>
struct Vastrel::Data::EnumNames<Quorrel::ItemType> {
    static constexpr std::array<std::pair<Quorrel::ItemType, std::string_view>, 5> values{
        {{Quorrel::ItemType::Hint, "Hint"},
         {Quorrel::ItemType::Grid, "Grid"},
         {Quorrel::ItemType::Shuffle, "Shuffle"},
         {Quorrel::ItemType::UnlimitedLife, "UnlimitedLife"},
         {Quorrel::ItemType::DoubleScore, "DoubleScore"}}};
};
