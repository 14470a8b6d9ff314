#pragma once

#include <optional>
#include <vector>

#include "analytics/CrossPromotionTAEventTracker.h"
#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "online/AdInfo.h"
#include "online/AdLoader.h"
#include "online/BasicInfo.h"
#include "online/BlockAdWidget.h"
#include "online/CrossPromotionConfig.h"
#include "online/CrossPromotionLogic.h"

namespace Quorrel {

/// The cross-promotion client behind the home block and the level-clear bar. Once per start it
/// asks the promotion server for its settings and creatives and downloads the creative files it
/// lacks; then it fills the blocks. It lives for the process and keeps its choices' counts and
/// loaded creatives over the restart in place.
class CrossPromotion {
  public:
    static CrossPromotion& Instance();

    /// Once per start: takes the settings and subscribes the impression and click reports.
    void Init(CrossPromotionConfig config);
    /// Once per start, not awaited. A newer update supersedes one still running: only the
    /// newest sets the state and raises "CrossPromotionUpdateServerInfoFinished".
    engine::Task<void> UpdateServerInfo();
    /// False while the update has not finished (nothing changes); true once it has, whether a
    /// creative qualified or not.
    bool LoadMainUIAd(BlockAdWidget* blockAd);
    bool CanShowClearUIAds();
    /// Fills the bar's layout group with the chosen blocks and widens it to hold them.
    bool LoadClearUIAds(engine::Node* bar);

    /// The gap between two blocks of the level-clear bar.
    static constexpr float ClearBlockSpacing = 30;
    static constexpr int DownloadTimeout = 30;

    CrossPromotionConfig config;
    BasicInfo basicInfo;
    std::vector<AdInfo> adInfos;
    AdLoader adLoader{this};
    CrossPromotionLogic crossPromotionLogic;
    bool isUpdateServerInfoFinished = false;
    CrossPromotionTAEventTracker crossPromotionTAEventTracker;

    /// Back to a fresh process (tests).
    static void ResetForTest();

  private:
    CrossPromotion() = default;
    CrossPromotion(const CrossPromotion&) = delete;
    CrossPromotion& operator=(const CrossPromotion&) = delete;

    /// The creatives missing from the folder, one after another, in order of first appearance.
    static engine::Task<void> DownloadAllBlockAds(std::vector<AdInfo> infos, CrossPromotionConfig config);
    /// Loads one creative into `widget` (fire-and-forget).
    static engine::Task<void> LoadAd(AdInfo adInfo, engine::Ref<BlockAdWidget> widget,
                                     PlacementType placementType, int clearPos);
    std::optional<AppInfo> FindApp(const std::string& toApp) const;

    int updateGeneration = 0;
};

}  // namespace Quorrel
