#pragma once

#include "ui/ScriptedPopUpLogic.h"

namespace Quorrel {

/// The pop-up of the kind RankWindowUI: due only while `Control` holds it due.
class RankWindowUILogic : public ScriptedPopUpLogic<RankWindowUILogic> {
  public:
    static constexpr std::string_view UIName = "RankWindowUI";
};

}  // namespace Quorrel
