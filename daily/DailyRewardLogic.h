#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind DailyRewardUI. Its rule is not built yet: it is due only when a test says so.
class DailyRewardLogic : public ScriptedPopUpLogic<DailyRewardLogic> {
  public:
    static constexpr std::string_view UIName = "DailyRewardUI";
};

}  // namespace Quorrel
