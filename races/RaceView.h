#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "events/GActivityStatus.h"
#include "foundation/data/DataMng.h"
#include "races/RaceRankItemData.h"

namespace Quorrel::RaceView {

/// Shows or hides an optional template part: a node or the node of a component.
inline void show(engine::Node* n, bool on) {
    if (n && n->activeSelf() != on) n->setActive(on);
}
template <class T>
inline void show(T* c, bool on) {
    if (c) show(c->node(), on);
}

/// Shows a widget at scale 1 or folds it to scale 0. A folded widget must not catch taps either:
/// a node scaled to nothing has no inverse transform to hit-test with.
inline void fold(engine::Node* n, bool shown) {
    n->setLocalScale(shown ? 1.0f : 0.0f);
    auto* group = n->get<engine::CanvasGroup>();
    if (!group) group = n->add<engine::CanvasGroup>();
    group->blocksRaycasts = shown;
}

/// The statuses in which a race has something to show the player.
inline bool inPlay(GActivityStatus s) {
    return s == GActivityStatus::Ready || s == GActivityStatus::Go || s == GActivityStatus::Result;
}

/// The player's own row of a saved room table; null when the player has none.
template <class Row>
inline const RaceRankItemData* ownRow(const std::vector<Row>& table) {
    const std::string id = DataMng::Instance().PlayerData.Id();
    for (const auto& r : table)
        if (r.playerId == id) return &r;
    return nullptr;
}

inline std::string statusName(GActivityStatus s) {
    switch (s) {
        case GActivityStatus::None:
            return "None";
        case GActivityStatus::NotReady:
            return "NotReady";
        case GActivityStatus::Ready:
            return "Ready";
        case GActivityStatus::Go:
            return "Go";
        case GActivityStatus::Result:
            return "Result";
        case GActivityStatus::Finish:
            return "Finish";
        case GActivityStatus::Over:
            return "Over";
    }
    return "None";
}

}  // namespace Quorrel::RaceView
