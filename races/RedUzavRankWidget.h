#pragma once

#include <vector>

#include "races/RaceRankWidget.h"

namespace Quorrel {

class RaceRowItem;
class RedUzavItem;

/// Vud Udad's level-clear panel: in Go the room with the "+N" suns of the level just won
/// flying into the player's row and, after a climb, the rows sliding to their new places.
class RedUzavRankWidget : public RaceRankWidget {
  public:
    ENGINE_COMPONENT_NAME(RedUzavRankWidget)

    engine::Node* goNode = nullptr;
    std::vector<RedUzavItem*> itemsList;
    engine::Animator* collectAnim = nullptr;
    engine::Image* collectImage = nullptr;
    engine::Text* collectText = nullptr;
    engine::Text* collectDoubleText = nullptr;

    void initView() override;
    void initItems();
    void showUI(RaceRowItem* row);
    void animRankUp();

    void awake() override;

  protected:
    GActivity& race() const override;
    GActivity& otherRace() const override;
    bool checkLevelClearActive() const override;
    bool otherCheckLevelClearActive() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "RedUzavRankWidget"; }
    const char* roomUI() const override { return "RedUzavUI"; }
    const char* joinedUI() const override { return "RedUzavJoinUI"; }
    engine::Task<bool> fetchRankList() override;
    engine::Task<bool> join() override;
    const RaceRankItemData* ownSavedRow() const override;
    void beforeView() override;
    void initRankView() override;

  private:
    static engine::Task<void> RowsFlow(engine::Ref<RedUzavRankWidget> self);
    static engine::Task<void> RankUpFlow(engine::Ref<RedUzavRankWidget> self);
    /// Plays the collect effect on a row's sun and waits for it.
    static engine::Task<void> CollectFlow(engine::Ref<RedUzavRankWidget> self, engine::Ref<RedUzavItem> view);
};

}  // namespace Quorrel
