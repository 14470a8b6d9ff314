#include "foundation/config/GameConfig.h"

namespace Quorrel {

int GameConfig::CrossPromotion::MainBlockStartLevel() {
    static const int level = Ad::Banner::Level();
    return level;
}

}  // namespace Quorrel
