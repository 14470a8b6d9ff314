#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind DCRecommendUI: due only while `Control` holds it due.
class DCRecommendLogic : public ScriptedPopUpLogic<DCRecommendLogic> {
  public:
    static constexpr std::string_view UIName = "DCRecommendUI";
};

}  // namespace Quorrel
