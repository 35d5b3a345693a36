// The match audio director's event handlers.
#pragma once
#include <cstdint>

int32_t AiAUDIO_ballCollisionEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_tackleEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_substituteTypeEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_AISpeechEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_genericEventHandler(int32_t id, void *payload);
void AiAUDIO_registerEvents();
// Match start of the audio director, and the match ambience at kick-off.
void AiAUDIO_init();
void AiAUDIO_startSFX();

struct PLAYER;
// PLACEHOLDER (until the director is built): the per-tick update, tallied
// in the call log, and the defender search, scripted
// ("AiAUDIO_findDefender": a player index of MEM_Players, -1 for none).
void AiAUDIO_updateMatch();
PLAYER *AiAUDIO_findDefender(int32_t team, const PLAYER *exclude, int32_t a, int32_t b, int32_t angle);

// PLACEHOLDER (until the director is built): what the audio system asks of
// it.  The effects mix is stored; the nine sound slots record which
// functions were installed (1) or left at their defaults (0) in slot order;
// the goal-celebration flag is scripted ("AiAUDIO_goalCelebration").
typedef int32_t (*AIAUDIOPLAYSFXFN)(int32_t id, int32_t volume);
typedef int32_t (*AIAUDIOPANSFXFN)(int32_t kind, int32_t id, int32_t pan, int32_t volume);
typedef void (*AIAUDIOCROWDEVENTFN)(int32_t id, int32_t volume);
typedef void (*AIAUDIOHOMEAWAYFN)(int32_t homeId, int32_t awayId, int32_t percent);
typedef void (*AIAUDIOCROWDSTARTFN)(int32_t relativeVolume);
typedef void (*AIAUDIOINTENSITYFN)(int32_t level);
typedef void (*AIAUDIOPLAYCHANTFN)(int32_t type, int32_t fadeIn, int32_t fadeOut, int32_t spare, int32_t volume,
                                   int32_t mode, int32_t index);
typedef void (*AIAUDIOFADECHANTFN)(int32_t frames);
typedef void (*AIAUDIOCOMPRESSIONFN)(int32_t attackMs, int32_t duck, int32_t boost, int32_t releaseMs);
void AiAUDIOSFX_setSfxCallBack(AIAUDIOPLAYSFXFN playSfx, AIAUDIOPANSFXFN panSfx, AIAUDIOCROWDEVENTFN crowdEvent,
                               AIAUDIOHOMEAWAYFN homeAway, AIAUDIOCROWDSTARTFN crowdStart,
                               AIAUDIOINTENSITYFN intensity, AIAUDIOPLAYCHANTFN playChant,
                               AIAUDIOFADECHANTFN fadeChant, AIAUDIOCOMPRESSIONFN compression);
void AiAUDIO_setSFXMix(int32_t mix);
int32_t AiAUDIO_getSFXMix();
void AiAUDIO_updateSFXMix(int32_t volume);
void AiAUDIO_allocSystemResources(const void *localArchive);
void AiAUDIO_purgeSystemResources();
// 1 from a goal until the automatic replay.
int32_t AiAUDIO_goalCelebration();
// The chant director's per-frame update.
void AiAUDCHT_update();
