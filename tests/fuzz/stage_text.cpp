// Stage texts as the level tables and the daily content hold them, read into a level and
// played on a plain board: the first line is stage 1, the rest stage 2. A level start gives up
// on a text that does not read or holds overlapping stacks; whatever it accepts must build a
// board, link its covers and play out under the stack rule.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>
#include <vector>

#include "board/content/MatchLevelData.h"
#include "board/content/StageOverlapCheck.h"
#include "board/content/TypePoolSource.h"
#include "tools/GreedyPicker.h"

namespace {

using namespace Quorrel;

/// More ids than a stage has types, with a newest tier for the collect tiles to avoid.
class FixedPool : public TypePoolSource {
  public:
    std::vector<int> getTypePoolByLevelAndCount(int, int count) const override {
        std::vector<int> ids;
        for (int id = 1; id <= count + 2 && id <= 40; ++id) ids.push_back(id);
        return ids;
    }
    std::vector<int> getFixedTypePollByLevel(int) const override { return {1, 2}; }
};

constexpr int kLevel = 60;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\n');
    const std::string_view first = text.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);

    static const FixedPool pool;
    MatchLevelData level;
    level.ID = level.Level = kLevel;
    level.Chapter = 1;
    // What a level start does with its content, and gives up on as it does.
    try {
        level.Step1.SetValue(first, kLevel, pool);
        level.Step2.SetValue(second, kLevel, pool);
        level.Step2.spawnGoldenTile(kLevel);
        level.Step2.spawnCollectTile(kLevel, kLevel, pool);
        StageOverlapCheck::Check(level);
    } catch (const std::exception&) {
        return 0;
    }
    GreedyPicker::Play(level, false, 1.0f);
    GreedyPicker::Play(level, true, 0.0f);
    return 0;
}
