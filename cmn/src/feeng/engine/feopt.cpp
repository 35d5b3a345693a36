// Front-end audio settings; see feopt.h.
#include "cmn/src/feeng/engine/feopt.h"

#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"

namespace {
// Null means no volume function is installed, and the channel sends are then skipped.
FEOPTVOLUMEFN volumeFn = nullptr;
}

void FEOPT_setVolumeChangeCallback(FEOPTVOLUMEFN function) {
    // Replaces whatever was installed before; passing null turns the channel sends off again.
    volumeFn = function;
    CALLLOG_add("FEOPT_setVolumeChangeCallback");
}

void FEOPT_updateAudioSettings(GAMEOPTIONS *options) {
    CALLLOG_add("FEOPT_updateAudioSettings");
    if (!options) return;
    if (volumeFn) {
        // The values are all read before the first call, so a callback that edits the options
        // cannot change what is still to be sent.
        const struct {
            int32_t channel, volume;
        } channels[] = {{5, options->VideoVolume * 10},       {0, options->MenuSFXVolume * 10},
                        {1, options->MusicVolume * 10},       {2, options->CommentaryVolume * 10},
                        {3, options->GameSFXVolume * 10},     {4, options->DerivedSFXMix},
                        {6, options->InGameMusicVolume * 10}};
        const CALLLOGSCOPE scope(nullptr);
        for (const auto &c : channels) volumeFn(c.channel, c.volume);
    }
    FEOSND_setVolume(nullptr, options->MenuSFXVolume * 10);
}

void FEOPT_setGameMode(int32_t mode) {
    // The cast keeps the low eight bits: 127 stays 127, while 200 becomes -56.
    OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), static_cast<int8_t>(mode));
}
