/*
 * Turns the level tables into a tab-separated text in separate steps that share no state. Count
 * rebuilds each level's content from its row and takes one number from the second stage, Text lays
 * those numbers out with a sum and an average, and Write puts the finished bytes on disk.
 */
#include "tools/CoffeeReport.h"

#include <charconv>
#include <cmath>
#include <fstream>

#include "board/content/ChapterLogic.h"
#include "board/content/LevelElement.h"
#include "board/content/MatchLevelData.h"
#include "engine/core/Log.h"

namespace Quorrel {

std::vector<std::optional<int>> CoffeeReport::Count(ChapterLogic& chapters) {
    const int normal = chapters.GetNormalTableLastLevel();
    const int endless = chapters.GetInfinityTableLastLevel();
    engine::Log::info("<color=green>CheckLevelDataUI-->checkGolden </color> " + std::to_string(normal) + " " +
                      std::to_string(endless));
    std::vector<std::optional<int>> counts;
    // One numbering runs across both tables: with 100 regular and 20 endless levels, n goes from 1
    // to 120.
    for (int n = 1; n <= normal + endless; ++n) {
        const LevelElement* row = chapters.GetLevelElement(n);
        if (!row) {
            // The empty entry holds the level's place; Text derives level numbers from positions,
            // so skipping it would shift the later ones.
            counts.emplace_back();
            continue;
        }
        MatchLevelData level;
        level.ID = level.Level = n;
        level.Chapter = 1;
        level.lumettaId = row->LumettaId;
        level.Step1.SetValue(row->Step1Content, n, chapters);
        level.Step2.SetValue(row->Step2Content, n, chapters);
        level.Step2.spawnCollectTile(n, n, chapters);
        counts.emplace_back(ChapterLogic::getLevelStepTotalCollectTypeCount(level.Step2));
    }
    return counts;
}

std::string CoffeeReport::FloatText(float value) {
    // std::to_chars would spell these "nan" and "inf".
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

std::string CoffeeReport::Text(const std::vector<std::optional<int>>& counts) {
    std::string text =
        "\xEF\xBB\xBF"
        "Level\tcount\n";
    float sum = 0;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (!counts[i]) continue;
        const size_t n = i + 1;
        text += std::to_string(n) + "\t" + std::to_string(*counts[i]) + (n % 5 == 0 ? "\n" : "\t\t");
        sum += static_cast<float>(*counts[i]);
    }
    text += "\n\n";
    // Levels without a row still divide: counts 8, none and 10 average 18 / 3 = 6. An empty list
    // gives NaN.
    const float average = sum / static_cast<float>(counts.size());
    text += "Sum:" + FloatText(sum) + "\tAverage:" + FloatText(average) + "\n";
    return text;
}

bool CoffeeReport::Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a late write failure still shows in the result below.
    out.close();
    return static_cast<bool>(out);
}

}  // namespace Quorrel
