#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind DCUnlockUI. Its rule is not built yet: it is due only when a test says so.
class DCUnlockLogic : public ScriptedPopUpLogic<DCUnlockLogic> {
  public:
    static constexpr std::string_view UIName = "DCUnlockUI";
};

}  // namespace Quorrel
