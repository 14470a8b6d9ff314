#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind RankWindowUI. Its rule is not built yet: it is due only when a test says so.
class RankWindowUILogic : public ScriptedPopUpLogic<RankWindowUILogic> {
  public:
    static constexpr std::string_view UIName = "RankWindowUI";
};

}  // namespace Quorrel
