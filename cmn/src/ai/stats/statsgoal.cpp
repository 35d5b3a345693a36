// The match statistics: goals, bookings and cards, fouls and offsides, and
// the substitution mark (see stats.h).
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/stats/statsutil.h"
#include "cmn/src/options/options.h"

namespace {

// Goals count except in the no-goals play mode and the shoot-out.
bool counting() { return STATS_playMode() != PLAYMODE_PENALTIES && GameTime.periodType != PERIOD_SHOOTOUT; }

// Where the goal was struck from, adding the shot when the last kick did
// not record it.
void goalPosition(const PLAYER *recorded, int32_t *out) {
    // Zeroed first, so that with no kick listed or no player the place is the origin, and no shot
    // is added.
    std::memset(out, 0, 3 * sizeof(int32_t));
    if (AIstats.kickCount == 0 || !recorded) return;
    const STATSKICK &last = AIstats.kickList[AIstats.kickCount - 1];
    // The kicker is compared with Game.scorer, not with the recorded player, so an own goal off
    // the scorer's shot is placed where that shot was struck.
    if ((last.kind & STATSKICK_SHOT) && last.kicker == Game.scorer) {
        std::memcpy(out, last.position, 3 * sizeof(int32_t));
        return;
    }
    // A kick by another player says nothing about this one's place, so his present position is
    // used.
    const bool hisKick = (last.kind & STATSKICK_BALLPLAY) && last.kicker == recorded;
    std::memcpy(out, hisKick ? last.position : PLAYER_position(recorded), 3 * sizeof(int32_t));
    // The position is still unturned here; STATS_addShotPosition turns its own copy.
    STATS_addShotPosition(recorded->team, recorded->slot, out, 1);
}

void addGoal(STATSPLAYER *s) {
    if (s) s->goals++;
}
void addOwnGoal(STATSPLAYER *s) {
    if (s) s->ownGoals++;
}
STATSPLAYER *recordOf(const PLAYER *p) { return p ? p->stats : nullptr; }

}  // namespace

void STATS_addScoring(int32_t team, int32_t playerIndex, int32_t ownGoal, int32_t penalty, int32_t time,
                      int32_t direct) {
    if (team != 0 && team != 1) return;
    const bool counts = counting();
    if (direct) {
        if (counts) {
            // Here team is the player's own side, so an own goal by side 0 raises goals[1]. On the
            // listed path below, team is the side that gains the goal.
            AIstats.goals[ownGoal ? 1 - team : team]++;
            STATSPLAYER *s = STATS_recordOf(team, playerIndex);
            ownGoal ? addOwnGoal(s) : addGoal(s);
        }
        LINEUP_updateDBStats();
        return;
    }
    // Raised before the entry is filled, so that the entry holds the score after the goal: 1-0
    // becoming 2-0 stores 2 and 0.
    if (counts) AIstats.goals[team]++;
    const PLAYER *recorded = ownGoal ? Game.ownGoalPlayer : Game.scorer;
    STATSGOAL &g = *STATS_append(AIstats.goalList, AIstats.goalCount);
    // The side bit is that of the recorded player, not of the side that gains: an own goal by a
    // player of side 1 gives 0x1 | 0x2 = 0x3.
    g.flags = static_cast<uint8_t>((recorded ? recorded->team & 1 : team) | (ownGoal ? STATSGOAL_OWNGOAL : 0) |
                                   (penalty ? STATSGOAL_PENALTY : 0) |
                                   (GameTime.periodType == PERIOD_SHOOTOUT ? STATSGOAL_SHOOTOUT : 0));
    g.statsIndex = static_cast<uint8_t>(recorded && recorded->stats ? recorded->stats->statsIndex : 0);
    g.time = static_cast<uint16_t>(time);
    int32_t at[3];
    goalPosition(recorded, at);
    // goalPosition leaves world coordinates in the local copy, so the place is turned exactly
    // once.
    STATS_placeAt(g.position, at);
    g.scoreHome = static_cast<uint8_t>(AIstats.goals[0]);
    g.scoreAway = static_cast<uint8_t>(AIstats.goals[1]);
    if (counts) {
        if (!ownGoal) {
            addGoal(recordOf(Game.scorer));
        } else if (Game.scorer == Game.ownGoalPlayer) {
            addOwnGoal(recordOf(Game.scorer));
        } else {
            // When another player struck the ball, he gets a goal and the player who put it in
            // gets an own goal. If both are the same man, only the own goal counts.
            addGoal(recordOf(Game.scorer));
            addOwnGoal(recordOf(Game.ownGoalPlayer));
        }
    }
    LINEUP_updateDBStats();
}

// Counts and lists the booking only; the card flags are set by STATS_setcard. The side's count
// rises even when no player record is found.
void STATS_addBooking(int32_t team, int32_t playerIndex, int32_t yellow, int32_t time) {
    if (team != 0 && team != 1) return;
    AIstats.team[team].bookings++;
    const PLAYER *p = STATS_playerOf(team, playerIndex);
    if (!p || !p->stats) return;
    STATSBOOKING &b = *STATS_append(AIstats.bookingList, AIstats.bookingCount);
    // The side number is itself the side bit, so a yellow for side 1 gives 0x3.
    b.flags = static_cast<uint8_t>(team | (yellow ? STATSBOOKING_YELLOW : 0));
    b.statsIndex = static_cast<uint8_t>(p->stats->statsIndex);
    b.time = static_cast<uint16_t>(time);
    STATS_placeAt(b.position, PLAYER_position(p));
}

// Takes the statistics index, not the index in team that STATS_addBooking takes.
void STATS_setcard(int32_t team, int32_t statsIndex, int32_t card) {
    if ((team != 0 && team != 1) || statsIndex < 0 || statsIndex >= STATS_PLAYERS) return;
    uint32_t &flags = AIstats.team[team].players[statsIndex].flags;
    if (card == 1) {
        if (flags & STATSFLAG_YELLOW) {
            // The second yellow replaces the first, so 0x10000 becomes 0x240000.
            flags &= ~STATSFLAG_YELLOW;
            flags |= STATSFLAG_RED | STATSFLAG_SENTOFF;
        } else {
            flags |= STATSFLAG_YELLOW;
            flags &= ~STATSFLAG_YELLOW2;
        }
    } else if (card == 2) {
        flags |= STATSFLAG_RED | STATSFLAG_SENTOFF;
    }
    // Tests the flag rather than card, so a second yellow and a straight red take the same path.
    if (flags & STATSFLAG_SENTOFF) LINEUP_redCardPlayer();
    else LINEUP_updateDBStats();
}

int32_t STATS_isPlayerYellowCarded(const PLAYER *player) {
    return player && player->stats && (player->stats->flags & (STATSFLAG_YELLOW | STATSFLAG_YELLOW2)) ? 1 : 0;
}

void STATS_setsubbed(int32_t team, int32_t statsIndex) {
    if ((team != 0 && team != 1) || statsIndex < 0 || statsIndex >= STATS_PLAYERS) return;
    // Changes made before the match clock has moved are not marked as substitutions.
    if (STATS_playMode() == PLAYMODE_PRACTICE || GameTime.matchSecs == 0) return;
    if (OPTIONS_getDerivedPlayerSubsAllowed(OPTIONS_getCurrActiveOptions()) == STATS_SUBSNOTRECORDED) return;
    AIstats.team[team].players[statsIndex].flags |= STATSFLAG_SUBSTITUTE | STATSFLAG_PLAYED;
    LINEUP_updateDBStats();
}

void STATS_updatefoul(const FAULT *fault) {
    if (!fault || !fault->fouler || !fault->fouled) return;
    const PLAYER *fouler = fault->fouler;
    const int32_t team = fouler->team & 1;
    AIstats.team[team].fouls++;
    // Counted before the fouler's record is checked, so the victim gets his foul even when the
    // fouler has none.
    if (STATSPLAYER *s = fault->fouled->stats) s->foulsSuffered++;
    if (!fouler->stats) return;
    fouler->stats->foulsCommitted++;
    STATSTACKLE &e = *STATS_append(AIstats.tackleList, AIstats.tackleCount);
    e.kind = static_cast<uint8_t>(STATSTACKLE_FOUL | (team ? STATS_KINDTEAM : 0));
    e.statsIndex = static_cast<uint8_t>(fouler->stats->statsIndex);
    uint32_t time = GameTime.matchSecs;
    // Takes off the time played beyond the period's length: with matchSecs and clockSecs at 2760
    // and periodSecs at 2700, the foul is stored at 2700.
    if (GameTime.clockSecs > GameTime.periodSecs) time -= GameTime.clockSecs - GameTime.periodSecs;
    e.time = static_cast<uint16_t>(time);
    STATS_placeAt(e.position, fault->pos);
}

void STATS_updateOffsideCount() {
    // Reads the global Fault, which must already describe the offside when this is called.
    const PLAYER *p = Fault.fouler;
    if (!p) return;
    AIstats.team[p->team & 1].offsides++;
    if (p->stats) p->stats->offsides++;
    LINEUP_updateDBStats();
}
