/*
 * Plays and ends single tutorial steps on top of the in-game screen. PlayStep finds the step's row
 * through GuideLogic::FindStep, and the row's kind decides whether a text panel, the hand or a
 * lifted tool button appears. FinishStep looks the same row up again to undo this, so it needs the
 * type and step that were played. Taps on the mask or the OK button go to GuideLogic's
 * FinishCurAndNext, not straight to FinishStep. The list chooseObjs carries the lifted buttons
 * from the one call to the other.
 */
#include "level/GuideUI.h"

#include <algorithm>
#include <limits>

#include "board/view/BottomRegion.h"
#include "board/view/MatchTile.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/GActivityType.h"
#include "foundation/registry/LogicMng.h"
#include "level/GuideLogic.h"
#include "level/HintItem.h"
#include "ui/UIBind.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(GuideUI);

using Vastrel::UI::UIBind;

namespace {

/// The upper (or lower) edge of the node's rect in world units.
float worldEdge(const engine::Node* n, bool top) {
    // Under a negative vertical scale the rect's min corner lands above its max corner, so both
    // are transformed and compared. Corners at y 2 and -1 give 2 for the top and -1 for the
    // bottom.
    const engine::Rect r = n->rect();
    const engine::Affine m = n->localToWorld();
    const float a = m.apply(r.min()).y, b = m.apply(r.max()).y;
    return top ? std::max(a, b) : std::min(a, b);
}

/// The top of the take-out row above the tray, the tiles waiting in it included.
float takenOutRowTop() {
    // Without a tray or columns the result stays at the lowest float, which makes the overlap in
    // PlayStep negative, so the panel keeps its place.
    float top = std::numeric_limits<float>::lowest();
    if (const BottomRegion* tray = BottomRegion::instance)
        for (const engine::Node* column : tray->MagnetCardList) {
            top = std::max(top, worldEdge(column, true));
            // Only the direct children of a column are measured, not nodes deeper down.
            for (size_t i = 0; i < column->childCount(); ++i)
                top = std::max(top, worldEdge(column->child(i), true));
        }
    return top;
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: it would match at every position and the loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Takes nothing from the overlay, so the click handlers made from it hold no pointer to a GuideUI.
void finishCurAndNext() {
    LogicMng::Instance().GuideLogic.FinishCurAndNext();
}

// The tile the tray picks for the first-moves hand, or null.
engine::Node* guideTile() {
    BottomRegion* tray = BottomRegion::instance;
    MatchTile* tile = tray ? tray->getGuideTile() : nullptr;
    return tile ? tile->node() : nullptr;
}

// Accepts a null tool, and skips a node without a HintItem, so callers can pass on the result of a
// failed lookup.
void setGuideFree(engine::Node* tool, bool free) {
    HintItem* item = tool ? tool->get<HintItem>() : nullptr;
    if (!item) return;
    if (free)
        item->SetGuideFree();
    else
        item->UnsetGuideFree();
}

// Only logs; the caller must still leave the step itself.
void invalidStep(GuideType type, int step) {
    engine::Log::error("GuideUI PlayStep Invalid type:" + std::to_string(static_cast<int>(type)) +
                       " step:" + std::to_string(step));
}

}  // namespace

// Binding has to come before Init, whose Reset can hide only the nodes already found here.
void GuideUI::OnCreate() {
    BaseUI::OnCreate();
    MaskNode = UIBind::Child(node(), "MaskNode", "GuideUI");
    MaskBtn = UIBind::Get<engine::Button>(node(), "MaskBtn", "GuideUI");
    NoButtonPanel = UIBind::Child(node(), "NoButtonPanel", "GuideUI");
    NoButtonTxt = UIBind::Get<engine::Text>(node(), "NoButtonTxt", "GuideUI");
    WithButtonPanel = UIBind::Child(node(), "WithButtonPanel", "GuideUI");
    WithButtonTxt = UIBind::Get<engine::Text>(node(), "WithButtonTxt", "GuideUI");
    WithButtonOKBtn = UIBind::Get<engine::Button>(node(), "WithButtonOKBtn", "GuideUI");
    HandObj = UIBind::Child(node(), "HandObj", "GuideUI");
    HandImg = UIBind::Get<engine::Image>(node(), "HandImg", "GuideUI");
    HandAnimator = UIBind::Get<engine::Animator>(node(), "HandAnimator", "GuideUI");
    canvasGroup = UIBind::Get<engine::CanvasGroup>(node(), "canvasGroup", "GuideUI");
}

void GuideUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    Reset();
}

void GuideUI::Reset() {
    for (engine::Node* n : {MaskNode, NoButtonPanel, WithButtonPanel, HandObj})
        if (n) n->setActive(false);
    if (MaskBtn) MaskBtn->interactable = false;
    // A FindWord step turns this off to let taps reach the board. Left off, the overlay would not
    // hold back taps in the steps that follow.
    if (canvasGroup) canvasGroup->blocksRaycasts = true;
}

std::string GuideUI::StepText(const GuideElement& row) const {
    std::string text = row.Desc;
    // Only golden level texts carry the placeholder. "Collect v1" becomes "Collect cake" during
    // CakeMadness and "Collect coffee" for any other activity type, as long as the two strings
    // keep their defaults.
    if (row.Type == static_cast<int>(GuideType::GoldenLevel)) {
        const bool cake = LogicMng::Instance().GoldenLogic.activity.type == GActivityType::CakeMadness;
        text = replaceAll(text, "v1", cake ? cakeStr : coffeeStr);
    }
    // The table text holds a line break as two characters, a backslash and an n; they become one
    // real newline here.
    return replaceAll(text, "\\n", "\n");
}

// Looked up on each call, so no pointer to the in-game screen is kept from one step to the next.
engine::Node* GuideUI::gameUI() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    auto* game = manager ? manager->GetUIByName(UIName::GameUI) : nullptr;
    if (!game) engine::Log::error("GuideUI: the step needs the open GameUI");
    return game ? game->node() : nullptr;
}

// With any other name, a WithButtonPanel step is a plain text panel: it lifts no button and does
// not need the in-game screen.
bool GuideUI::isTool(const std::string& itemUnlock) {
    return itemUnlock == "Hint" || itemUnlock == "Shuffle" || itemUnlock == "ExtraGrid";
}

engine::Node* GuideUI::toolButton(engine::Node* game, const std::string& itemUnlock) {
    const char* name = itemUnlock == "Hint" ? "HintItem" : itemUnlock == "Shuffle" ? "Shuffle" : "Magnet";
    return UIBind::Child(game, name, "GuideUI");
}

// An own canvas with overridden sorting takes the button out of its screen's drawing order. With
// the overlay at 10, the button gets 11 and the hand 12, so the hand stays on top.
void GuideUI::lift(engine::Node* object) {
    if (!object) return;
    const auto* own = node()->get<engine::Canvas>();
    auto* canvas = object->add<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = (own ? own->sortingOrder : 0) + 1;
    // The button belongs to the in-game screen and may be destroyed before the step ends, so
    // references that can be tested are stored instead of raw pointers.
    chooseObjs.push_back({engine::Ref<engine::Node>(object), engine::Ref<engine::Canvas>(canvas)});
}

// Taking away the added canvas puts the button back into its old drawing order. An entry whose
// node or canvas is gone is skipped, and the cleared list makes a second call do nothing.
void GuideUI::restoreLifted() {
    for (auto& lifted : chooseObjs) {
        engine::Node* object = lifted.node.tryGet();
        engine::Canvas* canvas = lifted.canvas.tryGet();
        if (object && canvas) object->removeComponent(canvas);
    }
    chooseObjs.clear();
}

void GuideUI::showHand(engine::Vec2 world) {
    if (!HandObj) return;
    // The hand draws above the lifted objects too.
    const auto* own = node()->get<engine::Canvas>();
    if (auto* canvas = HandObj->get<engine::Canvas>())
        canvas->sortingOrder = (own ? own->sortingOrder : 0) + 2;
    HandObj->setPosition(world);
    HandObj->setActive(true);
}

void GuideUI::showPanel(engine::Node* panel, engine::Text* text, const std::string& content) {
    if (text) text->setText(content);
    if (panel) panel->setActive(true);
}

void GuideUI::PlayStep(GuideType type, int step) {
    if (MaskNode) MaskNode->setActive(true);
    const GuideElement* row = GuideLogic::FindStep(type, step);
    if (!row) {
        invalidStep(type, step);
        return;
    }
    const auto kind = static_cast<GuideUIType>(row->GuideUIType);
    // A step that needs the in-game screen stops before any panel or hand is shown when that
    // screen is not open; gameUI has logged it by then.
    const bool needsGame = kind != GuideUIType::WithButtonPanel || isTool(row->ItemUnlock);
    engine::Node* game = needsGame ? gameUI() : nullptr;
    if (needsGame && !game) return;
    const std::string text = StepText(*row);
    switch (kind) {
        case GuideUIType::ClickAnyArea:
            if (MaskBtn) {
                MaskBtn->interactable = true;
                UIBind::Click(MaskBtn, finishCurAndNext);
            }
            if (NoButtonPanel) NoButtonPanel->setLocalPosition({0, 0});
            showPanel(NoButtonPanel, NoButtonTxt, text);
            break;
        case GuideUIType::FindWord: {
            // The player has to tap a tile that lies under the overlay, so the overlay lets taps
            // through and the mask goes away.
            if (canvasGroup) canvasGroup->blocksRaycasts = false;
            if (MaskNode) MaskNode->setActive(false);
            engine::Node* tile = guideTile();
            if (!tile) {
                engine::Log::error("GuideUI PlayStep: no tile to point at");
                return;
            }
            showHand(tile->position());
            if (HandAnimator) HandAnimator->play("Click", -1, 0);
            // The text is passed by value, because the task goes on after PlayStep has returned
            // and its local string is gone.
            findWordAfter(engine::Ref<GuideUI>(this), text).detach("GuideUI FindWord");
            break;
        }
        // No click handler is bound for this kind: the tap lands on the lifted tool button itself.
        case GuideUIType::ClickButton: {
            engine::Node* tool = toolButton(game, row->ItemUnlock);
            if (!tool) return;
            setGuideFree(tool, true);
            lift(tool);
            float y = 0;
            // These steps start with the panel 0.4 above the button row, so a row at y -3 gives
            // -2.6. The others start at height 0.
            if (row->ItemUnlock == "Hammer" || (row->ItemUnlock == "Hint" && step == 1))
                if (engine::Node* buttons = UIBind::Child(game, "ButtonContainer", "GuideUI"))
                    y = buttons->position().y + 0.4f;
            if (NoButtonPanel) NoButtonPanel->setPosition({0, y});
            showPanel(NoButtonPanel, NoButtonTxt, text);
            if (NoButtonPanel) {
                // A tall text or a tall row of buttons would cover the button the step asks for:
                // the panel then moves up until its lower edge clears the button.
                const float overlap = worldEdge(tool, true) + 0.1f - worldEdge(NoButtonPanel, false);
                // With the button's top at -2.5 and the panel's lower edge at -2.8, the overlap is
                // 0.4; the edge ends at -2.4, 0.1 above the button.
                if (overlap > 0) NoButtonPanel->setPosition({0, y + overlap});
            }
            showHand(tool->position());
            clickAfter(engine::Ref<GuideUI>(this), 0.05).detach("GuideUI ClickButton");
            break;
        }
        case GuideUIType::WithButtonPanel:
            if (isTool(row->ItemUnlock)) {
                // The result is not tested here, since setGuideFree and lift both ignore null.
                engine::Node* tool = toolButton(game, row->ItemUnlock);
                setGuideFree(tool, true);
                lift(tool);
            }
            if (WithButtonPanel) WithButtonPanel->setLocalPosition({0, -200});
            showPanel(WithButtonPanel, WithButtonTxt, text);
            // The take-out's panel explains the row of taken-out tiles above the tray: it moves up
            // until its lower edge clears that row and every tile waiting in it.
            if (WithButtonPanel && row->ItemUnlock == "ExtraGrid") {
                const float bottom = worldEdge(WithButtonPanel, false);
                // The gap is 4% of the panel's height. For a panel from -3 to -1 it is 0.08; with
                // the row's top at -2.5 the overlap is 0.58 and the lower edge moves to -2.42.
                const float gap = 0.04f * (worldEdge(WithButtonPanel, true) - bottom);
                const float overlap = takenOutRowTop() + gap - bottom;
                const engine::Vec2 at = WithButtonPanel->position();
                if (overlap > 0) WithButtonPanel->setPosition({at.x, at.y + overlap});
            }
            UIBind::Click(WithButtonOKBtn, finishCurAndNext);
            break;
        // A number in the table that matches no kind ends up here, as the cast above does not
        // check it.
        default:
            engine::Log::error("GuideUI PlayStep: unknown step kind " + std::to_string(row->GuideUIType));
    }
}

engine::Task<void> GuideUI::clickAfter(engine::Ref<GuideUI> self, double seconds) {
    auto wait = engine::delay(seconds);
    co_await wait;
    if (self->HandAnimator) self->HandAnimator->play("Click", -1, 0);
}

// The hand is already visible when this starts; the text panel follows after the short wait, set
// below its parent's origin.
engine::Task<void> GuideUI::findWordAfter(engine::Ref<GuideUI> self, std::string text) {
    auto wait = engine::delay(0.02);
    co_await wait;
    if (self->HandAnimator) self->HandAnimator->play("Click", -1, 0);
    if (self->NoButtonPanel) self->NoButtonPanel->setLocalPosition({0, -264});
    self->showPanel(self->NoButtonPanel, self->NoButtonTxt, text);
}

void GuideUI::FinishStep(GuideType type, int step, bool isClose) {
    const GuideElement* row = GuideLogic::FindStep(type, step);
    if (!row) {
        invalidStep(type, step);
        // Without a row there is nothing to tell what the step showed, so the overlay closes
        // whatever `isClose` says.
        Close().detach("GuideUI close");
        return;
    }
    const auto kind = static_cast<GuideUIType>(row->GuideUIType);
    // Of the kinds, only these two mark a tool as free in PlayStep, so only they have that mark
    // taken back.
    const bool tool =
        isTool(row->ItemUnlock) && (kind == GuideUIType::ClickButton || kind == GuideUIType::WithButtonPanel);
    if (tool) {
        if (engine::Node* game = gameUI()) setGuideFree(toolButton(game, row->ItemUnlock), false);
    }
    switch (kind) {
        case GuideUIType::FindWord:
            Reset();
            if (HandImg) HandImg->color = {1, 1, 1, 1};
            break;
        // Reset is not used here: the hand and the panel go, while the mask and the blocking of
        // taps stay as they are.
        case GuideUIType::ClickButton:
            if (HandAnimator) HandAnimator->play("Empty");
            if (NoButtonPanel) NoButtonPanel->setActive(false);
            if (HandObj) HandObj->setActive(false);
            break;
        default:
            Reset();
    }
    // Runs for every kind; where nothing was lifted the list is empty and this does nothing.
    restoreLifted();
    if (isClose) Close().detach("GuideUI close");
}

}  // namespace Quorrel
