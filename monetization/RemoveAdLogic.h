#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind RemoveAdUI: due only while `Control` holds it due.
class RemoveAdLogic : public ScriptedPopUpLogic<RemoveAdLogic> {
  public:
    static constexpr std::string_view UIName = "RemoveAdUI";
};

}  // namespace Quorrel
