// The human's actions for the ball carrier and the ball in the air, tackles,
// switches and the set-piece choices.
#include "cmn/src/ai/pad/action.h"

#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

// Turns the human's button presses into kick requests, tackles, controller switches and set-piece
// choices. The ball carrier's actions first ask refused(), then combine the stick angle, the shot
// meter and the assistance helpers into a request for the dribble or tactic code. The two pass
// actions also set a tick that holds off further carrier actions for a while. The set-piece
// actions request no kick themselves: they change shared state in Game, the free-kick data or the
// wall players' task steps. Apart from the free-kick choices, which return their number, the
// actions return 0 whether or not anything was done.
enum {
    TASK_WALL = 17,
    TASK_AIRBALL1 = 41,
    TASK_AIRBALL2 = 42,
    TASK_SCRIPTED = 55,
    TASK_CROSSRECEIVE = 60,
    PASS_ACTION_TICKS = 20,
};

// A player without an actor counts as facing angle 0.
int32_t facing(const PLAYER *p) { return p->actor ? p->actor->facing : 0; }

// The ball carrier's actions are refused while receiving a cross (when
// checked), with a loose ball last kicked by the other side, and right after
// another pass action.
bool refused(const PLAYER *player, bool checkCross) {
    if (checkCross && player->task == TASK_CROSSRECEIVE) return true;
    if (!Ball.possessor && Ball.lastKicker && Ball.lastKicker->team != player->team) return true;
    // A pass at timer 100 sets the tick to 120, so an action at 119 is refused and one at 120 goes
    // through. Lob, shot and clearance obey the tick but do not set it.
    return GAMETIME_getTimer() < player->passActionTick;
}

// The meter is 16.16 fixed point: 32768 becomes 0.5 and 65536 becomes 1.
float power(const PLAYER *player) { return static_cast<float>(AICTL_getShotPower(player->team)) / 65536.0f; }

bool busy(const PLAYER *p) {
    return p->task == TASK_SCRIPTED || p->task == TASK_AIRBALL1 || p->task == TASK_AIRBALL2 || Ball.possessor == p;
}

int32_t doPassAssistedNew(PLAYER *player, int32_t angle, int32_t cone, int32_t mode, int32_t distance,
                          int32_t shortPass) {
    if (!player->pad) return 0;
    TACTICOPTION option{};
    if (!AICNTRL_GetBestSmartPassReceiver(player, &option, angle, cone, mode, distance, shortPass)) return 0;
    // With a receiver chosen, the target becomes his position at this moment; without one, the
    // target found by the search stands.
    if (option.receiver) std::memcpy(option.target, PLAYER_position(option.receiver), sizeof option.target);
    TACTIC_executeSmartPass(player, &option, shortPass, angle);
    return 1;
}

// The wall of the current free kick as the wall set-up writes it.
struct WALLVIEW {
    int32_t size;
    int32_t count;
    PLAYER *members[6];
    int32_t ends[6];
};
// ACTION_wallJump copies this many bytes out of Game.wall, so a larger view would read past its
// end.
static_assert(sizeof(WALLVIEW) <= sizeof(Game.wall));

int32_t freeKickChoice(PLAYER *player, int32_t choice) {
    g_FreeKickData.kickType = choice;
    // The hold is lifted only when all four conditions are met; otherwise the press just records
    // the choice.
    if (Game.state == GAMESTATE_THROWIN && Game.aimMode != 0 && Ball.possessor == player && Game.setPieceHold)
        Game.setPieceHold = 0;
    return choice;
}

}  // namespace

int32_t ACTION_dribblePass(PLAYER *player, void *) {
    if (refused(player, true)) return 0;
    player->passActionTick = GAMETIME_getTimer() + PASS_ACTION_TICKS;
    AICNTRL_dribblePass(player, AICNTRL_stickAngle(player), power(player));
    return 0;
}

int32_t ACTION_smartPass(PLAYER *player, void *) {
    // The cross check is off here, so unlike the plain pass this one is also accepted from a
    // player receiving a cross.
    if (refused(player, false)) return 0;
    player->passActionTick = GAMETIME_getTimer() + PASS_ACTION_TICKS;
    int32_t angle;
    if (!AIPAD_getAngle(player->pad, &angle)) angle = facing(player);
    // Degrees become units of 1024 to the circle, with half a unit added for rounding: 45 gives
    // (46080 + 180) / 360 = 128.
    const int32_t cone = (VAR_getInt("SMART_PASS_ASSISTED_ANGLE_START") * 1024 + 180) / 360;
    const int32_t distance = static_cast<int32_t>(16.0f * VAR_getFloat("SMART_PASS_ASSISTED_DISTANCE_START"));
    if (doPassAssistedNew(player, angle, cone, -1, distance, Ball.possessor ? 0 : 1)) return 0;
    // No assisted receiver was found, so a plain pass goes out along the angle. A possessed ball
    // gets 0.5; a loose one gets less the further the pass turns from the facing: 0.45 below 171
    // (about 60 degrees), 0.35 below 341 (about 120), then 0.3.
    float f = 0.5f;
    if (!Ball.possessor) {
        const int32_t d = std::abs(AIPAD_fold(angle - facing(player)));
        f = d < 171 ? 0.45f : d < 341 ? 0.35f : 0.3f;
    }
    AICNTRL_dribblePass(player, angle, f);
    return 0;
}

int32_t ACTION_dribbleLob(PLAYER *player, void *) {
    if (refused(player, true)) return 0;
    const float f = power(player);
    const int32_t stick = AICNTRL_stickAngle(player);
    const int32_t *p = PLAYER_position(player);
    // A weak lob close to the attacked goal becomes a lobbed shot. Close means |x| below 1056 and
    // less than 864 + 240 = 1104 from the goal line.
    if (f < 0.33f && Game.state == GAMESTATE_INPLAY && std::abs(p[0]) < 1056 &&
        std::abs(p[2]) > Field.halfLength - 864 - 240 && AICNTRL_inOpponentsHalf(player)) {
        const int32_t a = calcAngleAssistanceMirvo(player, stick, 3, 0, f);
        // An angle of 1025 or more lies outside the circle and requests nothing. The return
        // follows either way, so the press does not fall back to an ordinary lob.
        if (a < 1025) DRIBBLE_setupLobShot(player, a, f);
        return 0;
    }
    int32_t target[3], cross = 0;
    const int32_t t = AICNTRL_getLobTargetTime(player, stick, target, &cross, f);
    int32_t spin = 0;
    if (cross) {
        DISTANGLE rec;
        const int32_t d = AIPAD_fold(facing(player) - GetRoughDistAngle(Ball.pos, target, &rec));
        // Only a cross struck sideways gets spin, with the sign opposite to d. The range 101 to
        // 454 is about 36 to 160 degrees, so crosses nearly straight ahead or behind stay without
        // it.
        if (std::abs(d) >= 101 && std::abs(d) <= 454) spin = d > 0 ? -6000 : 6000;
    }
    DRIBBLE_setupLobTargetTime(player, target, t, spin, 0, cross);
    return 0;
}

int32_t ACTION_dribbleShot(PLAYER *player, void *) {
    if (refused(player, true)) return 0;
    // Power is measured against the red limit: with a limit of 0.8, a meter at 0.4 gives 0.5, and
    // anything from 0.8 up is held at 1.
    float g = power(player) / AICNTRL_calcShotBarRedLimit(player);
    g = g < 0.0f ? 0.0f : g > 1.0f ? 1.0f : g;
    const int32_t rating = player->ratings ? player->ratings[AIATTR_SHOOTING] : 0;
    const int32_t a = calcAngleAssistanceMirvo(player, AICNTRL_stickAngle(player), rating, 0, g);
    if (a < 1025) DRIBBLE_setupShot(player, a, 0, 0, g);
    return 0;
}

// The clearance kick counts the clearance itself, for the computer's and
// the human's alike.
int32_t ACTION_dribbleClearance(PLAYER *player, void *) {
    if (refused(player, true)) return 0;
    TACTIC_executeClearance(player);
    return 0;
}

int32_t ACTION_header(PLAYER *player, void *) {
    if (player->task == TASK_CROSSRECEIVE) return 0;
    // The predicted receiver's press is ignored while the ball is 61 or more ticks away; at 60 it
    // goes through.
    if (GOALIEDATA_GetPredictedBallReceivePlayer() == player &&
        GOALIEDATA_GetPredictedBallReceiveTime() - GAMETIME_getTimer() >= 61)
        return 0;
    DRIBBLE_setupGenericHeader(player, AICNTRL_stickAngle(player));
    return 0;
}

int32_t ACTION_volley(PLAYER *player, void *) {
    if (player->task != TASK_CROSSRECEIVE) DRIBBLE_setupGenericVolley(player, AICNTRL_stickAngle(player));
    return 0;
}

int32_t ACTION_airLob(PLAYER *player, void *) {
    if (player->task == TASK_DRIBBLE) ACTION_dribbleLob(player);
    return 0;
}

int32_t ACTION_airShot(PLAYER *player, void *) {
    if (player->task == TASK_DRIBBLE) ACTION_dribbleShot(player);
    return 0;
}

int32_t ACTION_airClearance(PLAYER *player, void *) {
    if (busy(player)) return 0;
    PLAYER *other = findPlayerInSyncedcontact(player);
    // The pad moves to the player found only if he has none, so another human keeps his own.
    if (other && !other->pad) PLAYER_movepad(player, other, 0);
    return 0;
}

int32_t ACTION_aggrtackle(PLAYER *player, void *) {
    const int32_t *p = PLAYER_position(player);
    if (std::abs(p[0]) <= Field.halfWidth && std::abs(p[2]) <= Field.halfLength) TACKLE_doTackle(player, 1);
    return 0;
}

int32_t ACTION_constackle(PLAYER *player, void *) {
    if (Game.state != GAMESTATE_INPLAY) return 0;
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_CHASETACKLE, 1, 0, 0, 0);
    return 0;
}

int32_t ACTION_switch(PLAYER *player, void *) {
    if (Ball.possessor == player) return 0;
    // Out of play the switch target keeps his pad too, even without the ball.
    if (Game.state != GAMESTATE_INPLAY && Game.switchTarget == player) return 0;
    PLAYER_switchToBest(player, 1);
    return 0;
}

int32_t ACTION_wallJump(PLAYER *player, void *) {
    if (player->task != TASK_WALL) return 0;
    WALLVIEW wall;
    // A copy is enough, because the changes below go through the member pointers and not into the
    // wall data.
    std::memcpy(&wall, Game.wall, sizeof wall);
    if (wall.count < 1 || wall.count > 6) return 0;
    // Every member is checked before the first is changed, so the wall jumps together or not at
    // all. One empty place or one player not at step 3 cancels the jump.
    for (int32_t i = 0; i < wall.count; ++i)
        if (!wall.members[i] || wall.members[i]->taskStep != 3) return 0;
    for (int32_t i = 0; i < wall.count; ++i) {
        wall.members[i]->taskStep = 5;
        wall.members[i]->taskTimer = 0;
    }
    return 0;
}

int32_t ACTION_OOP_Do_FreeKickActionShotOnGoal(PLAYER *player, void *) { return freeKickChoice(player, 1); }
int32_t ACTION_OOP_Do_FreeKickActionLobToTeamMate(PLAYER *player, void *) { return freeKickChoice(player, 2); }
int32_t ACTION_OOP_Do_FreeKickActionPassToTeamMate(PLAYER *player, void *) { return freeKickChoice(player, 3); }

// The press only releases the taker: once released, the penalty task reads
// the side from the stick and the power from the shot meter itself and keeps
// them in its own words, so the button record handed in is not stored (it
// would only stand in those words, wrongly typed, until the task overwrote
// it).
int32_t ACTION_penshot(PLAYER *, void *) {
    Game.setPieceHold = 0;
    return 0;
}
