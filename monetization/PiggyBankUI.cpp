/*
 * Presents the saved-up bank cash against a buy limit and a maximum, and lets the player buy it.
 * initView derives the labels, progress bar, limit marker and button state from one reading of
 * BankCash. The canClick flag guards both buttons, so a pending purchase also blocks closing by
 * the close button. Both a completed purchase and the close button end in closeUI, which hands
 * control back through closeAction.
 */
#include "monetization/PiggyBankUI.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(PiggyBankUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "PiggyBankUI";

void setText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setActive(shown);
}

/// The two-character "\n" of the texts becomes a line break.
std::string withLineBreaks(std::string text) {
    // Two characters shrink to one, and the search resumes just after the inserted break: in
    // "Full\nBreak" the pair at index 4 is replaced and the search goes on from 5.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// Replaces the first "{0}" only; a text without the mark comes back unchanged.
std::string formatLimit(std::string text, int limit) {
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(limit));
    return text;
}

}  // namespace

void PiggyBankUI::OnCreate() {
    BaseUI::OnCreate();
    cashText = UIBind::Get<engine::Text>(node(), "cashText", kOwner);
    maxText = UIBind::Get<engine::Text>(node(), "maxText", kOwner);
    limitText = UIBind::Get<engine::Text>(node(), "limitText", kOwner);
    describeText = UIBind::Get<engine::Text>(node(), "describeText", kOwner);
    priceText = UIBind::Get<engine::Text>(node(), "priceText", kOwner);
    disablePriceText = UIBind::Get<engine::Text>(node(), "disablePriceText", kOwner);
    cashIcon = UIBind::Child(node(), "cashIcon", kOwner);
    cashNode = UIBind::Child(node(), "cashNode", kOwner);
    cashFullNode = UIBind::Child(node(), "cashFullNode", kOwner);
    limitNode = UIBind::Child(node(), "limitNode", kOwner);
    progressBar = UIBind::Get<engine::Image>(node(), "progressBar", kOwner);
    buyBtn = UIBind::Get<engine::Button>(node(), "buyBtn", kOwner);
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", kOwner);
    disableNode = UIBind::Child(node(), "disableNode", kOwner);
    UIBind::Click(buyBtn, [this] { onOkBtnClick(); });
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
    // The order matches the choice in initView: below the limit, buyable, full. Only the first
    // entry goes through formatLimit, so a "{0}" in the others would be shown as it is.
    descList = {"Add at least {0} golds to the Piggy Bank to buy it at a great deal!",
                "Break Piggy Bank to collect golds or save more golds for best deal!",
                "Piggy Bank is Full\\nBreak it now For best deal!"};
}

void PiggyBankUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
}

void PiggyBankUI::initView() {
    const int b = DataMng::Instance().PlayerData.BankCash;
    const int max = GameConfig::piggyBankMax;
    const int limit = GameConfig::piggyBankBuyLimit;
    setText(cashText, std::to_string(b));
    setText(maxText, std::to_string(max));
    setText(limitText, std::to_string(limit));
    std::string price = IAPSDK::Instance().GetLocalPrice(GameConfig::IAPPiggyBankName);
    // With no store price the shop row's ShowPrice is used; if there is no row either, both price
    // labels are set to an empty text.
    if (price.empty())
        if (const IapShopElement* row =
                LogicMng::Instance().IAPLogic.getIapShopElementByProductIdGroup(GameConfig::IAPPiggyBankName))
            price = row->ShowPrice;
    setText(priceText, price);
    setText(disablePriceText, price);
    setShown(cashNode, b < max);
    setShown(cashFullNode, b >= max);
    // The first branch yields a temporary, which makes the whole conditional a temporary string;
    // the const reference keeps it alive until the method ends. An amount equal to the limit is
    // already buyable, and one equal to the maximum already counts as full.
    const std::string& desc = b < limit ? formatLimit(descList[0], limit)
                              : b < max ? descList[1]
                                        : descList[2];
    setText(describeText, withLineBreaks(desc));
    if (buyBtn) buyBtn->interactable = b >= limit;
    setShown(disableNode, b < limit);
    // Both numbers are cast because integer division would give 0 for every amount below the
    // maximum.
    if (progressBar) progressBar->setFillAmount(static_cast<float>(b) / static_cast<float>(max));
    if (limitNode && limitNode->parent()) {
        const float width = limitNode->parent()->size().x;
        // Turns the limit's share of the maximum into an offset from the middle of the parent.
        // With a width of 400 and a limit at a quarter of the maximum, x is 400 * (0.25 - 0.5) =
        // -100; a limit at half gives 0.
        const float x = width * (static_cast<float>(limit) / static_cast<float>(max) - 0.5f);
        limitNode->setAnchoredPosition({x, limitNode->anchoredPosition().y});
    }
}

void PiggyBankUI::onOkBtnClick() {
    if (!canClick) return;
    ClickPiggyBankItemTrackEvent e;
    e.Name = GameConfig::IAPPiggyBankName;
    e.Trigger();
    // Set before the coroutine starts, so a second tap can't begin another purchase.
    canClick = false;
    run(buy(engine::Ref<PiggyBankUI>(this)), "PiggyBankUI buy");
}

engine::Task<void> PiggyBankUI::buy(engine::Ref<PiggyBankUI> self) {
    // Read before the purchase runs, so the flight shows what the bank held then, whatever the
    // purchase does to BankCash.
    const int cash = DataMng::Instance().PlayerData.BankCash;
    auto purchase = LogicMng::Instance().ShopLogic.buyPiggy();
    const bool bought = co_await purchase;
    if (!bought) {
        // A purchase that did not go through unlocks both buttons and leaves the screen open for
        // another try.
        self->canClick = true;
        co_return;
    }
    auto fly = UIHelp::FlyCash(cash, true, CashBarType::NoPlusButton, self->cashIcon, 8);
    co_await fly;
    self->closeUI();
}

void PiggyBankUI::onCloseBtnClick() {
    if (!canClick) return;
    canClick = false;
    closeUI();
}

void PiggyBankUI::closeUI() {
    canClick = false;
    // The exchange empties closeAction before calling it, so a second or nested closeUI can't run
    // it again. It runs before the screen is asked to close.
    if (auto action = std::exchange(closeAction, nullptr)) action();
    UIHelp::Close(uiName);
}

}  // namespace Quorrel
