#include "board/model/LevelStat.h"

#include "board/model/AIHelp.h"
#include "board/model/LevelAnalysis.h"
#include "board/model/LevelBoard.h"

namespace Quorrel {

void LevelStat::Begin(const LevelBoard& board) {
    auto [first, second] = LevelAnalysis::Analyse(board);
    r1 = first.value_or(AnalysisResult{});
    r2 = std::move(second);
    stepNum = burdenNum1 = burdenNum2 = 0;
}

void LevelStat::RecordStep(const LevelBoard& board) {
    ++stepNum;
    (inStage2() ? burdenNum2 : burdenNum1) += AIHelp::CountBarTiles(board);
}

// The divisions are left to IEEE: an empty divisor gives a value the stack rule reads as
// "not below 0.5".
float LevelStat::BurdenRatio() const {
    if (inStage2()) return float(burdenNum2) / float(stepNum - r1.totalNum);
    return float(burdenNum1) / float(stepNum);
}

float LevelStat::FinishRate() const {
    if (inStage2() && r2) return float(stepNum - r1.totalNum) / float(r2->totalNum);
    return float(stepNum) / float(r1.totalNum);
}

float LevelStat::DownFinishRate(const LevelBoard& board) const {
    return 1.f - float(board.board.DownTiles.size()) / float(current().downTileNum);
}

}  // namespace Quorrel
