/*
 * Drives the clock, audio, timer, player-segment and id services with fixed inputs. The coroutines
 * spread their calls over time with `AsyncHelp::Delay`, while `TimerTest` also leaves callbacks
 * that fire after its methods have returned, so frames must keep running for them. Audio and
 * player data are shared instances, and the mute, cash and bought flag set here are not put back.
 */
#include "tools/probes/ServiceProbes.h"

#include <string>
#include <vector>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "tools/probes/ProbeText.h"

namespace Quorrel {

using Vastrel::AsyncHelp;
using Vastrel::AudioMng;
using Vastrel::DateTimeUtil;
using Vastrel::TavoTimer;

namespace {

std::string now() {
    return ProbeText::Date(DateTimeUtil::Now());
}

void logOnce(const char* label) {
    engine::Log::info(label + now());
}

}  // namespace

// Returns its own delay, so the joined list shows which wait gave which result.
engine::Task<int> AsyncAwaitTest::Wait(int seconds) {
    co_await AsyncHelp::Delay(float(seconds));
    co_return seconds;
}

engine::Task<void> AsyncAwaitTest::Test() {
    engine::Log::info("t: " + std::to_string(DateTimeUtil::GetCurrentSecondsInUTC()));
    std::vector<engine::Task<int>> waits;
    // All five waits are created before the joint await, so they overlap: the two "t: " lines
    // should lie about 4 s apart, the longest wait, and not 10 s, the sum.
    for (int s = 0; s < 5; ++s) waits.push_back(Wait(s));
    std::vector<int> l = co_await engine::whenAll(std::move(waits));
    Vastrel::Util::PrintJsonStr(l, "l: ");
    engine::Log::info("t: " + std::to_string(DateTimeUtil::GetCurrentSecondsInUTC()));
}

engine::Task<void> AudioTest::TestNew() {
    AudioMng* audio = AudioMng::Instance();
    audio->SetMusicMute(true);
    audio->PlayMusic("ui");
    co_await AsyncHelp::Delay(3);
    AudioMng::Instance()->PauseMusic();
    co_await AsyncHelp::Delay(3);
    AudioMng::Instance()->UnPauseMusic();
}

engine::Task<void> AudioTest::TestOld() {
    // Takes about 2 s in all, as the delay also follows the last sound.
    for (int i = 0; i < 10; ++i) {
        AudioMng::Instance()->PlaySound("box_open", 0.02f);
        engine::Log::info("AudioTest i: " + std::to_string(i));
        co_await AsyncHelp::Delay(0.2f);
    }
}

void TimerTest::Test() {
    logOnce("Start: ");
    // Only registers the timer; the method returns before the callbacks have finished logging.
    TavoTimer::RegisterIntervalTimer(
        5, 0.01f,
        [](float progress) {
            engine::Log::info("Update progress: " + engine::Culture::formatDouble(progress) + " " + now());
        },
        [] { logOnce("Finish "); });
}

engine::Task<void> TimerTest::Test1() {
    logOnce("Start: ");
    const auto timer = TavoTimer::RegisterOnceTime(5, [] { logOnce("Timer "); });
    co_await AsyncHelp::Delay(6);
    // The 5 s timer has already run out when this comes at 6 s, so the restart is tried on a
    // finished timer. "Timer2 " is registered at the same moment and is due at about 11 s, which
    // gives a line to compare with.
    timer->Restart();
    TavoTimer::RegisterOnceTime(5, [] { logOnce("Timer2 "); });
}

engine::Task<void> UserTypeLogicTest::Test() {
    // Awaited, so the ratio calls below start only after the table load has ended.
    co_await GameTable::Init("Table");
    auto& player = DataMng::Instance().PlayerData;
    player.Cash = 500 * GameConfig::UnitCashNum;
    player.SetIsBought(true);
    const auto& segments = LogicMng::Instance().UserTypeLogic;
    for (int i = 0; i < 100; ++i) (void)segments.GetChapterBonusRatio();
    player.SetIsBought(false);
    for (int i = 0; i < 100; ++i) (void)segments.GetChapterBonusRatio();
}

// Unlike `Test`, this loads no tables and leaves the cash as it finds it. Both end with the flag
// cleared.
void UserTypeLogicTest::Test2() {
    auto& player = DataMng::Instance().PlayerData;
    player.SetIsBought(true);
    const auto& segments = LogicMng::Instance().UserTypeLogic;
    for (int i = 0; i < 1000; ++i) (void)segments.GetDailyBonusRatio();
    player.SetIsBought(false);
    for (int i = 0; i < 1000; ++i) (void)segments.GetDailyBonusRatio();
}

void UtilTest::Test() {
    engine::Log::info("uniqueId: " + Vastrel::Util::GetUniqueId());
}

}  // namespace Quorrel
