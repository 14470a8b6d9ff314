#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/IAPSDK.h"
#include "monetization/ShopItemCtrl.h"
#include "monetization/ShopPage.h"
#include "tests/app/AppFixture.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace shoptest {

inline const std::string kShopTab = "MainUI/toggleGroup/tab0/btn";
inline const std::string kShopPage = "MainUI/pagesPanel/pageView/content/shopPage";

inline Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}
inline std::string top() {
    return ui().GetTopUIName().value_or("");
}
inline Quorrel::PlayerData& player() {
    return Quorrel::DataMng::Instance().PlayerData;
}
/// The shown cell with this template name that a tap by path reaches, or null.
inline engine::Node* shownCell(engine::testing::Harness& h, Quorrel::UIScrollView* list,
                               const std::string& name) {
    for (const auto& [index, node] : list->ShownItems())
        if (node->name() == name) return h.find(node->path());
    return nullptr;
}
/// Steps until every shown cell has popped in.
inline bool allPoppedIn(engine::testing::Harness& h, Quorrel::UIScrollView* list) {
    return h.runUntil(
        [&] {
            for (const auto& [index, node] : list->ShownItems())
                if (node->localScale().x != 1.0f) return false;
            return true;
        },
        3.0);
}

/// Turns the home screen to its shop page and gives the cell with this template name once the
/// list has popped in and settled, as a player would tap it; null when it does not show.
inline engine::Node* shopPageCell(engine::testing::Harness& h, const std::string& name) {
    if (!h.tap(kShopTab)) return nullptr;
    auto* page = h.find(kShopPage)->get<Quorrel::ShopPage>();
    Quorrel::UIScrollView* list = page->list->m_listView;
    if (!h.runUntil([&] { return page->IsCanCtrl && shownCell(h, list, name); }, 3)) return nullptr;
    if (!allPoppedIn(h, list)) return nullptr;
    h.step(40);
    return shownCell(h, list, name);
}

/// The whole game from a record past level 1, on the home screen with the store initialised.
/// Every analytics event's type is kept in order.
class ShopTest : public ::testing::Test {
  protected:
    static engine::testing::HarnessOptions options() {
        auto o = apptest::offline();
        return o;
    }
    void SetUp() override {
        player().Level = 5;
        player().Cash = 1000;
        player().FirstAccessTime = Vastrel::DateTimeUtil::Now().AddDays(-3);
        prepare();
        player().Save();
        // A player of this version: no update reward is owed.
        Quorrel::DataMng::Instance().OtherData.UpdateRewardAppVersion = Vastrel::AppConfig::Version;
        Quorrel::DataMng::Instance().OtherData.Save();
        h.start();
        ASSERT_TRUE(h.runUntil([] { return top() == "MainUI" && ui().GetUIByName("MainUI")->canClick; }, 30));
        ASSERT_TRUE(homeReady());
        ASSERT_TRUE(h.runUntil([] { return Quorrel::IAPSDK::Instance().IsInitialized(); }, 2.0));
        for (const char* type : {"OpenShopUI", "OpenSimpleShopUI", "CloseShopUI", "CloseSimpleShopUI",
                                 "ClickShopItem", "ClickSimpleShopItem"})
            Vastrel::Track::TrackEventMng::Instance().AddEventListener(
                type, Vastrel::Track::TrackListener::keyed(
                          this, type, [this](Vastrel::Track::TrackEvent& e) { events.push_back(e.Type()); }));
    }
    /// The home screen is on top and no input blocker covers it.
    bool homeReady() {
        return h.runUntil(
            [&] {
                engine::Node* musk = h.find("MainUI/Musk");
                return top() == "MainUI" && !(musk && musk->activeInHierarchy());
            },
            3.0);
    }
    /// Changes to the saved records before the start.
    virtual void prepare() {}
    static void runOffer(const std::string& name) {
        auto& other = Quorrel::DataMng::Instance().OtherData;
        other.OfferIAPName = name;
        other.OfferEndTimestamp = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() + 3'600'000;
    }
    /// The shop screen's list view, or null while it is closed.
    Quorrel::UIScrollView* shopList() {
        auto* shop = ui().GetUIByName("ShopUI");
        return shop ? shop->node()->findDeep("m_listView")->get<Quorrel::UIScrollView>() : nullptr;
    }
    engine::Node* cell(Quorrel::UIScrollView* list, const std::string& name) {
        return shownCell(h, list, name);
    }
    static std::vector<std::string> cellNames(Quorrel::UIScrollView* list) {
        std::vector<std::string> names;
        for (const auto& [index, node] : list->ShownItems()) names.push_back(node->name());
        return names;
    }
    bool poppedIn(Quorrel::UIScrollView* list) { return allPoppedIn(h, list); }
    /// Taps a cell's button, scrolling the list to the cell first.
    bool tapCell(Quorrel::UIScrollView* list, const std::string& name,
                 const std::string& button = "BuyThisItem") {
        for (const auto& [index, node] : list->ShownItems()) {
            if (node->name() != name) continue;
            list->MovePanelToItemIndex(index);
            h.step();
            engine::Node* found = cell(list, name);
            return found && h.tap(found->path() + "/" + button);
        }
        return false;
    }

    engine::testing::Harness h{options()};
    apptest::StartServices services;
    std::vector<std::string> events;
};

}  // namespace shoptest
