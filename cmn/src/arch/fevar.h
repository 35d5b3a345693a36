// Match set-up from configuration keys when the menus are skipped, and the
// front end's audio and file hooks.
#pragma once
#include <cstdint>

enum {
    FEVAR_MAXLIST = 16,
    FEVAR_DEFAULTHOME = 1318,
    FEVAR_DEFAULTAWAY = 1335,
    FEVAR_MAXSIDES = 8,
};

// Option overrides from the "OPTIONS/..." keys that exist.
void fe_setVAROptions();
// The match teams from "HOME_TEAMS"/"HOME_TEAM" and "AWAY_TEAMS"/"AWAY_TEAM"
// (defaults 1318 and 1335): stored as the front end's selection slots 0 and
// 1, then a friendly (competition mode 2) of the two is started and its
// match set up.
void fe_setVARTeams();
// Controller sides from "SIDE_SELECT" ('h' home, 'a' away, in pad order).
void fe_setVARSideSelect();
// Picks one of the numbers of the list held in listKey (up to 16) by the
// cycle counter and stores it in key; a repeated pick moves to the next
// number.  Nothing happens without the list key or a number in it.
void fe_selectRandomVAR(const char *listKey, const char *key);
void fe_setAudioCallbacks();
void fe_setFileCallbacks();
