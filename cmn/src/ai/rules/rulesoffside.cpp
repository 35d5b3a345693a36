// Offside: the positions recorded when a side plays the ball, the call when
// one of its players takes it, and the marking of the offence.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"

namespace {

// Records where a side's players stand when it plays the ball, and turns that record into an
// offence when one of them takes it. RULES_setOffside fills g_offsideplayers and raises the side's
// pending flag; RULES_callOffSide needs that flag and hands the matching entry to
// RULES_markOffSide, which fills Fault and starts the offside task. Both sides share the one
// table, so a new recording starts by wiping it for both.
enum { EV_POSITIONSRECORDED = 73, AUDIO_NEARMISS = 37 };
enum { OFFSIDE_DIST = 49 };

// Nobody is offside from a penalty or shoot-out kick, nor straight from a
// goal kick, a corner or a throw-in (the throw-in's countdown covers the
// throw and the moment after it).
bool recording() {
    if (OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_PRACTICE) return false;
    switch (Game.state) {
    case GAMESTATE_PENALTY:
    case GAMESTATE_SHOOTOUT:
    case GAMESTATE_GOALKICK:
    case GAMESTATE_CORNER: return false;
    default: break;
    }
    return GameTime.throwInCountdown == 0 && !RULES_offsidesOff();
}

}  // namespace

int32_t RULES_offsidesOff() {
    // The variable wins as soon as it exists: OFFSIDES_OFF set to 0 keeps offsides on even when
    // the options turn them off.
    if (VAR_exists("OFFSIDES_OFF")) return VAR_getIntFixed("OFFSIDES_OFF") != 0 ? 1 : 0;
    return OPTIONS_getOffsides(OPTIONS_getCurrActiveOptions()) == 0 ? 1 : 0;
}

void RULES_clearOffsideEval() {
    for (OFFSIDEENTRY &e : g_offsideplayers) e.player = nullptr;
    Team[0].flags &= ~TEAMFLAG_OFFSIDEPENDING;
    Team[1].flags &= ~TEAMFLAG_OFFSIDEPENDING;
}

void RULES_setOffside(PLAYER *kicker, int32_t) {
    RULES_clearOffsideEval();
    if (!recording() || !kicker || !kicker->side) return;
    TEAM &t = *kicker->side;
    const PLAYER *front = t.mostAdvanced;
    if (!front || front == kicker || front == Game.restartTaker) return;
    // With end 1 and the front player at z = 300 the two values match: he is still in his own
    // half, so nothing is recorded.
    if (t.end == (PLAYER_position(front)[2] >= 0 ? 1 : 0)) return;
    int32_t next = 0;
    for (uint32_t i = 0; i < t.playerCount && i < TEAM_PLAYERS && next < RULES_OFFSIDEENTRIES; ++i) {
        PLAYER *p = t.roster[i];
        if (!p || PLAYER_getDistOffside(p) < OFFSIDE_DIST) continue;
        OFFSIDEENTRY &e = g_offsideplayers[next++];
        const int32_t *at = PLAYER_position(p);
        e.pos[0] = at[0];
        e.pos[1] = at[1];
        e.pos[2] = at[2];
        e.player = p;
        t.flags |= TEAMFLAG_OFFSIDEPENDING;
        if (t.opponent && t.opponent->lastMan) Game.offsideLineZ = PLAYER_position(t.opponent->lastMan)[2];
        Fault.tick = GAMETIME_getTimer();
    }
    if (t.flags & TEAMFLAG_OFFSIDEPENDING) RULES_send(EV_POSITIONSRECORDED);
}

void RULES_callOffSide(PLAYER *player) {
    if (!player || !player->side) return;
    // No flag means the taker's side has nothing recorded. The wipe also drops a record held by
    // the opponents, so their pending offside ends once this side takes the ball.
    if (!(player->side->flags & TEAMFLAG_OFFSIDEPENDING)) {
        RULES_clearOffsideEval();
        return;
    }
    const OFFSIDEENTRY *offence = nullptr;
    bool nearMiss = false;
    const int32_t dist = PLAYER_getDistOffside(player);
    for (const OFFSIDEENTRY &e : g_offsideplayers) {
        if (!e.player) continue;
        // The taker must be in the table and also measure at least 49 now. A recorded player
        // measuring 30 is not called and counts as a near miss.
        if (e.player->slot == player->slot && dist >= OFFSIDE_DIST) {
            offence = &e;
            break;
        }
        if (dist >= 1) nearMiss = true;
    }
    if (offence) {
        if (!player->side->opponent || !player->side->opponent->lastMan) {
            RULES_clearOffsideEval();
            return;
        }
        RULES_markOffSide(FAULTCODE_OFFSIDE, player, offence);
    } else if (nearMiss) {
        EVENTMGR_sendAudio(AUDIO_NEARMISS, static_cast<int32_t>(reinterpret_cast<intptr_t>(player)), 0);
    }
}

void RULES_markOffSide(int32_t code, PLAYER *player, const OFFSIDEENTRY *entry) {
    Fault.code = code;
    Fault.card = 0;
    // The kick is given where the player stood when the ball was played, so the table must stay
    // intact until this copy is made.
    Fault.pos[0] = entry->pos[0];
    Fault.pos[1] = 0;
    Fault.pos[2] = entry->pos[2];
    FIELD_keep_in_bounds(Fault.pos);
    Fault.fouler = player;
    Fault.fouled = nullptr;
    Fault.fouledPad = nullptr;
    GameTime.flags |= GAMETIME_BALLOUT;
    Game.restartState = GAMESTATE_FREEKICK;
    Game.stateTeam = player->side && player->side->opponent ? player->side->opponent->index : 0;
    STATS_updateOffsideCount();
    // RULES_doTask runs the task's handler at once, so Fault and the restart fields have to be
    // complete by here.
    RULES_doTask(RULESTASK_OFFSIDE);
}
