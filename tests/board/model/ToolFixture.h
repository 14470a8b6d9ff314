#pragma once

#include <vector>

#include "board/model/LevelBoard.h"
#include "tests/board/model/BoardFixture.h"

namespace boardtest {

/// A level board with the recording host and view, for the tools: the first tiles of a row are
/// picked into the tray and landed, the rest stay on the board.
struct ToolRun {
    explicit ToolRun(Quorrel::MatchLevelData data, bool withView = true)
        : b(host, withView ? &view : nullptr) {
        view.board = &b;
        b.Begin(std::move(data));
    }
    /// A row of `tray` followed by `board`; the tray part is picked and landed.
    ToolRun(const std::vector<int>& tray, const std::vector<int>& board)
        : ToolRun(level(row(concat(tray, board)))) {
        for (size_t i = 0; i < tray.size(); ++i) b.OnSelectCard(*at(b, int(2 * i), 0));
        view.landAll();
        host.steps = 0;
    }
    static std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    RecordingHost host;
    RecordingView view;
    Quorrel::LevelBoard b;
};

}  // namespace boardtest
