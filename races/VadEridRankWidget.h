#pragma once

#include <vector>

#include "races/RaceRankWidget.h"

namespace Quorrel {

class VadEridInfoItem;
class RaceRowItem;

/// Zir Oder's level-clear panel: in Go the room as compact rows, the finish line standing
/// after the rows that reached the target.
class VadEridRankWidget : public RaceRankWidget {
  public:
    ENGINE_COMPONENT_NAME(VadEridRankWidget)

    engine::Node* finishLine = nullptr;
    engine::Node* displayNode = nullptr;
    std::vector<VadEridInfoItem*> itemsList;

    void initView() override;
    void initItems();
    void onClickItem(RaceRowItem* row);

    void awake() override;

  protected:
    GActivity& race() const override;
    GActivity& otherRace() const override;
    bool checkLevelClearActive() const override;
    bool otherCheckLevelClearActive() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "VadEridRankWidget"; }
    const char* roomUI() const override { return "VadEridUI"; }
    const char* joinedUI() const override { return "VadEridUI"; }
    engine::Task<bool> fetchRankList() override;
    engine::Task<bool> join() override;
    const RaceRankItemData* ownSavedRow() const override;
    void initRankView() override;

  private:
    static engine::Task<void> RowsFlow(engine::Ref<VadEridRankWidget> self);
};

}  // namespace Quorrel
