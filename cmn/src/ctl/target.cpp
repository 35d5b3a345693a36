// Set-piece aiming: the aim point, its cursor and the thrower's arrow.
#include "cmn/src/ctl/target.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/api/indicator.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "core/calllog.h"
#include "core/intmath.h"

// Runs a set piece's aim through state shared in Game and Arrow. TARGET_setup gives a throw-in
// taker with a pad a movable cursor, and any other taker ball aim with a chosen receiver.
// TARGET_movecursor then acts only while the focus is on the cursor. TARGET_updatefacing claims
// the arrow on its first call with a pad and turns it from the next one. TARGET_done returns the
// focus to the ball and hides the arrow.
ARROW Arrow;

const TARGETTYPE TargetType[TARGET_TYPES] = {
    {0, "TT_THROW_IN_POSX", -255},         {1, "TT_THROW_IN_NEGX", 256},
    {2, "TT_GK_DROPKICK_NEAR", 0},         {3, "TT_GK_DROPKICK_FAR", 512},
    {4, "TT_FREE_KICK_NEAR", 0},           {5, "TT_FREE_KICK_FAR", 512},
    {6, "TT_CORNER_KICK_POSX_POSZ", -298}, {7, "TT_CORNER_KICK_NEGX_POSZ", 299},
    {8, "TT_CORNER_KICK_POSX_NEGZ", 213},  {9, "TT_CORNER_KICK_NEGX_NEGZ", -212},
};

namespace {

enum { EV_FOCUSBALL = 21, EV_FOCUSCURSOR = 22, TASK_THROWIN = 12, TASK_CORNER = 13, INDICATOR_CURSOR = 11 };
enum { THROWIN_INSET = 240, THROWIN_EDGE = 48, EDGE = 32, THROWIN_REACHX = 1440, THROWIN_REACHZ = 960 };
enum { ELEVATION_MIN = 9, ELEVATION_MAX = 57, DIRECTION_MIN = 43, DIRECTION_MAX = 469 };

// p / 65,536 with halves going up.
int32_t rnd16(int64_t p) { return static_cast<int32_t>((p + 32768) >> 16); }

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Wraps an angle into -511..512: 512 stays 512, while 513 becomes (1024 & 1023) - 511 = -511.
int32_t fold(int32_t a) { return ((a + 511) & 1023) - 511; }

const int32_t *positionOf(const PLAYER *p) { return p->actor ? p->actor->pos : p->pos; }

AIPAD *cursorPad() { return static_cast<AIPAD *>(const_cast<void *>(Game.focusTarget)); }

int32_t ticks() { return GameTime.frameTicks; }

// Keeps the cursor out of the penalty area in the ball's half at a goal kick.
void excludeGoalKickBox(const int32_t *before) {
    // A move into the box first loses its z step, which stops it at the front edge. If the old z
    // was already that deep, the move came from the side and loses its x step too. The cursor
    // therefore slides along the box.
    int32_t *aim = Game.cursor;
    const bool ballHalf = (aim[2] >= 1 && Ball.pos[2] > 0) || (aim[2] <= 0 && Ball.pos[2] <= 0);
    if (!ballHalf) return;
    const int32_t depth = Field.halfLength - Field.boxDepth;
    const auto inside = [&] { return (aim[0] < 0 ? -aim[0] : aim[0]) < Field.boxHalfWidth; };
    const auto deep = [&] { return (aim[2] < 0 ? -aim[2] : aim[2]) > depth; };
    if (inside() && deep()) aim[2] = before[2];
    if (deep() && inside()) aim[0] = before[0];
}

}  // namespace

void TARGET_setup(PLAYER *taker, int32_t facing, int32_t announce) {
    if (!taker || Game.state != Game.restartState) return;
    taker->taskTimer = 0;
    BALL_setPossessor(taker, 0);
    Game.setPieceTaker = taker;
    // This call may give the taker a pad, so the pad is tested again below to choose the mode.
    if (!taker->pad) TEAM_moveFurthestPadToPlayer(taker, nullptr);
    if (taker->pad && Game.state == GAMESTATE_THROWIN) {
        Game.aimMode = AIM_CURSOR;
        const int32_t x = Field.halfWidth - THROWIN_INSET;
        Game.cursor[0] = Ball.outPos[0] >= 0 ? x : -x;
        Game.cursor[1] = 0;
        Game.cursor[2] = Ball.outPos[2];
        Game.receiver = nullptr;
        FOCUS_setcursor(taker->pad);
        if (announce) EVENTMGR_sendEvent(EV_FOCUSCURSOR, nullptr);
    } else {
        Game.aimMode = AIM_BALL;
        Game.receiver = TEAM_computer_player_closest_to(Game.cursor, taker->team & 1, taker->role, 0);
        FOCUS_setball();
        if (announce) EVENTMGR_sendEvent(EV_FOCUSBALL, nullptr);
    }
    const bool goalKick = Game.state == GAMESTATE_GOALKICK;
    // The player stays null, so no arrow shows until TARGET_updatefacing claims it. In 16.16,
    // 32768 is 0.5 and 13107 about 0.2.
    Arrow = ARROW{nullptr, facing, 0, goalKick ? 43 : 28, goalKick ? 32768 : 13107};
    // Has to follow the reset, since it replaces the direction just taken from facing.
    if (taker->pad) TARGET_initDirection(taker);
}

int32_t TARGET_gettype(const PLAYER *taker) {
    const int32_t *pos = positionOf(taker);
    const int32_t x = pos[0], z = pos[2];
    if (taker->task == TASK_THROWIN) return x < 1 ? TT_THROW_IN_NEGX : TT_THROW_IN_POSX;
    if (taker->task == TASK_CORNER) {
        // For negative z the type's name does not match the corner's x sign. At x > 0 the result
        // is TT_CORNER_KICK_NEGX_NEGZ, whose -212 faces -x and a little +z, back into the pitch.
        if (x > 0) return z >= 1 ? TT_CORNER_KICK_POSX_POSZ : TT_CORNER_KICK_NEGX_NEGZ;
        return z >= 1 ? TT_CORNER_KICK_NEGX_POSZ : TT_CORNER_KICK_POSX_NEGZ;
    }
    // Any task other than the two above is treated as a free kick.
    const int32_t end = taker->side ? taker->side->end : Team[taker->team & 1].end;
    return end != 0 ? TT_FREE_KICK_FAR : TT_FREE_KICK_NEAR;
}

void TARGET_initDirection(PLAYER *taker) {
    const int32_t type = TARGET_gettype(taker);
    int32_t angle = TargetType[type].facing;
    if (type == TT_FREE_KICK_NEAR || type == TT_FREE_KICK_FAR) {
        // A free kick ignores the table's facing and aims at the middle of a goal line.
        const int32_t goal[3] = {0, 0, Field.goalLineZ[type == TT_FREE_KICK_NEAR ? 1 : 0]};
        DISTANGLE d{};
        getroughdist(positionOf(taker), goal, &d);
        angle = intatan(d.dx, d.dz);
    }
    Arrow.direction = fold(angle);
    if (taker->actor) _ACTOR_setFaceAngle__X(taker->actor, Arrow.direction);
}

void TARGET_movecursor() {
    CALLLOG_tally("TARGET_movecursor");
    AIPAD *pad = cursorPad();
    if (!pad || Game.focusOn != FOCUS_CURSOR) return;
    int32_t *aim = Game.cursor;
    const int32_t before[3] = {aim[0], aim[1], aim[2]};
    int32_t a = 0, sx = 0, sz = 0;
    if (AIPAD_getAngle(pad, &a)) {
        // The products need 64 bits: a sine of 65536 times a doubled magnitude of 131072 is 2^33.
        // rnd16 then gives 131072, and one tick (step 8) moves the cursor 16 units.
        const int64_t m2 = 2 * static_cast<int64_t>(AIPAD_getMagnitude(pad));
        sx = rnd16(intsin(a) * m2);
        sz = rnd16(intcos(a) * m2);
    }
    const int64_t step = 8 * static_cast<int64_t>(ticks());
    int32_t dx = rnd16(step * sx), dz = rnd16(step * sz);
    if (Game.setPieceTaker && CONTROL_isSprinting(Game.setPieceTaker)) {
        dx *= 2;
        dz *= 2;
    }
    aim[0] += dx;
    aim[1] = 0;
    aim[2] += dz;
    const int32_t hw = Field.halfWidth, hl = Field.halfLength;
    if (Game.state == GAMESTATE_THROWIN) {
        // The reach round the ball is applied last, so it wins over the pitch limit where they
        // conflict. With the ball at x = 2000 the cursor stays within 560..3440.
        aim[0] = clamp(clamp(aim[0], THROWIN_EDGE - hw, hw - THROWIN_EDGE), Ball.pos[0] - THROWIN_REACHX,
                       Ball.pos[0] + THROWIN_REACHX);
        aim[2] = clamp(clamp(aim[2], EDGE - hl, hl - EDGE), Ball.pos[2] - THROWIN_REACHZ, Ball.pos[2] + THROWIN_REACHZ);
    } else {
        aim[0] = clamp(aim[0], EDGE - hw, hw - EDGE);
        aim[2] = clamp(aim[2], EDGE - hl, hl - EDGE);
    }
    if (Game.state == GAMESTATE_GOALKICK) excludeGoalKickBox(before);
    if (Game.state == GAMESTATE_THROWIN)
        INDICATOR_AddIndicator(nullptr, INDICATOR_CURSOR, 1, static_cast<float>(aim[0]), static_cast<float>(aim[2]),
                               0.0f, 0.0f);
}

void TARGET_updatefacing(PLAYER *thrower) {
    if (!thrower) return;
    const int32_t side = thrower->team & 1;
    // Done before the pad check, so a thrower without a pad gets the minimum power as well.
    if (AICTL_getShotPower(side) <= 0) AICTL_setShotPower(side, 1);
    AIPAD *pad = thrower->pad;
    if (!pad) return;
    int32_t u = 0, e = 0, h = 0;
    if (AIPAD_getUncompensatedAngle(pad, &u)) {
        const int64_t m = AIPAD_getMagnitude(pad);
        e = 4 * rnd16(intsin(u) * m);
        h = -4 * rnd16(intcos(u) * m);
    }
    ACTOR *actor = thrower->actor;
    // The first call leaves the stick unused, so the direction from TARGET_setup stands until the
    // next call.
    if (!Arrow.player) {
        Arrow.player = thrower;
        if (actor) _ACTOR_setFaceAngle__X(actor, actor->facing);
        return;
    }
    const int64_t t = ticks();
    Arrow.elevation = clamp(Arrow.elevation + rnd16(e * t), ELEVATION_MIN, ELEVATION_MAX);
    // The sign of h flips with the touchline so that one stick input turns both throwers towards
    // the same z end. For a step of 10, -256 becomes -246 and 256 becomes 246, both nearer 0,
    // which is +z.
    if (positionOf(thrower)[0] > 0)
        Arrow.direction = clamp(Arrow.direction + rnd16(h * t), -DIRECTION_MAX, -DIRECTION_MIN);
    else
        Arrow.direction = clamp(Arrow.direction - rnd16(h * t), DIRECTION_MIN, DIRECTION_MAX);
    Arrow.player = thrower;
    if (actor) _ACTOR_setFaceAngle__X(actor, Arrow.direction);
}

// Only the arrow's player is cleared; direction, elevation and power keep their last values.
void TARGET_done() {
    Game.aimMode = AIM_NONE;
    FOCUS_setball();
    Arrow.player = nullptr;
}

void TARGET_clearArrow() {
    const CALLLOGSCOPE scope("TARGET_clearArrow");
    Arrow.player = nullptr;
}

void TARGET_initMatch() { Arrow = ARROW{}; }

void FOCUS_setcursor(AIPAD *pad) {
    Game.focusOn = FOCUS_CURSOR;
    Game.focusTarget = pad;
}

void FOCUS_setball() {
    Game.focusOn = FOCUS_BALL;
    Game.focusTarget = nullptr;
}
