#pragma once

#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
}

namespace Quorrel {

class RankPage;

/// The league window "RankUI": hosts the league page, which fetches and shows the group table;
/// a claim on the page closes the window.
class RankUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RankUI)

    RankPage* rankPage = nullptr;
    engine::Button* closeBtn = nullptr;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    // The page listens for itself; the window adds nothing to the bus.
    void RegisterEventMessage() override {}
    void UnRegisterEventMessage() override {}
    void onCloseBtnClick();
    void closeUI();
};

}  // namespace Quorrel
