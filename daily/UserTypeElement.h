/*
 * Parses one row of the user type table, reading an id and two ratio lists from its cells by
 * column name.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// The reward ratio ranges of paying (1) and never-paying (2) players.
class UserTypeElement : public Vastrel::ElementBase {
  public:
    explicit UserTypeElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        DailyBonusRatio = cells.FloatList("DailyBonusRatio");
        ChapterBonusRatio = cells.FloatList("ChapterBonusRatio");
    }

    int Id = 0;
    // UserTypeLogic draws between the first two numbers and falls back to 1 when there are fewer.
    std::vector<float> DailyBonusRatio;
    std::vector<float> ChapterBonusRatio;
};

}  // namespace Quorrel
