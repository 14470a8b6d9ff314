#pragma once

#include "races/RaceRankItemData.h"

namespace Quorrel {

/// One row of a Vud Udad room table (scored in suns), saved inside RedUzavData.rankList.
class RedUzavItemData : public RaceRankItemData {};

}  // namespace Quorrel
