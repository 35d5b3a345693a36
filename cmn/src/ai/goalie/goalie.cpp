// The goalkeepers' life cycle, control, services and styles (see goalie.h).
#include "cmn/src/ai/goalie/goalie.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/player/playercontrol.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

// Runs the goalkeeper's tick and answers questions about him for the rest of the game.
// GOALIE_control sets up the actor for the current task and then passes through the shared player
// control steps in a fixed order. The style functions read their settings at each call and feed
// the save code's deflection speed and get-up rate. The maths functions work on x and z, with
// 1,024 angle units to a turn, and mirror positions so that one test serves both ends.
void GOALIE_init() { GOALIEDATA_Init(); }

void GOALIE_control(PLAYER *goalie) {
    goalie->flags &= ~PLAYERFLAG_WAITRESTART;
    if (ACTOR *actor = goalie->actor) {
        // Undoes any changed playback rate on every tick, except in task 28, where the faster
        // get-up set by the save code has to last.
        if (goalie->task != 28) _ACTOR_setGlobalRateScale__X(actor, 1.0f);
        // Tasks 18 and 26 keep whatever movement setting the actor already has; the four listed
        // first turn it off and the rest turn it on.
        switch (goalie->task) {
        case 0: case 14: case 16: case 43: _ACTOR_moveLikeGoalie__X(actor, 0); break;
        case 18: case 26: break;
        default: _ACTOR_moveLikeGoalie__X(actor, 1); break;
        }
    }
    PLAYER_commonControlBegin(goalie);
    PLAYER_move(goalie);
    PLAYER_commonControlMiddle(goalie);
    PLAYER_commonControlMiddle2(goalie);
    PLAYER_commonControlEnd(goalie);
}

void GOALIE_setChargePad(const PLAYER *goalie, AIPAD *pad) { GOALIEDATA_SetChargePad(goalie, pad); }
AIPAD *GOALIE_getChargePad(const PLAYER *goalie) { return GOALIEDATA_GetChargePad(goalie); }

// The team check keeps the index inside the records of teams 0 and 1; a null player or any other
// team gives 0.
int32_t GOALIE_isHoldingBall(const PLAYER *player) {
    return player && (player->team == 0 || player->team == 1) ? GoalieData[player->team].holdingBall : 0;
}

int32_t GOALIE_canUseHands() { return 0; }
int32_t GOALIE_canUseHandsAtCoord(const PLAYER *goalie, const int32_t *point) {
    if (!GOALIE_canUseHands() || !goalie || !goalie->side) return 0;
    return FIELD_inSpecifiedPenaltyBox(goalie->side->end, point);
}

int32_t GOALIE_isPenaltyShot(const PLAYER *) { return 0; }
void GOALIE_enterPenaltyShot() {}

void GOALIE_startGoalKick(PLAYER *goalie) {
    BALL_setPossessor(goalie, 1);
    PLAYERTASK_setTask(goalie, 14, 0, 1, 0, 0);
}

// Does nothing unless he has a pad, and the pad stays with him if no team-mate is found.
void GOALIE_switchFromHuman(PLAYER *goalie) {
    if (!goalie || !goalie->pad || !goalie->side) return;
    PLAYER *mate = player_closest_to(Ball.restartPos, goalie->side, 0, nullptr);
    if (mate) PLAYER_movepad(goalie, mate, 1);
}

// Measures, as seen from the ball, the angle between its path over the next 10 ticks and the
// direction to the goalkeeper. Up to 13 units (about 5 degrees) counts as in position, 14 to 57 as
// off, and 58 (about 20 degrees) or more as badly off.
int32_t GOALIEDATA_GoalieInPositionForShotByPlayer(const PLAYER *shooter) {
    const PLAYER *goalie = shooter ? TEAM_findgoalie(shooter->team ^ 1) : nullptr;
    if (!goalie) return 1;
    int32_t ahead[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    BALL_forecastPosition(10, 1, ahead);
    int32_t d = GOALIEMATH_getAngle(Ball.pos, ahead) - GOALIEMATH_getAngle(Ball.pos, PLAYER_position(goalie));
    // Wraps the difference to -512 to 511, so angles on either side of zero compare correctly:
    // 1000 becomes -24, a gap of 24.
    d = ((d + 512) & 1023) - 512;
    d = std::abs(d);
    return d >= 58 ? 2 : d >= 14 ? 1 : 0;
}

namespace {
// A home key that exists decides for the home goalkeeper, an away key for
// the away one; otherwise the rating against the threshold.
int32_t style(const PLAYER *goalie, const char *homeKey, const char *awayKey, int32_t rating, const char *threshold) {
    // An existing key overrides the rating in both directions, so a value of 0 switches the style
    // off however high the rating is. Missing ratings count as 0 against the threshold.
    if (!goalie) return 0;
    if (goalie->team == 0 && VAR_exists(homeKey)) return VAR_getInt(homeKey) != 0;
    if (goalie->team == 1 && VAR_exists(awayKey)) return VAR_getInt(awayKey) != 0;
    const int32_t value = goalie->ratings ? goalie->ratings[rating] : 0;
    return value >= VAR_getInt(threshold);
}
}  // namespace

int32_t GOALIESTYLE_Flamboyant(const PLAYER *goalie) {
    return style(goalie, "HOME_GOALIE_FLAMBOYANT", "AWAY_GOALIE_FLAMBOYANT", 9, "FLAMBOYANT_AGGRESSION_THRESHOLD");
}
int32_t GOALIESTYLE_Bad(const PLAYER *goalie) {
    return style(goalie, "HOME_GOALIE_BAD", "AWAY_GOALIE_BAD", 11, "BAD_SKILLS_THRESHOLD");
}
// Bad is tested first, so a goalkeeper who is both bad and flamboyant gets the bad speed.
int32_t GOALIESTYLE_GetDeflectionSpeed(const PLAYER *goalie) {
    const char *key = GOALIESTYLE_Bad(goalie)          ? "GOALIE_BAD_DEFLECTION_SPEED"
                      : GOALIESTYLE_Flamboyant(goalie) ? "GOALIE_FLAMBOYANT_DEFLECTION_SPEED"
                                                       : "GOALIE_CONSERVATIVE_DEFLECTION_SPEED";
    // Turns whole units into 16.16, so 12 becomes 786432. Shifting as unsigned keeps a negative
    // setting well defined.
    return static_cast<int32_t>(static_cast<uint32_t>(VAR_getInt(key)) << 16);
}

int32_t GOALIEMATH_getAngle(const int32_t *from, const int32_t *to) {
    const int32_t dx = to[0] - from[0], dz = to[2] - from[2];
    return dx == 0 && dz == 0 ? 0 : intatan(dx, dz);
}

void GOALIEMATH_coordToGoaliespace(const PLAYER *goalie, const int32_t *in, int32_t *out) {
    const bool flip = goalie && goalie->side && goalie->side->end == 0;
    out[0] = flip ? -in[0] : in[0];
    out[1] = in[1];
    out[2] = flip ? -in[2] : in[2];
}

// Only the inner edge is tested in z, so a point behind the goal line also counts. With a half
// length of 3000 and a depth of 500, end 1 needs z above 2500 and the other end z below -2500.
int32_t GOALIEMATH_isInBox(int32_t end, const int32_t *p, int32_t width, int32_t depth) {
    if (std::abs(p[0]) >= width / 2) return 0;
    return end == 1 ? p[2] > Field.halfLength - depth : p[2] < -(Field.halfLength - depth);
}

// Only the most advanced opponent is looked at. In goalkeeper space his goal line is at plus half
// length, so one comparison covers both ends.
int32_t GOALIEMATH_OpponentsInBox(const PLAYER *goalie) {
    const TEAM *opponent = goalie && goalie->side ? goalie->side->opponent : nullptr;
    const PLAYER *forward = opponent ? opponent->mostAdvanced : nullptr;
    if (!forward) return 1;
    int32_t at[3];
    GOALIEMATH_coordToGoaliespace(goalie, PLAYER_position(forward), at);
    return at[2] > Field.halfLength - 864 ? 1 : 0;
}
