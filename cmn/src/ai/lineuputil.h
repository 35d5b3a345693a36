// Helpers shared by the line-up's sources.
#pragma once
#include <cstdint>

#include "cmn/src/db/vzdbmanage.h"

inline bool LINEUP_validSide(int32_t team) { return team == 0 || team == 1; }
inline bool LINEUP_isBench(int32_t position) { return position >= 32 && position <= 35; }
// Players in the side's roster (0 to 16).
int32_t LINEUP_rosterCount(int32_t team);
// The database id of roster entry r.
uint32_t LINEUP_rosterId(int32_t team, int32_t r);
// The side's players from the TEAM's record, starters first; a side
// without a team sheet (no database loaded) lists its roster, the front
// end's starters on their position codes and the rest on the bench.
int32_t LINEUP_listPlayers(int32_t team, VZDBLISTENTRY *out);
