#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"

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
    /// After "StatusChange": a new period counts from 0 until the next tick, an ended one says so.
    static void afterStatusChange(engine::Text* text, Colors colors);

    /// A widget's countdown listeners ("StatusTimerUpdate" and "StatusChange"), registered once.
    template <class W>
    static void listen(W* widget) {
        unlisten(widget);
        auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
        bus.RegisterEventMessage(TavoEventName::StatusTimerUpdate, handle<&W::OnTimerUpdate>(widget));
        bus.RegisterEventMessage(TavoEventName::StatusChange, handle<&W::OnStatusChange>(widget));
    }
    template <class W>
    static void unlisten(W* widget) {
        auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
        bus.UnRegisterEventMessage(TavoEventName::StatusTimerUpdate, handle<&W::OnTimerUpdate>(widget));
        bus.UnRegisterEventMessage(TavoEventName::StatusChange, handle<&W::OnStatusChange>(widget));
    }

  private:
    template <auto Method, class W>
    static Vastrel::EventManager::TavoEventHandle handle(W* widget) {
        return Vastrel::EventManager::TavoEventHandle::bind<Method>(widget);
    }
};

}  // namespace Quorrel
