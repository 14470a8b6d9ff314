/*
 * Writes the league's current status into a text that the caller owns, reading it afresh from the
 * shared rank logic on each call and keeping nothing between calls.
 */
#include "events/RankCountdownFace.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/registry/LogicMng.h"

namespace Quorrel {

void RankCountdownFace::show(engine::Text* text, std::optional<Colors> colors) {
    if (!text) return;
    const auto& rank = LogicMng::Instance().RankLogic;
    // The text's parent is switched, not the text, so whatever sits beside it hides too. With
    // status None the wording and colour stay as they were.
    if (engine::Node* parent = text->node()->parent())
        parent->setActive(rank.CurrentStatus != RankActivityStatus::None);
    if (rank.CurrentStatus == RankActivityStatus::Result) {
        text->setText("FINISHED");
        if (colors) text->color = colors->finish;
    } else if (rank.CurrentStatus == RankActivityStatus::Go) {
        showSeconds(text, rank.CurrentStatusLeftTime);
        if (colors) text->color = colors->countdown;
    }
}

void RankCountdownFace::showSeconds(engine::Text* text, float seconds) {
    // Rounding comes before formatting: 59.6 seconds is formatted as 60.
    if (text) text->setText(Vastrel::DisplayUtil::GetSecondsToSting(int(std::lround(seconds))));
}

void RankCountdownFace::afterStatusChange(engine::Text* text, Colors colors) {
    const auto status = LogicMng::Instance().RankLogic.CurrentStatus;
    if (status == RankActivityStatus::Go)
        showSeconds(text, 0);
    else if (status == RankActivityStatus::Result)
        show(text, colors);
}

}  // namespace Quorrel
