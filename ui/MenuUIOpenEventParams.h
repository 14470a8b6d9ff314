#pragma once

#include "ui/MenuOpenFrom.h"
#include "ui/UIOpenEventParams.h"

namespace Quorrel {

/// The menu's parameters: the face it shows depends on where it was opened from.
class MenuUIOpenEventParams : public UIOpenEventParams {
  public:
    MenuUIOpenEventParams() : UIOpenEventParams("MenuUI") {}
    explicit MenuUIOpenEventParams(Quorrel::MenuOpenFrom from) : MenuUIOpenEventParams() {
        MenuOpenFrom = from;
    }

    Quorrel::MenuOpenFrom MenuOpenFrom = Quorrel::MenuOpenFrom::RegularGame;
};

}  // namespace Quorrel
