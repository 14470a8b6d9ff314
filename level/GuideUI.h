#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "level/GuideElement.h"
#include "level/GuideType.h"
#include "ui/BaseUI.h"

namespace engine {
class Animator;
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The tutorial overlay over the in-game screen: a dimming mask with a text panel, a hand
/// pointing at a tile or a tool button, and tool buttons lifted above the mask so that only
/// they take taps.
class GuideUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(GuideUI)

    /// The overlay kinds of a step.
    enum class GuideUIType { ClickAnyArea = 1, FindWord = 2, ClickButton = 3, WithButtonPanel = 4 };

    engine::Node* MaskNode = nullptr;
    engine::Button* MaskBtn = nullptr;
    engine::Node* NoButtonPanel = nullptr;
    engine::Text* NoButtonTxt = nullptr;
    engine::Node* WithButtonPanel = nullptr;
    engine::Text* WithButtonTxt = nullptr;
    engine::Button* WithButtonOKBtn = nullptr;
    engine::Node* HandObj = nullptr;
    engine::Image* HandImg = nullptr;
    engine::Animator* HandAnimator = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    std::string coffeeStr = "coffee";
    std::string cakeStr = "cake";

    /// An object lifted above the mask, with the canvas it was given for that.
    struct Lifted {
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Canvas> canvas;
    };
    std::vector<Lifted> chooseObjs;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// Mask, panels and hand hidden, the mask button inert, taps blocked again.
    void Reset();
    void PlayStep(GuideType type, int step);
    void FinishStep(GuideType type, int step, bool isClose);
    /// The step's text with the collect event's name and the line breaks put in.
    std::string StepText(const GuideElement& row) const;

  private:
    /// The in-game screen's node, or null (logged) when it is not open.
    static engine::Node* gameUI();
    /// The tool button the row names: hint, shuffle, else the take-out tool.
    static engine::Node* toolButton(engine::Node* game, const std::string& itemUnlock);
    static bool isTool(const std::string& itemUnlock);
    void lift(engine::Node* object);
    void restoreLifted();
    void showHand(engine::Vec2 world);
    void showPanel(engine::Node* panel, engine::Text* text, const std::string& content);
    void playFindWord(const GuideElement& row);
    void playClickButton(const GuideElement& row);
    static engine::Task<void> clickAfter(engine::Ref<GuideUI> self, double seconds);
    static engine::Task<void> findWordAfter(engine::Ref<GuideUI> self, std::string text);
};

}  // namespace Quorrel
