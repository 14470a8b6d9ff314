#pragma once

#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Quorrel {

/// The league's intro window "RankWindowUI", once a period: the countdown and a Go button
/// that passes through the profile editor the first time and then starts the next level.
class RankWindowUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RankWindowUI)

    engine::Button* goBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Text* rankCountdownText = nullptr;

    void setCountdownText();
    void onGoBtnClick();
    /// Starts the next level from the home screen when no level runs; closes in every case.
    void doGoBtnClick();
    void onCloseBtnClick();

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void update() override;
};

}  // namespace Quorrel
