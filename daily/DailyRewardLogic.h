#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind DailyRewardUI: due only while `Control` holds it due.
class DailyRewardLogic : public ScriptedPopUpLogic<DailyRewardLogic> {
  public:
    static constexpr std::string_view UIName = "DailyRewardUI";
};

}  // namespace Quorrel
