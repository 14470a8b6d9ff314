#pragma once

#include "foundation/config/RemoteConfigParam.h"

namespace Quorrel {

/// The game's constants; values the remote configuration may override are read at every use.
class GameConfig {
  public:
    /// Group folder of the table resources.
    static constexpr int TableGroup = 0;
    /// Levels per chapter.
    static constexpr int ChapterLevelNum = 10;
    static constexpr int InitCash = 200;
    static constexpr int InitShuffleNum = 2;
    static constexpr int InitHintNum = 2;
    static constexpr int InitGridNum = 2;
    /// Seconds per refilled life.
    static constexpr int LifeRecoverTime = 1800;
    static constexpr int bankCashOnce = 50;
    static constexpr int piggyBankMax = 1500;

    /// Maximum lives; a remote change applies at the next read.
    static int EnergyMax() { return RemoteConfigParam::GetInt("EnergyMax", 8); }
};

}  // namespace Quorrel
