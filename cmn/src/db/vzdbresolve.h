// Line-up resolution: a line-up record rebuilt from a list of the team's
// players.  Injured and suspended players stay out, the formation shrinks
// to the players available, open places are filled through a table of
// position preferences, and shirt numbers, set-piece takers, captain,
// bench and reserves follow.  Every ordering is stable, so the same
// database state gives the same line-up.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbmanage.h"

enum { DBROSTER_MAX = 40, DBPOS_CODES = 32, DBPOS_CANDIDATES = 32, DBPOS_NONE = 255 };

struct VZDBROSTER {
    uint16_t playerId;
    uint8_t place;
    uint8_t shooting;
    uint8_t ballControl;
    uint8_t score;
    uint8_t injured;
    uint8_t suspended;
    uint8_t excluded;
    uint8_t used;  // placed as a starter or on the bench
    uint8_t listMark;
    uint8_t storedStarter;
    uint8_t starter;  // placed as a starter
    uint8_t wanted;
    uint8_t natural;
    uint8_t shirt;
};

// Row code: byte 0 the code, then 32 places in order of preference (255 none).
extern const uint8_t DB_posMatchTable[DBPOS_CODES][1 + DBPOS_CANDIDATES];

// Rebuilds manage from count list entries (at most 40 are read); 1.
int32_t MANAGE_resolveManage(VZDBMANAGE *manage, VZDBLISTENTRY *list, int32_t count, int32_t flags);
// Fills the 40 roster entries; the number of players not suspended.
int32_t MANAGE_fillRosterInfo(const VZDBMANAGE *manage, const VZDBLISTENTRY *list, VZDBROSTER *roster, int32_t count,
                              int32_t flags);
int32_t MANAGE_resolveStartingLineup(VZDBROSTER *roster, VZDBSLOT *starters, int32_t flags);
int32_t MANAGE_findPosForPlayers(VZDBROSTER *roster, VZDBSLOT *starters, int32_t max);
int32_t MANAGE_resolveJerseyNumber(int32_t preferred, int32_t position, const VZDBROSTER *roster);
// Candidate set-piece takers in order into out (room for 40); their number.
int32_t MANAGE_fillKickerInfo(const VZDBSLOT *starters, const VZDBROSTER *roster, uint32_t *out);
void MANAGE_resolveKickTakers(VZDBMANAGE *manage, const VZDBROSTER *roster);
uint32_t MANAGE_resolveCaptain(VZDBMANAGE *manage, const VZDBROSTER *roster);
// The first starter (slot order) holding a code of the 32-code table, in
// table order; 0 if none.
uint32_t MANAGE_findKickTaker(const VZDBSLOT *starters, const uint8_t *table);
int32_t MANAGE_findPlayerOnList(uint32_t playerId, int32_t n, const uint32_t *list);
