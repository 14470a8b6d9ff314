/*
 * Scene components for trying out ads, the store page and the game server by hand. Two of them
 * build labelled buttons under their own node and refresh the font size each frame; the third only
 * starts a server call. A press calls a manager directly or hands a coroutine to `run`, and the
 * coroutines log their result when the ad call returns.
 */
#include "tools/probes/SceneProbes.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/Util.h"
#include "foundation/core/Util2.h"
#include "monetization/AdMng.h"
#include "online/NativeUtil.h"
#include "sdk/ads/MediationSdk.h"
#include "tools/probes/GameNetworkTest.h"

namespace Quorrel {

ENGINE_COMPONENT(AdMngTest);
ENGINE_COMPONENT(NativeUtilTest);
ENGINE_COMPONENT(Test2);

using Vastrel::Util;

namespace {

constexpr engine::Color kButtonColour{0.26f, 0.40f, 0.62f, 1};

}  // namespace

// Adds to `labels` and never clears it, so a second call keeps the earlier texts too. The stored
// pointers are used by each later `Update`, so the text nodes must live as long as updates go on.
void ProbeButtons::Build(engine::Node* canvas, std::vector<Place> places) {
    for (Place& place : places) {
        engine::Node* node = engine::Node::create(place.label, canvas);
        // Anchors count up from the bottom; the places count down from the top.
        node->setAnchors({place.x, 1 - place.y - HeightShare}, {place.x + WidthShare, 1 - place.y});
        // With no size beyond its anchors the button fills the anchor box exactly: a place at y
        // 0.2 spans 0.65 to 0.8 of the height, counted from the bottom.
        node->setSizeDelta({0, 0});
        node->add<engine::Image>()->color = kButtonColour;
        // Only `press` is moved out of the place; its label is still read below.
        node->add<engine::Button>()->onClick.add(std::move(place.press));
        engine::Node* label = engine::Node::create("Text", node);
        label->setAnchors({0, 0}, {1, 1});
        label->setSizeDelta({0, 0});
        auto* text = label->add<engine::Text>();
        text->setText(place.label);
        text->wrap = false;
        labels.push_back(text);
    }
    Update(canvas);
}

void ProbeButtons::Update(engine::Node* canvas) {
    // A canvas 1080 wide gives 37.8, cut to 37.
    const float size = std::trunc(canvas->size().x * FontShare);
    for (engine::Text* text : labels) text->fontSize = size;
}

void AdMngTest::awake() {
    Vastrel::Util2::CloseLogStackTrace();
    sdk::MediationSdk::current().validateIntegration();
}

void AdMngTest::start() {
    // Set before the buttons are built, because their presses use the pointer without a null test.
    adMng = &Vastrel::Ad::AdMng::Instance();
    // An unset `StoreAdConfigs` gives default-made configurations, since calling an empty
    // `std::function` would throw.
    const auto [isConfig, adMobConfig] =
        StoreAdConfigs ? StoreAdConfigs() : std::pair<Vastrel::Ad::ISConfig, Vastrel::Ad::AdMobConfig>{};
    adMng->Init("", isConfig, adMobConfig);
    auto* audio = Vastrel::AudioMng::Instance();
    audio->Init("Audio/Music/", "Audio/Sound/");
    audio->SetMusicMute(false);
    audio->PlayMusic("ui");
    // The presses capture `this`, so the component must still exist whenever one of its buttons is
    // pressed.
    buttons.Build(
        node(),
        {
            {"ShowBanner", 0.1f, 0.2f, [this] { adMng->ShowBanner(); }},
            {"HideBanner", 0.1f, 0.4f, [this] { adMng->HideBanner(); }},
            {"ShowInterstitial", 0.1f, 0.6f,
             [this] { run(ShowInterstitial(), "AdMngTest ShowInterstitial"); }},
            {"showRewarded", 0.55f, 0.2f, [this] { run(ShowRewarded(), "AdMngTest showRewarded"); }},
            {"isRewardedAvailable", 0.55f, 0.4f,
             [this] {
                 engine::Log::info("isRewardedAvailable: " + Util::BoolText(adMng->IsRewardedAvailable()));
             }},
            {"showMediationTestSuite", 0.55f, 0.6f, [] {}},
        });
}

void AdMngTest::update() {
    buttons.Update(node());
}

// The press handler does not wait for the ad: the result line follows once the awaited call
// returns, and is left out if that call throws.
engine::Task<void> AdMngTest::ShowInterstitial() {
    const bool isShown = co_await adMng->ShowInterstitial();
    engine::Log::info("isShown: " + Util::BoolText(isShown));
}

engine::Task<void> AdMngTest::ShowRewarded() {
    const bool isEarned = co_await adMng->ShowRewarded();
    engine::Log::info("isEarned: " + Util::BoolText(isEarned));
}

void NativeUtilTest::awake() {
    Vastrel::Util2::CloseLogStackTrace();
    buttons.Build(node(),
                  {
                      {"Rate", 0.1f, 0.05f, [] { Vastrel::NativeUtil::Rate(); }},
                      {"GoToStore", 0.1f, 0.225f,
                       [] { Vastrel::NativeUtil::GoToStore(Vastrel::AppConfig::PackageName::AppleAppId()); }},
                  });
}

void NativeUtilTest::update() {
    buttons.Update(node());
}

void Test2::awake() {
    Vastrel::Util2::CloseLogStackTrace();
}

void Test2::start() {
    // The probe outlives the call it starts and nobody awaits.
    static GameNetworkTest probe;
    probe.Test().detach("Test2 GameNetworkTest.Test");
    // Logged without waiting for the task, so this line says only that the call was started, not
    // that an answer has come.
    engine::Log::info("-----Done--------");
}

// These names repeat the components registered at the top, so a new scene probe has to be added in
// both places.
const std::vector<std::string>& SceneProbeNames() {
    static const std::vector<std::string> names = {"AdMngTest", "NativeUtilTest", "Test2"};
    return names;
}

}  // namespace Quorrel
