// The front-end loop: brackets the front-end engine with the services the
// menus need (options, database memory, audio, memory card, input) and, when
// the menus are skipped ("SKIP_FE"), sets the match up from configuration
// keys instead.
#pragma once
#include <cstdint>

enum {
    FE_DEFAULTLOCALE = 21,
    FE_LOCALES = 27,
};

void FE_init();
void FE_purge();
void FE_enter();
// Runs the menus until the quit state is set; 1 when they ended with quit
// state 1 (no match), else 0 (also at once under "SKIP_FE" = 1).
int32_t FE_run();
void FE_leave();
void fe_update();
void fe_render();
// The internal locale id "FOPTION_LOCALE_ID" selects: its low byte when
// below 27, else (and without the key) 21.
int32_t fe_localeFromConfig();
