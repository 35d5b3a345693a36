// The front end's and the match menus' sound effects.
#pragma once
#include <cstdint>

int32_t AUDFE_init(int32_t unused);
int32_t AUDFE_playSfx(int32_t id);
int32_t AUDFE_purge(int32_t unused);
int32_t AUDSFX_playMenuSfx(int32_t id);

// Called by the audio system (records; 1/0 results are scripted under the name).
void AUDSFX_init(const void *localArchive);
void AUDSFX_purge();
int32_t AUDSFX_isActive();
int32_t AUDSFX_playSfx(int32_t id, int32_t volume);
int32_t AUDSFX_playPanVolSfx(int32_t kind, int32_t id, int32_t pan, int32_t volume);
void audsfx_setDefaultLanguage();
// The localised effect archive's name for the two match teams
// ("data\audio\%s%s.big" with their nationality codes), or null when none
// is chosen (scripted: "AUDSFX_getLocalizedName" 1 gives "data\audio\engeng.big").
const char *AUDSFX_getLocalizedName();
