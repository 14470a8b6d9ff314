#pragma once

#include "races/RaceRankItemData.h"

namespace Quorrel {

/// One row of a Zir Oder room table (scored in won levels), saved inside VadEridData.rankList.
class VadEridItemData : public RaceRankItemData {};

}  // namespace Quorrel
