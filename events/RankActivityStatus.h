#pragma once

#include <string>

namespace Quorrel {

/// The rank league's own status; the number 1 is not used.
enum class RankActivityStatus { None = 0, Go = 2, Result = 3 };

/// The member's name, as the league's traces write it.
inline std::string RankActivityStatusName(RankActivityStatus status) {
    switch (status) {
        case RankActivityStatus::Go:
            return "Go";
        case RankActivityStatus::Result:
            return "Result";
        case RankActivityStatus::None:
            break;
    }
    return "None";
}

}  // namespace Quorrel
