/*
 * Builds the level, infinity and tile tables from short tab-separated rows, so tests can run on
 * small tables of their own. The constructor puts the matching header line before the rows it is
 * given.
 */
#pragma once

#include <string>

#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"

namespace boardtest {

// Rows must fill these columns in this order, with empty cells kept as bare tabs. Each header ends
// in a newline, so rows can be appended directly.
inline const char* const kLevelHeader =
    "Id\tStep1Content\tStep1Seed\tStep1ShapeId\tStep2Content\tStep2Seed\tStep2ShapeId\tStep2AdInterval\t"
    "Step2FailureNum\tDownTileDiff\tFailNumInLevel\tLumettaId\n";
inline const char* const kInfinityHeader =
    "Id\tStep1Idx\tStep2Idx\tStep2FailureNum\tDownTileDiff\tFailNumInLevel\n";
inline const char* const kTileHeader = "Id\tUnlockLevel\tColorId\n";

/// The tile tiers of the reference vectors: six types at level 1, two at 11, two at 21.
inline const char* const kTileRows =
    "1\t1\t1\n2\t1\t1\n3\t1\t2\n4\t1\t2\n5\t1\t3\n6\t1\t3\n7\t11\t1\n8\t11\t2\n9\t21\t3\n10\t21\t1\n";

/// The three level tables from plain text.
struct LevelTables {
    Quorrel::LevelTable levels{"Level"};
    Quorrel::InfinityLevelTable infinity{"InfinityLevel"};
    Quorrel::TileTable tiles{"Tile"};

    // Pass rows without a header; an empty string gives a table with no rows.
    LevelTables(const std::string& levelRows, const std::string& infinityRows,
                const std::string& tileRows = kTileRows) {
        levels.CreatePlainTable(std::string(kLevelHeader) + levelRows);
        infinity.CreatePlainTable(std::string(kInfinityHeader) + infinityRows);
        tiles.CreatePlainTable(std::string(kTileHeader) + tileRows);
    }
};

}  // namespace boardtest
