/*
 * Builds levels from the loaded tables through ChapterLogic, plays them with GreedyPicker and
 * writes one line per result to a stream. Main loads one set of tables and then runs one of three
 * passes: the content check, which goes on to the daily levels when they are loaded, the re-typing
 * pass or the stack rule pass. The first two also put each built stage through checkStage. Each
 * pass makes its own ChapterLogic over the validator's tables, so loading must come first.
 * Failures are gathered as strings and make a pass return false, which becomes exit code 1; bad
 * arguments or unloadable tables give 2.
 */
#include "tools/LevelValidator.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "board/content/ChapterLogic.h"
#include "board/content/LevelDiffData.h"
#include "board/content/LevelEventStatus.h"
#include "board/content/LevelGenerator.h"
#include "board/content/LevelStep.h"
#include "board/content/NoUnlockedTileError.h"
#include "board/content/StageOverlapCheck.h"
#include "board/content/StageText.h"
#include "board/content/StageTextError.h"
#include "board/model/LevelDiffRule.h"
#include "board/model/TileKind.h"
#include "engine/core/Settings.h"
#include "engine/platform/Files.h"
#include "foundation/config/GameConfig.h"
#include "foundation/tables/TableError.h"
#include "foundation/tables/TableSource.h"
#include "tools/GreedyPicker.h"
#include "tools/StackRuleCheck.h"

namespace Quorrel {

namespace {

// Stacks may appear from this level on: checkStage reports one in level 5 and accepts one in level
// 6.
constexpr int kFirstStackLevel = 6;
// Both bounds are inclusive, so 3 and 6 pass while 2 and 7 fail. checkStage's message spells the
// numbers out and has to change along with them.
constexpr int kStackMin = 3;
constexpr int kStackMax = 6;
// The last level, itself included, that RunRule demands be won; a later loss is only reported.
constexpr int kFirstChapterEnd = GameConfig::ChapterLevelNum;

// An unreadable file becomes a TableError, so Main's one catch covers it together with the
// loaders' other table errors.
std::string readTable(const std::filesystem::path& file) {
    const auto text = engine::Files::read(file);
    if (!text) throw Vastrel::TableError("cannot read " + file.string());
    return *text;
}

// Flattens the free layers or the stacks into one list ordered by layer, then Y, then X, so two
// steps can be compared tile by tile however their groups were ordered. Tiles at (layer, Y, X) of
// (1,0,0), (0,2,1) and (0,1,5) come out as (0,1,5), (0,2,1), (1,0,0). The sort is stable, so tiles
// equal in all three keep their stored order.
std::vector<TileCardData> sortedForWriting(const LevelStep& step, bool stacks) {
    std::vector<TileCardData> tiles;
    if (stacks) {
        for (const DownListData& s : step.DownList)
            tiles.insert(tiles.end(), s.AllTiles.begin(), s.AllTiles.end());
    } else {
        for (const UpLayerData& l : step.UpList)
            tiles.insert(tiles.end(), l.AllTiles.begin(), l.AllTiles.end());
    }
    std::stable_sort(tiles.begin(), tiles.end(), [](const TileCardData& a, const TileCardData& b) {
        return std::tie(a.Layer, a.Y, a.X) < std::tie(b.Layer, b.Y, b.X);
    });
    return tiles;
}

/// Whether reading the written form back keeps every tile's place and the grouping of types.
std::string roundTripFault(const LevelStep& step, const LevelStep& again) {
    if (again.UpList.size() != step.UpList.size()) return "layers";
    if (again.DownList.size() != step.DownList.size()) return "stacks";
    // The types need not keep their numbers, only a one-to-one match. Types 4, 4, 7 may read back
    // as 1, 1, 2; reading back 1, 2, 3 breaks `pairing` at the second tile, and 1, 1, 1 breaks
    // `reverse` at the third. Both maps outlive the loop, so the match has to hold across free and
    // stack tiles together.
    std::map<int, int> pairing;
    std::map<int, int> reverse;
    for (bool stacks : {false, true}) {
        const auto a = sortedForWriting(step, stacks);
        const auto b = sortedForWriting(again, stacks);
        // Must come before the loop below, which indexes both lists by the length of the first.
        if (a.size() != b.size()) return stacks ? "stack tiles" : "free tiles";
        for (size_t i = 0; i < a.size(); ++i) {
            if (std::tie(a[i].Layer, a[i].X, a[i].Y, a[i].Direction) !=
                std::tie(b[i].Layer, b[i].X, b[i].Y, b[i].Direction))
                return stacks ? "stack tiles" : "free tiles";
            // emplace leaves an existing entry alone and returns it, so the first sight of a type
            // records its partner and each later sight is compared with that record.
            if (pairing.emplace(a[i].Type, b[i].Type).first->second != b[i].Type ||
                reverse.emplace(b[i].Type, a[i].Type).first->second != a[i].Type)
                return "the grouping of equal types";
        }
    }
    // Y goes first in the tuple, so the sort below orders by row and then by column through fields
    // 0 and 1.
    auto places = [](const LevelStep& s) {
        std::vector<std::tuple<int, int, int, Direction>> p;
        for (const DownListData& d : s.DownList) p.emplace_back(d.Y, d.X, d.Blocks, d.Direction);
        return p;
    };
    // Only the original stacks are sorted; the list read back is compared as it stands and so has
    // to arrive in Y, X order by itself. Stacks at (Y, X) of (2,1) and (0,3) are expected back as
    // (0,3), (2,1). The comparison also covers the block count and the direction.
    auto before = places(step);
    std::stable_sort(before.begin(), before.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    if (before != places(again)) return "stacks";
    return "";
}

// The tile count comes from the tiles themselves, but the type count is the size of the stage's
// type pool.
std::string summary(const LevelStep& step) {
    int tilesCount = 0;
    for (const UpLayerData& l : step.UpList) tilesCount += static_cast<int>(l.AllTiles.size());
    for (const DownListData& d : step.DownList) tilesCount += static_cast<int>(d.AllTiles.size());
    return std::to_string(tilesCount) + " tiles, " + std::to_string(step.tileTypeList.size()) + " types, " +
           std::to_string(step.UpList.size()) + " layers, " + std::to_string(step.DownList.size()) +
           " stacks";
}

// Pairs the label printed after a failure with the status handed to ChapterLogic by address.
struct EventState {
    const char* name;
    FixedLevelEventStatus status;
};

}  // namespace

// All four files are required here, the daily one included, unlike in LoadPlain. The flag is set
// last, so it turns true only once the daily table has been filled.
void LevelValidator::LoadResources(const std::filesystem::path& tableFolder) {
    tiles.CreateTable(readTable(tableFolder / "Tile"));
    levels.CreateTable(readTable(tableFolder / "Level"));
    infinity.CreateTable(readTable(tableFolder / "InfinityLevel"));
    dcLevels.CreateTable(readTable(tableFolder / "DCLevel"));
    hasDailyLevels = true;
}

void LevelValidator::LoadPlain(const std::filesystem::path& folder) {
    const std::pair<Vastrel::TableBase*, const char*> tables[] = {
        {&tiles, "Tile"}, {&levels, "Level"}, {&infinity, "InfinityLevel"}};
    for (const auto& [table, name] : tables) {
        const auto file = folder / (std::string(name) + ".tsv");
        const std::string text = readTable(file);
        // The check sees the raw text before the table is filled from it.
        Vastrel::TableSource::Check(name, text, file.string());
        table->CreatePlainTable(text);
    }
    const auto daily = folder / "DCLevel.tsv";
    // The daily file is optional: without it the flag keeps its value, false by default, and Run
    // leaves the daily levels out.
    if (!std::filesystem::exists(daily)) return;
    const std::string text = readTable(daily);
    Vastrel::TableSource::Check("DCLevel", text, daily.string());
    dcLevels.CreatePlainTable(text);
    hasDailyLevels = true;
}

// Appends every broken rule to `failures` instead of stopping at the first, so one run shows all
// the faults of a stage. Only a written text that cannot be read back ends it early, since there
// is then nothing to compare.
void LevelValidator::checkStage(const LevelStep& step, int levelId, int stage, ChapterLogic& logic,
                                std::vector<std::string>& failures) const {
    const std::string at = "stage " + std::to_string(stage) + ": ";
    // A vector rather than a map, so failures are listed in the order the types are first met,
    // free layers before stacks.
    std::vector<std::pair<int, int>> counts;
    auto count = [&](const TileCardData& t) {
        auto it =
            std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == t.Type; });
        if (it == counts.end())
            counts.emplace_back(t.Type, 1);
        else
            ++it->second;
    };
    for (const UpLayerData& l : step.UpList) std::for_each(l.AllTiles.begin(), l.AllTiles.end(), count);
    for (const DownListData& d : step.DownList) std::for_each(d.AllTiles.begin(), d.AllTiles.end(), count);

    for (const auto& [type, n] : counts) {
        // Free and stack tiles count together: four free and two stacked tiles of one type make 6
        // and pass, while 7 leave a remainder of 1 and fail.
        if (n % 3 != 0)
            failures.push_back(at + "type " + std::to_string(type) + " has " + std::to_string(n) +
                               " tiles, not a multiple of 3");
        const bool listed =
            std::find(step.tileTypeList.begin(), step.tileTypeList.end(), type) != step.tileTypeList.end();
        // Apart from the two special types, a type counts from 0 while the tile table's ids count
        // from 1, so type 0 needs row 1. A tile's type must both be listed in the stage's pool and
        // exist in this sense.
        const bool real = type == TileKind::goldenType || type == TileKind::collectType ||
                          (type >= 0 && tiles.HaveElement(type + 1));
        if (!listed || !real)
            failures.push_back(at + "the type pool did not cover every type (" + std::to_string(type) +
                               " left)");
    }
    // The message speaks in table ids: a pool entry of -1 would be id 0.
    for (int type : step.tileTypeList)
        if (type < 0) failures.push_back(at + "the type pool holds an id below 1");

    bool filledAbove = false;
    // Walks from the top layer down; testing before the decrement keeps the unsigned index from
    // wrapping and skips an empty list. Layers holding 5, 0 and 3 tiles fail at layer 1, because
    // layer 2 above it is filled. Layers holding 5, 3 and 0 pass: empty layers on top are allowed.
    for (size_t l = step.UpList.size(); l-- > 0;) {
        if (!step.UpList[l].AllTiles.empty())
            filledAbove = true;
        else if (filledAbove)
            failures.push_back(at + "layer " + std::to_string(l) + " is empty below a filled layer");
    }

    if (levelId < kFirstStackLevel && !step.DownList.empty())
        failures.push_back(at + "stacks before level " + std::to_string(kFirstStackLevel));
    for (size_t s = 0; s < step.DownList.size(); ++s) {
        const DownListData& d = step.DownList[s];
        const std::string where = "stack at " + std::to_string(d.X) + "," + std::to_string(d.Y);
        // Compared as a number, so a value that is no named direction can still be caught and
        // printed.
        const int direction = static_cast<int>(d.Direction);
        if (direction < 0 || direction > 3)
            failures.push_back(at + where + " has direction " + std::to_string(direction) + ", not 0 to 3");
        if (d.Blocks < kStackMin || d.Blocks > kStackMax)
            failures.push_back(at + where + " has " + std::to_string(d.Blocks) + " tiles, not 3 to 6");
        for (const std::string& overlap : StageOverlapCheck::Find(step, s)) failures.push_back(at + overlap);
    }

    // Writes the stage out, reads that text into a fresh step and compares the two. Any standard
    // exception on the way counts as a failure of this stage, so the levels after it are still
    // checked.
    LevelStep again;
    try {
        again.SetValue(WriteStageText(step), levelId, logic);
    } catch (const std::exception& e) {
        failures.push_back(at + "the written text does not read back: " + e.what());
        return;
    }
    const std::string fault = roundTripFault(step, again);
    if (!fault.empty()) failures.push_back(at + "writing and reading back changes " + fault);
}

// Both modes play the same const level, and a loss in the first does not keep the second from
// running, so a level can add two failures.
void LevelValidator::playLevel(const MatchLevelData& level, std::vector<std::string>& failures) const {
    for (bool onlyLevel2 : {true, false}) {
        const GreedyPicker::Outcome played = GreedyPicker::Play(level, onlyLevel2);
        if (!played.won)
            failures.push_back(std::string("not won ") +
                               (onlyLevel2 ? "with the second stage alone" : "stage by stage") + ": " +
                               played.ending + " after " + std::to_string(played.picks) + " picks");
    }
}

// Tests the tile ids, then each level under the event states, then the daily levels. A failing
// level does not stop the pass; only an empty level table does.
bool LevelValidator::Run(std::ostream& out) {
    ChapterLogic logic(levels, infinity, tiles);
    const int last = logic.GetNormalTableLastLevel();
    const int cycle = logic.GetInfinityTableLastLevel();
    bool valid = true;

    const auto& tileRows = tiles.GetAllElement();
    // With n rows, looking for each id from 1 to n is enough to find a gap: rows 1, 2 and 4 are
    // three rows, and id 3 is reported. checkStage's lookup by type + 1 leans on this numbering.
    for (int id = 1; id <= static_cast<int>(tileRows.size()); ++id) {
        if (!tiles.HaveElement(id)) {
            out << "tile table: FAIL the ids do not run from 1 without gaps (" << id << " missing)\n";
            valid = false;
        }
    }
    if (last < 1) {
        out << "level table: FAIL no levels\n";
        return false;
    }

    // The state without events has to stay first: the loop knows it by its address, plays the
    // level only under it and prints its failures without a label.
    const EventState states[] = {
        {"none", FixedLevelEventStatus(false, false)},
        {"golden", FixedLevelEventStatus(true, false)},
        {"collect", FixedLevelEventStatus(false, true)},
        {"both", FixedLevelEventStatus(true, true)},
    };
    // With 100 authored levels and a cycle of 40 this runs from 1 to 180, which covers the cycle
    // twice.
    for (int levelId = 1; levelId <= last + 2 * cycle; ++levelId) {
        std::vector<std::string> failures;
        // Holds failures without their event label, so the same fault compares equal under another
        // state. One first met under "golden" is printed with " [golden]" and not repeated for
        // "both".
        std::vector<std::string> seen;
        std::string shape;
        for (const EventState& state : states) {
            logic.setEventStatus(&state.status);
            const std::string when = &state == &states[0] ? "" : std::string(" [") + state.name + "]";
            std::vector<std::string> found;
            bool unbuildable = false;
            try {
                const auto level = logic.GetMatchLevelData(levelId);
                if (!level) {
                    unbuildable = true;
                    found.push_back("no level row");
                } else {
                    checkStage(level->Step1, levelId, 1, logic, found);
                    checkStage(level->Step2, levelId, 2, logic, found);
                    if (&state == &states[0]) playLevel(*level, found);
                    // Taken from the first state that gets this far; the later states leave it
                    // alone.
                    if (shape.empty())
                        shape = "stage 1: " + summary(level->Step1) + "; stage 2: " + summary(level->Step2);
                }
            } catch (const StageTextError& e) {
                unbuildable = true;
                found.push_back(std::string("stage ") + std::to_string(e.stage) +
                                ": bad stage text: " + e.what());
            } catch (const NoUnlockedTileError& e) {
                unbuildable = true;
                found.push_back(e.what());
            }
            // A fault that holds without events is reported once, not again per event state.
            for (auto& f : found)
                if (std::find(seen.begin(), seen.end(), f) == seen.end()) {
                    seen.push_back(f);
                    failures.push_back(f + when);
                }
            // What cannot be built fails the same way under every event state.
            if (unbuildable) break;
        }
        // Reached after the early break as well, so no pointer into `states` stays set between
        // levels, and the daily levels, built with the same logic, start without an event status.
        logic.setEventStatus(nullptr);

        out << "level " << levelId;
        // With 100 authored levels and a cycle of 40, level 141 gives (141 - 100 - 1) % 40 + 1 =
        // 1, the start of the second round. A cycle of 0 never gets to the division, as the loop
        // then ends at `last`.
        if (levelId > last) out << " (cycle " << (levelId - last - 1) % cycle + 1 << ")";
        if (failures.empty()) {
            out << ": ok, won in both stage modes; " << shape << "\n";
            continue;
        }
        valid = false;
        out << ": FAIL";
        for (size_t i = 0; i < failures.size(); ++i) out << (i == 0 ? " " : "; ") << failures[i];
        out << "\n";
    }
    out << (valid ? "all " : "not all ") << (last + 2 * cycle) << " levels valid\n";
    // runDaily stands on the left of && so that it runs even when an earlier level has failed.
    if (hasDailyLevels) valid = runDaily(out, logic) && valid;
    return valid;
}

// A daily table that was loaded but has no rows is a failure, not a pass with nothing to do.
bool LevelValidator::runDaily(std::ostream& out, ChapterLogic& logic) {
    const auto& rows = dcLevels.GetAllElement();
    if (rows.empty()) {
        out << "daily level table: FAIL no rows\n";
        return false;
    }
    bool valid = true;
    const int n = static_cast<int>(rows.size());
    for (int id = 1; id <= n; ++id) {
        out << "daily level " << id;
        // A missing id gets its own failure line and the loop goes on, so the remaining rows are
        // still checked.
        const DCLevelElement* row = dcLevels.HaveElement(id) ? dcLevels.GetElement(id) : nullptr;
        if (!row) {
            out << ": FAIL the ids do not run from 1 to " << n << " without gaps\n";
            valid = false;
            continue;
        }
        std::vector<std::string> failures;
        std::string shape;
        try {
            // ChapterLogic is built without the daily table, so the level is put together by hand,
            // with the row's id as both ID and Level.
            MatchLevelData level;
            level.ID = level.Level = id;
            level.limitTime = row->Time;
            level.Step1.SetValue(row->Content, id, logic);
            level.Step2.SetValue("", id, logic);
            checkStage(level.Step1, id, 1, logic, failures);
            playLevel(level, failures);
            shape = summary(level.Step1);
        } catch (const StageTextError& e) {
            failures.push_back(std::string("bad stage text: ") + e.what());
        } catch (const NoUnlockedTileError& e) {
            failures.push_back(e.what());
        }
        if (failures.empty()) {
            out << ": ok, won in both stage modes; " << shape << "\n";
            continue;
        }
        valid = false;
        out << ": FAIL";
        for (size_t i = 0; i < failures.size(); ++i) out << (i == 0 ? " " : "; ") << failures[i];
        out << "\n";
    }
    out << (valid ? "all " : "not all ") << n << " daily levels valid\n";
    return valid;
}

// Tries each seed pair by putting the re-typed text into the loaded level row, building the level
// again from there and then restoring the row. The table is therefore changed while a pair is
// being tried, and nothing else may read it meanwhile.
bool LevelValidator::RunRetype(std::ostream& out) {
    ChapterLogic logic(levels, infinity, tiles);
    const int last = logic.GetNormalTableLastLevel();
    bool valid = true;
    int runs = 0;
    for (int levelId = 1; levelId <= last; ++levelId) {
        LevelElement* row = levels.GetElement(levelId);
        if (!row) continue;
        for (int stage : {1, 2}) {
            // A reference into the table row, not a copy: assigning to it is how the re-typed text
            // reaches the next GetMatchLevelData.
            std::string& content = stage == 1 ? row->Step1Content : row->Step2Content;
            const std::string& seeds = stage == 1 ? row->Step1Seed : row->Step2Seed;
            // A stage without text or seeds is passed over and does not count among the runs.
            if (content.empty() || seeds.empty()) continue;
            const std::string at = "level " + std::to_string(levelId) + " stage " + std::to_string(stage);
            std::vector<LevelBarMaxNumSeed> pairs;
            // A seed list that cannot be parsed fails the whole stage with one line, and none of
            // its pairs are tried.
            try {
                pairs = LevelBySeed::ParseBarMaxNumSeedArrStr(seeds);
            } catch (const RetypeError& e) {
                out << at << ": FAIL " << e.what() << "\n";
                valid = false;
                continue;
            }
            // Has to be a copy, since `content` is overwritten for every pair.
            const std::string authored = content;
            for (const LevelBarMaxNumSeed& pair : pairs) {
                ++runs;
                std::vector<std::string> failures;
                try {
                    auto level = logic.GetMatchLevelData(levelId);
                    LevelGenerator generator;
                    // Moves the chosen step out of `level`, which must not be used afterwards; the
                    // check below builds a fresh one. The first part of the result is the new
                    // stage text.
                    content = generator
                                  .GenerateStep(std::move(stage == 1 ? level->Step1 : level->Step2),
                                                pair.BarMaxNum, pair.Seed)
                                  .first;
                    auto retyped = logic.GetMatchLevelData(levelId);
                    // Both stages are checked although only one was re-typed, so a fault in the
                    // untouched stage shows up in each pair's line.
                    checkStage(retyped->Step1, levelId, 1, logic, failures);
                    checkStage(retyped->Step2, levelId, 2, logic, failures);
                    playLevel(*retyped, failures);
                } catch (const std::exception& e) {
                    failures.push_back(e.what());
                }
                // Stands after the catch so the row is restored even when a step threw. Each pair
                // thus starts from the authored text, not from the result of the pair before.
                content = authored;
                out << at << " pair " << pair.ToString();
                if (failures.empty()) {
                    out << ": ok, won in both stage modes\n";
                    continue;
                }
                valid = false;
                out << ": FAIL";
                for (size_t i = 0; i < failures.size(); ++i) out << (i == 0 ? " " : "; ") << failures[i];
                out << "\n";
            }
        }
    }
    out << (valid ? "all " : "not all ") << runs << " re-typed stages valid\n";
    return valid;
}

// Plays each level four times with the second stage alone: once at a new player's difficulty,
// which decides whether it counts as won, and once for each of the three judged difficulties,
// where only the tallies in `checks` matter.
bool LevelValidator::RunRule(std::ostream& out) {
    ChapterLogic logic(levels, infinity, tiles);
    const int last = logic.GetNormalTableLastLevel();
    const int cycle = logic.GetInfinityTableLastLevel();
    const LevelDiffData newPlayer;
    // The win alone cannot tell a rule that follows the difficulty from one that ignores it.
    std::vector<StackRuleCheck> checks{StackRuleCheck(0.f), StackRuleCheck(0.5f), StackRuleCheck(1.f)};
    // Must match `checks` entry by entry: the same index picks the difficulty to play at and the
    // check that was built for it. The checks live outside the level loop, so their counts add up
    // over all levels.
    const float judged[] = {0.f, 0.5f, 1.f};
    bool firstChapterWon = true;
    int won = 0;
    const int total = last + 2 * cycle;
    for (int levelId = 1; levelId <= total; ++levelId) {
        out << "level " << levelId;
        const LevelElement* row = logic.GetLevelElement(levelId);
        std::optional<MatchLevelData> level;
        try {
            if (row) level = logic.GetMatchLevelData(levelId);
        } catch (const std::exception& e) {
            out << ": FAIL " << e.what() << "\n";
            // A first-chapter level that cannot be built counts as not won; a later one is
            // reported and leaves the result as it is.
            if (levelId <= kFirstChapterEnd) firstChapterWon = false;
            continue;
        }
        // Also the path for a missing row: without one nothing is built and `level` stays empty.
        if (!level) {
            out << ": FAIL no level row\n";
            if (levelId <= kFirstChapterEnd) firstChapterWon = false;
            continue;
        }
        // `row` cannot be null here, because `level` is filled only when the row was found.
        const float difficulty = LevelDiffRule::DownTileDifficulty(row->DownTileDiff, newPlayer);
        const GreedyPicker::Outcome played = GreedyPicker::Play(*level, true, difficulty);
        for (size_t i = 0; i < checks.size(); ++i) GreedyPicker::Play(*level, true, judged[i], &checks[i]);
        won += played.won;
        if (!played.won && levelId <= kFirstChapterEnd) firstChapterWon = false;
        out << " at difficulty " << difficulty << ": " << played.ending << " after " << played.picks
            << " picks"
            << (!played.won && levelId <= kFirstChapterEnd ? " (FAIL: the first chapter must be won)" : "")
            << "\n";
    }
    bool followed = true;
    for (size_t i = 0; i < checks.size(); ++i) {
        const StackRuleCheck& c = checks[i];
        out << "stack rule at difficulty " << judged[i] << ": " << c.choices << " picks with a choice, "
            << c.asRanked << " gave the type of its rank (fewest taps " << c.easiest << ", most " << c.hardest
            << ")";
        // A rule that never had a choice to make gets its own wording, to tell it from one that
        // chose against the difficulty.
        if (!c.Holds())
            out << (c.choices == 0 ? " (FAIL: no choice to judge)"
                                   : " (FAIL: the rule did not follow the difficulty)");
        out << "\n";
        followed = followed && c.Holds();
    }
    out << won << " of " << total << " levels won with the stack rule; the first chapter "
        << (firstChapterWon ? "won" : "NOT won") << "\n";
    // Losses after the first chapter lower the printed count but do not fail the pass.
    return firstChapterWon && followed;
}

int LevelValidator::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::filesystem::path plainFolder;
    // When both mode flags are given, the later one wins: "--retype --rule" runs the rule pass.
    enum class Mode { Check, Retype, Rule } mode = Mode::Check;
    std::filesystem::path settings = std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json";
    for (size_t i = 0; i < args.size(); ++i) {
        // An option in last place has no value to take, so it falls through to the usage text and
        // exit code 2.
        if ((args[i] == "--tables" || args[i] == "--settings") && i + 1 < args.size()) {
            (args[i] == "--tables" ? plainFolder : settings) = args[i + 1];
            ++i;
        } else if (args[i] == "--retype") {
            mode = Mode::Retype;
        } else if (args[i] == "--rule") {
            mode = Mode::Rule;
        } else {
            err << "usage: levelvalidate [--retype | --rule] [--tables DIR] [--settings FILE]\n"
                   "  --retype       re-type every stage with seed pairs, then check and play each result\n"
                   "  --rule         play every level with the stack rule at a new player's difficulty,\n"
                   "                 and check that the rule follows difficulty 0, 0.5 and 1\n"
                   "  --tables DIR   plain Tile.tsv, Level.tsv, InfinityLevel.tsv (and DCLevel.tsv) instead "
                   "of the built "
                   "tables\n";
            return 2;
        }
    }
    LevelValidator validator;
    try {
        if (!plainFolder.empty()) {
            validator.LoadPlain(plainFolder);
        } else {
            // Done before LoadResources, whose encrypted tables need the build's table key. Plain
            // tables do not, so with --tables the settings file is not read at all.
            if (!engine::Settings::mergeFile(settings)) {
                err << "levelvalidate: cannot read the settings file " << settings.string() << "\n";
                return 2;
            }
            validator.LoadResources(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Table" / "0");
        }
    } catch (const Vastrel::TableError& e) {
        err << "levelvalidate: " << e.what() << "\n";
        return 2;
    }
    bool valid = false;
    switch (mode) {
        case Mode::Check:
            valid = validator.Run(out);
            break;
        case Mode::Retype:
            valid = validator.RunRetype(out);
            break;
        case Mode::Rule:
            valid = validator.RunRule(out);
            break;
    }
    return valid ? 0 : 1;
}

}  // namespace Quorrel
