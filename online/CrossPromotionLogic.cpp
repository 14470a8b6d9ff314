/*
 * Chooses creatives by weighted random order under display limits. SelectAdInfos reduces each game
 * to one creative and then orders the games; the home block narrows its input, and the level-clear
 * bar cuts its output. Home counts live in memory and rise on selection, while the bar's counts
 * rise only through addClearUIDisplayNum, which must follow a bar that was shown. Init has to run
 * first to set the limits and load the saved counts.
 */
#include "online/CrossPromotionLogic.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "foundation/core/RandomHelper.h"
#include "foundation/data/StorageHelp.h"

namespace Quorrel {

CrossPromotionLogic::CrossPromotionLogic() : seedSource(&Vastrel::RandomHelper::GetRandomSeed) {}

void CrossPromotionLogic::Init(int mainUIMaxSameApp, int clearUIBlocks, int clearUIMaxCPDisplay,
                               int clearUIMaxAppDisplay) {
    mainUIMaxSameAppNum = mainUIMaxSameApp;
    clearUIBlockNum = clearUIBlocks;
    clearUIMaxCPDisplayNum = clearUIMaxCPDisplay;
    clearUIMaxAppDisplayNum = clearUIMaxAppDisplay;
    // The number of bars shown starts again with each Init, whereas the counts for each game come
    // from storage. The home counts are left as they are.
    clearCurrentCPDiplayNum = 0;
    data = CrossPromotionData();
    Vastrel::Data::StorageHelp::Load(data);
    engine::Log::info("<color=green>CrossPromotionLogic-->Init</color> " +
                      std::to_string(clearUIMaxCPDisplayNum) + " " + std::to_string(clearUIMaxAppDisplayNum) +
                      " " + std::to_string(clearCurrentCPDiplayNum));
}

// Scales to whole weights: 1.5 gives 1500, and 150000 with a factor of 100. Negative, infinite or
// NaN input weighs nothing.
int CrossPromotionLogic::Weight(float eCPM, float factor) {
    if (!std::isfinite(eCPM) || eCPM < 0) return 0;
    const float w = eCPM * 1000.0f * factor;
    // Clamped before the cast, because converting a float beyond the range of int is undefined.
    if (!(w < static_cast<float>(MaxWeight))) return MaxWeight;
    // The default rounding mode sends a tie to the even neighbour.
    return static_cast<int>(std::nearbyint(w));
}

// Returns indices into `weights`, not weights. The count is cut to the list's size, a new seed is
// taken for each draw, and a draw without a result becomes an empty list.
std::vector<int> CrossPromotionLogic::Order(const std::vector<int>& weights, int count) {
    if (weights.empty() || count < 1) return {};
    const auto order = Vastrel::RandomHelper::GetRandomList(
        weights, std::min(count, static_cast<int>(weights.size())), seedSource());
    return order.value_or(std::vector<int>{});
}

std::vector<AdInfo> CrossPromotionLogic::SelectAdInfos(const std::vector<AdInfo>& adInfos,
                                                       PlacementType type) {
    std::vector<const AdInfo*> kept;
    int capped = 0;
    for (const AdInfo& info : adInfos) {
        if (ParsePlacementType(info.placement) != type) continue;
        kept.push_back(&info);
        if (type == PlacementType::ClearBlocks && clearUIMaxAppDisplayNum > 0 &&
            data.getClearUIAppDisplayNum(info.toApp) >= clearUIMaxAppDisplayNum)
            ++capped;
    }
    // Creatives of one game share its count, so this holds only when every game on offer has
    // reached the limit; then nothing is shown.
    if (kept.empty() || capped >= static_cast<int>(kept.size())) return {};

    // The map sorts by name, so this list keeps the games in order of first appearance, which
    // makes a draw with a given seed depend on the order of the input.
    std::vector<std::string> games;
    std::map<std::string, std::vector<const AdInfo*>> byGame;
    for (const AdInfo* info : kept) {
        auto& list = byGame[info->toApp];
        if (list.empty()) games.push_back(info->toApp);
        list.push_back(info);
    }
    std::vector<const AdInfo*> chosen;
    std::vector<int> weights;
    for (const std::string& game : games) {
        const auto& list = byGame[game];
        const AdInfo* pick = list.front();
        // A game with several creatives first draws one among its own by eCPM, so having more of
        // them does not give it more entries in the draw between games.
        if (list.size() > 1) {
            std::vector<int> own;
            for (const AdInfo* info : list) own.push_back(Weight(info->eCPM));
            pick = list[static_cast<size_t>(Order(own, 1).front())];
        }
        float factor = 1;
        // With a limit of 5 and an eCPM of 2, a game shown twice weighs 200000 and one shown five
        // times weighs 0. A limit of 0 or less leaves the plain weight of 2000.
        if (clearUIMaxAppDisplayNum > 0)
            factor = data.getClearUIAppDisplayNum(game) < clearUIMaxAppDisplayNum ? 100.0f : 0.0f;
        chosen.push_back(pick);
        weights.push_back(Weight(pick->eCPM, factor));
    }
    std::vector<AdInfo> result;
    for (int i : Order(weights, static_cast<int>(weights.size())))
        result.push_back(*chosen[static_cast<size_t>(i)]);
    return result;
}

// With a maximum of 2 and games A and B on offer, counts of A 2 alone are not done, as B was never
// chosen; A 2 and B 2 are.
bool CrossPromotionLogic::IsMainUIAppAllDone(const std::vector<AdInfo>& adInfos) const {
    std::set<std::string> games;
    for (const AdInfo& info : adInfos)
        if (ParsePlacementType(info.placement) == PlacementType::MainBlock) games.insert(info.toApp);
    if (games.size() != mainUIApp2Num.size()) return false;
    return std::all_of(mainUIApp2Num.begin(), mainUIApp2Num.end(),
                       [&](const auto& entry) { return entry.second >= mainUIMaxSameAppNum; });
}

// Games at their maximum sit out until the others catch up. Once all are done the filter is
// dropped, so the block does not stay empty.
std::optional<AdInfo> CrossPromotionLogic::SelectMainUIAdInfo(const std::vector<AdInfo>& adInfos) {
    const bool allDone = IsMainUIAppAllDone(adInfos);
    std::vector<AdInfo> open;
    for (const AdInfo& info : adInfos) {
        const auto it = mainUIApp2Num.find(info.toApp);
        if (!allDone && it != mainUIApp2Num.end() && it->second >= mainUIMaxSameAppNum) continue;
        open.push_back(info);
    }
    std::vector<AdInfo> picked = SelectAdInfos(open, PlacementType::MainBlock);
    if (picked.empty()) return std::nullopt;
    ++mainUIApp2Num[picked.front().toApp];
    return picked.front();
}

std::vector<AdInfo> CrossPromotionLogic::SelectClearUIAdInfos(const std::vector<AdInfo>& adInfos) {
    // A limit of 0 or less means that any number of bars may be shown.
    if (clearUIMaxCPDisplayNum > 0 && clearCurrentCPDiplayNum >= clearUIMaxCPDisplayNum) return {};
    std::vector<AdInfo> picked = SelectAdInfos(adInfos, PlacementType::ClearBlocks);
    // The list is in drawn order, so cutting it keeps the first picks: five games and three blocks
    // leave the first three. A negative block number leaves none.
    if (static_cast<int>(picked.size()) > clearUIBlockNum)
        picked.resize(static_cast<size_t>(std::max(0, clearUIBlockNum)));
    return picked;
}

// One bar counts once, however many creatives it held. A selection holds a game at most once, so
// its saved count rises by one for each bar.
void CrossPromotionLogic::addClearUIDisplayNum(const std::vector<AdInfo>& adInfos) {
    ++clearCurrentCPDiplayNum;
    for (const AdInfo& info : adInfos) data.addClearUIAppDisplayNum(info.toApp, 1);
}

}  // namespace Quorrel
