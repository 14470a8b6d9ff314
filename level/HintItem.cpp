/*
 * Draws one tool button and makes it jump after idle time. Refresh derives badge, price and
 * background from the player's stock and the tutorial gates, then restarts the idle timer.
 * SetGuideFree and UnsetGuideFree switch the badges directly during a tutorial step. The timer's
 * callback plays the jump through animHint and starts the next wait.
 */
#include "level/HintItem.h"

#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(HintItem);

using Vastrel::UI::UIBind;

namespace {

void show(engine::Node* n, bool active) {
    if (n) n->setActive(active);
}

// Searches the whole subtree but not `n` itself. The loop ends at the first null child, so it
// relies on child(i) giving null past the last one.
void collectNamed(engine::Node* n, const std::string& name, std::vector<engine::Text*>& out) {
    for (size_t i = 0; engine::Node* c = n->child(i); ++i) {
        if (c->name() == name)
            if (auto* t = c->get<engine::Text>()) out.push_back(t);
        collectNamed(c, name, out);
    }
}

}  // namespace

void HintItem::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    const int type = properties.value("Type", int(Type));
    // Checked before the cast, so that Type cannot hold a number outside the item types up to
    // DoubleScore.
    if (type < 0 || type > int(ItemType::DoubleScore))
        throw std::runtime_error("HintItem: no item type " + std::to_string(type));
    Type = ItemType(type);
    UIEffect = properties.value("UIEffect", UIEffect);
    background = properties.value("background", background);
    // Refresh reads entries 0 and 1 without a check of its own.
    if (background.size() != 2) throw std::runtime_error("HintItem: background needs two sprites");
}

void HintItem::awake() {
    // Emptied first, so that a second call does not list the same texts twice.
    ShowPrice.clear();
    collectNamed(node(), "ShowPrice", ShowPrice);
    ShowNum = UIBind::Get<engine::Text>(node(), "ShowNum", "HintItem");
    FreeObj = UIBind::Child(node(), "FreeObj", "HintItem");
    PriceObj = UIBind::Child(node(), "PriceObj", "HintItem", false);
    NumObj = UIBind::Child(node(), "NumObj", "HintItem", false);
    Icon = UIBind::Get<engine::Image>(node(), "Icon", "HintItem");
    anim = node()->get<engine::Animator>();
}

void HintItem::onEnable() {
    if (GameTable::IsInit()) Refresh(false);
}

void HintItem::onDestroy() {
    if (timer) timer->Cancel();
    timer.reset();
}

engine::Node* HintItem::countBadge() const {
    return ShowNum ? ShowNum->node()->parent() : nullptr;
}

void HintItem::Refresh(bool /*isGetExtraPiece*/) {
    const GuideLogic& guide = LogicMng::Instance().GuideLogic;
    const bool free = guide.isGuideLevelByItemType(Type);
    node()->setActive(guide.CanShowItemButton(Type));
    show(FreeObj, free);
    const int n = DataMng::Instance().PlayerData.getItemNum(Type);
    // Stock, price and free badge exclude each other: 3 in stock shows the count, 0 shows the
    // price, and a free tool shows neither.
    show(countBadge(), n > 0 && !free);
    if (ShowNum) ShowNum->setText(std::to_string(n));
    const std::string price = std::to_string(LogicMng::Instance().HintLogic.GetHintPrice(Type));
    for (engine::Text* t : ShowPrice) t->setText(price);
    show(PriceObj, n <= 0 && !free);
    if (NumObj) {
        show(NumObj, n > 0 && !free);
        // Only buttons with a NumObj change their background. The condition reads as (free or in
        // stock), so a free tool with 0 in stock still gets entry 1.
        if (Icon) Icon->sprite = background[free || n > 0 ? 1 : 0];
    }
    StartShiny();
}

// Changes the two badges only; the next Refresh works them out again from stock and gates.
void HintItem::SetGuideFree() {
    show(FreeObj, true);
    show(countBadge(), false);
}

void HintItem::UnsetGuideFree() {
    show(FreeObj, false);
    show(countBadge(), true);
}

void HintItem::StartShiny() {
    if (!UIEffect && !anim) return;
    if (timer) {
        timer->Restart();
        return;
    }
    // The timer belongs to this button; a weak handle keeps a late expiry off a destroyed one.
    engine::Ref<HintItem> self(this);
    timer = Vastrel::TavoTimer::RegisterOnceTime(ShinyInterval, [self] {
        if (!self) return;
        self->animHint();
        // The timer is registered to fire once; restarting it here repeats the check after every
        // further idle interval.
        if (self->timer) self->timer->Restart();
    });
}

void HintItem::ResetShiny() {
    if (timer) timer->Restart();
}

void HintItem::animHint() {
    if (anim && GameCtrl::Instance().checkMaxItemHint(Type)) anim->play("itemJump");
}

}  // namespace Quorrel
