/*
 * Checks how the records held by DataMng reach their files and come back: a first start, a full
 * round trip, a file with other members, unreadable files and a save that fails. Each test changes
 * records through DataMng::Instance(), looks at the files or the log kept in memory, and where it
 * needs a fresh load calls restart() and goes on with the reference that returns. A file planted
 * by a test has to be written before the load meant to read it.
 */
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/data/SecurityUtil.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::DataMngHelp;
using Quorrel::ItemType;
using testrecords::fileJson;
using testrecords::readAll;
using Vastrel::DateTime;
using Vastrel::DateTimeKind;
using Vastrel::Data::Json;
using Vastrel::Data::StorageHelp;

namespace {

// The temporary stream closes at the end of the statement, so the whole text is in the file before
// the next load.
void writeAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class RecordStorage : public testrecords::RecordTest {};

}  // namespace

TEST_F(RecordStorage, FirstRunSetsUpTheWalletOnce) {
    auto& data = DataMng::Instance();
    EXPECT_EQ(data.PlayerData.Cash, 0);
    EXPECT_EQ(data.PlayerData.Life, 8);
    EXPECT_FALSE(std::filesystem::exists(file("PlayerData.dat"))) << "loading a missing file writes nothing";
    EXPECT_EQ(engine::Log::count("DataMng Load Fail"), 0u);

    // The first call grants the wallet and returns true; the one after the restart has to return
    // false and leave the cash at 200 instead of granting again.
    ASSERT_TRUE(DataMngHelp::SetDefault());
    EXPECT_EQ(data.PlayerData.Cash, 200);
    for (auto t : {ItemType::Hint, ItemType::Grid, ItemType::Shuffle})
        EXPECT_EQ(data.PlayerData.getItemNum(t), 2);
    EXPECT_EQ(data.OtherData.UpdateRewardAppVersion, 9);
    EXPECT_EQ(events["PlayerInit"], 1);
    EXPECT_EQ(lastJson["PlayerInit"]["RewardCash"], 200);
    EXPECT_EQ(lastJson["PlayerInit"]["GridNum"], 2);

    auto& again = restart();
    EXPECT_FALSE(DataMngHelp::SetDefault());
    EXPECT_EQ(again.PlayerData.Cash, 200);
    EXPECT_EQ(again.PlayerData.getItemNum(ItemType::Shuffle), 2);
    EXPECT_EQ(again.OtherData.UpdateRewardAppVersion, 9);
    // The count runs on across the restart, so 1 means the second call sent no event.
    EXPECT_EQ(events["PlayerInit"], 1);
}

TEST_F(RecordStorage, RecordsRoundTripThroughTheirFiles) {
    auto& data = DataMng::Instance();
    const DateTime summer(2025, 7, 1, 12, 30, 5, 250, DateTimeKind::Local);
    data.OtherData.itemUseNum[ItemType::Grid] = 3;
    data.OtherData.DoubleScoreTime = summer;
    data.OtherData.Campaign = "spring";
    data.OtherData.vadEridData.score = 4;
    data.OtherData.vadEridData.rankList.push_back({});
    data.OtherData.vadEridData.rankList[0].playerName = "Oli";
    data.OtherData.vadEridData.rankList[0].rewardList.push_back({Quorrel::RewardType::Hint, 2});
    data.OtherData.Save();
    data.DCData.Date2Level["20260101"] = 1;
    data.DCData.Month2Rewards["202601"] = {0, 2};
    data.DCData.Save();
    // A negative key, so the sign of a map key has to survive the file too.
    data.LevelStatData.Level2StatInfo[-3].StepNum = 11;
    data.LevelStatData.Save();
    data.StatData.Dollar = 4.99f;
    data.StatData.Save();

    const Json other = fileJson(file("OtherData.dat"));
    EXPECT_EQ(other["itemUseNum"], Json::parse(R"({"Grid": 3})")) << "enum keys are stored by name";
    EXPECT_EQ(other["DoubleScoreTime"], summer.ToRoundTripString());
    // The 23 characters end at the sign of the zone offset: 250 ms is written as .25 without a
    // trailing zero, and the plus needs a local zone that is not behind UTC.
    EXPECT_EQ(other["DoubleScoreTime"].get<std::string>().substr(0, 23), "2025-07-01T12:30:05.25+");
    // Widened to double, 4.99f is about 4.98999977; the file has to hold the short decimal text
    // instead.
    EXPECT_EQ(fileJson(file("StatData.dat"))["Dollar"].dump(), "4.99");

    auto& back = restart();
    EXPECT_EQ(back.OtherData.itemUseNum.at(ItemType::Grid), 3);
    EXPECT_EQ(back.OtherData.DoubleScoreTime, summer);
    EXPECT_EQ(back.OtherData.DoubleScoreTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.OtherData.Campaign, "spring");
    EXPECT_EQ(back.OtherData.vadEridData.rankList.at(0).playerName, "Oli");
    EXPECT_EQ(back.OtherData.vadEridData.rankList.at(0).rewardList.at(0).count, 2);
    EXPECT_EQ(back.DCData.Month2Rewards.at("202601"), (std::vector<int>{0, 2}));
    EXPECT_EQ(back.LevelStatData.Level2StatInfo.at(-3).StepNum, 11);
    EXPECT_FLOAT_EQ(back.StatData.Dollar, 4.99f);
}

TEST_F(RecordStorage, UnknownMembersAreIgnoredAndMissingOnesKeepTheirDefaults) {
    // A file from an older build: no GuideGoldenLevel, a nested record lacking gotReward, and a
    // member this build never had.
    Json old = Json::parse(R"({"Version": 1, "VideoRewardCount": 3, "Retired": [1, 2],
                               "vadEridData": {"score": 5}})");
    writeAll(file("OtherData.dat"), StorageHelp::Encode(old));
    auto& data = DataMng::Instance();
    EXPECT_EQ(engine::Log::count("DataMng Load Fail"), 0u);
    EXPECT_EQ(data.OtherData.VideoRewardCount, 3);
    EXPECT_EQ(data.OtherData.GuideGoldenLevel, -1);
    EXPECT_EQ(data.OtherData.vadEridData.score, 5);
    // The file gives only score for this nested record, so the defaults have to be kept member by
    // member at this level too.
    EXPECT_TRUE(data.OtherData.vadEridData.gotReward);
    EXPECT_EQ(data.OtherData.vadEridData.nextTimes, -1);
}

TEST_F(RecordStorage, UnreadableFilesAreKeptAsideAndDefaultsApply) {
    auto& first = DataMng::Instance();
    ASSERT_TRUE(DataMngHelp::SetDefault());
    (void)first.PlayerData.Id();
    const std::string good = readAll(file("PlayerData.dat"));
    struct Case {
        const char* what;
        std::string content;
    };
    // The contents fail in different ways: half of a real saved file, text that was never encoded,
    // valid JSON under another key, and a cut-off object under the right key, which decrypts but
    // does not parse.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"foreign text", "hello, this is not a record"},
        {"other key", Vastrel::Data::SecurityUtil::Encrypt(R"({"Cash": 5})", "Zz9Yy8Xx7Ww6Vv5U")},
        {"not JSON", Vastrel::Data::SecurityUtil::Encrypt("{\"Cash\": ", StorageHelp::StorageKey())},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the counts below are 1 and do not add up.
        engine::Log::clearMemory();
        writeAll(file("PlayerData.dat"), c.content);
        auto& data = restart();
        EXPECT_EQ(engine::Log::count("DataMng Load Fail: "), 1u);
        EXPECT_EQ(engine::Log::count(",FileName:PlayerData"), 1u);
        EXPECT_EQ(data.PlayerData.Cash, 0) << "defaults apply";
        EXPECT_FALSE(std::filesystem::exists(file("PlayerData.dat")));
        // The first copy is PlayerData.dat.bad and the later ones end in .bad1, .bad2 and .bad3,
        // so a new failure does not overwrite an earlier copy.
        const auto aside = file(n == 0 ? "PlayerData.dat.bad" : "PlayerData.dat.bad" + std::to_string(n));
        EXPECT_EQ(readAll(aside), c.content) << "kept aside byte for byte";
        // addCash saves by itself: from the default of 0, the new file holds 10.
        data.PlayerData.addCash(10);
        EXPECT_EQ(readAll(aside), c.content) << "the next save leaves the aside copy alone";
        EXPECT_EQ(fileJson(file("PlayerData.dat"))["Cash"], 10);
        ++n;
    }
}

TEST_F(RecordStorage, AWriteFailingBeforeTheRenameKeepsTheOldFile) {
    auto& data = DataMng::Instance();
    data.PlayerData.addCash(120);
    const std::string before = readAll(file("PlayerData.dat"));
    StorageHelp::BeforeRenameForTest = [] { throw std::runtime_error("power lost"); };
    data.PlayerData.addCash(5);
    // The hook is static: left set, it would make later saves fail too.
    StorageHelp::BeforeRenameForTest = nullptr;
    EXPECT_EQ(engine::Log::count("DataMng Save Fail: power lost"), 1u);
    EXPECT_EQ(data.PlayerData.Cash, 125) << "play goes on with the record in memory";
    EXPECT_EQ(readAll(file("PlayerData.dat")), before);
    // A leftover such as PlayerData.dat.tmp12 has the extension .tmp12 and would fail here.
    for (const auto& entry : std::filesystem::directory_iterator(harness->platform().dataFolder()))
        EXPECT_EQ(entry.path().extension(), ".dat") << "no temporary file is left: " << entry.path();
    EXPECT_EQ(restart().PlayerData.Cash, 120);
}
