/*
 * Tests the bundle that DataMng builds from its records for the cloud, and how a bundle is applied
 * again. GetAllData writes the records into one JSON object, and SetAllData reads such a text back
 * into memory and into the record files. Records missing from a bundle stay untouched, and a
 * bundle with an unreadable member is refused as a whole. The RecordTest base supplies the files
 * and the event counts that the tests inspect.
 */
#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using testrecords::fileJson;
using testrecords::readAll;
using Vastrel::Data::Json;

namespace {

class CloudBundle : public testrecords::RecordTest {};

}  // namespace

TEST_F(CloudBundle, HoldsTheTenCloudRecordsInOrder) {
    auto& data = DataMng::Instance();
    data.PlayerData.Cash = 77;
    Quorrel::FirebaseSDK::Instance().LocalData.FirstOpenTime = 1234;
    const std::string text = data.GetAllData();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const Json bundle = Json::parse(text);
    std::vector<std::string> names;
    for (auto it = bundle.begin(); it != bundle.end(); ++it) names.push_back(it.key());
    // The names are not in alphabetical order, so the JSON type has to keep the order of insertion
    // for this to hold.
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerData", "OtherData", "DCData", "IAPData", "SettingData",
                                               "StatData", "RankData", "AvatarData", "FirebaseLocalData",
                                               "RemoteConfigLocalData"}));
    EXPECT_EQ(bundle["PlayerData"]["Cash"], 77);
    // Nothing here has set the Id: it is filled in when the bundle is built.
    EXPECT_EQ(bundle["PlayerData"]["Id"].get<std::string>().size(), 24u) << "getters run while building";
    EXPECT_EQ(bundle["FirebaseLocalData"]["FirstOpenTime"], 1234);
}

TEST_F(CloudBundle, AppliesPresentMembersAndLeavesTheOthers) {
    auto& data = DataMng::Instance();
    data.RankData.Score = 41;
    // Puts 41 into the file, while memory moves on to 42 below. The two values then show
    // separately that neither memory nor file was touched.
    data.RankData.Save();
    Json bundle = Json::parse(data.GetAllData());
    bundle.erase("RankData");
    bundle["PlayerData"]["Cash"] = 900;
    bundle["PlayerData"]["IsRated"] = true;
    bundle["SettingData"]["Notification"] = false;
    bundle["RemoteConfigLocalData"]["InstallVersion"] = 9;
    data.RankData.Score = 42;  // in memory only: the bundle lacks the record, so it stays

    data.SetAllData(bundle.dump());
    EXPECT_EQ(data.PlayerData.Cash, 900);
    EXPECT_TRUE(data.PlayerData.IsRated());
    EXPECT_EQ(events["SetRated"], 1) << "a cloud copy reports the values it brings";
    EXPECT_EQ(events["SetNotification"], 1);
    EXPECT_EQ(data.RankData.Score, 42);
    EXPECT_EQ(Quorrel::RemoteConfigClient::LocalData.InstallVersion, 9);
    EXPECT_EQ(fileJson(file("PlayerData.dat"))["Cash"], 900);
    EXPECT_EQ(fileJson(file("RemoteConfigLocalData.dat"))["InstallVersion"], 9);
    // A record missing from the bundle is not saved either; otherwise the file would now hold 42.
    EXPECT_EQ(fileJson(file("RankData.dat"))["Score"], 41);
}

TEST_F(CloudBundle, AMemberThatDoesNotReadChangesNothing) {
    auto& data = DataMng::Instance();
    data.PlayerData.addCash(30);
    const std::string fileBefore = readAll(file("PlayerData.dat"));
    const std::string memoryBefore = data.GetAllData();
    Json bundle = Json::parse(memoryBefore);
    // These three changes are valid on their own. They must not stick, because the last one gives
    // a text where a boolean is expected.
    bundle["OtherData"]["VideoRewardCount"] = 5;
    bundle["PlayerData"]["Cash"] = 999;
    bundle["PlayerData"]["IsRated"] = true;
    bundle["PlayerData"]["IsRemoveAd"] = "yes";
    try {
        data.SetAllData(bundle.dump());
        FAIL() << "no error";
    } catch (const Vastrel::Data::JsonFieldError& e) {
        // The error names the place as record and member, joined by a dot.
        EXPECT_EQ(e.member, "PlayerData.IsRemoveAd");
    }
    EXPECT_EQ(data.GetAllData(), memoryBefore);
    EXPECT_EQ(readAll(file("PlayerData.dat")), fileBefore);
    // No file has been written for OtherData, although its part of the bundle was readable. The
    // event count below likewise shows that no setter ran for IsRated.
    EXPECT_FALSE(std::filesystem::exists(file("OtherData.dat")));
    EXPECT_EQ(events["SetRated"], 0);

    // An array, a plain string and broken JSON are refused as well, and memory is the same
    // afterwards.
    for (const char* notAnObject : {"[1, 2]", "\"PlayerData\"", "{broken"}) {
        EXPECT_ANY_THROW(data.SetAllData(notAnObject)) << notAnObject;
    }
    EXPECT_EQ(data.GetAllData(), memoryBefore);
}
