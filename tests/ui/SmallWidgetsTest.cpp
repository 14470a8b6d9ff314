/*
 * Tests small UI components one at a time on a bare canvas, without loading a scene. WidgetsTest
 * creates the harness and the canvas; each test builds the child nodes, adds the component, and
 * then reads the resulting texts, colours, offsets or sorting orders. Some effects are checked
 * straight after a call, while others need one or more stepped frames, and the tests mark that
 * difference by where they call step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/TavoEventManager.h"
#include "ui/BMFontBestFit.h"
#include "ui/DispatchEventInAnimEvent.h"
#include "ui/EffectSortLayer.h"
#include "ui/IconSwitch.h"
#include "ui/NumberListText.h"
#include "ui/ScreenAdjustor.h"
#include "ui/VersionPrivacy.h"

namespace {

using engine::testing::Harness;

/// A bare canvas to hang widgets on; children are made before the widget so it can bind them.
class WidgetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The empty scene name leaves the tree to the test, and the PrivacyUrl setting supplies
        // the address that the privacy button is expected to open.
        h = std::make_unique<Harness>(engine::testing::HarnessOptions{
            .settings = {{"PrivacyUrl", "https://example.org/p"}}, .scene = ""});
        canvas = engine::Node::create("Canvas");
        canvas->add<engine::Canvas>();
    }
    engine::Node* child(engine::Node* parent, const std::string& name) {
        return engine::Node::create(name, parent);
    }

    std::unique_ptr<Harness> h;
    engine::Node* canvas = nullptr;
};

TEST_F(WidgetsTest, IconSwitchStatusIsSilentAndAClickReportsTheNewState) {
    engine::Node* sw = child(canvas, "Switch");
    sw->add<engine::Image>();
    engine::Node* openBg = child(sw, "OpenBG");
    engine::Node* closeBg = child(sw, "CloseBG");
    auto* icon = sw->add<Quorrel::IconSwitch>();
    std::vector<bool> changes;
    icon->onChange.add([&](bool open) { changes.push_back(open); });

    icon->SetStatus(true);
    EXPECT_TRUE(openBg->activeSelf());
    EXPECT_FALSE(closeBg->activeSelf());
    // Setting the status from code must not call onChange, so a screen can show a stored value
    // without reacting to it as a click.
    EXPECT_TRUE(changes.empty());

    ASSERT_TRUE(h->tap("Canvas/Switch"));
    // The switch was on, so the tap turns it off and listeners receive the new state, false.
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_FALSE(icon->Status());
    EXPECT_TRUE(closeBg->activeSelf());
}

TEST_F(WidgetsTest, ScreenAdjustorInsetsOnlyScreensTallerThanTwiceTheirWidth) {
    struct Case {
        int w, h;
        float inset;
    };
    // The limit is strict. 2400 is more than 2 * 1080 = 2160 and gets an inset; 1920 is below it;
    // 2000 is exactly 2 * 1000 and gets none.
    for (const Case c : {Case{1080, 2400, 86.4f}, Case{1080, 1920, 0}, Case{1000, 2000, 0}}) {
        h->platform().info.screenWidth = c.w;
        h->platform().info.screenHeight = c.h;
        engine::Node* safe = child(canvas, "Safe");
        safe->setAnchors({0, 0}, {1, 1});
        safe->setSizeDelta({0, 0});
        // The screen size is set before this line because the offsets are read right after it,
        // with no frame in between.
        safe->add<Vastrel::ScreenAdjustor>();
        EXPECT_FLOAT_EQ(safe->offsetMin().y, c.inset) << c.w << "x" << c.h;
        // An inset at the top is a negative offsetMax, so the same amount appears with opposite
        // signs at the two ends.
        EXPECT_FLOAT_EQ(safe->offsetMax().y, -c.inset) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(safe->offsetMin().x, 0);
        safe->destroy();
    }
}

TEST_F(WidgetsTest, NumberListTextPadsWithDimmedZeros) {
    engine::Node* row = child(canvas, "Row");
    std::vector<engine::Text*> texts;
    for (int i = 0; i < 3; ++i) texts.push_back(child(row, "D" + std::to_string(i))->add<engine::Text>());
    auto* digits = row->add<Quorrel::NumberListText>();

    digits->SetNumber(42);
    digits->SetInvalidColorAlpha();
    EXPECT_EQ(texts[0]->text() + texts[1]->text() + texts[2]->text(), "042");
    // 42 fills two of the three labels. The padding zero in front is dimmed to 0.38, while the
    // real digits keep full alpha.
    EXPECT_FLOAT_EQ(texts[0]->color.a, 0.38f);
    EXPECT_FLOAT_EQ(texts[1]->color.a, 1);
    EXPECT_FLOAT_EQ(texts[2]->color.a, 1);

    digits->SetNumber(12345);  // the leading digits that find no label are dropped
    digits->SetInvalidColorAlpha();
    EXPECT_EQ(texts[0]->text() + texts[1]->text() + texts[2]->text(), "345");
    // The first label was dimmed for 042 and now holds a real digit, so its alpha has to be
    // restored, not just left alone.
    EXPECT_FLOAT_EQ(texts[0]->color.a, 1);
}

TEST_F(WidgetsTest, BestFitFloorsTheFittingSizeWithinItsClamps) {
    engine::Node* label = child(canvas, "Label");
    auto* text = label->add<engine::Text>();
    // Without wrapping the text stays on one line, so its width grows with the number of glyphs,
    // as the sums below assume.
    text->wrap = false;
    // Differs from each size expected below, so a fit that did nothing would be noticed.
    text->fontSize = 40;
    label->setSizeDelta({550, 200});
    text->setText("ABCDEFGHIJ");  // 10 glyphs: 5.5 em wide, 1.2 em high
    auto* fit = label->add<Quorrel::BMFontBestFit>();
    fit->minFontSize = 0;
    fit->maxFontSize = 300;
    fit->doBestFit();
    EXPECT_EQ(text->fontSize, 100);  // min(550 / 5.5, 200 / 1.2) = 100
    // A minimum of 0 is raised to 1 and written back to the field.
    EXPECT_EQ(fit->minFontSize, 1);

    text->setText("ABCDEFGHIJK");  // a new text fits again on the next frame: floor(550 / 6.05)
    h->step();
    EXPECT_EQ(text->fontSize, 90);

    // The text is unchanged, so the fit is called directly. The width would still allow 90, and
    // the new maximum cuts it to 60.
    fit->maxFontSize = 60;
    fit->doBestFit();
    EXPECT_EQ(text->fontSize, 60);
}

TEST_F(WidgetsTest, VersionPrivacyShowsTheVersionAndOpensThePrivacyLink) {
    engine::Node* footer = child(canvas, "Footer");
    child(footer, "versionText")->add<engine::Text>();
    engine::Node* btn = child(footer, "privacyPolicyBtn");
    btn->setSizeDelta({300, 100});
    btn->add<engine::Image>();
    btn->add<engine::Button>();
    // Added after its children, which it binds by name; versionText is already filled when the
    // next line reads it.
    auto* vp = footer->add<Quorrel::VersionPrivacy>();
    EXPECT_EQ(vp->versionText->text(), "v0.2.0(9)");
    ASSERT_TRUE(h->tap("Canvas/Footer/privacyPolicyBtn"));
    EXPECT_EQ(h->platform().openedUrls, std::vector<std::string>{"https://example.org/p"});
}

TEST_F(WidgetsTest, EffectSortLayerFollowsItsScreenAndShowsAfterItsDelay) {
    auto* screen = canvas->get<engine::Canvas>();
    screen->sortingOrder = 300;
    engine::Node* effect = child(canvas, "Effect");
    effect->add<engine::Canvas>();
    auto* inner = child(effect, "Sparkles")->add<engine::Canvas>();
    auto* layer = effect->add<Quorrel::EffectSortLayer>();
    // Both fields are set before the first step, because that frame already hides the effect for
    // its delay.
    layer->HightLayer = 5;
    layer->DailyTime = 0.5f;
    h->step();
    EXPECT_FALSE(effect->activeSelf());
    // 31 frames carry the effect past its half-second delay.
    h->step(31);
    ASSERT_TRUE(effect->activeSelf());
    // The orders are read one frame after the effect appears. They are the screen's 300 plus the
    // layer's 5, on the effect's own canvas and on the nested one.
    h->step();
    EXPECT_EQ(effect->get<engine::Canvas>()->sortingOrder, 305);
    EXPECT_EQ(inner->sortingOrder, 305);
    // Changing the screen's order later must carry through as well: 500 + 5 = 505 on the next
    // frame.
    screen->sortingOrder = 500;
    h->step();
    EXPECT_EQ(inner->sortingOrder, 505);
}

TEST_F(WidgetsTest, AnimationEventsReachTheMessageBus) {
    engine::Node* n = child(canvas, "Anim");
    auto* relay = n->add<Quorrel::DispatchEventInAnimEvent>();
    int heard = 0;
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    bus.RegisterEventMessage("ShowStars",
                             Vastrel::EventManager::TavoEventHandle::keyed(
                                 this, "spy", [&](Vastrel::BaseEventParams* p) { heard += p == nullptr; }));
    EXPECT_TRUE(relay->invokeAnimationEvent("DispatchEvent", "ShowStars"));
    EXPECT_EQ(heard, 1);
    // The handler refers to a local variable and the bus outlives the test; WidgetsTest has no
    // TearDown to remove it.
    bus.UnRegisterAllEventMessage();
}

}  // namespace
