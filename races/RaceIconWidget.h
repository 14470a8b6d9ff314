#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "events/GActivity.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// What the two races' home buttons share: shown only while the race is Ready, Go or Result,
/// the time left or "FINISHED", the player's place, a no-network marker and a result dot; a
/// tap opens the start dialog or the room window.
class RaceIconWidget : public engine::Component {
  public:
    engine::Image* icon = nullptr;
    engine::Text* rankText = nullptr;
    engine::Text* rankCountdownText = nullptr;
    engine::Color countdownColor{1, 1, 1, 1};
    engine::Color finishColor{1, 0.84f, 0.25f, 1};
    engine::Button* btn = nullptr;
    engine::Node* redPoint = nullptr;
    engine::Node* noNetworkNode = nullptr;
    std::vector<std::string> iconArray;
    bool canClick = true;

    void initView();
    void setCountdownText();
    /// The argument is not read: the place is the saved room table's.
    void setRankText(int rank);
    void setNoNetwork();
    void onBtnClick();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    virtual GActivity& race() const = 0;
    virtual int savedRank() const = 0;
    /// Seconds shown in Go and Ready.
    virtual int secondsLeft() const = 0;
    virtual const char* owner() const = 0;
    virtual const char* roomUI() const = 0;
    virtual const char* startUI() const = 0;
    /// Zir Oder's button has a picture and its dot follows the countdown.
    virtual bool hasPicture() const { return true; }

  private:
    double sinceRefresh = 0;
};

}  // namespace Quorrel
