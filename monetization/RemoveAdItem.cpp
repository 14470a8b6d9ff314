/*
 * Fills one product row from its shop element and hands a tap on the buy button to the owning
 * screen, which does the purchase. awake must have bound the parts before Init writes to them. The
 * row keeps plain pointers to the element and the screen, so both must outlive its use.
 */
#include "monetization/RemoveAdItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/Util.h"
#include "monetization/IAPSDK.h"
#include "monetization/IapShopElement.h"
#include "monetization/RemoveAdUI.h"
#include "monetization/ShopItemIcons.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RemoveAdItem);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "RemoveAdItem";

}  // namespace

void RemoveAdItem::awake() {
    Icon = UIBind::Get<engine::Image>(node(), "Icon", kOwner);
    BuyThis = UIBind::Get<engine::Button>(node(), "BuyThis", kOwner);
    ItemParent = UIBind::Child(node(), "ItemParent", kOwner);
    // Searched inside ItemParent, so it stays null when the parent is absent.
    Item = ItemParent ? UIBind::Child(ItemParent, "Item", kOwner) : nullptr;
    CashNum = UIBind::Get<engine::Text>(node(), "CashNum", kOwner);
    Price = UIBind::Get<engine::Text>(node(), "Price", kOwner);
}

void RemoveAdItem::Init(const IapShopElement* data, RemoveAdUI* owner) {
    Data = data;
    removeAdUI = owner;
    // Without data the texts stay as they were and the buy button gets no handler.
    if (!Data) return;
    const std::string local = IAPSDK::Instance().GetLocalPrice(Data->Name);
    // The store's local price wins; the configured ShowPrice stands in while the store returns an
    // empty one.
    if (Price) Price->setText(local.empty() ? Data->ShowPrice : local);
    // One positive amount is enough for the item picture: HintNum 1 with the other three at 0
    // gives noad_item, and four zeros give noad_cash.
    const bool items =
        Data->ShuffleNum > 0 || Data->HintNum > 0 || Data->GridNum > 0 || Data->UnlimitedLife > 0;
    if (Icon) Icon->sprite = items ? "removead/noad_item" : "removead/noad_cash";
    if (CashNum) CashNum->setText(std::to_string(Data->CashNum));
    engine::Log::info("<color=green>RemoveAdItem-->Init</color> " +
                      Vastrel::Util::BoolText(Data->HintNum > 0));
    if (ItemParent) ItemParent->setActive(Data->HintNum > 0);
    ShopItemIcons::Fill(ItemParent, Item, *Data);
    UIBind::Click(BuyThis, [this] { OnBuyProduct(); });
}

void RemoveAdItem::OnBuyProduct() {
    // The icon's node goes along as the place the coins fly from; it may be null.
    if (removeAdUI) removeAdUI->OnBuyProduct(Data, Icon ? Icon->node() : nullptr);
}

}  // namespace Quorrel
