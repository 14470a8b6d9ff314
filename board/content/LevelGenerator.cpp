/*
 * Gives a stage's tiles new types by simulating a play-through: tiles go from the top into a tray,
 * and when it is full, three leave it with one common type. GenerateStep does this for one stage;
 * the methods around it fetch stages from ChapterLogic and decide where the new text is stored.
 * LevelBySeed takes tray size and seed from a row's list and writes the result into the table
 * rows. Tray, sequence and random state are members, so one generator must work on one stage at a
 * time.
 */
#include "board/content/LevelGenerator.h"

#include <algorithm>
#include <tuple>

#include "board/content/ChapterLogic.h"
#include "board/content/StageText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Quorrel {

namespace {
constexpr int kRemoveNum = 3;

int tileCount(const LevelStep& step) {
    int n = 0;
    for (const auto& layer : step.UpList) n += static_cast<int>(layer.AllTiles.size());
    for (const auto& stack : step.DownList) n += static_cast<int>(stack.AllTiles.size());
    return n;
}
}  // namespace

// "7|123" gives tray size 7 and seed 123. Whether the size is usable is not checked here but in
// GenerateStep.
LevelBarMaxNumSeed LevelBarMaxNumSeed::Parse(std::string_view str) {
    const size_t bar = str.find('|');
    if (bar == std::string_view::npos)
        throw RetypeError("seed pair \"" + std::string(str) + "\" has no \"|\"");
    const auto size = StageText::ParseInt(str.substr(0, bar));
    const auto seed = StageText::ParseInt(str.substr(bar + 1));
    if (!size || !seed) throw RetypeError("seed pair \"" + std::string(str) + "\" is not two whole numbers");
    return {*size, *seed};
}

std::string LevelBarMaxNumSeed::ToString() const {
    return std::to_string(BarMaxNum) + "|" + std::to_string(Seed);
}

std::vector<LevelBarMaxNumSeed> LevelBySeed::ParseBarMaxNumSeedArrStr(std::string_view str) {
    std::vector<LevelBarMaxNumSeed> out;
    if (str.empty()) return out;
    size_t start = 0;
    while (true) {
        const size_t comma = str.find(',', start);
        // For the last piece `comma` is npos; the huge length is then cut at the end of the text.
        // A trailing comma leaves an empty piece, which Parse rejects for lacking a bar.
        out.push_back(LevelBarMaxNumSeed::Parse(str.substr(start, comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Returns the distinct types in the order first met, not their counts. SelectType draws by index
// from this list, so changing the order would change what a given seed produces.
std::vector<int> LevelGenerator::CalcType2Num(const LevelStep& step) {
    std::vector<int> types;
    auto note = [&](int t) {
        if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
    };
    for (const auto& layer : step.UpList)
        for (const auto& tile : layer.AllTiles) note(tile.Type);
    for (const auto& stack : step.DownList)
        for (const auto& tile : stack.AllTiles) note(tile.Type);
    return types;
}

// Takes the stage by value because the simulation empties its layers and stacks. The interval
// limits in `config` are used as they stand; callers wanting the switches' values run
// UseSwitchIntervals first.
std::pair<std::string, int> LevelGenerator::GenerateStep(LevelStep levelStep, int barMaxNum, int seed) {
    const int tiles = tileCount(levelStep);
    // Each removal takes exactly three tiles, so with a multiple of three the tray empties at the
    // end without a rest.
    if (tiles % kRemoveNum != 0)
        throw RetypeError("a stage of " + std::to_string(tiles) + " tiles cannot be played out in triples");
    if (barMaxNum < kRemoveNum)
        throw RetypeError("a simulated tray of " + std::to_string(barMaxNum) + " is too small");
    config.BarMaxNum = barMaxNum;
    sequenceId = 0;
    bar.clear();
    finalSeq.clear();
    // -1 asks for a random seed. The number drawn is returned with the text, so the same result
    // can be produced again.
    if (seed == -1) seed = engine::UnseededRandom::range(1, 99999);
    random = Vastrel::Random(seed);
    if (!levelStep.DownList.empty())
        GenerateUpDown(levelStep);
    else
        GenerateUp(levelStep);
    return {OutputFinalSeq(), seed};
}

void LevelGenerator::Take(const TileCardData& tile, bool isUp) {
    bar.push_back({sequenceId++, tile, isUp});
    // With a tray size of 7, the seventh tile triggers a removal and leaves four. Twelve tiles
    // thus end with six in the tray, which the caller's closing loop clears in two rounds.
    if (static_cast<int>(bar.size()) >= config.BarMaxNum) BarRemove3ItemToFinalSeq();
}

// For stages without stacks: the layers are emptied from the last to the first, and within a layer
// the tiles are taken in random order.
void LevelGenerator::GenerateUp(LevelStep& step) {
    type2Num = CalcType2Num(step);
    // The test comes before the decrement, so the unsigned index reaches 0 and stops without
    // wrapping.
    for (size_t l = step.UpList.size(); l-- > 0;) {
        auto& tiles = step.UpList[l].AllTiles;
        while (!tiles.empty()) {
            const int i = random.Range(0, static_cast<int>(tiles.size()) - 1);
            const TileCardData tile = tiles[i];
            tiles.erase(tiles.begin() + i);
            Take(tile, true);
        }
    }
    while (!bar.empty()) BarRemove3ItemToFinalSeq();
}

// Mixes layers and stacks at random. Unlike GenerateUp, it takes a layer's tiles from the back, so
// chance only decides between the layers and the stacks, and which stack.
void LevelGenerator::GenerateUpDown(LevelStep& step) {
    type2Num = CalcType2Num(step);
    auto& up = step.UpList;
    auto& down = step.DownList;
    // Stage texts have no gaps, but an empty layer on top would have no tile to take: drop it.
    auto trimUp = [&] {
        while (!up.empty() && up.back().AllTiles.empty()) up.pop_back();
    };
    trimUp();
    while (!up.empty() || !down.empty()) {
        const int u = static_cast<int>(up.size()), d = static_cast<int>(down.size());
        // Each layer and each stack counts once, whatever its size: with 3 layers and 5 stacks, 1
        // to 3 takes from the top layer and 4 to 8 from a stack.
        const int a = random.Range(1, u + d);
        if (a > u) {
            const int s = random.Range(0, d - 1);
            auto& stack = down[s].AllTiles;
            // A copy, because the pop and the possible erase of the stack end the life of the
            // original.
            const TileCardData tile = stack.back();
            stack.pop_back();
            if (stack.empty()) down.erase(down.begin() + s);
            Take(tile, false);
        } else {
            auto& layer = up.back().AllTiles;
            const TileCardData tile = layer.back();
            layer.pop_back();
            // Run after each take, so that `up.back()` has a tile whenever `up` isn't empty.
            trimUp();
            Take(tile, true);
        }
    }
    while (!bar.empty()) BarRemove3ItemToFinalSeq();
}

// Picks among the types given out least so far, which keeps their numbers within one triple of
// each other. With types 4, 7 and 9 and one triple each of 4 and 9 done, the counts are 3, 0 and
// 3, so 7 is next.
int LevelGenerator::SelectType() {
    std::vector<int> counts;
    for (int t : type2Num)
        counts.push_back(static_cast<int>(std::count_if(finalSeq.begin(), finalSeq.end(),
                                                        [t](const BarItem& b) { return b.tile.Type == t; })));
    const int m = *std::min_element(counts.begin(), counts.end());
    std::vector<int> candidates;
    for (size_t i = 0; i < type2Num.size(); ++i)
        if (counts[i] == m) candidates.push_back(type2Num[i]);
    return candidates[random.Range(0, static_cast<int>(candidates.size()) - 1)];
}

// The item keeps its place and layer and changes only its type. Appending it to finalSeq is also
// what SelectType counts.
void LevelGenerator::BarRemoveItemToFinalSeq(size_t barIdx, int type) {
    BarItem item = bar[barIdx];
    bar.erase(bar.begin() + static_cast<long>(barIdx));
    item.tile.Type = type;
    finalSeq.push_back(item);
}

// Moves three tiles out under one type, chosen once before the first leaves. Three rules pick them
// in turn: tiles that have waited too long, then tiles lying too deep, then random ones. `n`
// carries over, so one triple can mix all three rules.
void LevelGenerator::BarRemove3ItemToFinalSeq() {
    if (bar.size() < kRemoveNum) throw RetypeError("the simulated tray holds fewer than three tiles");
    const int type = SelectType();
    int n = kRemoveNum;
    auto seqSpan = [&] {
        auto [lo, hi] = std::minmax_element(bar.begin(), bar.end(), [](const BarItem& a, const BarItem& b) {
            return a.SequenceId < b.SequenceId;
        });
        return std::pair{lo, hi->SequenceId - lo->SequenceId};
    };
    // With a limit of 10 and sequence ids 0, 5 and 11, the span of 11 sends out id 0; the span is
    // then 6 and the layer rule takes over. The span is measured anew after each removal.
    while (n > 0) {
        auto [oldest, span] = seqSpan();
        if (span < config.SequenceMaxInterval) break;
        BarRemoveItemToFinalSeq(static_cast<size_t>(oldest - bar.begin()), type);
        --n;
    }
    // The same idea for depth: while the layers in the tray lie too far apart, the tile with the
    // lowest Layer leaves.
    while (n > 0) {
        auto [lo, hi] = std::minmax_element(bar.begin(), bar.end(), [](const BarItem& a, const BarItem& b) {
            return a.tile.Layer < b.tile.Layer;
        });
        if (hi->tile.Layer - lo->tile.Layer < config.LayerMaxInterval) break;
        // minmax_element gives the first smallest element: the first in tray order.
        BarRemoveItemToFinalSeq(static_cast<size_t>(lo - bar.begin()), type);
        --n;
    }
    for (; n > 0; --n)
        BarRemoveItemToFinalSeq(static_cast<size_t>(random.Range(0, static_cast<int>(bar.size()) - 1)), type);
}

std::string LevelGenerator::OutputFinalSeq() const {
    std::vector<TileCardData> up, down;
    // The split keeps the order of leaving within each group; WriteStageText gets layer and stack
    // tiles separately.
    for (const auto& item : finalSeq) (item.IsUp ? up : down).push_back(item.tile);
    std::string text = WriteStageText(up, down);
    // Batch tools re-type thousands of stages with logging off; then nothing is formatted.
    if (engine::Log::enabled()) engine::Log::info("LevelGenerator: " + text);
    return text;
}

// Leaves BarMaxNum out, since GenerateStep sets it from its own argument.
void LevelGenerator::UseSwitchIntervals() {
    config.SequenceMaxInterval = switches.SequenceMaxInterval;
    config.LayerMaxInterval = switches.LayerMaxInterval;
}

std::pair<std::string, int> LevelGenerator::generateStage(ChapterLogic& chapter, int levelId, int stage,
                                                          int barMaxNum, int seed) {
    auto level = chapter.GetMatchLevelData(levelId);
    // GenerateStep never returns seed -1, so callers can take -1 to mean that the level wasn't
    // found.
    if (!level) return {"", -1};
    UseSwitchIntervals();
    return GenerateStep(std::move(stage == 1 ? level->Step1 : level->Step2), barMaxNum, seed);
}

std::pair<std::string, int> LevelGenerator::GenerateStep1(ChapterLogic& chapter, int levelId, int barMaxNum1,
                                                          int seed1) {
    return generateStage(chapter, levelId, 1, barMaxNum1, seed1);
}

std::pair<std::string, int> LevelGenerator::GenerateStep2(ChapterLogic& chapter, int levelId, int barMaxNum2,
                                                          int seed2) {
    return generateStage(chapter, levelId, 2, barMaxNum2, seed2);
}

LevelGenerator::Result LevelGenerator::Generate(ChapterLogic& chapter, int levelId, int barMaxNum1, int seed1,
                                                int barMaxNum2, int seed2) {
    Result out;
    auto level = chapter.GetMatchLevelData(levelId);
    if (!level) return out;
    UseSwitchIntervals();
    // The level is built once for both stages, and an empty second stage is left out, keeping the
    // default text and seed of Result.
    const bool hasStage2 = !level->Step2.UpList.empty() || !level->Step2.DownList.empty();
    std::tie(out.text1, out.seed1) = GenerateStep(std::move(level->Step1), barMaxNum1, seed1);
    if (hasStage2) std::tie(out.text2, out.seed2) = GenerateStep(std::move(level->Step2), barMaxNum2, seed2);
    return out;
}

LevelGenerator::Result LevelGenerator::GenerateAndFix(ChapterLogic& chapter, int levelId, int barMaxNum1,
                                                      int seed1, int barMaxNum2, int seed2) {
    Result out = Generate(chapter, levelId, barMaxNum1, seed1, barMaxNum2, seed2);
    // Must follow Generate, which refills the working row itself. Only that row gets the texts;
    // the table rows stay as they were, so the next GetLevelElement call brings the old texts
    // back.
    if (LevelElement* row = chapter.GetLevelElement(levelId)) {
        row->Step1Content = out.text1;
        row->Step2Content = out.text2;
    }
    return out;
}

LevelGenerator::Result LevelGenerator::GenerateAndFix(ChapterLogic& chapter, int levelId, int seed1,
                                                      int seed2) {
    const int barMaxNum = switches.BarMaxNum;
    return GenerateAndFix(chapter, levelId, barMaxNum, seed1, barMaxNum, seed2);
}

LevelGenerator::Result LevelGenerator::GenerateByParam(ChapterLogic& chapter, const std::string& content,
                                                       int barMaxNum, int seed) {
    switches.BarMaxNum = barMaxNum;
    auto [row1, row2] = chapter.GetContentLevelElement(1);
    if (!row1 || !row2) return {};
    // The given text becomes level 1's second stage; the level is then built and re-typed
    // as any other, and keeps what came out.
    row2->Step2Content = content;
    // Both stages use the same tray size and seed argument; with -1 each stage draws its own seed.
    Result out = Generate(chapter, 1, barMaxNum, seed, barMaxNum, seed);
    row1->Step1Content = out.text1;
    row2->Step2Content = out.text2;
    if (LevelElement* working = chapter.GetLevelElement(1)) {
        working->Step1Content = out.text1;
        working->Step2Content = out.text2;
    }
    return out;
}

void LevelBySeed::RegularFixBySeed(ChapterLogic& chapter, int levelId,
                                   const LevelGenerator::Switches& switches) {
    auto [row1, row2] = chapter.GetContentLevelElement(levelId);
    if (!row1 || !row2) return;
    // The first call for a level remembers its texts and later calls put them back, so each
    // re-typing starts from the same text rather than from the previous result. This must come
    // before the loop, because the generator reads the level through these rows.
    if (auto it = levelId2StepContent.find(levelId); it != levelId2StepContent.end()) {
        row1->Step1Content = it->second.first;
        row2->Step2Content = it->second.second;
    } else {
        levelId2StepContent[levelId] = {row1->Step1Content, row2->Step2Content};
    }
    // Member pointers let one loop body serve both stages, though their fields and possibly their
    // rows differ.
    struct Stage {
        LevelElement* row;
        std::string LevelElement::*content;
        std::string LevelElement::*seeds;
        int number;
    };
    for (const Stage& s : {Stage{row1, &LevelElement::Step1Content, &LevelElement::Step1Seed, 1},
                           Stage{row2, &LevelElement::Step2Content, &LevelElement::Step2Seed, 2}}) {
        if ((s.row->*s.content).empty()) continue;
        // Inside the loop, so a failure in one stage is logged and leaves that stage's text alone
        // while the other still gets its turn.
        try {
            const auto pairs = ParseBarMaxNumSeedArrStr(s.row->*s.seeds);
            if (pairs.empty()) continue;
            const auto& pair = pairs[engine::UnseededRandom::range(0, static_cast<int>(pairs.size()))];
            LevelGenerator generator;
            generator.switches = switches;
            auto [text, seed] = s.number == 1
                                    ? generator.GenerateStep1(chapter, levelId, pair.BarMaxNum, pair.Seed)
                                    : generator.GenerateStep2(chapter, levelId, pair.BarMaxNum, pair.Seed);
            // Assigned only after the run has succeeded, so the row never holds a half-made text.
            if (seed != -1) s.row->*s.content = text;
        } catch (const std::exception& e) {
            engine::Log::error("LevelBySeed: level " + std::to_string(levelId) + " stage " +
                               std::to_string(s.number) + " keeps its text: " + e.what());
        }
    }
}

}  // namespace Quorrel
