#pragma once

#include <memory>
#include <string>

#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"
#include "foundation/tables/GameTable.h"
#include "foundation/tracking/TrackHelper.h"
#include "level/GameCtrl.h"
#include "monetization/IAPSDK.h"
#include "monetization/IapShopTable.h"
#include "tests/foundation/RecordFixture.h"

namespace testrecords {

/// The record fixture plus a level controller with no level, the analytics context cleared,
/// and a Level and an IapShop table made from the rows a test gives.
class StatsTest : public RecordTest {
  protected:
    void SetUp() override {
        RecordTest::SetUp();
        Quorrel::GameCtrl::Instance().Init();
        Quorrel::TrackHelper::ResetForTest();
        Quorrel::IAPSDK::Instance().ResetForTest();
        Quorrel::GameTable::ResetForTest();
        setLevels("");
        setShop("");
    }
    void TearDown() override {
        Quorrel::GameTable::ResetForTest();
        Quorrel::IAPSDK::Instance().ResetForTest();
        Quorrel::TrackHelper::ResetForTest();
        Quorrel::GameCtrl::Instance().Init();
        RecordTest::TearDown();
    }

    /// A Level row with its two stage texts.
    static std::string levelRow(int id, const std::string& step1, const std::string& step2) {
        return std::to_string(id) + "\t" + step1 + "\t\t0\t" + step2 + "\t\t0\t0\t\t0\t0\t\n";
    }
    static void setLevels(const std::string& rows) {
        auto table = std::make_unique<Quorrel::LevelTable>("Level");
        table->CreatePlainTable(
            "Id\tStep1Content\tStep1Seed\tStep1ShapeId\tStep2Content\tStep2Seed\tStep2ShapeId\t"
            "Step2AdInterval\tStep2FailureNum\tDownTileDiff\tFailNumInLevel\tLumettaId\n" +
            rows);
        Quorrel::GameTable::SetTableForTest(std::move(table));
        // The level-content service may also look past the authored levels.
        auto infinity = std::make_unique<Quorrel::InfinityLevelTable>("InfinityLevel");
        infinity->CreatePlainTable("Id\tStep1Idx\tStep2Idx\tStep2FailureNum\tDownTileDiff\tFailNumInLevel\n");
        Quorrel::GameTable::SetTableForTest(std::move(infinity));
        auto tiles = std::make_unique<Quorrel::TileTable>("Tile");
        tiles->CreatePlainTable("Id\tUnlockLevel\tColorId\n");
        Quorrel::GameTable::SetTableForTest(std::move(tiles));
    }
    /// An IapShop row with what the statistics read of it.
    static std::string shopRow(int id, const std::string& name, const std::string& kind,
                               const std::string& price, int group = 3) {
        return std::to_string(id) + "\t" + name + "\t" + kind + "\t0\t0\t0\t0\t0\t0\t0\t\t" + price +
               "\t\t0\t\t0\t0\t\t\t\t\t\t" + std::to_string(group) + "\n";
    }
    static void setShop(const std::string& rows) {
        auto table = std::make_unique<Quorrel::IapShopTable>("IapShop");
        table->CreatePlainTable(
            "Id\tName\tKind\tType\tCashNum\tHintNum\tShuffleNum\tGridNum\tUnlimitedLife\tMore\tShowPrice\tPri"
            "ce\tTag\t"
            "NoAd\tPic\tOldPrice\tOfferCashLimit\tTitle\tDesc\tProductIdAppleStore\tProductIdGooglePlay\t"
            "ProductIdAmazon\tItemPriceGroup\n" +
            rows);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    /// The level controller running (or having run) a level.
    static void play(Quorrel::PuzzleType type, int id) {
        auto& ctrl = Quorrel::GameCtrl::Instance();
        ctrl.PlayingType = type;
        ctrl.PlayingLevelId = id;
        ctrl.isGaming = true;
    }
};

}  // namespace testrecords
