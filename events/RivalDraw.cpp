/*
 * Draws rival avatars and names: both methods collect the full list and the part still free, then
 * pick from the free part, or from the full list once nothing is free, so a crowded table repeats
 * a face.
 */
#include "events/RivalDraw.h"

#include <algorithm>
#include <map>

#include "engine/core/Random.h"
#include "events/NickNameTable.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

namespace {

template <class T>
const T& Pick(const std::vector<T>& from) {
    // The list must not be empty; both callers return early when they have no candidates at all.
    return from[engine::UnseededRandom::range(0, static_cast<int>(from.size()))];
}

}  // namespace

int RivalDraw::AvatarIndex(const std::vector<int>& usedIndices, int avatarCount, int maxUses) {
    if (avatarCount < 1) return 1;
    std::map<int, int> uses;
    for (int index : usedIndices) ++uses[index];
    std::vector<int> all;
    std::vector<int> free;
    for (int index = 1; index <= avatarCount; ++index) {
        all.push_back(index);
        // With maxUses 2 and used indices 3, 3 and 5, number 3 is left out while 5 stays free.
        if (uses[index] < maxUses) free.push_back(index);
    }
    return Pick(free.empty() ? all : free);
}

std::string RivalDraw::NickName(const std::vector<std::string>& usedNames) {
    auto* table = GameTable::FindTable<NickNameTable>();
    if (!table) return "";
    std::vector<std::string> all;
    std::vector<std::string> free;
    for (const auto* row : table->GetAllElement()) {
        all.push_back(row->NickName);
        if (std::find(usedNames.begin(), usedNames.end(), row->NickName) == usedNames.end())
            free.push_back(row->NickName);
    }
    if (all.empty()) return "";
    return Pick(free.empty() ? all : free);
}

}  // namespace Quorrel
