// The match statistics: the record, the player lookups, the kick, shot,
// pass, touch, clearance and tackle counters, possession time and the
// forfeit (see stats.h).
#include "cmn/src/ai/stats/stats.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/statsutil.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"

// Keeps the one match record and turns reports of play into counts. A counter takes a side and an
// index in team, raises the side's figure, then looks the player up and raises his own figure when
// he has a record. Shots, clearances and tackles also append a list entry with a position turned
// to the first half's orientation. STATS_initMatch must run before the counters, or they add to
// the previous match's figures.
AISTATS AIstats;

namespace {

enum { FORFEIT_MINPLAYERS = 7 };

}  // namespace

void STATS_initMatch() {
    // Clears the forfeit flag and the list counts along with the figures.
    AIstats = AISTATS{};
    for (int32_t side = 0; side < 2; ++side) {
        int32_t n = FEteaminfo[side].playerCount;
        // The player array has 16 slots, so a roster of 18 numbers only slots 0 to 15. With a
        // shorter roster the slots past its end keep index 0.
        if (n > STATS_PLAYERS) n = STATS_PLAYERS;
        for (int32_t i = 0; i < n; ++i) AIstats.team[side].players[i].statsIndex = static_cast<uint32_t>(i);
    }
}

// Matches the index against slot, not against the place in the roster, and skips empty roster
// entries. Callers must test for null, which also covers a side other than 0 or 1.
PLAYER *STATS_playerOf(int32_t team, int32_t playerIndex) {
    if (team != 0 && team != 1) return nullptr;
    PLAYER *found = nullptr;
    for (uint32_t i = 0; i < Team[team].playerCount && i < TEAM_PLAYERS; ++i) {
        PLAYER *p = Team[team].roster[i];
        // There is no break on a match: leaving the loop here would make the first of two players
        // with the same slot win.
        if (p && p->slot == playerIndex) found = p;
    }
    return found;
}

// Null also when the player is found but has no record attached.
STATSPLAYER *STATS_recordOf(int32_t team, int32_t playerIndex) {
    const PLAYER *p = STATS_playerOf(team, playerIndex);
    return p ? p->stats : nullptr;
}

int32_t STATS_getStatsID(int32_t team, int32_t playerIndex) {
    const STATSPLAYER *s = STATS_recordOf(team, playerIndex);
    return s ? static_cast<int32_t>(s->statsIndex) : 0;
}

// In an odd period (100, 5, -300) becomes (-100, 5, 300). A second call undoes the first, so turn
// each position once.
void STATS_getPositionRelativeToFirstHalf(int32_t *position) {
    if (!(GameTime.periodIndex & 1)) return;
    position[0] = -position[0];
    position[2] = -position[2];
}

// Turns the copy, so a live player position passed in stays as it is.
void STATS_placeAt(int32_t *out, const int32_t *position) {
    std::memcpy(out, position, 3 * sizeof(int32_t));
    STATS_getPositionRelativeToFirstHalf(out);
}

int32_t STATS_playMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }

void STATS_addKickRecord(const PLAYER *player, uint32_t kind) {
    if (kind == 0 || !player) return;
    const int32_t *at = PLAYER_position(player);
    if (AIstats.kickCount > 0) {
        const STATSKICK &last = AIstats.kickList[AIstats.kickCount - 1];
        // A kick from the same x and z as the last one is dropped; height, kicker and kind are not
        // compared.
        if (last.position[0] == at[0] && last.position[2] == at[2]) return;
    }
    STATSKICK &k = *STATS_append(AIstats.kickList, AIstats.kickCount);
    k.kicker = player;
    k.kind = kind;
    // Stored unturned, unlike the shot list. The goal record reads it back and turns it then;
    // turning it here as well would cancel out in odd periods.
    std::memcpy(k.position, at, sizeof k.position);
}

// An on-target shot raises both counters, so shotsOnTarget is part of shots. Nothing is counted in
// the shoot-out.
void STATS_addShotPosition(int32_t team, int32_t playerIndex, const int32_t *position, int32_t onTarget) {
    if (Game.state == GAMESTATE_SHOOTOUT || (team != 0 && team != 1)) return;
    STATSSIDE &side = AIstats.team[team];
    STATSPLAYER *s = STATS_recordOf(team, playerIndex);
    side.shots++;
    if (s) s->shots++;
    if (onTarget) {
        side.shotsOnTarget++;
        if (s) s->shotsOnTarget++;
    }
    STATSSHOT &e = *STATS_append(AIstats.shotList, AIstats.shotCount);
    // An off-target shot by side 1 gives 0x81, an on-target one by side 0 gives 0.
    e.kind = static_cast<uint8_t>((onTarget ? STATSSHOT_ONTARGET : STATSSHOT_OFFTARGET) | (team ? STATS_KINDTEAM : 0));
    STATS_placeAt(e.position, position);
}

void STATS_addShot(int32_t team, int32_t playerIndex, int32_t onTarget) {
    const PLAYER *p = STATS_playerOf(team, playerIndex);
    // With no such player the side's shot still counts and its entry lies at the origin.
    const int32_t none[3] = {};
    STATS_addShotPosition(team, playerIndex, p ? PLAYER_position(p) : none, onTarget);
}

void STATS_addFailedPass(int32_t team, int32_t playerIndex) {
    if (team != 0 && team != 1) return;
    // Only the attempt is counted: three good passes and two failed ones leave passes at 5 and
    // passesCompleted at 3.
    AIstats.team[team].passes++;
    if (STATSPLAYER *s = STATS_recordOf(team, playerIndex)) s->passes++;
}

void STATS_addSuccessfulPass(int32_t team, int32_t playerIndex) {
    if (team != 0 && team != 1) return;
    AIstats.team[team].passes++;
    AIstats.team[team].passesCompleted++;
    if (STATSPLAYER *s = STATS_recordOf(team, playerIndex)) {
        s->passes++;
        s->passesCompleted++;
    }
}

void STATS_addTouch(int32_t team, int32_t playerIndex) {
    if (team != 0 && team != 1) return;
    AIstats.team[team].touches++;
    if (STATSPLAYER *s = STATS_recordOf(team, playerIndex)) s->touches++;
}

void STATS_addClearance(int32_t team, int32_t playerIndex) {
    if (team != 0 && team != 1) return;
    AIstats.team[team].clearances++;
    const PLAYER *p = STATS_playerOf(team, playerIndex);
    // The entry needs a player for its position, but not his record, since shot entries hold no
    // statistics index.
    if (!p) return;
    if (p->stats) p->stats->clearances++;
    STATSSHOT &e = *STATS_append(AIstats.shotList, AIstats.shotCount);
    e.kind = static_cast<uint8_t>(STATSSHOT_CLEARANCE | (team ? STATS_KINDTEAM : 0));
    STATS_placeAt(e.position, PLAYER_position(p));
}

void STATS_addTackle(int32_t team, int32_t playerIndex, int32_t time, int32_t flag) {
    if (team != 0 && team != 1) return;
    AIstats.team[team].tackles++;
    const PLAYER *p = STATS_playerOf(team, playerIndex);
    // A tackle entry names the player by statistics index, so without a record only the side's
    // count rises.
    if (!p || !p->stats) return;
    p->stats->tackles++;
    STATSTACKLE &e = *STATS_append(AIstats.tackleList, AIstats.tackleCount);
    e.kind = static_cast<uint8_t>((flag ? STATSTACKLE_FLAGGED : STATSTACKLE_OTHER) | (team ? STATS_KINDTEAM : 0));
    e.statsIndex = static_cast<uint8_t>(p->stats->statsIndex);
    e.time = static_cast<uint16_t>(time);
    STATS_placeAt(e.position, PLAYER_position(p));
}

// Credits the ticks to one third of the pitch, for the side and for the player. ballZ is the
// unturned world z, because it is compared with the side's current end.
void STATS_updatetime(int32_t ticks, int32_t team, int32_t playerIndex, int32_t ballZ) {
    if ((team != 0 && team != 1) || Game.state != GAMESTATE_INPLAY) return;
    const int32_t third = Field.thirdLineZ[1];
    STATSSIDE &side = AIstats.team[team];
    STATSPLAYER *s = STATS_recordOf(team, playerIndex);
    const uint32_t n = static_cast<uint32_t>(ticks);
    // A ball exactly on either line belongs to the middle third.
    if (ballZ <= third && ballZ >= -third) {
        side.possessionMiddleThird += n;
        if (s) s->possessionMiddleThird += n;
        return;
    }
    // End 0 defends the goal at -z, so it attacks the third beyond +L/6.
    const bool attacking = (ballZ > 0) == (Team[team].end == 0);
    // For end 1 with the ball at a negative z beyond the line, both comparisons are false and
    // therefore equal, so the side is attacking.
    if (attacking) {
        side.possessionAttackingThird += n;
        if (s) s->possessionAttackingThird += n;
    } else {
        side.possessionOwnThird += n;
        if (s) s->possessionOwnThird += n;
    }
}

int32_t STATS_forfeit(int32_t team) {
    if (team != 0 && team != 1) return 0;
    if (STATS_playMode() == PLAYMODE_PRACTICE) return 0;
    // Once set, the flag keeps the answer at 1 whatever the player count; practice is tested
    // earlier and overrides it.
    if (AIstats.team[team].flags & STATSSIDE_FORFEIT) return 1;
    // Seven players may go on, six forfeit.
    return Team[team].playerCount < FORFEIT_MINPLAYERS ? 1 : 0;
}

void STATS_setForfeitStats(int32_t team) {
    if (team != 0 && team != 1) return;
    AIstats.goals[team] = 0;
    AIstats.goals[1 - team] = 2;
    // Zeroing the count empties the goal list. The players' goals on both sides go too, so they
    // agree with the awarded 0-2; the other figures stay.
    AIstats.goalCount = 0;
    AIstats.team[team].flags |= STATSSIDE_FORFEIT;
    for (STATSSIDE &side : AIstats.team)
        for (STATSPLAYER &s : side.players) s.goals = s.ownGoals = 0;
}
