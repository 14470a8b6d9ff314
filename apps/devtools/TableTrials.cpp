/*
 * Answers the generators' questions about levels by forwarding them to the chapter service, the
 * level generator and the solver's runner. Each call goes through local(), which finds or loads
 * the calling thread's own tables for the folder, so the const methods can be called from several
 * measuring threads without a lock. A TableTrials itself holds nothing but the folder's path.
 */
#include "apps/devtools/TableTrials.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "board/content/ChapterLogic.h"
#include "board/content/LevelEventStatus.h"
#include "board/content/LevelGenerator.h"
#include "tools/AutoPlayRunner.h"
#include "tools/LevelValidator.h"

namespace Quorrel {

namespace {

/// One thread's copy of the tables, with a chapter service over it and no event running.
struct ThreadTables {
    explicit ThreadTables(const std::filesystem::path& folder) { tables.LoadResources(folder); }
    LevelValidator tables;
    const FixedLevelEventStatus noEvents{false, false};
    // Must stay below `tables`, whose members it is initialised from. The constructor's body loads
    // the tables only after this has been built.
    ChapterLogic chapters{tables.levels, tables.infinity, tables.tiles};
};

ThreadTables& local(const std::filesystem::path& folder) {
    // The tables cache what they have read, so no two threads may share them.
    thread_local std::map<std::filesystem::path, std::unique_ptr<ThreadTables>> copies;
    // A new folder gets an empty pointer here. If loading then throws, the pointer stays empty and
    // the next call tries again.
    auto& t = copies[folder];
    if (!t) {
        t = std::make_unique<ThreadTables>(folder);
        t->chapters.setEventStatus(&t->noEvents);
    }
    return *t;
}

}  // namespace

TableTrials::TableTrials(std::filesystem::path tableFolder) : folder(std::move(tableFolder)) {
    // Loads this thread's copy at once, so an unusable folder throws here and not later in a
    // measuring thread.
    local(folder);
}

LevelTrials::Texts TableTrials::Stored(int levelId) const {
    auto [step1, step2] = local(folder).chapters.GetContentLevelElement(levelId);
    if (!step1) throw std::invalid_argument("level " + std::to_string(levelId) + " has no row");
    // A level may lack a second stage; its text is then empty, whereas a missing first stage means
    // there is no row.
    return {step1->Step1Content, step2 ? step2->Step2Content : ""};
}

LevelTrials::Candidate TableTrials::Generate(int levelId, int barMaxNum, int seed1, int seed2) const {
    LevelGenerator generator;
    generator.switches.BarMaxNum = barMaxNum;
    // Both stages are generated for the same tray size, each from its own seed.
    const auto r = generator.Generate(local(folder).chapters, levelId, barMaxNum, seed1, barMaxNum, seed2);
    return {{r.text1, r.text2}, r.seed1, r.seed2};
}

LevelTrials::Run TableTrials::Measure(int levelId, const Texts& texts, int target) const {
    const auto r = AutoPlayRunner::RunTexts(texts.step1, texts.step2, levelId, local(folder).chapters,
                                            {.expectedBarTileNum = target});
    return {r.cleared, r.finishRate, r.BurdenRatio};
}

LevelStep TableTrials::Stage1(int levelId) const {
    auto level = local(folder).chapters.GetMatchLevelData(levelId);
    if (!level) throw std::invalid_argument("level " + std::to_string(levelId) + " has no row");
    return level->Step1;
}

}  // namespace Quorrel
