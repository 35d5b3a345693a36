// Stands in for the options screens' audio hooks until the front-end flows
// are built: records its calls in the call log, and pushes the option
// volumes to the installed volume function so that the sound groups follow
// the options.
#include "cmn/src/fescrn/feopt.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/options/options.h"

namespace {
FEOPTVOLUMEFN volumeFn = nullptr;
}

void FEOPT_setVolumeChangeCallback(FEOPTVOLUMEFN function) {
    volumeFn = function;
    CALLLOG_add("FEOPT_setVolumeChangeCallback");
}

void FEOPT_updateAudioSettings(GAMEOPTIONS *options) {
    CALLLOG_add("FEOPT_updateAudioSettings");
    if (!options || !volumeFn) return;
    // Controls: 0 menu effects, 1 music, 2 commentary, 3 game effects,
    // 5 video, 6 in-game music (the function scales by 10).
    const struct {
        int32_t control, volume;
    } controls[] = {{0, options->MenuSFXVolume},   {1, options->MusicVolume}, {2, options->CommentaryVolume},
                    {3, options->GameSFXVolume},   {5, options->VideoVolume}, {6, options->InGameMusicVolume}};
    const CALLLOGSCOPE scope(nullptr);
    for (const auto &c : controls) volumeFn(c.control, c.volume);
}

// Placeholder until the game-mode flows land: records the call only.
void FEOPT_setGameMode(int32_t mode) {
    CALLLOG_add("FEOPT_setGameMode(%d)", static_cast<int>(mode));
}
