/*
 * Formats the tile counts of a stage as one report, logs it and returns the same text.
 */
#include "board/model/AnalysisResult.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Quorrel {

namespace {

/// n × 100 / total in single precision, to the nearest whole number with halves to even.
int percent(int n, int total) {
    // A stage without tiles reports 0% instead of dividing by zero.
    if (total == 0) return 0;
    // nearbyint follows the current rounding mode, by default halves to even: 1 of 8 is 12.5 and
    // gives 12, 3 of 8 is 37.5 and gives 38.
    return int(std::nearbyint(float(n) * 100.f / float(total)));
}

}  // namespace

std::string AnalysisResult::Print(const std::string& info) const {
    nlohmann::ordered_json types = nlohmann::ordered_json::object();
    // The ordered JSON type keeps the order of type2Num; the plain one would sort the keys as
    // text.
    for (const auto& [type, n] : type2Num) types[std::to_string(type)] = n;
    const std::string line =
        info + " total:" + std::to_string(totalNum) + "\tupTile:" + std::to_string(upTileNum) + "(" +
        std::to_string(percent(upTileNum, totalNum)) + "%)\tdownTile:" + std::to_string(downTileNum) + "(" +
        std::to_string(percent(downTileNum, totalNum)) + "%)\ttype:" + std::to_string(type2Num.size()) +
        "\t" + types.dump(2);
    engine::Log::info(line);
    return line;
}

}  // namespace Quorrel
