#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/testing/Harness.h"
#include "foundation/app/GameTestReset.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/tables/GameTable.h"
#include "level/GuideTable.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace guidetest {

/// A remote configuration whose values the test sets at once.
class FixedRemoteConfig : public sdk::RemoteConfig {
  public:
    void setCustomUserId(std::string) override {}
    void fetchConfigs(nlohmann::json, nlohmann::json) override {}
    void set(nlohmann::json values) { complete({sdk::ConfigOrigin::Remote, std::move(values), ""}); }
};

/// Fresh singletons and a fresh data folder per test, with a small Guide table of two-step
/// tool tutorials on levels 2 (hint), 3 (shuffle) and 4 (take-out).
class GuideTest : public ::testing::Test {
  protected:
    using Harness = engine::testing::Harness;

    static constexpr const char* kHeader =
        "Id\tType\tStep\tTriggerType\tLevelId\tItemUnlock\tGuideUIType\tDesc\n";
    static constexpr const char* kRows =
        "1\t0\t1\t1\t1\t\t1\tWelcome\n"
        "2\t0\t2\t0\t1\t\t2\tTap a tile\n"
        "3\t1\t1\t1\t2\tHint\t3\tTap the hint\n"
        "4\t1\t2\t0\t2\tHint\t4\tWell done\n"
        "5\t2\t1\t1\t3\tShuffle\t3\tTap the shuffle\n"
        "6\t2\t2\t0\t3\tShuffle\t4\tWell done\n"
        "7\t3\t1\t1\t4\tExtraGrid\t3\tTap the take-out\n"
        "8\t3\t2\t0\t4\tExtraGrid\t4\tWell done\n"
        "9\t4\t1\t0\t0\t\t1\tCollect v1\\nnow\n";

    void SetUp() override {
        harness = std::make_unique<Harness>(engine::testing::HarnessOptions{.scene = ""});
        Quorrel::GameTestReset::ResetAll();
        useGuideRows(kRows);
    }
    void TearDown() override {
        Quorrel::GameTestReset::ResetAll();
        harness.reset();
    }

    static void useGuideRows(const std::string& rows) {
        auto table = std::make_unique<Quorrel::GuideTable>("Guide");
        table->CreatePlainTable(std::string(kHeader) + rows);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }

    /// Remote values that count from now on, as after a completed fetch.
    static void remote(nlohmann::json values) {
        auto service = std::make_shared<FixedRemoteConfig>();
        sdk::RemoteConfig::setCurrent(service);
        service->set(std::move(values));
        Quorrel::RemoteConfigClient::IsFetchValueOK = true;
    }

    std::unique_ptr<Harness> harness;
};

}  // namespace guidetest
