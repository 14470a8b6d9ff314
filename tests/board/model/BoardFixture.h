#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "board/content/LevelStep.h"
#include "board/content/MatchLevelData.h"
#include "board/model/BoardHost.h"
#include "board/model/BoardTile.h"
#include "board/model/BoardView.h"
#include "board/model/LevelBoard.h"

namespace boardtest {

/// A host that records what the board reported, with a clock the test moves.
struct RecordingHost : Quorrel::BoardHost {
    int64_t now = 1'000'000;
    bool canClick = true;
    bool gaming = true;
    bool onlyLevel2 = true;
    bool comboSound = true;
    std::vector<float> finishes;
    int outOfSpace = 0;
    int steps = 0;
    std::vector<std::string> sounds;
    std::vector<std::string> messages;
    int golden = 0;
    int collect = 0;

    int64_t NowMs() const override { return now; }
    bool CanTouch() const override { return canClick; }
    void SetCanClick(bool c) override { canClick = c; }
    bool IsGaming() const override { return gaming; }
    void Finish(float delay) override { finishes.push_back(delay); }
    void OpenOutOfSpace() override { ++outOfSpace; }
    void RecordStep() override { ++steps; }
    void GoldenScore() override { ++golden; }
    int CollectScore() override { return ++collect, 1; }
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void SendMessage(const std::string& name) override { messages.push_back(name); }
    bool IsOnlyLevel2() const override { return onlyLevel2; }
    bool IsComboSound() const override { return comboSound; }
};

/// A view that only notes the flights and vanishes it was asked for, so a test lands and
/// ends them in whatever order it likes.
struct RecordingView : Quorrel::BoardView {
    Quorrel::LevelBoard* board = nullptr;
    /// Running flights: tile id and target slot, newest last; a replaced flight is dropped.
    std::vector<std::pair<int, int>> flights;
    std::vector<int> vanishing;
    int failOutOfSpace = 0;
    int slides = 0;
    int shuffles = 0;

    void TileCreated(Quorrel::BoardTile&) override {}
    void TileDestroyed(Quorrel::BoardTile& t) override {
        drop(t.id);
        std::erase(vanishing, t.id);
    }
    void TileShown(Quorrel::BoardTile&, bool, bool) override {}
    void GoldenStepChanged(Quorrel::BoardTile&, bool) override {}
    void FlyGolden(Quorrel::BoardTile&) override {}
    void FlyCollect(Quorrel::BoardTile&, int) override {}
    void FlyToSlot(Quorrel::BoardTile& t, int slot, bool, bool isHint) override {
        drop(t.id);
        flights.emplace_back(t.id, slot);
        if (isHint) hinted.push_back(t.id);
    }
    /// Take-out flights running, by tile id.
    std::vector<int> magnetFlights;
    void InitMagnetArea() override {}
    void FlyToMagnet(Quorrel::BoardTile& t, int, int) override {
        drop(t.id);
        magnetFlights.push_back(t.id);
    }
    void TileMoved(Quorrel::BoardTile&) override {}
    void SnapToSlots() override {
        flights.clear();
        hinted.clear();
    }
    void Vanish(Quorrel::BoardTile& t) override { vanishing.push_back(t.id); }
    void FailOutOfSpace() override { ++failOutOfSpace; }
    void DoScale(int) override {}
    void StagePoint(bool, bool) override {}
    void SlideStage(bool) override { ++slides; }
    void Shuffled() override { ++shuffles; }

    /// Tiles whose running tray flight is a hint's.
    std::vector<int> hinted;
    void drop(int id) {
        std::erase_if(flights, [&](const auto& f) { return f.first == id; });
        std::erase(hinted, id);
        std::erase(magnetFlights, id);
    }
    bool isHint(int id) const { return std::find(hinted.begin(), hinted.end(), id) != hinted.end(); }
    /// Lands every running flight, oldest first, as the tweens would.
    void landAll() {
        while (!flights.empty()) {
            const int id = flights.front().first;
            const bool hint = isHint(id);
            drop(id);
            board->Landed(id, hint);
        }
    }
    void land(int id) {
        const bool hint = isHint(id);
        drop(id);
        board->Landed(id, hint);
    }
    /// Ends every running take-out flight.
    void landMagnets() {
        const auto ids = magnetFlights;
        magnetFlights.clear();
        for (int id : ids) board->MagnetLanded(id);
    }
    void vanishAll() {
        const auto ids = vanishing;
        vanishing.clear();
        for (int id : ids) board->Vanished(id);
    }
};

inline Quorrel::TileCardData freeTile(int layer, int x, int y, int type) {
    return {layer, x, y, type, Quorrel::Direction::None};
}

/// A stage of free tiles, layer by layer, and stacks given bottom first.
inline Quorrel::LevelStep stage(const std::vector<Quorrel::TileCardData>& free,
                                const std::vector<Quorrel::DownListData>& stacks = {}) {
    Quorrel::LevelStep s;
    for (const auto& t : free) {
        if (int(s.UpList.size()) <= t.Layer) s.UpList.resize(size_t(t.Layer) + 1);
        s.UpList[size_t(t.Layer)].ID = t.Layer;
        s.UpList[size_t(t.Layer)].AllTiles.push_back(t);
    }
    s.DownList = stacks;
    return s;
}

inline Quorrel::DownListData stack(int x, int y, Quorrel::Direction d, const std::vector<int>& types) {
    Quorrel::DownListData s;
    s.X = x;
    s.Y = y;
    s.Direction = d;
    for (size_t i = 0; i < types.size(); ++i) s.AllTiles.push_back({int(i), x, y, types[i], d});
    s.Blocks = int(types.size());
    return s;
}

/// A one-row stage of the given types, side by side on layer 0.
inline Quorrel::LevelStep row(const std::vector<int>& types) {
    std::vector<Quorrel::TileCardData> tiles;
    for (size_t i = 0; i < types.size(); ++i) tiles.push_back(freeTile(0, int(2 * i), 0, types[i]));
    return stage(tiles);
}

inline Quorrel::MatchLevelData level(Quorrel::LevelStep step1, Quorrel::LevelStep step2 = {}) {
    Quorrel::MatchLevelData d;
    d.ID = d.Level = d.Chapter = 1;
    d.Step1 = std::move(step1);
    d.Step2 = std::move(step2);
    return d;
}

/// The board tile at grid place (x, y) and layer, or null.
inline Quorrel::BoardTile* at(const Quorrel::LevelBoard& b, int x, int y, int layer = 0) {
    for (auto* t : b.board.AllMatchTiles)
        if (t->X == x && t->Y == y && t->Layer == layer) return t;
    return nullptr;
}

inline std::vector<int> trayTypes(const Quorrel::LevelBoard& b) {
    std::vector<int> types;
    for (auto* t : b.tray.MatchTileList) types.push_back(t->Type);
    return types;
}

}  // namespace boardtest
