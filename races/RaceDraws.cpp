#include "races/RaceDraws.h"

#include <vector>

#include "engine/core/Random.h"
#include "events/NickNameTable.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

namespace {

constexpr int kAvatarCount = 28;

template <class T>
T pick(const std::vector<T>& from) {
    return from[engine::UnseededRandom::range(0, static_cast<int>(from.size()))];
}

}  // namespace

int RaceDraws::RandomAvatarIndex(const std::set<int>& used) {
    std::vector<int> left, all;
    for (int i = 1; i <= kAvatarCount; ++i) {
        all.push_back(i);
        if (!used.count(i)) left.push_back(i);
    }
    return pick(left.empty() ? all : left);
}

std::string RaceDraws::RandomNickName(const std::set<std::string>& used) {
    std::vector<std::string> left, all;
    if (auto* table = GameTable::FindTable<NickNameTable>()) {
        for (const auto* row : table->GetAllElement()) {
            all.push_back(row->NickName);
            if (!used.count(row->NickName)) left.push_back(row->NickName);
        }
    }
    if (all.empty()) return "";
    return pick(left.empty() ? all : left);
}

}  // namespace Quorrel
