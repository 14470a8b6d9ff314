/*
 * Runs the gift-box screen from the choice of a box to the closing. A tap draws the reward and
 * grants it at once, and the coroutines after that only present what the player already owns.
 * RewardData marks that a pick was made, RewardCash holds the amount on display, and IsCanCtrl
 * blocks the collect and video buttons while a collection or the doubling runs. A watched video
 * grants the amount again and raises the displayed number to twice its size. Closing and
 * collecting both end in CloseAndFollow, which may bring up the notification prompt.
 */
#include "daily/DailyRewardUI.h"

#include "daily/TurnOnNotificationLogic.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameUI.h"
#include "level/GameUIHelper.h"
#include "level/HintItem.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(DailyRewardUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "DailyRewardUI";
constexpr const char* kNoVideo = "Oh no! There was a problem with the network. Please try again.";

void setShown(engine::Button* button, bool shown) {
    if (button) button->node()->setActive(shown);
}

void setShown(engine::Node* node, bool shown) {
    if (node) node->setActive(shown);
}

void play(engine::Animator* animator, const char* state) {
    if (animator) animator->play(state);
}

void sound(const char* name) {
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound(name, 0.02f);
}

// The native size is taken after the sprite is set, so that it fits the new picture and not the
// old one.
void setSprite(engine::Image* image, const std::string& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->setNativeSize();
}

DailyRewardLogic& logic() {
    return LogicMng::Instance().DailyRewardLogic;
}

}  // namespace

void DailyRewardUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    Cash = properties.value("cash", Cash);
    Item1 = properties.value("item1", Item1);
    Item2 = properties.value("item2", Item2);
}

void DailyRewardUI::OnCreate() {
    BaseUI::OnCreate();
    // Emptied first, so creating the screen again cannot list a box twice.
    GiftBtn.clear();
    // Each box sits in a slot of its own, so "back at its slot" is local position zero.
    if (auto* boxes = UIBind::Child(node(), "Boxes", kOwner))
        for (auto& slot : boxes->children())
            for (auto& child : slot->children())
                if (auto* button = child->get<engine::Button>()) GiftBtn.push_back(button);
    CenterPoint = UIBind::Child(node(), "CenterPoint", kOwner);
    ChoosePanel = UIBind::Child(node(), "ChoosePanel", kOwner);
    GetRewardPanel = UIBind::Child(node(), "GetRewardPanel", kOwner);
    RewordIcon = UIBind::Get<engine::Image>(node(), "RewordIcon", kOwner);
    RewordNum = UIBind::Get<engine::Text>(node(), "RewordNum", kOwner);
    CollectBtn = UIBind::Get<engine::Button>(node(), "CollectBtn", kOwner);
    CollectRVBtn = UIBind::Get<engine::Button>(node(), "CollectRVBtn", kOwner);
    WtachVideoToGet = UIBind::Get<engine::Button>(node(), "WtachVideoToGet", kOwner);
    BtClose = UIBind::Get<engine::Button>(node(), "BtClose", kOwner);
    DoubleAni = UIBind::Get<engine::Animator>(node(), "DoubleAni", kOwner);
    // The amount and the reward panel animate themselves.
    CashTextAni = UIBind::Get<engine::Animator>(node(), "RewordNum", kOwner);
    GetRewardAni = UIBind::Get<engine::Animator>(node(), "GetRewardPanel", kOwner);
    OpenBoxEffect = UIBind::Child(node(), "OpenBoxEffect", kOwner);
    textEffect = UIBind::Child(node(), "textEffect", kOwner);
}

void DailyRewardUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    Init();
}

void DailyRewardUI::Init() {
    InitAllObj();
    AddListeners();
}

// Undoes what an earlier opening left behind: OpenBox moves and scales the chosen box, fades the
// others and disables them all. Clearing RewardData is what allows a new pick.
void DailyRewardUI::InitAllObj() {
    RewardData.reset();
    IsCanCtrl = true;
    setShown(OpenBoxEffect, false);
    if (DoubleAni) setShown(DoubleAni->node(), false);
    setShown(textEffect, false);
    for (engine::Button* box : GiftBtn) {
        box->interactable = true;
        box->node()->setLocalPosition({0, 0});
        box->node()->setLocalScale(1.0f);
        if (auto* group = box->node()->get<engine::CanvasGroup>()) group->setAlpha(1.0f);
        if (auto* animator = box->node()->get<engine::Animator>()) {
            // OpenBox switches the animators off, so they are enabled before the idle state is
            // played.
            animator->setEnabled(true);
            animator->play("meirijianglidonghua");
        }
        UIBind::Click(box, [this, box] { ChooseGift(box); });
    }
    setShown(GetRewardPanel, false);
    setShown(ChoosePanel, true);
    CheckOtherBtnCanShow();
}

void DailyRewardUI::AddListeners() {
    UIBind::Click(WtachVideoToGet, [this] { OnWatchRV(); });
    // Closing before a pick draws and grants nothing: the bonus stays due.
    UIBind::Click(BtClose, [this] { CloseUIFunc(); });
}

// Shows either the plain collect button or the pair of collect and watch-video buttons, never both
// sets. The collect buttons get their handlers only after a pick, in InitRewardPanel.
void DailyRewardUI::CheckOtherBtnCanShow() {
    const bool video = logic().IsShowRVDouble();
    setShown(CollectBtn, !video);
    setShown(CollectRVBtn, video);
    setShown(WtachVideoToGet, video);
}

// Types 2 and 3 have fixed sprites; any type outside 0 to 3 falls to Item2.
std::string DailyRewardUI::iconOf(int type) const {
    if (type == 0) return Cash;
    if (type == 1) return Item1;
    // The take-out tool and the shuffle show their own pictures, as the tools row does.
    if (type == 2) return "common/item_grid";
    if (type == 3) return "common/item_shuffle";
    return Item2;
}

// Type 1 with amount 2 reads "+2 Hint"; coins and types above 3 show the bare number, such as
// "+50".
std::string DailyRewardUI::amountText(int amount) const {
    const int type = RewardData ? RewardData->Type : 0;
    const char* name = type == 1 ? " Hint" : type == 2 ? " Take out" : type == 3 ? " Shuffle" : "";
    return "+" + std::to_string(amount) + name;
}

void DailyRewardUI::ChooseGift(engine::Button* box) {
    // One pick per opening: a second tap is ignored once a reward is drawn. A draw that fails
    // leaves RewardData empty, so the boxes can still be tapped.
    if (RewardData) return;
    RewardData = logic().GenerateTodayReward();
    if (!RewardData) return;
    DailyRewardOpenTrackEvent open;
    open.IsHaveRVDoubleButton = WtachVideoToGet && WtachVideoToGet->node()->activeSelf();
    open.DailyBonusId = RewardData->Id;
    open.Trigger();
    // Fills the reward panel while it is still hidden, so it is complete when OpenBox reveals it.
    InitRewardPanel();
    sound("box_open");
    run(OpenBox(engine::Ref<DailyRewardUI>(this), engine::Ref<engine::Node>(box->node())),
        "DailyRewardUI open box");
}

void DailyRewardUI::InitRewardPanel() {
    play(CashTextAni, "wenzinormal");
    // Granted before any animation, so leaving now cannot lose it.
    RewardCash = logic().Claim(false);
    if (RewordNum) RewordNum->setText(amountText(RewardCash));
    setSprite(RewordIcon, iconOf(RewardData->Type));
    if (DoubleAni) setShown(DoubleAni->node(), false);
    UIBind::Click(CollectBtn, [this] { CollectFunc(); });
    UIBind::Click(CollectRVBtn, [this] { CollectFunc(); });
}

// Plays the opening in steps of 0.3, 0.6 and 1.05 seconds, so the reward panel replaces the boxes
// after about 1.95 seconds. The screen may be destroyed during any of these waits, which is why
// self is tested again after each one.
engine::Task<void> DailyRewardUI::OpenBox(engine::Ref<DailyRewardUI> self, engine::Ref<engine::Node> chosen) {
    for (engine::Button* box : self->GiftBtn) {
        // Animators stop first, so that no clip drives a box while the code below moves, scales or
        // fades it.
        if (auto* animator = box->node()->get<engine::Animator>()) animator->setEnabled(false);
        box->interactable = false;
        if (box->node() == chosen.get()) continue;
        auto* group = box->node()->get<engine::CanvasGroup>();
        if (!group) continue;
        // The timer callbacks can outlive the screen, so they hold a Ref and look the group up
        // each time instead of keeping a raw pointer.
        auto fading = engine::Ref<engine::Node>(box->node());
        Vastrel::TavoTimer::RegisterIntervalTimer(
            0.3f, 0.01f,
            [fading](float progress) {
                // Progress 0.25 gives an alpha of 0.75; the second callback sets exactly 0,
                // whatever the last step was.
                if (auto* g = fading ? fading->get<engine::CanvasGroup>() : nullptr)
                    g->setAlpha(1.0f - progress);
            },
            [fading] {
                if (auto* g = fading ? fading->get<engine::CanvasGroup>() : nullptr) g->setAlpha(0.0f);
            });
    }
    // The idle state may have left another scale, so the growth to 1.4 starts from a known 1.
    chosen->setLocalScale(1.0f);
    if (self->CenterPoint) engine::Tweens::moveWorld(chosen.get(), self->CenterPoint->position(), 0.3);
    engine::Tweens::scale(chosen.get(), 1.4f, 0.3);
    co_await engine::delay(0.3);
    if (!self || !chosen) co_return;
    if (auto* animator = chosen->get<engine::Animator>()) {
        // The loop above disabled this box's animator along with the rest.
        animator->setEnabled(true);
        animator->play("lihedakai");
    }
    const int type = self->RewardData->Type;
    // Types 4 and 5 keep the picture the box already has.
    if (type >= 0 && type <= 3)
        if (auto* inner = chosen->find("Image (2)/Image (1)"))
            if (auto* image = inner->get<engine::Image>()) image->sprite = self->iconOf(type);
    co_await engine::delay(0.6);
    if (!self) co_return;
    // Off and on again: the effect plays from its start.
    setShown(self->OpenBoxEffect, false);
    setShown(self->OpenBoxEffect, true);
    co_await engine::delay(1.05);
    if (!self) co_return;
    setShown(self->ChoosePanel, false);
    setShown(self->GetRewardPanel, true);
    play(self->GetRewardAni, "huodejiangli");
}

void DailyRewardUI::CollectFunc() {
    // The flag drops a second tap while the coins fly, which would otherwise start another
    // collection and another close.
    if (!IsCanCtrl) return;
    IsCanCtrl = false;
    run(Collect(engine::Ref<DailyRewardUI>(this), true), "DailyRewardUI collect");
}

// Shows the reward arriving, then closes. The grant itself happened in Claim; coins fly from the
// reward icon and are waited for, while other rewards at most refresh the hint button.
engine::Task<void> DailyRewardUI::Collect(engine::Ref<DailyRewardUI> self, bool refreshHint) {
    if (self->RewardData && self->RewardData->Type == 0 && self->RewardCash > 0) {
        engine::Node* from = self->RewordIcon ? self->RewordIcon->node() : self->node();
        auto fly = UIHelp::FlyCash(self->RewardCash, false, CashBarType::WithPlusButton, from, 8);
        co_await fly;
        if (!self) co_return;
    } else if (refreshHint) {
        // The game screen may be absent or of another type; then there is nothing to refresh.
        if (auto* game = dynamic_cast<GameUI*>(GameUIHelper::GetGameUI()); game && game->HintItem)
            game->HintItem->Refresh(true);
    }
    self->CloseUIFunc();
}

void DailyRewardUI::OnWatchRV() {
    if (!IsCanCtrl) return;
    // Tracked before the availability test, so taps that find no video are counted as well.
    DailyRewardRVClickTrackEvent click;
    click.Trigger();
    if (!LogicMng::Instance().AdLogic.IsRVAvailable()) {
        UIHelp::Prompt(kNoVideo, "NOTICE");
        return;
    }
    run(WatchRV(engine::Ref<DailyRewardUI>(this)), "DailyRewardUI double");
}

engine::Task<void> DailyRewardUI::WatchRV(engine::Ref<DailyRewardUI> self) {
    auto video = LogicMng::Instance().AdLogic.ShowRewarded(RewardedAdFrom::DailyRewardDouble);
    const bool earned = co_await video;
    // A video that was not earned grants nothing and leaves the screen as it was, with the single
    // reward still to collect.
    if (!self || !earned) co_return;
    // Locked until the double animation ends, so the player cannot collect while the number is
    // still changing.
    self->IsCanCtrl = false;
    const int amount = logic().Claim(true);
    // Claim returns the single amount again, so 50 here makes the display and the coin flight 100.
    self->RewardCash = 2 * amount;
    setShown(self->WtachVideoToGet, false);
    UIBind::Click(self->CollectRVBtn, [raw = self.get()] {
        if (!raw->IsCanCtrl) return;
        raw->IsCanCtrl = false;
        // Passing false skips the hint refresh; doubled coins still fly before the close.
        raw->run(Collect(engine::Ref<DailyRewardUI>(raw), false), "DailyRewardUI collect double");
    });
    auto shown = PlayDoubleAni(self, self->RewardCash, 1.0);
    co_await shown;
    if (self) self->IsCanCtrl = true;
}

// Takes the doubled amount and counts up to it: 100 first shows "+50", then "+100" once seconds,
// 0.5 and 0.15 have passed, 1.65 seconds in all for the call above. Halving is exact, because the
// caller passes twice a whole number.
engine::Task<void> DailyRewardUI::PlayDoubleAni(engine::Ref<DailyRewardUI> self, int amount, double seconds) {
    if (self->RewordNum) self->RewordNum->setText(self->amountText(amount / 2));
    co_await engine::delay(seconds);
    if (!self) co_return;
    if (self->DoubleAni) setShown(self->DoubleAni->node(), true);
    play(self->DoubleAni, "huodejiangli");
    sound("peng");
    co_await engine::delay(0.5);
    if (!self) co_return;
    play(self->DoubleAni, "huodejiangli");
    // Coins and items each have their own text animation.
    play(self->CashTextAni,
         self->RewardData && self->RewardData->Type != 0 ? "wenzidonghua" : "wenzidonghua2");
    co_await engine::delay(0.15);
    if (!self) co_return;
    sound("recharge");
    setShown(self->textEffect, true);
    if (self->RewordNum) self->RewordNum->setText(self->amountText(amount));
}

void DailyRewardUI::CloseUIFunc() {
    run(CloseAndFollow(engine::Ref<DailyRewardUI>(this)), "DailyRewardUI close");
}

// The prompt is decided and announced to CheckPopupLogic before the close begins, and shown only
// after the close has finished.
engine::Task<void> DailyRewardUI::CloseAndFollow(engine::Ref<DailyRewardUI> self) {
    auto& turnOn = LogicMng::Instance().TurnOnNotificationLogic;
    const bool followUp = turnOn.IsNeedToShow();
    if (followUp) LogicMng::Instance().CheckPopupLogic.WillPopUI("NotificationTurnOnUI");
    auto closing = self->Close();
    co_await closing;
    // Needs no check of self: turnOn belongs to LogicMng and followUp is a local, so neither
    // depends on the closed screen.
    if (followUp) turnOn.Show();
}

}  // namespace Quorrel
