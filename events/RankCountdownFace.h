#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {
class Text;
}

namespace Quorrel {

/// The league countdown shown by the icon, the level-clear panel and the intro window: hidden
/// while no league runs, the time left while it runs, "FINISHED" once the period has ended.
class RankCountdownFace {
  public:
    struct Colors {
        engine::Color countdown, finish;
    };
    /// Without `colors` the text keeps its own colour.
    static void show(engine::Text* text, std::optional<Colors> colors = std::nullopt);
    /// The countdown text of `seconds` left, rounded to the nearest whole second.
    static void showSeconds(engine::Text* text, float seconds);
};

}  // namespace Quorrel
