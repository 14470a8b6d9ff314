/*
 * Checks that a player's ids are created once and found again after a restart, and that flag
 * setters report real changes but stay silent during a load.
 */
#include "engine/platform/Files.h"
#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::PlayerData;

namespace {

class PlayerIds : public testrecords::RecordTest {};

}  // namespace

TEST_F(PlayerIds, IdsAreMadeOnceAndKept) {
    auto& p = DataMng::Instance().PlayerData;
    const std::string id = p.Id();
    EXPECT_EQ(id.size(), 24u);
    EXPECT_FALSE(p.UserId().empty());
    EXPECT_EQ(restart().PlayerData.Id(), id);

    // The first save itself creates both ids, saving inside the save.
    std::filesystem::remove(file("PlayerData.dat"));
    auto& fresh = restart().PlayerData;
    fresh.Save();
    // Reads the stored text directly, so an id that existed only in memory would fail here.
    const auto json = Vastrel::Data::StorageHelp::Decode(*engine::Files::read(file("PlayerData.dat")));
    EXPECT_EQ(json["Id"].get<std::string>().size(), 24u);
    EXPECT_EQ(restart().PlayerData.Id(), json["Id"].get<std::string>());
}

TEST_F(PlayerIds, FlagSettersReportChangesButNotWhileLoading) {
    auto& p = DataMng::Instance().PlayerData;
    p.SetIsRated(true);
    // A second call with the same value is no change and adds no SetRated event.
    p.SetIsRated(true);
    p.SetIsBought(true);
    p.SetIsRemoveAd(true);
    p.Save();
    EXPECT_EQ(events["SetRated"], 1);
    EXPECT_EQ(events["SetBought"], 1);
    EXPECT_EQ(events["SetRemoveAd"], 1);
    auto& back = restart().PlayerData;
    // The flags must come back set while the event count stays where it was.
    EXPECT_TRUE(back.IsRated() && back.IsBought() && back.IsRemoveAd());
    EXPECT_EQ(events["SetRated"], 1) << "loading stays silent";
}
