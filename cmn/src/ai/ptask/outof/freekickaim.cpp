// The free-kick taker's aim: a human's cursor and power meter, the
// defensive kick's direction steps, the computer's choice and the test of
// whether a shot beats the goalkeeper (see freekick.h).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/outof/freekickparts.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ctl/accumeter.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Turns input or random draws into the aim point and kind of kick held in the shared record. A
// human in range moves a cursor and is judged by the power meter. Out of range he steps the
// direction, and the aim follows the taker's facing as he walks round the ball. The computer picks
// by game state and distance. Both paths estimate whether the shot beats the goalkeeper, and that
// result decides whether the next goal is allowed.
enum {
    BOX_DEPTH = 864,
    LONG_NEAR = 288,
    LONG_FAR = 1440,
    DEFENSIVE_MARGIN = 16,
    STICK_DEAD = 10,
    STEP_TICKS = 15,
    STEP_ANGLE = 51,
    TAKER_DISTANCE = 224,
    STAND_REACH = 33,
    OUTCOME_DROP = 96,
    BAR_MARGIN = 16,
    KEEPER_HEIGHT = 48,
    REACH_EXTRA = 160,
    SHOT_RANGE = 1201,
    // Database bytes 38 to 40: the goalkeeping ratings.
    KEEPER_RATING = 9,
};
// The cursor's movement of a tick, in units across and along the pitch.
constexpr float CURSOR_SCALE = 128.0f;
// Both tables are indexed by difficulty, which FREEKICK_level keeps within 0 to 3.
constexpr float ALLOW_FACTOR[4] = {0.2f, 0.7f, 0.8f, 1.0f};
constexpr float REACH_FACTOR[4] = {0.7f, 0.8f, 0.9f, 1.0f};

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
bool corner() { return Game.state == GAMESTATE_CORNER; }
int32_t attackedLine() { return g_FreeKickData.goalMiddle[2]; }

// z kept between `near` and `far` units out from the attacked goal line.
int32_t keepOut(int32_t z, int32_t near, int32_t far) {
    const int32_t line = attackedLine();
    // Measuring outwards from the line lets one clamp serve both ends. With the line at -2640 and
    // a far limit of 864, z -1000 is 1640 out and comes back as -1776.
    const int32_t out = line > 0 ? line - z : z - line;
    const int32_t kept = clampi(out, near, far);
    return line > 0 ? line - kept : line + kept;
}

// The aim a random distance about where it is: 720 - r mod 1440 on x and z.
void scatterAim() {
    // The shift runs from -719 to 720 on each axis, drawn separately.
    g_FreeKickData.aim[0] += 720 - static_cast<int32_t>(simrand() % 1440);
    g_FreeKickData.aim[2] += 720 - static_cast<int32_t>(simrand() % 1440);
}

void playUnlessPlaying(PLAYER *p, const char *name) {
    const int32_t id = RESTART_seqId(name);
    // An unknown name is ignored. A sequence already playing is left alone, since callers ask
    // every tick and would otherwise restart it.
    if (id < 0 || (p->actor->sequence && p->actor->sequence->id == id)) return;
    _ACTOR_playSeqMatchFacing__X(p->actor, id, nullptr, nullptr, 0, 1, 0, p, 0, -1);
}

void defensiveAim(PLAYER *p) {
    FREEKICK_longAim(p);
    int32_t *aim = g_FreeKickData.aim;
    aim[0] = clampi(aim[0], -(Field.halfWidth + DEFENSIVE_MARGIN), Field.halfWidth + DEFENSIVE_MARGIN);
    aim[2] = clampi(aim[2], -(Field.halfLength + DEFENSIVE_MARGIN), Field.halfLength + DEFENSIVE_MARGIN);
    // This is the tighter limit on z and the one that decides: with a half length of 2640 the aim
    // stays within 1776 of the halfway line.
    aim[2] = clampi(aim[2], BOX_DEPTH - Field.halfLength, Field.halfLength - BOX_DEPTH);
}

}  // namespace

PLAYER *FREEKICK_opposingKeeper(const PLAYER *p) {
    return p && p->side && p->side->opponent ? p->side->opponent->goalie : nullptr;
}

int32_t FREEKICK_level(const PLAYER *p) {
    const int32_t level = p && p->side ? p->side->difficulty : 2;
    // Anything outside 0 to 3 falls back to 2, so the result can index the factor tables directly.
    return level >= 0 && level <= 3 ? level : 2;
}

void FREEKICK_faceBall(PLAYER *p) {
    DISTANGLE rec{};
    _ACTOR_blipFaceAngle__X(p->actor, GetRoughDistAngle(p->actor->pos, Ball.pos, &rec));
}

void FREEKICK_longAim(PLAYER *p) {
    int32_t *aim = g_FreeKickData.aim;
    // The facing must be up to date before this call, as it alone gives the direction.
    addpolarcoordxz(Ball.restartPos, 16 * VAR_getInt("MAX_FREEKICK_DIST"), p->actor->facing, aim);
    aim[1] = Ball.restartPos[1];
}

int32_t FREEKICK_getUserTarget(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    // Judged before this tick's input moves the aim, so the outcome belongs to the aim as it stood
    // at the end of the last tick.
    fk.probableOutcome = FREEKICK_determineProbableShotOutcome(p);
    const int32_t end = p->side->end;
    const bool range = InRangeForOffensiveFK(end) != 0;
    if (range) {
        BALLTARGET_processInput(p);
        PLAYER_getOffensiveFreeKickTarget(p);
    } else {
        // The order matters: PLAYER_processMotion turns the taker to the ball, and defensiveAim
        // then projects along that facing. A destination set by PLAYER_processDefensiveKick is
        // walked to from the next tick.
        PLAYER_processMotion(p);
        PLAYER_processDefensiveKick(p);
        defensiveAim(p);
    }
    // No kind of kick means the human is still aiming, and the caller stays in its step.
    if (fk.kickType == FKTYPE_NONE) return 0;
    if (fk.kickType != FKTYPE_GROUND) {
        // A ground pass stands as chosen. For other kinds the place of the aim decides: in shot
        // range an aim at the goal makes a shot and one on the ground a lofted pass, while out of
        // shot range it is lofted in any case.
        if (InRangeForOffensiveFKShot(end)) {
            fk.kickType = fk.notAShot ? FKTYPE_LOFTED : FKTYPE_SHOT;
        } else {
            fk.kickType = FKTYPE_LOFTED;
            fk.notAShot = 1;
        }
    }
    if (range) FREEKICK_stopMeter(p);
    return 1;
}

void PLAYER_getOffensiveFreeKickTarget(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    int32_t *aim = fk.aim;
    const float dx = g_BallKickTarget.cursorDx, dy = g_BallKickTarget.cursorDy;
    // Mirrors the cursor for the side attacking the other way. With end 0, a cursor movement of
    // 0.5 across shifts the aim by 64; with end 1, by -64.
    const float s = p->side->end == 0 ? 1.0f : -1.0f;
    aim[0] = static_cast<int32_t>(static_cast<float>(aim[0]) + s * CURSOR_SCALE * dx);
    aim[1] = static_cast<int32_t>(static_cast<float>(aim[1]) + s * dy);
    const bool shotRange = InRangeForOffensiveFKShot(p->side->end) != 0;
    // Below 1 the aim lies on the ground, and the vertical movement shifts it along the pitch
    // within the allowed depth. At 1 or above it stands in the goal, and x is held between the
    // posts.
    if (aim[1] < 1) {
        fk.notAShot = 1;
        aim[0] = clampi(aim[0], -Field.boxHalfWidth, Field.boxHalfWidth);
        aim[1] = 0;
        aim[2] = static_cast<int32_t>(static_cast<float>(aim[2]) + s * CURSOR_SCALE * dy);
        aim[2] = shotRange || corner() ? keepOut(aim[2], 0, BOX_DEPTH) : keepOut(aim[2], LONG_NEAR, LONG_FAR);
    } else {
        fk.notAShot = 0;
        aim[0] = clampi(aim[0], -Field.goalHalfWidth, Field.goalHalfWidth);
    }
    if (shotRange && std::abs(aim[2]) >= Field.halfLength) {
        // An aim pushed to the goal line is pinned there. Between the posts the vertical movement
        // then changes its height, which is how a ground aim climbs into the goal.
        aim[2] = attackedLine();
        if (std::abs(aim[0]) <= Field.goalHalfWidth)
            aim[1] = static_cast<int32_t>(static_cast<float>(aim[1]) + CURSOR_SCALE * dy);
    }
    aim[1] = std::min(aim[1], Field.goalHeight);
}

void PLAYER_processDefensiveKick(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    int32_t y = 0, x = 0;
    if (p->pad) AIPAD_findMainDirectionalControlValues(p->pad, &y, &x);
    const int32_t h = x < -STICK_DEAD ? -1 : x > STICK_DEAD ? 1 : 0;
    const int32_t now = GAMETIME_getTimer();
    fk.steppedFlag = 0;
    // A held stick steps once every 16 ticks at most. The step tick is stored only when the
    // direction really changed, so pushing against either end starts no new wait.
    if (h != 0 && now - fk.lastStepTick > STEP_TICKS) {
        const int32_t before = fk.directionStep;
        fk.directionStep = clampi(fk.directionStep + h, 0, 4);
        fk.stepAnimation = h < 0 ? 2 : 1;
        if (fk.directionStep != before) {
            BALLTARGET_setForNewFacingAngle();
            fk.steppedFlag = 1;
            fk.lastStepTick = now;
        }
    }
    const int32_t toLine[3] = {0, 0, attackedLine()};
    DISTANGLE rec{};
    // Step 2 points at the middle of the goal line, and each step away turns 51 of 1024, about 18
    // degrees. Steps 0 and 4 are therefore 102 to either side.
    const int32_t direction = GetRoughDistAngle(Ball.pos, toLine, &rec) + STEP_ANGLE * (fk.directionStep - 2);
    if (!fk.steppedFlag) return;
    int32_t spot[3] = {0, 0, 0};
    // Adding half a turn, 512, puts the spot on the far side of the ball from the kick's
    // direction.
    addpolarcoordxz(Ball.pos, TAKER_DISTANCE, direction + 512 - 3, spot);
    _ACTOR_setPrimaryDest__X(p->actor, spot);
    _ACTOR_facePos__X(p->actor, Ball.pos);
}

void PLAYER_processMotion(PLAYER *p) {
    FREEKICK_faceBall(p);
    const int32_t *dest = p->actor->primaryDest;
    DISTANGLE rec{};
    // Within 33 units he counts as arrived, which spares him from stepping about an exact point.
    if (getroughdist(p->actor->pos, dest, &rec) < STAND_REACH) {
        playUnlessPlaying(p, "M_STAND");
        g_FreeKickData.stepAnimation = 0;
        return;
    }
    // The test is mirrored by end because the two sides look at the ball from opposite directions.
    const bool left = p->side->end == 1 ? dest[0] < p->actor->pos[0] : dest[0] > p->actor->pos[0];
    playUnlessPlaying(p, left ? "FK_STEP_L" : "FK_STEP_R");
}

void FREEKICK_stopMeter(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    const int32_t n = p->team;
    if (ACCUMETER_processInput(n)) return;
    ACCUMETERSTATUS status{};
    ACCUMETER_GetCurrentStatus(n, &status);
    int32_t count = 0;
    const ACCUMETERWEDGE *wedges = nullptr;
    ACCUMETER_GetWedgeInfo(n, &count, &wedges);
    // Without a wedge both start and size are taken as zero, and the count test below then treats
    // the kick as mistimed.
    const float v = status.value;
    const float s = count > 0 && wedges ? wedges[0].start : 0.0f;
    const float w = count > 0 && wedges ? wedges[0].size : 0.0f;
    if (fk.probableOutcome == 0) fk.aim[2] -= OUTCOME_DROP;
    if (count > 0 && s <= v && v <= s + w) {
        // A well-timed kick leaves x and height as aimed and passes on the estimated outcome, be
        // it 0 or 1.
        if (PLAYER *keeper = FREEKICK_opposingKeeper(p)) GOALIEDATA_SetAllowNextGoal(keeper, fk.probableOutcome);
        fk.targetVisible = 0;
        return;
    }
    // The error grows with the distance from the wedge's start. A start of 0.5, a size of 0.125
    // and a stop at 0.75 give 14.5. For a lofted ball from x 0 or below, that adds 232 to x, or
    // 696 at a corner, and 116 to the height.
    float e = std::abs(v - s) * 50.0f + 2.0f;
    if (Ball.pos[0] >= 1) e = -e;
    if (fk.kickType == FKTYPE_SHOT) {
        // A mistimed shot is sent 16 to 47 units above the goal's height, whatever the size of the
        // error.
        fk.aim[1] = Field.goalHeight + BAR_MARGIN + static_cast<int32_t>(simrand() % 32);
    } else {
        fk.aim[1] += static_cast<int32_t>(16.0f * std::min(10.0f, e / 2.0f));
        fk.aim[0] += static_cast<int32_t>((corner() ? 48.0f : 16.0f) * e);
    }
    fk.aim[0] = clampi(fk.aim[0], -Field.halfWidth, Field.halfWidth);
    fk.targetVisible = 0;
}

void _FREEKICK_getCPUTarget(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    const int32_t end = p->side->end;
    if (Game.state == GAMESTATE_CORNER) {
        // Moves the corner's aim by -240 to 239 on each axis.
        fk.aim[0] += static_cast<int32_t>(simrand() % 480) - 240;
        fk.aim[2] += static_cast<int32_t>(simrand() % 480) - 240;
        fk.kickType = FKTYPE_LOFTED;
    } else if (Game.state == GAMESTATE_GOALKICK) {
        // Four goal kicks in five are lofted to a scattered aim; the fifth stays on the ground.
        if (simrand() % 5 < 4) {
            scatterAim();
            fk.kickType = FKTYPE_LOFTED;
        } else {
            fk.kickType = FKTYPE_GROUND;
        }
    } else if (InRangeForOffensiveFKShot(end) && Field.halfLength - std::abs(Ball.restartPos[2]) < SHOT_RANGE) {
        fk.kickType = FKTYPE_SHOT;
        // The curl takes the opposite sign to the side the taker stands on.
        g_BallKickTarget.curl = p->actor->pos[0] > 0 ? -0.6f : 0.6f;
        g_BallKickTarget.height = 0.8f;
        // For a goal 384 wide this gives -192 to 191, so any point between the posts can be drawn.
        // The height below keeps the ball's radius under the top.
        fk.aim[0] = static_cast<int32_t>(simrand() % static_cast<uint32_t>(Field.goalWidth)) - Field.goalHalfWidth;
        fk.aim[1] = Field.goalHeight - Ball.radius;
        fk.notAShot = 0;
    } else if (InRangeForOffensiveFK(end)) {
        // Two draws in three give a lofted pass, the third a ground pass.
        if (simrand() % 3 != 0) {
            scatterAim();
            fk.kickType = FKTYPE_LOFTED;
        } else {
            fk.kickType = FKTYPE_GROUND;
        }
        fk.notAShot = 1;
    } else {
        fk.kickType = FKTYPE_GROUND;
        fk.notAShot = 1;
    }
    _FREEKICK_doCPU_AI(p);
}

void _FREEKICK_doCPU_AI(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    fk.probableOutcome = FREEKICK_determineProbableShotOutcome(p);
    const float f = ALLOW_FACTOR[FREEKICK_level(p)];
    const float share = static_cast<float>(std::abs(Ball.pos[2])) / static_cast<float>(Field.halfLength) * f;
    const uint32_t draw = simrand() & 0x3FFF;
    // The nearer the ball is to a goal line, the lower the bar for the draw. Halfway between the
    // centre and the line at level 3 the bar is 8192, so about half the draws pass; at level 0
    // about one in ten. The permission is only ever given here, not withdrawn.
    if (16384.0f - 16384.0f * share < static_cast<float>(draw) && fk.probableOutcome == 1)
        if (PLAYER *keeper = FREEKICK_opposingKeeper(p)) GOALIEDATA_SetAllowNextGoal(keeper, 1);
}

// A side without a goalkeeper gives no reach: every shot counts as beating
// him.
int32_t FREEKICK_determineProbableShotOutcome(PLAYER *p) {
    const FREEKICKDATA &fk = g_FreeKickData;
    const PLAYER *keeper = FREEKICK_opposingKeeper(p);
    float k = 0.0f;
    if (keeper && keeper->dbPlayer) {
        const uint8_t *a = keeper->dbPlayer->attributes + KEEPER_RATING;
        // The three ratings are added and divided by 30, so ratings of 5 each give 0.5.
        k = static_cast<float>(a[0] + a[1] + a[2]) / 30.0f;
    }
    // The factor follows the difficulty of the kicking side, not the goalkeeper's.
    const float d = REACH_FACTOR[FREEKICK_level(p)];
    DISTANGLE rec{};
    const int32_t fromBall = get_distance(Ball.pos, fk.goalMiddle, &rec);
    const int32_t corner[3] = {Field.width, 0, 0};
    // Held at 1 or more because it divides the reach below.
    const int32_t across = std::max(1, get_distance(fk.goalMiddle, corner, &rec));
    // The reach grows with the ball's distance from the goal. With a goal 384 wide, ratings at
    // 0.5, factor 1.0 and a distance half of `across`, it is 544 x 0.5 x 0.5 = 136, and an aim 200
    // away beats the goalkeeper.
    const float reach = static_cast<float>(Field.goalWidth + REACH_EXTRA) * k * d * static_cast<float>(fromBall) /
                        static_cast<float>(across);
    // He is taken to be on the goal line at his present x, or in the middle if he has no actor.
    const int32_t stand[3] = {keeper && keeper->actor ? keeper->actor->pos[0] : 0, KEEPER_HEIGHT, attackedLine()};
    const int32_t gap = inthypot(inthypot(fk.aim[0] - stand[0], fk.aim[2] - stand[2]), fk.aim[1] - stand[1]);
    return static_cast<int32_t>(reach) < gap ? 1 : 0;
}
