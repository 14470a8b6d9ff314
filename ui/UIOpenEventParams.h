#pragma once

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "foundation/core/BaseEventParams.h"

namespace Quorrel {

/// The parameters of one opening of a screen; subclasses carry what particular screens need.
class UIOpenEventParams : public Vastrel::BaseEventParams {
  public:
    UIOpenEventParams() = default;
    explicit UIOpenEventParams(std::string name) : uiName(std::move(name)) {}
    UIOpenEventParams(std::string name, int param, std::string showmsg, std::string showtitlemsg,
                      std::any data, std::optional<std::vector<int>> getCashIDList)
        : uiName(std::move(name)),
          ShowMsg(std::move(showmsg)),
          ShowTitleMsg(std::move(showtitlemsg)),
          Param(param),
          GetCashIDList(std::move(getCashIDList)),
          data(std::move(data)) {}

    std::string uiName;
    std::string ShowMsg;
    std::string ShowTitleMsg;
    int Param = 0;
    std::optional<std::vector<int>> GetCashIDList;
    std::any data;
};

/// The screen to hide, given to UIManager::CloseUI.
class UICloseEventParams : public Vastrel::BaseEventParams {
  public:
    explicit UICloseEventParams(std::string name) : uiName(std::move(name)) {}
    std::string uiName;
};

}  // namespace Quorrel
