// PLACEHOLDER (until the match effects and crowd director is built): the
// calls the commentary director makes of it.  Each records its call and
// arguments in the call log and plays nothing; the per-tick and per-contact
// ones are tallied.  Players are logged by their index in MEM_Players (-1
// for none).
#pragma once
#include <cstdint>

#include "cmn/src/aiaud/aiaudio.h"

struct PLAYER;
struct ACTOR;

// The nine sound slots the audio system installs; each defaults to a
// function that does nothing (the two effect slots return -1).
struct AIAUDIOSFXSLOTS {
    AIAUDIOPLAYSFXFN playSfx = [](int32_t, int32_t) { return -1; };
    AIAUDIOPANSFXFN panSfx = [](int32_t, int32_t, int32_t, int32_t) { return -1; };
    AIAUDIOCROWDEVENTFN playCrowdEvent = [](int32_t, int32_t) {};
    AIAUDIOHOMEAWAYFN playCrowdHomeAwayEvents = [](int32_t, int32_t, int32_t) {};
    AIAUDIOCROWDSTARTFN crowdStart = [](int32_t) {};
    AIAUDIOINTENSITYFN crowdIntensity = [](int32_t) {};
    AIAUDIOPLAYCHANTFN playChant = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {};
    AIAUDIOFADECHANTFN fadeOutChant = [](int32_t) {};
    AIAUDIOCOMPRESSIONFN setCompression = [](int32_t, int32_t, int32_t, int32_t) {};
};
extern AIAUDIOSFXSLOTS AiAUDIOSFX_slots;
// The effect volume of an effect id: its tuning volume x the effects master
// volume / 100 (0 for an id outside the list).
int32_t AiAUDIOSFX_effectVolume(int32_t effect);

// Positional effects, positions in world units (x, y, z).  Distance volume:
// maxVol at the listener falling linearly to minVol at 2496 units
// (horizontal distance), minVol beyond.
int32_t AiAUDIOSFX_computeVol(const int32_t *position, const int32_t *listener, int32_t minVol = 25,
                              int32_t maxVol = 100);
// Pan -60 (left) .. 60 (right) of a source seen from the listener facing
// `heading` (65536 units a turn); 45 degrees or more off the heading is
// hard left or right, and a source behind is mirrored to the front.
int32_t AiAUDIOSFX_computePan(const int32_t *position, const int32_t *listener, int32_t heading);
// lowVol + (highVol - lowVol) x (min(h, highH) - lowH) / (highH - lowH) in
// 16.16, rounded; not limited below lowH.  Equal heights give highVol.
int32_t AiAUDIOSFX_getBallPeakHeightVol(int32_t lowVol, int32_t highVol, int32_t lowH, int32_t highH, int32_t h);

void AiAUDIOSFX_init();
void AiAUDIOSFX_initHalf();
void AiAUDIOSFX_updateMatch();
// The speech ducking before each phrase.
void AiAUDIO_useCompression();
void AiAUDIOSFX_playCrowdEvent(int32_t id, int32_t volume);
void AiAUDIOSFX_crowdEvent(int32_t id);
void AiAUDIOSFX_setCrowdNewLevel(int32_t level, int32_t ticks);
void AiAUDIOSFX_fadeOutChant(int32_t frames);
void AiAUDIOSFX_whistleImmediate(int32_t effect);
void AiAUDIOSFX_whistleDelayed(int32_t effect, int32_t ticks);
void AiAUDIOSFX_whistleFulltime();
void AiAUDIOSFX_whistleHalftime();
void AiAUDIOSFX_playSfxPanVol(int32_t effect, const int32_t *position);
void AiAUDIOSFX_ballCollision(const PLAYER *player, int32_t effect);
void AiAUDIOSFX_bounceSfx();
void AiAUDIOSFX_kickSfx(const PLAYER *player, int32_t kind, int32_t style);
void AiAUDIOSFX_collisionSfx(const ACTOR *actor);
void AiAUDIOSFX_playerFallSfx(const ACTOR *actor, int32_t effect);
void AiAUDIOSFX_playerStumbleSfx(const ACTOR *actor);
void AiAUDIOSFX_slideSfx(const ACTOR *actor, const PLAYER *player);
void AiAUDIOSFX_playTransition(int32_t kind);

// PLACEHOLDER (until the chant director is built).
void AiAUDCHT_init();

// The index of a player in MEM_Players, -1 for null or a record outside it.
int32_t AiAUDIO_playerIndex(const PLAYER *player);
