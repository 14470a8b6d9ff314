/*
 * Holds every listed analytics event class to one contract: its type string, its subscription
 * constant and its JSON payload must agree. A table built by macro supplies a name, a constant and
 * a factory per class, and one test walks it, creating, serialising and triggering each event. The
 * other tests pin the exact text that Trigger writes to the log and how it differs from what
 * listeners receive. They read the engine's in-memory log, so the fixture switches logging on and
 * clears it before each test, and also empties the shared bus.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"

using Vastrel::Track::TrackEvent;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

namespace {

// One event class: the type string it must report, the constant listeners subscribe under, and a
// factory for a fresh instance. `name` comes from the macro argument and `constant` from
// production code, so a mismatch between them shows up.
struct Entry {
    std::string name;
    std::string_view constant;
    std::unique_ptr<TrackEvent> (*make)();
};

// Derives all three fields from a single token, so an entry cannot pair one class with another's
// constant. EVENT(Quorrel, Hint) gives "Hint", Quorrel::TrackEventType::Hint and a factory for
// Quorrel::HintTrackEvent. The lambda captures nothing, which lets it convert to the plain
// function pointer in Entry.
#define EVENT(ns, Name)                                                          \
    Entry {                                                                      \
#Name, Quorrel::TrackEventType::Name,                                    \
            [] { return std::unique_ptr<TrackEvent>(new ns::Name##TrackEvent); } \
    }

// A new event class is covered by these checks once it has a row here; a repeated row fails the
// uniqueness check.
const Entry kCatalogue[] = {
    EVENT(Vastrel::Track, EnterForeground),
    EVENT(Vastrel::Track, EnterBackground),
    EVENT(Vastrel::Track, ApplicationQuit),
    EVENT(Vastrel::Track, Screen),
    EVENT(Vastrel::Track, CheckBanner),
    EVENT(Vastrel::Track, BannerAd),
    EVENT(Vastrel, CrossPromotionUpdateServerInfoFinished),
    EVENT(Vastrel, CrossPromotionMainImpression),
    EVENT(Vastrel, CrossPromotionMainClick),
    EVENT(Vastrel, CrossPromotionClearImpression),
    EVENT(Vastrel, CrossPromotionClearClick),
    EVENT(Quorrel, AppOpen),
    EVENT(Quorrel, RemoteConfigFetchDone),
    EVENT(Quorrel, LevelUp),
    EVENT(Quorrel, LevelStart),
    EVENT(Quorrel, LevelSucc),
    EVENT(Quorrel, LevelFailTimeout),
    EVENT(Quorrel, LevelFailOutOfCell),
    EVENT(Quorrel, LevelQuit),
    EVENT(Quorrel, IAPBuySucc),
    EVENT(Quorrel, IAPReceipt),
    EVENT(Quorrel, Shuffle),
    EVENT(Quorrel, Hint),
    EVENT(Quorrel, Grid),
    EVENT(Quorrel, DCPlayExpire),
    EVENT(Quorrel, OutOfCellContinue),
    EVENT(Quorrel, TimeoutContinue),
    EVENT(Quorrel, RefillEnergy),
    EVENT(Quorrel, PlayerInit),
    EVENT(Quorrel, DailyReward),
    EVENT(Quorrel, ChapterReward),
    EVENT(Quorrel, RewardedAdReward),
    EVENT(Quorrel, RateReward),
    EVENT(Quorrel, DCReward),
    EVENT(Quorrel, UpdateVersionReward),
    EVENT(Quorrel, ATTReward),
    EVENT(Quorrel, RankReward),
    EVENT(Quorrel, LoopStageReward),
    EVENT(Quorrel, RedUzavRankReward),
    EVENT(Quorrel, VadEridRankReward),
    EVENT(Quorrel, LevelStep),
    EVENT(Quorrel, SetBought),
    EVENT(Quorrel, SetRemoveAd),
    EVENT(Quorrel, SetRated),
    EVENT(Quorrel, SetNotification),
    EVENT(Quorrel, RemoteConfigFetch),
    EVENT(Quorrel, OpenShopUI),
    EVENT(Quorrel, CloseShopUI),
    EVENT(Quorrel, ClickShopItem),
    EVENT(Quorrel, OpenLimitedSaleUI),
    EVENT(Quorrel, CloseLimitedSaleUI),
    EVENT(Quorrel, ClickLimitedSaleItem),
    EVENT(Quorrel, OpenRemoveAdUI),
    EVENT(Quorrel, CloseRemoveAdUI),
    EVENT(Quorrel, ClickRemoveAdItem),
    EVENT(Quorrel, OpenSimpleShopUI),
    EVENT(Quorrel, CloseSimpleShopUI),
    EVENT(Quorrel, ClickSimpleShopItem),
    EVENT(Quorrel, DailyRewardOpen),
    EVENT(Quorrel, DailyRewardRVClick),
    EVENT(Quorrel, InterstitialAd),
    EVENT(Quorrel, RewardedAd),
    EVENT(Quorrel, ConversionData),
    EVENT(Quorrel, OpenPiggyBankUI),
    EVENT(Quorrel, ClickPiggyBankItem),
    EVENT(Quorrel, SyncSave),
    EVENT(Quorrel, SyncLoad),
};

#undef EVENT

class EventCatalogue : public ::testing::Test {
  protected:
    void SetUp() override {
        TrackEventMng::Instance().RemoveAllEventListener();
        engine::Log::setEnabled(true);
        // The tests count log lines, so lines left by an earlier test would distort the counts.
        engine::Log::clearMemory();
    }
    void TearDown() override { TrackEventMng::Instance().RemoveAllEventListener(); }
};

}  // namespace

TEST_F(EventCatalogue, EveryClassReportsItsOwnType) {
    std::set<std::string> seen;
    for (const auto& e : kCatalogue) {
        const auto event = e.make();
        EXPECT_EQ(event->Type(), e.name);
        // insert() reports false for a name already present, which catches two rows sharing a
        // type.
        EXPECT_TRUE(seen.insert(e.name).second) << e.name;
        // A fresh payload is all zero, false and null, and written after the type.
        const auto json = event->ToJson();
        // The type must be the first key, so the payload has to keep insertion order instead of
        // sorting its keys.
        EXPECT_EQ(json.begin().key(), "Type") << e.name;
        for (auto it = std::next(json.begin()); it != json.end(); ++it) {
            const auto& v = it.value();
            // An empty string would fail here too: a text field that is not set has to be written
            // as null.
            EXPECT_TRUE(v.is_null() || v == 0 || v == false) << e.name << "." << it.key() << " = " << v;
        }
        // The constant is what listeners subscribe under: one there hears the event.
        int heard = 0;
        // The address of `heard` serves as the owner, and the same handle is used to remove the
        // listener, so nothing carries over to the next row.
        const TrackListener listener =
            TrackListener::keyed(&heard, "catalogue", [&](TrackEvent&) { ++heard; });
        TrackEventMng::Instance().AddEventListener(e.constant, listener);
        event->Trigger();
        TrackEventMng::Instance().RemoveEventListener(e.constant, listener);
        EXPECT_EQ(heard, 1) << e.name;
    }
    // LevelTrackEvent takes its type from the constructor, so it has no fixed name to list in the
    // catalogue.
    EXPECT_EQ(Quorrel::LevelTrackEvent("Custom").Type(), "Custom");
}

TEST_F(EventCatalogue, LogLineHoldsTheTypeAndEnumsAsNumbers) {
    // IsShow is left unset to show that defaults are written as well. NoFill must come out as 4
    // and InLevel as 3, so renumbering either enum changes the logged data and fails here.
    // ShowTime needs more than 32 bits and must keep all its digits.
    Quorrel::InterstitialAdTrackEvent ad;
    ad.NetworkName = "net";
    ad.NotShowReason = Quorrel::InterstitialNotShowReason::NoFill;
    ad.From = Quorrel::InterstitialAdFrom::InLevel;
    ad.ShowTime = 1720000800000;
    ad.Trigger();
    EXPECT_EQ(engine::Log::count("<color=yellow>InterstitialAd: "
                                 "{\"Type\":\"InterstitialAd\",\"NetworkName\":\"net\",\"IsShow\":false,"
                                 "\"NotShowReason\":4,\"ShowTime\":1720000800000,\"From\":3}</color>"),
              1u);

    Quorrel::LevelSuccTrackEvent win;
    win.FinishEnergy = -1;
    win.Trigger();
    // The expected text omits the colour tags, as count() also finds a part of a line. A negative
    // number keeps its sign, and the date that was not set is written as null.
    EXPECT_EQ(engine::Log::count(
                  "LevelSucc: {\"Type\":\"LevelSucc\",\"FinishEnergy\":-1,\"YmdDate\":null,\"Step\":0,"
                  "\"IsToday\":false}"),
              1u);
}

TEST_F(EventCatalogue, ReceiptIsRedactedInTheLogOnly) {
    std::string heard;
    const int owner = 0;
    TrackEventMng::Instance().AddEventListener(
        Quorrel::TrackEventType::IAPReceipt, TrackListener::keyed(&owner, "receipt", [&](TrackEvent& e) {
            // The cast to a reference throws if the bus hands over anything but the concrete
            // event, so the listener is shown to receive the original object.
            heard = dynamic_cast<Quorrel::IAPReceiptTrackEvent&>(e).Receipt.value_or("");
        }));
    Quorrel::IAPReceiptTrackEvent receipt;
    receipt.Receipt = "secret-receipt-body";
    receipt.Trigger();
    EXPECT_EQ(heard, "secret-receipt-body");
    EXPECT_EQ(engine::Log::count("secret-receipt-body"), 0u);
    // The line itself must still be logged, with a placeholder where the receipt was; a missing
    // line would also satisfy the zero count above.
    EXPECT_EQ(engine::Log::count(R"(IAPReceipt: {"Type":"IAPReceipt","Receipt":"<redacted>"})"), 1u);
    // Read after Trigger: redaction must not alter the event, and ToJson still gives the full
    // receipt to its callers.
    EXPECT_EQ(receipt.ToJson()["Receipt"], "secret-receipt-body");
}
