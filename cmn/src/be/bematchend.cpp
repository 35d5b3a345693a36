// The match end's debug lines; see bematchend.h.
#include "cmn/src/be/bematchend.h"

#include <cstdio>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/print.h"

namespace {

int32_t gPrinted;  // the final-score line of the match over was printed

// The side's team id from its team record, else the side's number.
int32_t teamId(int32_t side) {
    if (const VZDBTEAM *t = FEteaminfo[side].team) return t->teamId;
    return side;
}

// An index outside the team's slots gives 0, so a goal with no known scorer is still listed, with
// player id 0.
int32_t playerId(int32_t side, int32_t statsIndex) {
    if (statsIndex < 0 || statsIndex >= FETEAMINFO_SLOTS) return 0;
    return FEteaminfo[side].playerId[statsIndex];
}

// Appends printf-style text at *used, never beyond size - 1.
template <class... A>
void append(char *out, int32_t size, int32_t *used, const char *format, A... args) {
    if (*used >= size - 1) return;
    const int n = std::snprintf(out + *used, static_cast<size_t>(size - *used), format, args...);
    // snprintf returns the length it wanted, not what fitted. With size 10, used 6 and n 8, only 3
    // is added, so used stops at 9, the terminator's place, and later calls add nothing.
    if (n > 0) *used += n < size - *used ? n : size - 1 - *used;
}

}  // namespace

int32_t BEMATCHEND_formatFinalScore(char *out, int32_t size) {
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    int32_t used = 0;
    append(out, size, &used, "FINAL SCORE %d %d - %d %d", static_cast<int>(teamId(0)),
           static_cast<int>(AIstats.goals[0]), static_cast<int>(AIstats.goals[1]), static_cast<int>(teamId(1)));
    // The count is capped at STATS_GOALS so that the loop stays inside goalList.
    const int32_t kept = AIstats.goalCount < STATS_GOALS ? AIstats.goalCount : STATS_GOALS;
    const char *separator = ": ";
    for (int32_t i = 0; i < kept; ++i) {
        const STATSGOAL &g = AIstats.goalList[i];
        if (g.flags & STATSGOAL_SHOOTOUT) continue;
        // The recorded player's side; an own goal counts for the other.
        const int32_t side = g.flags & STATSGOAL_TEAM;
        // An own goal by a player of side 0 is credited to 1 - 0 = side 1, while the player id is
        // still looked up on side 0.
        const int32_t credited = (g.flags & STATSGOAL_OWNGOAL) ? 1 - side : side;
        // The minute is counted from 1: a time of 700 gives 700 / 60 + 1 = 12. An own goal is
        // marked "og" even if the penalty flag is set too.
        append(out, size, &used, "%s%d' %d (%d)%s", separator, static_cast<int>(g.time / 60 + 1),
               static_cast<int>(playerId(side, g.statsIndex)), static_cast<int>(teamId(credited)),
               (g.flags & STATSGOAL_OWNGOAL) ? " og" : (g.flags & STATSGOAL_PENALTY) ? " pen" : "");
        // Changed only after a goal has been written, so skipped shootout goals leave no stray
        // comma and the first listed goal still follows the colon.
        separator = ", ";
    }
    return used;
}

int32_t BEMATCHEND_formatMatchStatistics(char *out, int32_t size) {
    if (!out || size <= 0) return 0;
    out[0] = '\0';
    int32_t used = 0;
    append(out, size, &used, "MATCH STATS");
    for (int32_t side = 0; side < 2; ++side) {
        const STATSSIDE &s = AIstats.team[side];
        append(out, size, &used, "%s %d shots %u saves %u fouls %u cards %u corners %u offsides %u", side ? " -" : "",
               static_cast<int>(teamId(side)), static_cast<unsigned>(s.shots), static_cast<unsigned>(s.saves),
               static_cast<unsigned>(s.fouls), static_cast<unsigned>(s.bookings), static_cast<unsigned>(s.corners),
               static_cast<unsigned>(s.offsides));
    }
    return used;
}

void BEMATCHEND_update() {
    if (!(GameTime.flags & GAMETIME_MATCHOVER)) {
        // Cleared in every frame of a match still running, which rearms the printing for the next
        // match end.
        gPrinted = 0;
        return;
    }
    if (gPrinted) return;
    gPrinted = 1;
    char line[512];
    BEMATCHEND_formatFinalScore(line, sizeof line);
    PRINT_string(PRINT_ALERT, "%s\n", line);
    BEMATCHEND_formatMatchStatistics(line, sizeof line);
    PRINT_string(PRINT_ALERT, "%s\n", line);
}
