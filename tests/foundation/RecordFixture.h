#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/FirebaseSDK.h"
#include "engine/platform/Files.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"

namespace testrecords {

/// A file's bytes, or "<missing>".
inline std::string readAll(const std::filesystem::path& p) {
    return engine::Files::read(p).value_or("<missing>");
}

/// The record JSON a file holds.
inline Vastrel::Data::Json fileJson(const std::filesystem::path& p) {
    return Vastrel::Data::StorageHelp::Decode(readAll(p));
}

/// A fresh data folder and fresh record singletons per test, the device clock under the
/// test's control, and a spy counting analytics events by type.
class RecordTest : public ::testing::Test {
  protected:
    using Harness = engine::testing::Harness;

    void SetUp() override {
        harness = std::make_unique<Harness>(engine::testing::HarnessOptions{.scene = ""});
        Vastrel::DateTimeUtil::IsDebug = true;
        resetSingletons();
        for (const char* type :
             {"PlayerInit", "SetRated", "SetBought", "SetRemoveAd", "SetNotification", "LevelUp"})
            spy(type);
    }
    void TearDown() override {
        Vastrel::Track::TrackEventMng::Instance().RemoveAllEventListener();
        resetSingletons();
        harness.reset();
    }

    static void resetSingletons() {
        Quorrel::DataMng::ResetForTest();
        Vastrel::Data::StorageHelp::ResetForTest();
        Quorrel::RemoteConfigClient::ResetForTest();
        Quorrel::FirebaseSDK::Instance().LocalData = {};
    }

    /// The next process start: the records are read again from the same data folder.
    static Quorrel::DataMng& restart() {
        resetSingletons();
        return Quorrel::DataMng::Instance();
    }

    void spy(const std::string& type) {
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            type,
            Vastrel::Track::TrackListener::keyed(this, "spy-" + type, [this](Vastrel::Track::TrackEvent& e) {
                ++events[e.Type()];
                lastJson[e.Type()] = e.ToJson();
            }));
    }

    std::filesystem::path file(const std::string& name) const {
        return harness->platform().dataFolder() / name;
    }
    void moveClock(double seconds) { harness->jump(seconds); }

    std::unique_ptr<Harness> harness;
    std::map<std::string, int> events;
    std::map<std::string, Vastrel::Data::Json> lastJson;
};

}  // namespace testrecords
