// Stands in for the in-match line-ups until they are built: records its
// calls.  Purging the match clears the database's match flags and its
// substitution requests.
#include "cmn/src/ai/lineup.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/tm/teaminfo.h"

void LINEUP_purgeMatch() {
    CALLLOG_add("LINEUP_purgeMatch");
    VZDB_clearDefaultFlags(DBM_STOREDONLY | DBM_INJUREDKEEP | DBM_NORESERVES);
    VZDB_clearSubRequests();
}

int32_t LINEUP_getnextsub(int32_t *side, int32_t *slot) {
    const int32_t pending = CALLLOG_result("LINEUP_getnextsub", -1);
    if (pending < 0) return 0;
    if (side) *side = pending >> 16;
    if (slot) *slot = pending & 0xFFFF;
    return 1;
}

void LINEUP_donextsub(int32_t side) { CALLLOG_add("LINEUP_donextsub(%d)", static_cast<int>(side)); }

void LINEUP_ejectplayer(int32_t side, int32_t index) {
    CALLLOG_add("LINEUP_ejectplayer(%d,%d)", static_cast<int>(side), static_cast<int>(index));
}

namespace {
// Middling converted ratings for every starter until the ratings are built.
const uint8_t RATINGS[13] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
}  // namespace

void LINEUP_initmatch(int32_t side) {
    CALLLOG_add("LINEUP_initmatch(%d)", static_cast<int>(side));
    if (side != 0 && side != 1) return;
    TEAM &t = Team[side];
    t.goalie = nullptr;
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = t.roster[i];
        p->role = FEteaminfo[side].role[i];
        p->lineupSlot = static_cast<int32_t>(i);
        p->ratings = RATINGS;
        p->stats = &AIstats.side[side].player[i];
        p->stats->roster = static_cast<int32_t>(i);
        if (p->role == 0 && !t.goalie) t.goalie = p;
    }
}
