/*
 * Numbers the groups of a run from 1, has GenCardGroupOrder put them in order, and gives each
 * entry the next card of its shuffled group. Lines builds the text and PrintCSV replaces the file
 * with it.
 */
#include "tools/GenCardOrder.h"

#include <fstream>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/core/Random.h"
#include "tools/GenCardGroupOrder.h"
#include "tools/LGHelp.h"

namespace Quorrel {

std::filesystem::path GenCardOrder::Gen() const {
    if (EndCardGroupId < BeginCardGroupId)
        throw std::invalid_argument("the last card group " + std::to_string(EndCardGroupId) +
                                    " lies below the first " + std::to_string(BeginCardGroupId));
    GenCardGroupOrder order;
    order.MaxCardGroupId = EndCardGroupId - BeginCardGroupId + 1;
    return PrintCSV(order.Gen());
}

std::string GenCardOrder::Lines(const std::vector<int32_t>& seq) const {
    Vastrel::Random random(1024);
    std::map<int, std::vector<int>> cards;
    for (int g = BeginCardGroupId; g <= EndCardGroupId; ++g) {
        // Group 102 holds cards 10201 to 10212 and is stored under 1 when the run begins at 102.
        // One seeded generator serves the groups in ascending order, so this order is part of the
        // result.
        std::vector<int> list;
        for (int i = 1; i <= EachGroupCardNum; ++i) list.push_back(g * 100 + i);
        random.Shuffle(list);
        cards[g - BeginCardGroupId + 1] = std::move(list);
    }
    std::string text;
    int lineNo = 1;
    for (int32_t group : seq) {
        int card = 0, place = 0;
        // The sequence can hold groups past the run's end, because the window opens them early;
        // these keep card 0 and place 0.
        if (auto it = cards.find(group); it != cards.end() && !it->second.empty()) {
            card = it->second.front();
            it->second.erase(it->second.begin());
            // Counted after the removal: 11 cards left gives place 0, none left gives place 11.
            place = EachGroupCardNum - 1 - int(it->second.size());
        }
        text += std::to_string(lineNo++) + "\t" + std::to_string(group) + "\t" + std::to_string(place) +
                "\t" + std::to_string(card) + "\n";
    }
    return text;
}

std::filesystem::path GenCardOrder::PrintCSV(const std::vector<int32_t>& seq) const {
    const auto path = LGHelp::DataPath() / "GenCardOrder.csv";
    const std::string text = Lines(seq);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing first lets the check below see a failed write of buffered text.
    out.flush();
    if (!out) {
        engine::Log::error("GenCardOrder cannot write " + path.string());
        throw std::runtime_error("cannot write " + path.string());
    }
    engine::Log::info("GenCardOrder path: " + path.string());
    return path;
}

}  // namespace Quorrel
