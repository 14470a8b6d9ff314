#pragma once

#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// Thanks the player for updating and hands out the update coins.
class UpdateAppRewardUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(UpdateAppRewardUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnCollect();

    engine::Text* ContentTxt = nullptr;
    engine::Text* UpdateCashTxt = nullptr;
    engine::Button* CollectBtn = nullptr;
};

}  // namespace Quorrel
