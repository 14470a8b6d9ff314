// The soak: one process plays level after level headless through the real screens, as a
// player would: Play at home, the level's tiles tapped through the hit test as the greedy
// player chooses them, the result screen, home again. One level in ten is played carelessly
// until the tray is full; it is given up and tried again, and with no lives left the player
// waits for them. The resident memory is printed every hundred levels and must not grow by
// more than the target between level 100 and the last. At home, once no coins are flying, the
// coin bar must show the wallet; and no level may be lost more than three times in a row.
//
//     soak [LEVELS]      (1000 unless given)
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>

#include "bench/BenchFigure.h"
#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Text.h"
#include "foundation/app/GameStart.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "tools/GreedyPicker.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

namespace {

using engine::testing::Harness;

constexpr double kTargetMb = 5.0;
const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;  // the sanitizer's quarantine holds freed memory: no figure
#else
constexpr bool kSanitized = false;
#endif

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}
Quorrel::GameCtrl& ctrl() {
    return Quorrel::GameCtrl::Instance();
}
Quorrel::LevelBoard* board() {
    auto* region = Quorrel::TileRegion::instance;
    return region ? region->level() : nullptr;
}

/// Plays through the screens; every call of `advance` does one thing a player would do next.
class Player {
  public:
    explicit Player(Harness& h) : h(h) {}

    int won = 0, lost = 0, waitsForLives = 0;
    /// Times the home coin bar, all flights over, showed another count than the wallet.
    int barBehind = 0;
    /// The longest run of losses of one level, and that level.
    int worstStreak = 0, worstStreakLevel = 0;
    /// Picks tiles of types the tray does not hold, so the tray fills and the level is lost.
    bool careless = false;

    /// One action on whatever is on top; false when nothing could be done, so time passes.
    bool advance() {
        const std::string top = ui().GetTopUIName().value_or("");
        // A tutorial page waits for its OK, its mask, the tool it lifted, or a tile.
        if (top == "GuideUI")
            return tapFirst("GuideUI", {"WithButtonOKBtn"}) || tutorialTool() ||
                   tapFirst("GuideUI", {"MaskBtn"}) || pickTile();
        if (top == "GameUI") return pickTile();
        if (top == "LevelclearUI") {
            auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName(top));
            if (!clear || !clear->getCanClick() || !tapFirst(top, {"HomeBtn", "CloseBtn"})) return false;
            ++won;
            streak = 0;
            barDue = true;
            return true;
        }
        if (top == "OutOfSpaceUI" || top == "OutOfTimeUI") {
            const int level = ctrl().PlayingLevelId;
            if (!ready(top) || !tapFirst(top, {"GiveUpBtn"})) return false;
            ++lost;
            streak = level == streakLevel ? streak + 1 : 1;
            streakLevel = level;
            if (streak > worstStreak) {
                worstStreak = streak;
                worstStreakLevel = level;
            }
            return true;
        }
        if (top == "MainUI") {
            if (!ready(top)) return false;
            if (barDue) {
                if (ui().GetUIByName("FlyCashUI")) return false;  // the coins are still flying
                checkBar();
            }
            return play();
        }
        // The daily bonus stays due until a box is picked and collected; with a video ready
        // the plain collect is the button beside the doubling one.
        if (top == "DailyRewardUI") return ready(top) && tapFirst(top, {"CollectBtn", "CollectRVBtn", "Box"});
        // The daily challenge's unlock has no way out but its Go.
        if (top == "DCUnlockUI") return ready(top) && tapFirst(top, {"GoBtn"});
        // The fail pages, the lives screen and whatever the home screen offers: declined.
        return ready(top) && tapFirst(top, {"cancelBtn", "cancelBtnN", "CloseBtn", "closeBtn", "closeBtnN"});
    }

  private:
    int streak = 0, streakLevel = 0;
    /// A level was won: the next home screen's coin bar is read.
    bool barDue = false;

    void checkBar() {
        barDue = false;
        engine::Node* n = h.find("MainUI/topBar/ShopBtn/CashTxt");
        auto* text = n ? n->get<engine::Text>() : nullptr;
        const int wallet = Quorrel::DataMng::Instance().PlayerData.Cash;
        if (text && text->text() == std::to_string(wallet)) return;
        if (barBehind++ == 0)
            std::fprintf(stderr, "soak: the home coin bar shows %s, the wallet holds %d (player level %d)\n",
                         text ? text->text().c_str() : "nothing", wallet,
                         Quorrel::DataMng::Instance().PlayerData.Level);
    }

    bool ready(const std::string& name) const {
        auto* s = ui().GetUIByName(name);
        engine::Node* musk = s ? s->node()->find("Musk") : nullptr;
        return s && !s->IsClosing() && s->canClick && !(musk && musk->activeInHierarchy());
    }

    /// A node the player can tap now: shown and reached by the hit test at its centre.
    bool reachable(engine::Node* n) {
        engine::Node* hit = n && n->activeInHierarchy() ? h.hitTest(n->path()) : nullptr;
        return hit && (hit == n || hit->isChildOf(n));
    }

    bool tapFirst(const std::string& screen, std::initializer_list<const char*> names) {
        auto* s = ui().GetUIByName(screen);
        if (!s) return false;
        for (const char* name : names) {
            engine::Node* n = s->node()->findDeep(name);
            if (reachable(n)) return h.tap(n->path());
        }
        return false;
    }

    /// A tutorial that lifts a tool button asks for that tool.
    bool tutorialTool() {
        for (const char* tool : {"HintBtn", "ShuffleBtn", "MagnetBtn"})
            if (tapFirst("GameUI", {tool})) return true;
        return false;
    }

    bool play() {
        auto& player = Quorrel::DataMng::Instance().PlayerData;
        if (player.getCurrentLife() <= 0) {
            // The lives refill while the game is away.
            ++waitsForLives;
            h.jump(6 * 3600);
            h.step(30);
            return true;
        }
        // Another page shows (the daily unlock's Go turns to the daily page): home first.
        if (!reachable(h.find(kPlay))) return tapFirst("MainUI", {"tab1"});
        return h.tap(kPlay);
    }

    bool pickTile() {
        Quorrel::LevelBoard* b = board();
        if (!b || !ctrl().isGaming || !ctrl().canClick || b->tray.CheckMatchTileListMoving()) return false;
        Quorrel::BoardTile* pick = careless ? reachablePick(*b, false) : Quorrel::GreedyPicker::Choose(*b);
        // The greedy choice can lie under a button drawn over the board (the level's offer
        // icon); then the player takes a tile it can reach, of the type the tray holds most of.
        if (pick && !reachable(tileView(*pick))) pick = reachablePick(*b, true);
        // Every free tile lies under such a button: a tool moves them.
        if (!pick) return tutorialTool();
        engine::Node* view = pick ? tileView(*pick) : nullptr;
        if (!reachable(view)) return false;
        return h.tap(view->path());
    }

    engine::Node* tileView(const Quorrel::BoardTile& t) const {
        return h.find("Tile" + std::to_string(t.id));
    }

    /// A tappable tile of the type the tray holds most (or fewest) of.
    Quorrel::BoardTile* reachablePick(const Quorrel::LevelBoard& b, bool most) {
        Quorrel::BoardTile* pick = nullptr;
        int best = 0;
        for (Quorrel::BoardTile* t : b.board.UpTiles) {
            if (t->IsCovered() || !reachable(tileView(*t))) continue;
            int held = 0;
            for (const Quorrel::BoardTile* inTray : b.tray.MatchTileList) held += inTray->Type == t->Type;
            if (!pick || (most ? held > best : held < best)) {
                pick = t;
                best = held;
            }
        }
        return pick;
    }

    Harness& h;
};

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long asked = argc > 1 ? std::strtol(argv[1], &end, 10) : 1000;
    if (argc > 2 || (argc > 1 && (end == argv[1] || *end != '\0')) || asked < 1 || asked > 1000000) {
        std::fprintf(stderr, "usage: soak [LEVELS]   (LEVELS from 1 to 1000000, 1000 unless given)\n");
        return 2;
    }
    const int levels = static_cast<int>(asked);
    engine::Log::setStderr(false);
    engine::testing::HarnessOptions options;
    // No ads: their panels wait for a person, and the session is about the game's own screens.
    options.settings = {
        {"ntp.host", ""}, {"ads.simulation.fill", "false"}, {"ads.banner.simulation.fill", "false"}};
    int status = 0;
    {
        Harness h(options);
        h.engine().start("Main");
        if (!h.runUntil([] { return Quorrel::GameStart::IsStarted; }, 30)) {
            std::fprintf(stderr, "soak: the game did not start\n");
            return 1;
        }
        Player player(h);
        double at100 = 0, last = 0;
        const auto began = std::chrono::steady_clock::now();
        auto since = began;
        for (int level = 1; level <= levels && status == 0; ++level) {
            // Five simulated minutes without the level ending is a hang.
            const int ended = player.won + player.lost;
            // One level in ten is played carelessly and lost, then tried again.
            player.careless = level % 10 == 5;
            const bool done = h.runUntil(
                [&] {
                    if (player.won + player.lost > ended) return true;
                    if (!player.advance()) h.step(5);
                    return false;
                },
                300);
            if (!done) {
                std::fprintf(stderr, "soak: level %d did not end within five minutes; on top: %s\n", level,
                             ui().GetTopUIName().value_or("nothing").c_str());
                status = 1;
                break;
            }
            if (level % 100 == 0 || level == levels) {
                const auto now = std::chrono::steady_clock::now();
                const int played = level % 100 == 0 ? 100 : level % 100;
                last = residentMb();
                if (level == 100) at100 = last;
                std::printf(
                    "soak: level %4d  resident %.1f MB  %.1f ms per level  (%d won, %d lost, player "
                    "level %d)\n",
                    level, last, std::chrono::duration<double, std::milli>(now - since).count() / played,
                    player.won, player.lost, Quorrel::DataMng::Instance().PlayerData.Level);
                std::fflush(stdout);
                since = now;
            }
        }
        if (status == 0) {
            const double total =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            std::printf("soak: %d levels in %.0f s, %.1f ms per level; %d won, %d lost, %d waits for lives\n",
                        levels, total, 1000.0 * total / levels, player.won, player.lost,
                        player.waitsForLives);
            std::printf(
                "soak: longest run of losses of one level: %d (level %d); coin bar behind the wallet: %d\n",
                player.worstStreak, player.worstStreakLevel, player.barBehind);
            const bool playerFault = player.worstStreak > 3 || player.barBehind > 0;
            const std::string what = "peak memory, " + std::to_string(levels) + " levels headless";
            bench::figure(what.c_str(), peakMb(), "MB");
            if (kSanitized || levels <= 100) {
                std::printf("soak: resident memory %.1f MB (no growth figure: %s)\n", last,
                            kSanitized ? "the sanitizer holds freed memory" : "100 levels or fewer");
            } else {
                const double growth = last - at100;
                std::printf(
                    "soak: resident memory %.1f MB after level 100, %.1f MB after level %d, growth %+.1f MB "
                    "(target: within %.0f MB)\n",
                    at100, last, levels, growth, kTargetMb);
                const std::string what = "memory growth, levels 100 to " + std::to_string(levels);
                status = bench::figure(what.c_str(), growth, "MB", kTargetMb);
            }
            if (playerFault) status = 1;
        }
    }
    return status;
}
