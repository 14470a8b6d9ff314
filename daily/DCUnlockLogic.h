#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind DCUnlockUI: due only while `Control` holds it due.
class DCUnlockLogic : public ScriptedPopUpLogic<DCUnlockLogic> {
  public:
    static constexpr std::string_view UIName = "DCUnlockUI";
};

}  // namespace Quorrel
