/*
 * Fills and runs an event window whose look follows the current activity type. OnCreate binds the
 * widgets, Init draws them through initView, and between onEnable and onDisable a subscription
 * runs initView again on status changes. initView reads the live event logic and the saved event
 * data, and redraws the embedded progress bar too. Both buttons check and clear canClick, so one
 * tap is acted on before the window closes.
 */
#include "events/CoffeeTimeUI.h"

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/CollectEventWindow.h"
#include "events/CollectRewardBarWidget.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/MainPage.h"
#include "ui/MainUI.h"
#include "ui/UIBind.h"
#include "ui/UIManager.h"

namespace Quorrel {

ENGINE_COMPONENT(CoffeeTimeUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "CoffeeTimeUI";

// The search resumes behind the inserted text, so a replacement that contains the pattern cannot
// loop: "v1" to "v10" is done once per match. The pattern must not be empty, as it would match
// forever.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
}  // namespace

// An absent key leaves the member at its present value.
void CoffeeTimeUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    descString = properties.value("descString", descString);
    if (properties.contains("coffeeColor")) coffeeColor = engine::parseColor(properties["coffeeColor"]);
    if (properties.contains("cakeColor")) cakeColor = engine::parseColor(properties["cakeColor"]);
}

void CoffeeTimeUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    activityBar = UIBind::Get<CollectRewardBarWidget>(n, "activityBar", kOwner);
    playNode = UIBind::Child(n, "playNode", kOwner);
    continueNode = UIBind::Child(n, "continueNode", kOwner);
    descText = UIBind::Get<engine::Text>(n, "descText", kOwner);
    coinsText = UIBind::Get<engine::Text>(n, "coinsText", kOwner);
    coinsCakeText = UIBind::Get<engine::Text>(n, "coinsCakeText", kOwner);
    coffeeArray = CollectEventWindow::children(n, "coffeeArray", kOwner);
    cakeArray = CollectEventWindow::children(n, "cakeArray", kOwner);
    okBtn = UIBind::Get<engine::Button>(n, "okBtn", kOwner);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", kOwner);
    UIBind::Click(okBtn, [this] { onOkClick(); });
    UIBind::Click(closeBtn, [this] { onCloseClick(); });
}

void CoffeeTimeUI::onEnable() {
    BaseUI::onEnable();
    // The type is spelled out because it cannot be deduced through the lambda's conversion to a
    // function pointer.
    subscribed = CollectEventWindow::listen<CoffeeTimeUI>(this, [](CoffeeTimeUI* self) { self->initView(); });
}

void CoffeeTimeUI::onDisable() {
    subscribed.stop(this);
    BaseUI::onDisable();
}

void CoffeeTimeUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
}

void CoffeeTimeUI::initView() {
    auto& golden = LogicMng::Instance().GoldenLogic;
    auto& saved = DataMng::Instance().OtherData.goldenData;
    // Cleared before the bar is drawn below, since a bar with isAfterPop set stays hidden while
    // popStart is true. Later redraws find it false and skip the save.
    if (saved.popStart) {
        saved.popStart = false;
        DataMng::Instance().OtherData.Save();
    }
    const bool coffee = CollectEventWindow::showTheme(coffeeArray, cakeArray);
    if (descText) {
        // A list with a single entry serves both themes.
        const std::string& desc = descString.size() > 1 ? descString[coffee ? 0 : 1] : descString.front();
        // The target is that of the step after the last reached one: with rewardStep 2, "v1"
        // becomes the count of step 3.
        descText->setText(
            replaceAll(desc, "v1", std::to_string(golden.getStepRewardCount(saved.rewardStep + 1))));
        descText->color = coffee ? coffeeColor : cakeColor;
    }
    const std::string coins = std::to_string(golden.getMaxStepRewardCoins());
    if (coinsText) coinsText->setText(coins);
    if (coinsCakeText) coinsCakeText->setText(coins);
    const bool fresh = golden.checkIsNewTimes();
    if (playNode) playNode->setActive(fresh);
    if (continueNode) continueNode->setActive(!fresh);
    if (activityBar) {
        activityBar->initView();
        activityBar->updateBarBg(coffee ? 1 : 2);
    }
}

void CoffeeTimeUI::onOkClick() {
    if (!canClick) return;
    canClick = false;
    SetInteractable(false);
    // Without a main page the play call is skipped and the window still closes.
    if (auto* manager = Vastrel::UI::UIManager::Instance())
        if (auto* home = dynamic_cast<MainUI*>(manager->GetUIByName("MainUI")); home && home->mainPage)
            home->mainPage->OnPlay();
    Close().detach("CoffeeTimeUI close");
}

void CoffeeTimeUI::onCloseClick() {
    if (!canClick) return;
    canClick = false;
    SetInteractable(false);
    Close().detach("CoffeeTimeUI close");
}

}  // namespace Quorrel
