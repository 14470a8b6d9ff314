#pragma once

#include <string>
#include <vector>

#include "foundation/tables/ElementBase.h"

namespace Quorrel {

/// One nick name that rivals and the profile's random button draw from.
class NickNameElement : public Vastrel::ElementBase {
  public:
    explicit NickNameElement(const std::vector<std::string>& elementData) {
        Cells cells(elementData);
        Id = cells.Int("Id");
        NickName = cells.Text("NickName");
    }

    int Id = 0;
    std::string NickName;
};

}  // namespace Quorrel
