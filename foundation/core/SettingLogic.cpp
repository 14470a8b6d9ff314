/*
 * Applies the saved audio switches; the music mute is set before "ui" starts, so a switched-off
 * track begins silently.
 */
#include "foundation/core/SettingLogic.h"

#include "foundation/core/AudioMng.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {

void SettingLogic::StartAudioBySetting() {
    const auto& settings = DataMng::Instance().SettingData;
    auto* audio = Vastrel::AudioMng::Instance();
    audio->SetMusicMute(!settings.Music);
    audio->PlayMusic("ui");
    audio->SetSoundMute(!settings.Sound);
}

}  // namespace Quorrel
