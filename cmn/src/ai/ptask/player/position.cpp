// Standing, acting naturally and positioning (see position.h).
#include "cmn/src/ai/ptask/player/position.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/aggressive.h"
#include "cmn/src/ai/ptask/attack/defenderblip.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/player/playerrules.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/tact/formzone.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Sets a player's destination, facing and requested speed from the game state and from who steers
// him, a pad or the computer. The waiting task hands over to the positioning task once play runs
// or a restart is prepared. Positioning applies the restart's own places first, then the free-kick
// countdown, and after that either the team positioning's outputs or the ready test and the stick.
// A destination set later in the same call replaces the earlier one, so the order of the steps
// decides which wins.
enum : int32_t {
    STATE_KICKOFF = 0, STATE_THROWIN = 1, STATE_CORNER = 2, STATE_GOALKICK = 3, STATE_PENALTY = 4,
    STATE_FREEKICK = 5, STATE_SHOOTOUT = 6, STATE_FOUL = 10,
};
constexpr uint32_t GAMEFLAG_PREPARED = 0x8;

int32_t absv(int32_t v) { return v < 0 ? -v : v; }

// Making his present spot the destination replaces whatever target an earlier step or tick had
// set.
void standStill(PLAYER *p) {
    int32_t here[3] = {p->actor->x, p->actor->y, p->actor->z};
    PLAYER_setPrimaryDest(p, here);
}

// A human steers himself outside a penalty, a shoot-out kick and a foul.
bool humanSteers(const PLAYER *p) {
    return p->pad && Game.state != STATE_PENALTY && Game.state != STATE_SHOOTOUT && Game.state != STATE_FOUL;
}

// The stick's destination is taken as it comes; unlike humanTarget, nothing here keeps it in
// bounds.
void followStick(PLAYER *p) {
    int32_t d[3];
    PLAYER_get_control_destination(p, d);
    PLAYER_setPrimaryDest(p, d);
}

// Zeroing out first gives a player whose slot is out of range the origin instead of leftover
// values.
void formationTarget(const PLAYER *p, int32_t *out) {
    out[0] = out[1] = out[2] = 0;
    if (p->formationSlot < 0 || p->formationSlot >= FORMATION_SLOTS) return;
    const int32_t *f = g_formationPositions[p->team & 1][p->formationSlot];
    out[0] = f[0], out[1] = f[1], out[2] = f[2];
}

// Bounds come last so that they also cover what the onside correction changed.
void onsideInBounds(PLAYER *p) {
    int32_t d[3];
    POSITION_onsideFormationTarget(p, d);
    FIELD_keep_in_bounds(d);
    PLAYER_setPrimaryDest(p, d);
}

// The restart's own rules: kept 10 yards from a free kick, on the halfway
// line at a shoot-out, at the formation target for a throw-in.
void restartPlaces(PLAYER *p) {
    ACTOR *a = p->actor;
    if (Game.state == STATE_FREEKICK) {
        DISTANGLE r;
        // Angles run 1024 to the circle, so adding 512 is a half turn. A player 300 units from the
        // spot is put 528 out, which leaves 48 units of margin over a limit tested with a rough
        // distance.
        if (getroughdist(Ball.restartPos, a->pos, &r) < 480) {
            const int32_t away = ACTOR_fold(intatan(r.dx, r.dz) + 512);
            int32_t to[3] = {Ball.restartPos[0], 0, Ball.restartPos[2]};
            addpolarcoordxz(Ball.restartPos, 528, away, to);
            _ACTOR_blip__X(a, to);
        }
    } else if (Game.state == STATE_SHOOTOUT) {
        // A player at z 1500 is sent to z 0 and keeps his x; one at 1440 or nearer, on either
        // side, is left alone.
        if (absv(a->z) >= 1441) {
            int32_t line[3] = {a->x, 0, 0};
            PLAYER_setPrimaryDest(p, line);
            _ACTOR_blip__X(a, line);
        }
    } else if (Game.state == STATE_THROWIN) {
        int32_t f[3];
        formationTarget(p, f);
        PLAYER_setPrimaryDest(p, f);
    }
}

// Open play for a computer outfield player: the team positioning's outputs.
void followPositioning(PLAYER *p) {
    ACTOR *a = p->actor;
    const int32_t team = p->team, slot = p->slot;
    // The tackle wins over positioning: its handler runs inside this call, and returning keeps the
    // targets below from overwriting what it set.
    if (AIPOSITION_GetCurrentShouldTackle(team, slot) && Game.state == GAMESTATE_INPLAY) {
        PLAYERTASK_setTask(p, TASK_CHASETACKLE, 1, 0, 0, 0);
        return;
    }
    if (TACTIC_considerAggressiveTackle()) return;
    int32_t target[3], facing[3];
    AIPOSITION_GetCurrentTargetExternal(target, team, slot);
    AIPOSITION_GetCurrentFacingExternal(facing, team, slot);
    const int32_t speed = AIPOSITION_GetCurrentSpeedExternal(team, slot);
    PLAYER_setPrimaryDest(p, target);
    // At 0x50000 or less, a secondary destination left from a faster tick has to be cleared.
    if (speed > 0x50000)
        PLAYER_setSecondaryDest(p, target);
    else
        _ACTOR_clearSecondaryDest__X(a);
    _ACTOR_facePos__X(a, facing);
    _ACTOR_setReqSpeed__X(a, speed, 0);
    if (AIPOSITION_GetCurrentShouldSpecialTurn(team, slot)) DRIBBLE_allowDefenderToBlip(p, target);
}

// A human's own target while the ball is dead or in play.
void humanTarget(PLAYER *p) {
    ACTOR *a = p->actor;
    int32_t d[3];
    PLAYER_get_control_destination(p, d);
    if (Game.state != GAMESTATE_INPLAY && !VAR_getInt("DEBUG_TEST")) PLAYER_assistHumanWithOutOfPlay(p, d);
    // Done after the out-of-play correction, which may have moved the target.
    FIELD_keep_in_bounds(d);
    PLAYER_setPrimaryDest(p, d);
    if (CONTROL_isSprinting(p)) _ACTOR_setReqSpeed__X(a, 0x70000, 0);
    // A target equal to his own spot means no movement is asked for. He faces the ball and gets a
    // point 160 units ahead as destination, with a zero speed that also overrides the sprint speed
    // set above.
    if (d[0] == a->x && d[2] == a->z) {
        _ACTOR_facePos__X(a, Ball.pos);
        int32_t ahead[3] = {a->x, 0, a->z};
        addpolarcoordxz(ahead, 160, a->facing, ahead);
        PLAYER_setPrimaryDest(p, ahead);
        _ACTOR_setReqSpeed__X(a, 0, 0);
    } else {
        _ACTOR_facePos__X(a, d);
    }
    // During the shoot-out period this replaces the stick's destination, while the facing and
    // speed requested above stay.
    if (GameTime.periodType == PERIOD_SHOOTOUT) onsideInBounds(p);
}

}  // namespace

void POSITION_onsideFormationTarget(PLAYER *player, int32_t *out) {
    int32_t f[3];
    formationTarget(player, f);
    PLAYER_keepOnside_noProf(player, f, out);
}

// Without a side or an opponent the result is 0, which is the halfway line and not a goal line.
int32_t POSITION_attackedGoalZ(const PLAYER *player) {
    const TEAM *side = player->side;
    const TEAM *rival = side ? side->opponent : nullptr;
    return rival ? Field.goalLineZ[rival->end & 1] : 0;
}

void PLAYERTASK_stay(PLAYER *player) {
    if (!player->actor) return;
    if (GameTime.freeKickCountdown != 0) {
        standStill(player);
        return;
    }
    if (humanSteers(player)) followStick(player);
    // In play the new task is only set and its handler waits for the next tick; a prepared restart
    // runs it inside this call.
    if (Game.state == GAMESTATE_INPLAY) {
        PLAYERTASK_setTask(player, TASK_POSITION, 0, 0, 0, 0);
    } else if (Game.flags & GAMEFLAG_PREPARED) {
        PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
    } else if (player->pad) {
        if (Game.state == STATE_CORNER) PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
    } else {
        onsideInBounds(player);
    }
}

void PLAYERTASK_actNatural(PLAYER *player) {
    if (!player->actor) return;
    _ACTOR_facePos__X(player->actor, Ball.pos);
    if (humanSteers(player)) followStick(player);
    // Runs PLAYERTASK_stay at once, which can itself move him on to positioning in the same call.
    if (player->taskTimer >= 60) PLAYERTASK_setTask(player, TASK_DEFAULT, 1, 0, 0, 0);
}

void PLAYERTASK_position(PLAYER *player) {
    ACTOR *a = player->actor;
    if (!a) return;
    // Placed before the countdown test, so a player too near a free kick is moved out even during
    // the countdown. A nonzero taskParam1 exempts him from standing still below.
    restartPlaces(player);
    if (player->taskParam1 == 0 && GameTime.freeKickCountdown != 0) {
        standStill(player);
        return;
    }
    if (player->role != 0 && !player->pad && Game.state == GAMESTATE_INPLAY) {
        followPositioning(player);
        return;
    }
    int32_t d[3];
    // PLAYER_isReady has already set the destination of a player held back, so only his speed is
    // left to choose.
    if ((Game.flags & GAMEFLAG_PREPARED) && !PLAYER_isReady(player, d)) {
        _ACTOR_setReqSpeed__X(a, PLAYER_getUrgencySpeed(player, _ACTOR_getReqSpeed__X(a)), 0);
        return;
    }
    _ACTOR_setReqSpeed__X(a, PLAYER_getUrgencySpeed(player, _ACTOR_getMaxSpeed__X(a)), 0);
    if (player->pad && Game.state != STATE_FOUL && Game.state != STATE_PENALTY && Game.state != STATE_SHOOTOUT &&
        Game.state != STATE_KICKOFF)
        humanTarget(player);
}

// The wait flag is raised on entry and stays up only when 0 is returned; destination is written
// only in that case too.
int32_t PLAYER_isReady(PLAYER *player, int32_t *destination) {
    player->flags |= PLAYERFLAG_WAITRESTART;
    const int32_t *at = PLAYER_position(player);
    const bool waits = (Game.flags & GAMEFLAG_RESTART) != 0;
    const bool tooNear = waits && !PLAYER_10yardsaway(at);
    bool ready = true;
    switch (Game.state) {
    case STATE_KICKOFF: {
        // A player exactly on the halfway line, z 0, counts as in his own half only for end 1.
        const bool ownHalf = (player->side && player->side->end == 1) ? at[2] >= 0 : at[2] < 0;
        ready = ownHalf && !tooNear;
        break;
    }
    case STATE_THROWIN:
    case STATE_CORNER: ready = player->team == Game.stateTeam || !tooNear; break;
    case STATE_GOALKICK:
    case STATE_PENALTY:
    case STATE_SHOOTOUT:
        // The product is positive when both are in the same half: restart z 2000 and player z 1900
        // hold him if he is in the area, while z -1900 lets him go. The 64-bit multiply rules out
        // overflow.
        ready = !(FIELD_inpenaltyarea(at) && static_cast<int64_t>(Ball.restartPos[2]) * at[2] > 0);
        break;
    case STATE_FREEKICK: ready = !tooNear; break;
    default: break;
    }
    if (ready) {
        player->flags &= ~PLAYERFLAG_WAITRESTART;
        // Resetting the timer whenever he is ready makes the limit below measure an unbroken
        // hold-back.
        player->taskTimer = 0;
        return 1;
    }
    // The timer is not reset here, so he stays released on later ticks even if he is still in the
    // wrong place.
    if (player->taskTimer >= 901) {
        player->flags &= ~PLAYERFLAG_WAITRESTART;
        return 1;
    }
    POSITION_onsideFormationTarget(player, destination);
    PLAYER_setPrimaryDest(player, destination);
    return 0;
}

void PLAYER_assistHumanWithOutOfPlay(PLAYER *player, int32_t *target) {
    // Only a stick at rest lets the target be chosen for him; a held stick is still subject to the
    // kick-off limit below.
    if (player->stick[0] == 0 && player->stick[1] == 0) {
        if (Game.state == STATE_KICKOFF && (Game.flags & GAMEFLAG_PREPARED))
            POSITION_onsideFormationTarget(player, target);
        else if ((Game.state == STATE_FREEKICK || Game.state == STATE_GOALKICK) && player != Game.receiver)
            PLAYER_keepOnside_noProf(player, target, target);
    }
    if (Game.state != STATE_KICKOFF) return;
    // Keeps the target 32 units inside his own half, after any formation target chosen above: for
    // end 1 a z of 10 becomes 32, for the other end -10 becomes -32.
    if (player->side && player->side->end == 1) {
        if (target[2] < 32) target[2] = 32;
    } else if (target[2] > -32) {
        target[2] = -32;
    }
    if (player->actor) _ACTOR_facePos__X(player->actor, Ball.pos);
}
