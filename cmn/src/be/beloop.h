// The back end: one-time preparation of the match modules, match entry,
// the loop over halves and render frames with restarts, and match exit.
#pragma once
#include <cstdint>

enum { BELOOP_REPLAYBYTES = 0x55000 };
// The longest the end of a match waits for queued commentary to be spoken.
constexpr float BELOOP_LASTWORDSECONDS = 5.0f;

// Match log: matches played and the two teams of the last one.
extern int32_t gLOGngames;
extern uint16_t gLOGhometeam;
extern uint16_t gLOGawayteam;

void BE_preInit();
void BE_init();
void BE_purge();
void BE_enter();
// Plays the match half by half; 1 when it ended with exit state 4 (quit).
int32_t BE_run();
void BE_leave();
// One half: render frames until an exit state is set; returns it.
int32_t be_runHalf();
// The per-render-frame updates of the match.
void be_updateLocal();
// Shows the background screens listed under "<prefix>_SCREEN1", 2, ...; with
// first 0 the entries marked first-showing-only are skipped.
void beloop_displayBackgroundScreens(const char *prefix, int32_t first);
void beloop_logGame();
