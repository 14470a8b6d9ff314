// The cloud save against the local game server over HTTPS: what is sent, what counts as saved,
// and that an account id without its provider's token reaches no copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "tests/online/SignInFixture.h"
#include "tests/support/LoopbackNet.h"
#include "tools/gameserver/GameServerFixture.h"
#include "ui/UIHelp.h"

namespace {

using Quorrel::SocialType;
using Quorrel::GameServer::GameServerFixture;
using Vastrel::Data::Json;

// Adds a running game server and a spy on the save events to the signed-in fixture. The helpers
// start a cloud task and step frames until it ends.
class CloudSync : public signintest::SignInTest {
  protected:
    void SetUp() override {
        SignInTest::SetUp();
        engine::Settings::set("ServerUrl.Test", server.baseUrl());
        // The client needs this certificate file to accept the local server's HTTPS connection.
        engine::Settings::set("net.caFile", server.caFile().string());
        account().doSignIn(SocialType::Facebook);
        ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "SyncSave",
            Vastrel::Track::TrackListener::keyed(this, "spy-save", [this](Vastrel::Track::TrackEvent& e) {
                // One entry for each save event, in order; an event without the flag counts as a
                // failure.
                saves.push_back(e.ToJson().value("IsSucc", false));
            }));
    }
    // The server answers in wall-clock time, so the frames are stepped in real time too. The task
    // is the caller's local variable and outlives the wait.
    template <class T>
    T await(engine::Task<T>& task) {
        EXPECT_TRUE(testnet::stepRealtime(*h, [&] { return task.done(); }));
        return task.result();
    }
    // Packs the local progress and fetches the cloud copy, as opening the selection window does.
    // False means the fetch failed, not that there is no copy.
    bool prepare(bool isSave) {
        auto task = cloud().openCloudDataSelectUI(isSave);
        return await(task);
    }
    // Goes past the confirm window and saves at once.
    bool save() {
        auto task = cloud().saveToCloud();
        return await(task);
    }
    // The decrypted bodies in the order they arrived, including those whose reply was dropped or
    // refused.
    std::vector<std::string> savesSent() {
        std::vector<std::string> sent;
        for (const auto& r : server.requestsTo("Sync/save")) sent.push_back(r.plain);
        return sent;
    }
    // Waits until the notice is gone, so that the next one found is a new one.
    void closePrompt() {
        Quorrel::UIHelp::Close("NoticeUI");
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("NoticeUI"); }, 2));
    }

    GameServerFixture server;
    std::vector<bool> saves;
};

TEST_F(CloudSync, TheFirstSaveGoesAtOnceAndALaterOneAsksFirst) {
    ASSERT_TRUE(prepare(true));
    EXPECT_FALSE(cloud().cloudData) << "the server holds no copy yet";
    ASSERT_TRUE(ready("CloudDataSelectUI"));
    auto first = cloud().checkConfirmSaveToCloud();
    ASSERT_TRUE(await(first));
    ASSERT_EQ(savesSent().size(), 1u);
    const Json sent = Json::parse(savesSent()[0]);
    EXPECT_EQ(sent.value("socialId", ""), "fb-10001");
    EXPECT_EQ(sent.value("socialToken", ""), account().socialToken());
    std::vector<std::string> names;
    for (const auto& [name, value] : sent.items()) names.push_back(name);
    // Compares the order as well as the names, so a field that is added or moved fails here.
    EXPECT_EQ(names,
              (std::vector<std::string>{"socialId", "socialType", "data", "displayData", "socialToken"}));
    EXPECT_EQ(saves, std::vector<bool>{true});
    EXPECT_EQ(promptTitle(), "Save & Load");
    closePrompt();

    ASSERT_TRUE(prepare(true));
    ASSERT_TRUE(cloud().cloudData);
    EXPECT_EQ(cloud().cloudData->data, sent.value("data", ""));
    auto second = cloud().checkConfirmSaveToCloud();
    // True here means the question was put, not that anything was saved: the count of requests
    // stays at 1.
    ASSERT_TRUE(await(second));
    ASSERT_TRUE(ready("SaveLoadConfirmUI"));
    EXPECT_EQ(savesSent().size(), 1u) << "the confirm comes before a save over a copy";
    EXPECT_TRUE(save());
    EXPECT_EQ(savesSent().size(), 2u);
}

TEST_F(CloudSync, AFailedOrRefusedSaveKeepsThePackedCopyAndARetrySendsTheSameBytes) {
    ASSERT_TRUE(prepare(true));
    // The first save loses its connection, the second is answered with false, and the third has no
    // script and succeeds.
    server.script("Sync/save", {.nth = 1, .drop = true});
    server.script("Sync/save", {.nth = 2, .plainJson = Json{{"result", false}}});
    // Kept aside for the comparison below, since the successful save empties localData.
    const auto packed = cloud().localData;
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(save()) << attempt;
        EXPECT_TRUE(cloud().localData) << attempt;
        ASSERT_TRUE(ready("NoticeUI"));
        EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), Quorrel::CloudSaveLogic::nwErrorString());
        closePrompt();
    }
    h->step(90);  // a retry a while later still sends the first packing
    EXPECT_TRUE(save());
    const auto sent = savesSent();
    ASSERT_EQ(sent.size(), 3u);
    // Packing anew after the wait could give a different summary, so equal bodies show that the
    // first packing was sent each time.
    EXPECT_EQ(sent[0], sent[2]);
    EXPECT_EQ(sent[1], sent[2]);
    EXPECT_EQ(Json::parse(sent[2]).value("displayData", ""), packed->displayData);
    EXPECT_EQ(saves, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(cloud().localData);
}

TEST_F(CloudSync, AnAccountIdWithoutItsTokenNeitherReadsNorOverwritesTheCopy) {
    ASSERT_TRUE(prepare(true));
    ASSERT_TRUE(save());
    closePrompt();
    const Json bare = {{"socialId", "fb-10001"}, {"socialType", 1}};
    // Without a token the reply is the same null as for an account that has no copy.
    EXPECT_EQ(Json::parse(server.call("Sync/load", bare).plainReply).at("result"), nullptr);

    // Someone who knows the id but holds another account's token.
    social->control.facebook.id = "fb-20002";
    account().doSignIn(SocialType::Facebook);
    ASSERT_TRUE(pumpUntil([] { return account().socialId == "fb-20002"; }));
    // Only the id is changed back. The token still belongs to fb-20002, so the two no longer
    // match.
    account().socialId = "fb-10001";
    // The fetch itself succeeds; the server just reports no copy for this pair. The save below is
    // refused.
    ASSERT_TRUE(prepare(true));
    EXPECT_FALSE(cloud().cloudData) << "the copy was read without its token";
    EXPECT_FALSE(save());
    EXPECT_EQ(saves.back(), false);
}

TEST_F(CloudSync, AFailedFetchKeepsTheLastCopyAndPrompts) {
    ASSERT_TRUE(prepare(true));
    ASSERT_TRUE(save());
    closePrompt();
    ASSERT_TRUE(prepare(false));
    ASSERT_TRUE(cloud().cloudData);
    server.script("Sync/load", {.drop = true});
    // A lost connection gives false and leaves cloudData alone, whereas a null result gives true
    // and an empty cloudData.
    EXPECT_FALSE(prepare(false));
    EXPECT_TRUE(cloud().cloudData) << "a failed fetch keeps the copy";
    ASSERT_TRUE(ready("NoticeUI"));
    EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), Quorrel::CloudSaveLogic::nwErrorString());
}

}  // namespace
