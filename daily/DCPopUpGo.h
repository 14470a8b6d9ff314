#pragma once

#include <string>

namespace Vastrel::UI {
class BaseUI;
}

namespace Quorrel {

/// Go on a daily pop-up: the rest of the pop-up pass is dropped, the regular level is left with
/// its life released (the pass runs before the board starts, so nothing was played) and the home
/// screen opens on the daily page.
void DCPopUpGo(Vastrel::UI::BaseUI& screen, const std::string& uiName);

}  // namespace Quorrel
