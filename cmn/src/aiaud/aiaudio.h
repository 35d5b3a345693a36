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
