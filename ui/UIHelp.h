#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "foundation/analytics/TrackPayloadEnums.h"
#include "monetization/CashBarType.h"

namespace engine {
class Node;
}
namespace Vastrel::UI {
class BaseUI;
}

namespace Quorrel {

class UIOpenEventParams;

/// The static entry points through which every subsystem reaches the screens.
class UIHelp {
  public:
    static Vastrel::UI::BaseUI* Open(std::string_view uiName);
    /// Opens with parameters of the class the screen's Init expects.
    static Vastrel::UI::BaseUI* Open(std::shared_ptr<UIOpenEventParams> openParam);
    /// Closes the open screen of that name (not awaited); nothing when none is open.
    static void Close(std::string_view uiName);
    /// The toast.
    static void ShowTip(const std::string& msg);
    /// The message dialog; `okBtnText` "OK" when not given.
    static void Prompt(const std::string& content, const std::string& title, std::function<void()> onOK = {},
                       std::optional<std::string> okBtnText = std::nullopt);
    /// The busy overlay that covers the screen while a store or server call runs.
    static void OpenWaiting();
    static void CloseWaiting();
    /// The shown coin count takes the wallet's, and every coin bar is told to redraw.
    static void UpdateLogicCashToDisplay();
    /// Flies `flyCount` coins from `startPoint` to a coin bar on the coin-fly overlay, which opens
    /// unless it is open already; the bar counts to the shown count + `cashNum`, or to the
    /// wallet's count when `isForceUpdate`. Completes when the coins have flown.
    static engine::Task<void> FlyCash(int cashNum, bool isForceUpdate, CashBarType type,
                                      engine::Node* startPoint, int flyCount);
    /// Opens the shop on list `type` (a negative `type` keeps the shop's current list) and
    /// reports the opening with its source.
    static Vastrel::UI::BaseUI* OpenShopUIFromWithListType(OpenShopUIFrom from, int type);
    /// Reports a shop shown from `from`: "OpenShopUI" on the full list, else "OpenSimpleShopUI".
    static void TrackShopOpened(OpenShopUIFrom from);
};

}  // namespace Quorrel
