#pragma once

#include <string>

namespace Quorrel {

/// How the rank league is offered; only `Close` changes anything (no league at all).
enum class RankActivityStrategy { Close = 0, Badge = 1, PraiseCombo = 2, InTurn = 3 };

inline std::string RankActivityStrategyName(RankActivityStrategy strategy) {
    switch (strategy) {
        case RankActivityStrategy::Close:
            return "Close";
        case RankActivityStrategy::Badge:
            return "Badge";
        case RankActivityStrategy::PraiseCombo:
            return "PraiseCombo";
        case RankActivityStrategy::InTurn:
            break;
    }
    return "InTurn";
}

}  // namespace Quorrel
