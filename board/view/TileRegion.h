#pragma once

#include <functional>
#include <map>
#include <memory>

#include "board/model/BoardView.h"
#include "board/model/LevelBoard.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Animator;
class Node;
}  // namespace engine

namespace Quorrel {

class BoardHost;
class MatchTile;

/// The board of the level screen: holds the running level's board model, makes a tile object
/// for each model tile, places, scales and slides the stages, and plays what the model asks
/// for, reporting back when each animation ends. Tray animations go to BottomRegion.
class TileRegion : public engine::Component, public BoardView {
  public:
    ENGINE_COMPONENT_NAME(TileRegion)

    /// The scene's board, or null; cleared when its object goes (a scene reload).
    static inline TileRegion* instance = nullptr;

    engine::Node* BackgroundRegion = nullptr;
    engine::Node* rectArea = nullptr;
    engine::Animator* stepPointAnim = nullptr;
    engine::Node* flySunRoot = nullptr;
    engine::Node* sunCollectNode = nullptr;
    engine::Node* sunCollectLight = nullptr;
    std::string tileTemplate = "UI/Widgets/MatchTile";
    std::string flySunTemplate = "UI/Widgets/FlySun";
    std::string collectIconTemplate = "UI/Widgets/CollectIcon";
    /// Run when a sun or collect icon reaches its counter, and when a shuffle has settled.
    std::function<void()> goldenCollectAction;
    std::function<void()> shuffleAfterAction;

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
    void onDestroy() override;

    /// Builds `data` on the board and readies the tray; `host` must outlive the level.
    void Begin(BoardHost& host, MatchLevelData data);
    /// Ends the running level: every tile object goes, running animations without endings.
    void Clear();
    /// The shuffle tool over the current stage, with the engine's own random; false with fewer
    /// than two tiles (the tool is not charged).
    bool Shuffle();

    LevelBoard* level() const { return board.get(); }
    /// Logs the running level's stages, when the in-game screen is on top.
    static void PrintAnalysis();
    BoardHost* host() const { return boardHost; }
    /// The object drawing a model tile, or null.
    MatchTile* TileOf(int tileId) const;
    MatchTile* TileOf(const BoardTile& tile) const { return TileOf(tile.id); }
    /// A tile object is going.
    void Forget(MatchTile& tile);

    // BoardView.
    void TileCreated(BoardTile& tile) override;
    void TileDestroyed(BoardTile& tile) override;
    void TileShown(BoardTile& tile, bool show, bool playAnim) override;
    void GoldenStepChanged(BoardTile& tile, bool anim) override;
    void FlyGolden(BoardTile& tile) override;
    void FlyCollect(BoardTile& tile, int shown) override;
    void FlyToSlot(BoardTile& tile, int slot, bool fromBoard, bool isHint) override;
    void SnapToSlots() override;
    void Vanish(BoardTile& tile) override;
    void InitMagnetArea() override;
    void FlyToMagnet(BoardTile& tile, int column, int n) override;
    void TileMoved(BoardTile& tile) override;
    void FailOutOfSpace() override;
    void DoScale(int step) override;
    void StagePoint(bool progress, bool visible) override;
    void SlideStage(bool instant) override;
    void Shuffled() override;

  private:
    engine::Task<void> afterShuffle(float fDelay, int generation);
    engine::Task<void> failOutOfSpace(int generation);
    void collected();
    /// The model's layout values from the scene.
    void readLayout();

    std::unique_ptr<LevelBoard> board;
    BoardHost* boardHost = nullptr;
    std::map<int, MatchTile*> tiles;
    /// Moves at every Begin and Clear, so a wait of a level that has gone does nothing.
    int generation = 0;
};

}  // namespace Quorrel
