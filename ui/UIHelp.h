#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
};

}  // namespace Quorrel
