#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind DCRecommendUI. Its rule is not built yet: it is due only when a test says so.
class DCRecommendLogic : public ScriptedPopUpLogic<DCRecommendLogic> {
  public:
    static constexpr std::string_view UIName = "DCRecommendUI";
};

}  // namespace Quorrel
