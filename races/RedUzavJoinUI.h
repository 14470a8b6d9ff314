#pragma once

#include <functional>
#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

class RewardIconItem;

/// "RedUzavJoinUI": the start reward a Vud Udad join has just granted, and one button.
class RedUzavJoinUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RedUzavJoinUI)

    RewardIconItem* rewardItem = nullptr;
    engine::Button* startBtn = nullptr;
    /// Set by the opener; runs once when the dialog closes.
    std::function<void()> startAction;

    void initView();
    void onStartBtnClick();
    void closeUI();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
};

}  // namespace Quorrel
