#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/AdInfo.h"
#include "online/CrossPromotionData.h"
#include "online/PlacementType.h"

namespace Quorrel {

/// Chooses the creatives of the home block and of the level-clear bar: a weighted random order
/// by `eCPM`, under the server's three limits. Asked only after a successful server update.
class CrossPromotionLogic {
  public:
    /// Gives the seed of each weighted draw; a fresh cryptographic seed unless a test sets one.
    using SeedSource = std::function<int()>;

    CrossPromotionLogic();

    /// Takes the server's limits, starts the bar count again and reloads the saved counts.
    void Init(int mainUIMaxSameAppNum, int clearUIBlockNum, int clearUIMaxCPDisplayNum,
              int clearUIMaxAppDisplayNum);

    /// At most one creative per game, games in weighted random order.
    std::vector<AdInfo> SelectAdInfos(const std::vector<AdInfo>& adInfos, PlacementType type);
    /// One creative for the home block, counted for its game; none when nothing qualifies.
    std::optional<AdInfo> SelectMainUIAdInfo(const std::vector<AdInfo>& adInfos);
    bool IsMainUIAppAllDone(const std::vector<AdInfo>& adInfos) const;
    /// The creatives of one level-clear bar, drawn anew on every call and not counted.
    std::vector<AdInfo> SelectClearUIAdInfos(const std::vector<AdInfo>& adInfos);
    /// Counts a shown bar and each of its games (saved at once).
    void addClearUIDisplayNum(const std::vector<AdInfo>& adInfos);

    /// The integer weight of `eCPM` × `factor` (single precision, ties to even). A value that is
    /// not finite or below zero weighs 0; weights stop at `MaxWeight`.
    static int Weight(float eCPM, float factor = 1);
    static constexpr int MaxWeight = 10'000'000;

    int mainUIMaxSameAppNum = 3;
    int clearUIBlockNum = 8;
    int clearCurrentCPDiplayNum = 0;
    int clearUIMaxCPDisplayNum = 0;
    int clearUIMaxAppDisplayNum = 0;
    std::map<std::string, int> mainUIApp2Num;
    CrossPromotionData data;
    SeedSource seedSource;

  private:
    /// Indices in weighted order; an empty list gives an empty order without a draw.
    std::vector<int> Order(const std::vector<int>& weights, int count);
};

}  // namespace Quorrel
