/*
 * Moves screens between two lists: the open stack and the hidden list. OpenUI takes a screen from
 * the hidden list, from lower in the stack or from a newly loaded template, puts it on top, and
 * then lets it initialise and open. CloseUI takes it off the stack, parks it under the hidden root
 * and announces that it is gone. Sorting orders follow from stack positions, so they are
 * recomputed after each change to the stack.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/res/ResourceError.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/FinishCloseUIEvent.h"
#include "foundation/core/FrameworkTavoEventName.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoResManager.h"
#include "ui/BaseUI.h"
#include "ui/UIOpenEventParams.h"

namespace Vastrel::UI {

ENGINE_COMPONENT(UIManager);

namespace {
engine::Ref<UIManager> g_instance;
}

UIManager* UIManager::Instance() {
    return g_instance.tryGet();
}

void UIManager::awake() {
    // A manager that awakes while another is still alive does not replace it.
    if (!g_instance) g_instance = this;
    ShowUIRoot = node()->find("ShowUIRoot");
    hiddenRoot = node()->find("HiddenRoot");
    uicanvas = node()->get<engine::Canvas>();
    if (!ShowUIRoot || !hiddenRoot) engine::Log::error("UIManager: the scene lacks ShowUIRoot or HiddenRoot");
}

void UIManager::onDestroy() {
    uiStack.clear();
    hiddenList.clear();
}

// Takes the screen out of the list as well as finding it, so the caller must put it on the stack
// or the manager loses track of it.
BaseUI* UIManager::FetchUIInHiddenList(std::string_view name) {
    for (auto it = hiddenList.begin(); it != hiddenList.end(); ++it) {
        if ((*it)->uiName != name) continue;
        BaseUI* ui = *it;
        hiddenList.erase(it);
        return ui;
    }
    return nullptr;
}

BaseUI* UIManager::Create(const std::string& name) {
    const std::string path = "UI/" + name;
    engine::Node* root = nullptr;
    try {
        root = TavoResManager::Instance().LoadPrefab(path, ShowUIRoot);
    } catch (const engine::ResourceError& e) {
        engine::Log::error("UIManager OpenUI: cannot load " + path + ": " + e.what());
        return nullptr;
    }
    BaseUI* ui = root->get<BaseUI>();
    if (!ui) {
        engine::Log::error("UIManager OpenUI: the root of " + path + " carries no BaseUI");
        // The loaded node already sits under ShowUIRoot, so it has to be destroyed or it would
        // stay in the scene with nothing managing it.
        root->destroy();
        return nullptr;
    }
    ui->uiName = name;
    root->setLocalScale(1);
    return ui;
}

BaseUI* UIManager::OpenUI(const std::shared_ptr<BaseEventParams>& data) {
    auto* params = dynamic_cast<Quorrel::UIOpenEventParams*>(data.get());
    if (!params) {
        engine::Log::error("UIManager OpenUI Fail");
        return nullptr;
    }
    const std::string name = params->uiName;
    BaseUI* ui = FetchUIInHiddenList(name);
    if (ui) {
        ui->node()->setActive(true);
        ui->node()->setParent(ShowUIRoot, false);
    } else if (BaseUI* open = GetUIByName(name)) {
        ui = open;
        // Taken out first so that the push below does not list it twice: with A, B, C open,
        // opening A gives B, C, A.
        uiStack.erase(std::find(uiStack.begin(), uiStack.end(), ui));
    } else if (!(ui = Create(name))) {
        return nullptr;
    }
    uiStack.push_back(ui);
    // Has to follow the push, because it treats the top entry as the new screen and the one
    // beneath it as the screen to pause.
    PauseLowerUI();
    RefreshSortOrder();
    ui->InterruptClose();
    // The stack and the orders are settled before Init runs, so a pop-up opened from inside Init
    // lands above this screen.
    ui->Init(data);
    ui->Open();
    return ui;
}

void UIManager::CloseUI(const std::shared_ptr<BaseEventParams>& data) {
    auto* params = dynamic_cast<Quorrel::UICloseEventParams*>(data.get());
    if (!params) {
        engine::Log::error("UIManager CloseUI Fail");
        return;
    }
    BaseUI* ui = nullptr;
    if (auto it = std::find_if(uiStack.begin(), uiStack.end(),
                               [&](BaseUI* u) { return u->uiName == params->uiName; });
        it != uiStack.end()) {
        ui = *it;
        uiStack.erase(it);
    }
    // Closes the gap in the orders: with A, B, C at 200, 300, 400, closing B moves C to 300.
    RefreshSortOrder();
    if (!ui) return;
    ui->node()->setActive(false);
    ui->node()->setParent(hiddenRoot, false);
    // Listed as hidden before the event is sent, so a listener that reopens the screen at once
    // gets this instance and not a second one.
    hiddenList.push_back(ui);
    EventManager::FinishCloseUIEvent finished;
    finished.CloseUIName = ui->uiName;
    EventManager::TavoEventManager::Instance().SendEventMessage(EventManager::TavoEventName::FinishCloseUI,
                                                                &finished);
    ui->CheckBanner();
}

void UIManager::PauseLowerUI() {
    if (uiStack.size() < 2 || !uiStack.back()->IsCallLowerPauseOrResume()) return;
    uiStack[uiStack.size() - 2]->OnPause();
}

// Expects the screen being closed to be on top of the stack still, since that screen decides
// whether the call goes through. It must therefore run before CloseUI removes it.
void UIManager::ResumeLowerUI() {
    if (uiStack.size() < 2 || !uiStack.back()->IsCallLowerPauseOrResume()) return;
    // The decrement in the condition skips the top entry: with three screens, i takes 1 and then
    // 0. Screens that are closing themselves are passed over.
    for (size_t i = uiStack.size() - 1; i-- > 0;) {
        if (!uiStack[i]->IsClosing()) {
            uiStack[i]->OnResume();
            return;
        }
    }
}

void UIManager::SetUICanvasOrder(BaseUI* ui, int canvasOrder) {
    auto* canvas = ui->node()->get<engine::Canvas>();
    if (!canvas) canvas = ui->node()->add<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = canvasOrder;
    // A screen below that leaves moves this one down while its blocker may still be up (a
    // screen opening a pop-up inside its Init plays its own open after it).
    ui->RefreshMuskOrder();
    engine::Node::markChanged();
}

void UIManager::RefreshSortOrder() {
    for (size_t i = 0; i < uiStack.size(); ++i)
        SetUICanvasOrder(uiStack[i], ORDER_START + ORDER_INTERVAL * static_cast<int>(i));
}

BaseUI* UIManager::GetUIByName(std::string_view name) const {
    for (BaseUI* ui : uiStack)
        if (ui->uiName == name) return ui;
    return nullptr;
}

std::optional<std::string> UIManager::GetTopUIName() const {
    if (uiStack.empty()) return std::nullopt;
    return uiStack.back()->uiName;
}

std::vector<std::string> UIManager::GetStackUINames() const {
    std::vector<std::string> names;
    for (BaseUI* ui : uiStack) names.push_back(ui->uiName);
    return names;
}

engine::Vec2 UIManager::GetTransformInUiPosition(const engine::Node* current) const {
    const engine::Node* canvasNode = uicanvas ? uicanvas->node() : node();
    engine::Vec2 p = canvasNode->worldToLocal().apply(current->position());
    const engine::Vec2 size = current->size();
    const engine::Vec2 cp = canvasNode->pivot(), pp = current->pivot();
    // Shifts the point from the node's own pivot to the place in its rectangle that matches the
    // canvas pivot. For a node 100 wide with pivot 0 and a canvas pivot of 0.5, x grows by 50.
    p.x += size.x * (cp.x - pp.x);
    p.y += size.y * (cp.y - pp.y);
    return p;
}

}  // namespace Vastrel::UI
