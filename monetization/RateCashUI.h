#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The Amazon build's rate prompt: coins for a rating; rating opens the store page, then the
/// reward screen.
class RateCashUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RateCashUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnRate();

    engine::Text* RateCashTxt = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* RateBtn = nullptr;

  private:
    static engine::Task<void> rate(engine::Ref<RateCashUI> self);
};

}  // namespace Quorrel
