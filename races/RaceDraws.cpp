#include "races/RaceDraws.h"

#include <vector>

#include "events/RivalDraw.h"

namespace Quorrel {

namespace {

// A room is small enough that no two rivals need share a face.
constexpr int kAvatarCount = 28;
constexpr int kAvatarUsesInARoom = 1;

}  // namespace

int RaceDraws::RandomAvatarIndex(const std::set<int>& used) {
    return RivalDraw::AvatarIndex(std::vector<int>(used.begin(), used.end()), kAvatarCount,
                                  kAvatarUsesInARoom);
}

std::string RaceDraws::RandomNickName(const std::set<std::string>& used) {
    return RivalDraw::NickName(std::vector<std::string>(used.begin(), used.end()));
}

}  // namespace Quorrel
