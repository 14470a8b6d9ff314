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

/// The rating reward: the coins are in the wallet as soon as it opens; collect flies them.
class RateRewardUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RateRewardUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnCollect();

    engine::Text* RateCashTxt = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* CollectBtn = nullptr;

  private:
    static engine::Task<void> collect(engine::Ref<RateRewardUI> self);

    int cashNum = 0;
};

}  // namespace Quorrel
