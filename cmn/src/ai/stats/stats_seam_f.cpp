// Stands in until the stats module provides it (see stats_seam_f.h).
#include "cmn/src/ai/stats/stats_seam_f.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/arch/calllog.h"

namespace {
// Writes the rules' statistics calls to the call log and keeps just enough state for cards to be
// read back. STATS_setcard changes the flags in the shared record, and STATS_isPlayerYellowCarded
// reads them through the player's own record pointer without logging. The remaining recorders only
// log, and the forfeit answer comes from the log's script.
constexpr uint32_t YELLOW = 0x10000, YELLOW2 = 0x20000, RED = 0x40000, SENTOFF = 0x200000;
}  // namespace

void STATS_setcard(int32_t team, int32_t statsIndex, int32_t card) {
    // Logged before the range check, so a refused call shows up too.
    CALLLOG_add("STATS_setcard(%d,%d,%d)", static_cast<int>(team), static_cast<int>(statsIndex),
                static_cast<int>(card));
    if ((team != 0 && team != 1) || statsIndex < 0 || statsIndex >= STATS_PLAYERS) return;
    uint32_t &word = AIstats.side[team].player[statsIndex].word;
    // A second yellow turns 0x10000 into 0x240000: the yellow bit is replaced by red and sent off.
    // A first yellow clears 0x20000 instead.
    if (card == 1 && (word & YELLOW)) word = (word & ~YELLOW) | RED | SENTOFF;
    else if (card == 1) word = (word | YELLOW) & ~YELLOW2;
    else if (card == 2) word |= RED | SENTOFF;
}

int32_t STATS_isPlayerYellowCarded(const PLAYER *player) {
    // Either yellow bit counts; a null player or one without a record gives 0.
    return player && player->stats && (player->stats->word & (YELLOW | YELLOW2)) ? 1 : 0;
}

void STATS_addBooking(int32_t team, int32_t playerIndex, int32_t yellow, int32_t time) {
    CALLLOG_add("STATS_addBooking(%d,%d,%d,%d)", static_cast<int>(team), static_cast<int>(playerIndex),
                static_cast<int>(yellow), static_cast<int>(time));
}

void STATS_updatefoul(const FAULT *) { CALLLOG_add("STATS_updatefoul"); }

void STATS_addScoring(int32_t team, int32_t playerIndex, int32_t ownGoal, int32_t penalty, int32_t time,
                      int32_t direct) {
    CALLLOG_add("STATS_addScoring(%d,%d,%d,%d,%d,%d)", static_cast<int>(team), static_cast<int>(playerIndex),
                static_cast<int>(ownGoal), static_cast<int>(penalty), static_cast<int>(time), static_cast<int>(direct));
}

void STATS_updateOffsideCount() { CALLLOG_add("STATS_updateOffsideCount"); }
int32_t STATS_forfeit(int32_t team) {
    CALLLOG_add("STATS_forfeit(%d)", static_cast<int>(team));
    return CALLLOG_result("STATS_forfeit", 0);
}
void STATS_setForfeitStats(int32_t team) { CALLLOG_add("STATS_setForfeitStats(%d)", static_cast<int>(team)); }
