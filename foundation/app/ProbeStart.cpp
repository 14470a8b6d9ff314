/*
 * Starts the probe scene: awake launches a coroutine that sets the storage key, the clock's debug
 * switch and the audio manager, then takes one of two paths. A named scene probe gets a node with
 * a canvas and the run ends there; otherwise the records, the tables and, if asked for, the logic
 * registry come up in that order. Both paths finish by setting IsStarted.
 */
#include "foundation/app/ProbeStart.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/AudioMng.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/data/StorageHelp.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "tools/probes/SceneProbes.h"

namespace Quorrel {

ENGINE_COMPONENT(ProbeStart);

void ProbeStart::awake() {
    run(RunSteps(), "ProbeStart");
}

engine::Task<void> ProbeStart::RunSteps() {
    // The game's core set-up without its time-server refresh: a probe talks to no one but
    // the service it drives.
    Vastrel::Data::StorageHelp::SetStorageKey(Vastrel::AppConfig::Keys::Storage());
    Vastrel::DateTimeUtil::IsDebug = Vastrel::AppConfig::debugMode;
    Vastrel::AudioMng::Instance()->Init("Audio/Music/", "Audio/Sound/");
    AdMngTest::StoreAdConfigs = [] {
        return std::pair(GameStart::GetISConfig(), GameStart::GetAdMobConfig());
    };
    if (!SceneProbe.empty()) {
        engine::Node* holder = engine::Node::create(SceneProbe);
        holder->add<engine::Canvas>();
        holder->addByTypeName(SceneProbe);
        IsStarted = true;
        co_return;
    }
    DataMng::Instance();
    co_await GameTable::Init("Table");
    // Runs after the awaited table load, so the registry does not initialise before
    // GameTable::Init has finished.
    if (WithRegistry) {
        DataMngHelp::SetDefault();
        LogicMng::Instance().Init();
    }
    IsStarted = true;
}

void ProbeStart::ResetForTest() {
    SceneProbe.clear();
    WithRegistry = true;
    IsStarted = false;
}

}  // namespace Quorrel
