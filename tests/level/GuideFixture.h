#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/Harness.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/tables/GameTable.h"
#include "level/GuideTable.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/support/GameTestReset.h"

namespace guidetest {

/// A remote configuration whose values the test sets at once.
class FixedRemoteConfig : public sdk::RemoteConfig {
  public:
    void setCustomUserId(std::string) override {}
    void fetchConfigs(nlohmann::json, nlohmann::json) override {}
    void set(nlohmann::json values) { complete({sdk::ConfigOrigin::Remote, std::move(values), ""}); }
};

/// Four first-moves steps on level 1 (tap anywhere, then three tile steps), two-step tool
/// tutorials on levels 2 (hint), 3 (shuffle) and 4 (take-out), two collect-tile steps.
inline constexpr const char* kGuideRows =
    "1\t0\t1\t1\t1\t\t1\tWelcome\n"
    "2\t0\t2\t0\t1\t\t2\tTap a tile\n"
    "3\t0\t3\t0\t1\t\t2\tAnother\n"
    "4\t0\t4\t0\t1\t\t2\tMake a triple\n"
    "5\t1\t1\t1\t2\tHint\t3\tTap the hint\n"
    "6\t1\t2\t0\t2\tHint\t4\tWell done\n"
    "7\t2\t1\t1\t3\tShuffle\t3\tTap the shuffle\n"
    "8\t2\t2\t0\t3\tShuffle\t4\tWell done\n"
    "9\t3\t1\t1\t4\tExtraGrid\t3\tTap the take-out\n"
    "10\t3\t2\t0\t4\tExtraGrid\t4\tWell done\n"
    "11\t4\t1\t0\t0\t\t1\tCollect v1\\nnow\n"
    "12\t4\t2\t0\t0\t\t4\tMore v1\n";

/// Installs a Guide table of these rows (without the header).
inline void useGuideRows(const std::string& rows) {
    auto table = std::make_unique<Quorrel::GuideTable>("Guide");
    table->CreatePlainTable("Id\tType\tStep\tTriggerType\tLevelId\tItemUnlock\tGuideUIType\tDesc\n" + rows);
    Quorrel::GameTable::SetTableForTest(std::move(table));
}

/// Remote values that count from now on, as after a completed fetch.
inline void remote(nlohmann::json values) {
    auto service = std::make_shared<FixedRemoteConfig>();
    sdk::RemoteConfig::setCurrent(service);
    service->set(std::move(values));
    Quorrel::RemoteConfigClient::IsFetchValueOK = true;
}

/// Fresh singletons and a fresh data folder per test, with the rows above.
class GuideTest : public ::testing::Test {
  protected:
    using Harness = engine::testing::Harness;

    void SetUp() override {
        harness = std::make_unique<Harness>(engine::testing::HarnessOptions{.scene = ""});
        Quorrel::GameTestReset::ResetAll();
        useGuideRows(kGuideRows);
    }
    void TearDown() override {
        Quorrel::GameTestReset::ResetAll();
        harness.reset();
    }

    std::unique_ptr<Harness> harness;
};

}  // namespace guidetest
