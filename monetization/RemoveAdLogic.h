#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind RemoveAdUI. Its rule is not built yet: it is due only when a test says so.
class RemoveAdLogic : public ScriptedPopUpLogic<RemoveAdLogic> {
  public:
    static constexpr std::string_view UIName = "RemoveAdUI";
};

}  // namespace Quorrel
