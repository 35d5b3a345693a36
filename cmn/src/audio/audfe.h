// The front end's and the match menus' sound effects.
#pragma once
#include <cstdint>

int32_t AUDFE_init(int32_t unused);
int32_t AUDFE_playSfx(int32_t id);
int32_t AUDFE_purge(int32_t unused);
int32_t AUDSFX_playMenuSfx(int32_t id);
