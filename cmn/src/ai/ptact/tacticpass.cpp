// The passes, lobs, crosses and clearances of the ball carrier as kick
// requests: their targets, flight times and speed limits, the receiver's
// preparation and his run.
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptact/tacticstubs.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Turns a chosen option into a kick request: a target is picked, a flight time is worked out for
// it, and both go to the DRIBBLE setup calls. Ground, through and smart passes run their times
// through a speed window, while lobs and crosses get theirs from AICNTRL_getLobTargetTime with a
// fraction built from the user lob keys. Ball.possessor is the shared switch: without one the
// window is skipped and the limits depend on how far the player must turn. Angles count 1024 to
// the full turn and are folded before they are compared.
constexpr int32_t FIX = 65536;

int32_t absi(int32_t v) { return v < 0 ? -v : v; }
int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
int32_t facing(const PLAYER *p) { return p->actor ? p->actor->facing : 0; }

// The speed window of a timed pass, whole units per tick: above `high` the
// pass is re-timed at highSpeed, below `low` at lowSpeed.
struct WINDOW {
    int32_t high, highSpeed, low, lowSpeed;
};
// The bound and the re-timing speed are separate numbers: with GROUND_WINDOW a pass starting at 45
// is re-timed at 40, one at 22 is re-timed at 20, and one at 30 keeps its time.
constexpr WINDOW GROUND_WINDOW{40, 40, 25, 20}, THROUGH_WINDOW{35, 35, 25, 25}, SMART_WINDOW{30, 30, 20, 20};

// The flight time of a pass from the next touch point to target kept inside
// the window (only while the ball has a possessor).
int32_t window(const int32_t *touch, const int32_t *target, int32_t ticks, const WINDOW &w) {
    if (!Ball.possessor) return ticks;
    // Distance, time and speed are 16.16 fixed point from here on, so the whole distance has to
    // stay below 32768 or the product overflows.
    const int32_t d = inthypot(target[0] - touch[0], target[2] - touch[2]) * FIX;
    const int32_t v = initVelocityFrom_d_t(d, ticks * FIX);
    if (v > w.high * FIX) return BALL_calcTargetTime(d, w.highSpeed * FIX);
    if (v < w.low * FIX) return BALL_calcTargetTime(d, w.lowSpeed * FIX);
    return ticks;
}

// The flight time of a pass to target: no faster than the speed cap, then
// inside the window.
int32_t timedPass(PLAYER *player, const int32_t *target, int32_t ticks, const WINDOW &w) {
    int32_t touch[3];
    std::memcpy(touch, DRIBBLE_getNextTouchCoord(player), 3 * sizeof(int32_t));
    const int32_t d = roughhypot(target[0] - touch[0], target[2] - touch[2]);
    int32_t k = 24;
    // With no possessor the cap falls as the kick turns away from his facing: 20 within about 60
    // degrees (171 of 1024), 15 up to about 120, 12 beyond that.
    if (!Ball.possessor) {
        const int32_t rel = absi(TACTIC_fold(facing(player) - PLAYER_getAngleToCoord(player, target)));
        k = rel < 171 ? 20 : rel <= 340 ? 15 : 12;
    }
    // Long passes get three quarters of the cap in whole numbers: 24 becomes 18, 15 becomes 11.
    if (d >= 1201) k = 3 * k / 4;
    // A time below a tick counts as one.
    if (ticks < 1) ticks = 1;
    // Only lengthens the flight: 1000 units in 30 ticks is 33 a tick, above a cap of 24, so the
    // time becomes 1000 / 24 = 41 ticks. Since ticks is at least 1 by now, neither division can
    // hit zero.
    if (d / ticks > k) ticks = d / k;
    return window(touch, target, ticks, w);
}

// The user lob keys as world units: the shortest and longest lob.
void lobRange(int32_t *dmin, int32_t *dmax) {
    *dmin = VAR_getInt("MIN_USER_LOB_DIST") * 16;
    *dmax = VAR_getInt("MAX_USER_LOB_DIST") * 16;
}

// The lob fraction (d - Dmin) / Dmax; 0 without a longest lob.
float lobFraction(int32_t d, int32_t dmin, int32_t dmax) {
    return dmax <= 0 ? 0.0f : static_cast<float>(d - dmin) / static_cast<float>(dmax);
}

// Records the receiver on the team and sends him to the target. RECVBALL_setup is called in both
// cases, with nulls when the pass is not named, and a null receiver still overwrites the team's
// previous one.
void receiverOf(PLAYER *player, PLAYER *receiver, const int32_t *target, bool named) {
    player->side->passReceiver = receiver;
    RECVBALL_setup(named ? receiver : nullptr, named ? target : nullptr);
    if (receiver) AIRUN_sendPlayerOnRun(receiver, target);
}

}  // namespace

void TACTIC_executeGroundPass(PLAYER *player, const TACTICOPTION *option) {
    PLAYER *receiver = option->receiver;
    const int32_t *at = PLAYER_position(player);
    int32_t target[3] = {option->target[0], 0, option->target[2]};
    if (receiver) {
        const int32_t *r = PLAYER_position(receiver);
        const int32_t d = roughhypot(r[0] - at[0], r[2] - at[2]);
        // For a ground pass extra[2] is just a yes/no flag, unlike the through pass, which
        // compares it with a distance. The lob flies to the option's own target, so this branch
        // must come before the target is replaced by the receiver's position.
        if (option->extra[2] && d > gTOV->v[TOV_MIN_LOB_PASS_DIST]) {
            DRIBBLE_setTuning(player, 0);
            TACTIC_passBallUserLob(player, target[0], target[2]);
            receiverOf(player, receiver, target, false);
            return;
        }
        target[0] = r[0];
        target[2] = r[2];
    }
    int32_t ticks = option->ticks;
    // The tuning may hand back another receiver and works on target and ticks in place, so the
    // speed limits are applied after it, to the final target.
    receiver = TACTIC_tuningSmartPass(player, receiver, PLAYER_getAngleToCoord(player, target), target, &ticks);
    ticks = timedPass(player, target, ticks, GROUND_WINDOW);
    DRIBBLE_setTuning(player, 1);
    DRIBBLE_setupPassTargetTime(player, target, ticks, 0, nullptr);
    receiverOf(player, receiver, target, false);
}

void TACTIC_executeThroughPass(PLAYER *player, const TACTICOPTION *option) {
    int32_t target[3] = {option->target[0], option->target[1], option->target[2]};
    DRIBBLE_setTuning(player, 0);
    // Lofted only if extra[1] is set and extra[2] exceeds the shortest lob distance; otherwise it
    // stays on the ground. The target is the option's point and not the receiver's position, and
    // the receiver is named so that RECVBALL_setup gets both.
    if (option->extra[2] > gTOV->v[TOV_MIN_LOB_PASS_DIST] && option->extra[1]) {
        TACTIC_passBallUserLob(player, target[0], target[2]);
    } else {
        const int32_t ticks = timedPass(player, target, option->ticks, THROUGH_WINDOW);
        DRIBBLE_setupPassTargetTime(player, target, ticks, 0, nullptr);
    }
    receiverOf(player, option->receiver, target, true);
}

// Lets PASSEVAL_tuningByAngleSpeedLimit look for a receiver around the given angle, with target
// and ticks passed for it to adjust. If it finds nobody the receiver passed in is returned, so the
// result is null only when that one was null too.
PLAYER *TACTIC_tuningSmartPass(PLAYER *player, PLAYER *receiver, int32_t angle, int32_t *target, int32_t *ticks) {
    int32_t spread = 2, speed = 18;
    // Without a possessor the search gets a lower speed, and from 341 (about 120 degrees of turn)
    // a smaller spread: a turn of 200 gives spread 2 and speed 12, a turn of 400 gives 1 and 11.
    if (!Ball.possessor) {
        const int32_t rel = absi(TACTIC_fold(angle - facing(player)));
        spread = rel < 341 ? 2 : 1;
        speed = rel < 171 ? 16 : rel < 341 ? 12 : 11;
    }
    PLAYER *r = PASSEVAL_tuningByAngleSpeedLimit(player, nullptr, 63, angle, spread, speed, target, ticks);
    if (Ball.possessor) {
        int32_t touch[3];
        std::memcpy(touch, DRIBBLE_getNextTouchCoord(player), 3 * sizeof(int32_t));
        *ticks = window(touch, target, *ticks < 1 ? 1 : *ticks, SMART_WINDOW);
    }
    return r ? r : receiver;
}

void TACTIC_executeSmartPass(PLAYER *player, const TACTICOPTION *passOption, int32_t, int32_t angle) {
    PLAYER *receiver = passOption->receiver;
    const int32_t *r = receiver ? PLAYER_position(receiver) : passOption->target;
    // Aims at the receiver where he stands now, on the ground; the option's stored point serves
    // only when there is no receiver.
    int32_t target[3] = {r[0], 0, r[2]};
    int32_t ticks = passOption->ticks;
    // This time does not go through timedPass, so the distance cap of the other ground passes does
    // not apply; with a possessor SMART_WINDOW alone bounds the speed.
    receiver = TACTIC_tuningSmartPass(player, receiver, angle, target, &ticks);
    DRIBBLE_setTuning(player, 1);
    DRIBBLE_setupPassTargetTime(player, target, ticks, 0, receiver);
    Game.passTarget = receiver;
    receiverOf(player, receiver, target, false);
}

void TACTIC_passBallUserLob(PLAYER *player, int32_t x, int32_t z) {
    const int32_t target[3] = {x, 0, z};
    int32_t dmin, dmax;
    lobRange(&dmin, &dmax);
    const int32_t *at = PLAYER_position(player);
    int32_t d = inthypot(x - at[0], z - at[2]);
    // The clamp shapes only the lob fraction. The aim point stays at x, z, so a ball aimed beyond
    // the longest lob is still sent there, with the fraction of the longest one.
    d = d < dmin ? dmin : d;
    d = d > dmax ? dmax : d;
    int32_t aim[3] = {x, 0, z};
    const int32_t ticks = AICNTRL_getLobTargetTime(player, PLAYER_getAngleToCoord(player, target), aim, nullptr,
                                                   lobFraction(d, dmin, dmax));
    DRIBBLE_setupLobTargetTime(player, aim, ticks, 0, 0, 0);
}

void TACTIC_passBallUserCross(PLAYER *player, PLAYER *receiver) {
    if (!receiver) return;
    const int32_t *r = PLAYER_position(receiver);
    int32_t target[3] = {r[0], 0, r[2]};
    int32_t dmin, dmax;
    lobRange(&dmin, &dmax);
    const int32_t *at = PLAYER_position(player);
    int32_t d = inthypot(target[0] - at[0], target[2] - at[2]);
    d = d < dmin ? dmin : d;
    d = d > dmax ? dmax : d;
    float f = lobFraction(d, dmin, dmax);
    // Short crosses are lifted to at least a third of the range, so a receiver at or inside the
    // shortest lob distance gets 0.33 rather than 0.
    if (f < 0.33f) f = 0.33f;
    int32_t cross = 0;
    const int32_t ticks =
        AICNTRL_getLobTargetTime(player, PLAYER_getAngleToCoord(player, target), target, &cross, f);
    int32_t spin = 0;
    if (cross) {
        DISTANGLE toTarget;
        AIMATH_getXZAngle(Ball.pos, target, &toTarget);
        const int32_t rel = TACTIC_fold(facing(player) - toTarget.angle);
        // Spin is given only when the target lies to his side, between about 35 and 160 degrees
        // off his facing, and its sign is opposite to rel: facing 100 with the target at 300 gives
        // rel -200 and spin 6000. Kicks nearly straight ahead or behind get none.
        if (absi(rel) >= 101 && absi(rel) <= 454) spin = rel < 0 ? 6000 : -6000;
    }
    DRIBBLE_setupLobTargetTime(player, target, ticks, spin, 0, cross);
    AIRUN_sendPlayerOnRun(receiver, target);
}

void TACTIC_executeLobPass(PLAYER *player, PLAYER *receiver, int32_t kind) {
    if (!receiver) return;
    const int32_t *r = PLAYER_position(receiver);
    const int32_t g = TACTIC_attackedGoalZ(player);
    int32_t target[3] = {r[0], 0, r[2]};
    // The least flight time in ticks that gives the receiver a chance to arrive; the branches
    // below that measure his run replace it with the run time plus 20.
    int32_t tMin = 40;
    if (kind == LOBKIND_45CROSS) {
        if (TACTIC_isReceiverIn45CrossArea(receiver)) {
            SPATIAL_getClosestToNetVertexCoord(target, receiver);
        } else {
            const int32_t dz = absi(g - r[2]);
            const int32_t sixth = Field.length / 6;
            if (dz < sixth) {
                SPATIAL_getDeepestVertexCoord(target, player);
            } else {
                target[0] = absi(r[0]) * sixth / dz;
                target[1] = 0;
                target[2] = g < 0 ? -sixth : sixth;
            }
        }
        tMin = SPATIAL_getRunTime(receiver, target) + 20;
    } else if (kind == LOBKIND_KILLTIME) {
        target[0] = Field.width * 8 / 10;
        target[1] = 0;
        target[2] = g * 8 / 10;
    } else {
        // A region without a middle point: aim at the receiver himself.
        int32_t middle[3];
        const VORONOI *everyone = SPATIAL_diagram(5);
        // The middle of the receiver's own region in the diagram of all players is the space he
        // can reach first.
        if (SPATIAL_centerOfPoly(everyone, SPATIAL_siteIndex(receiver, 5), middle)) {
            target[0] = middle[0];
            target[2] = middle[2];
        }
        const int32_t run = SPATIAL_getRunTime(receiver, target);
        tMin = run < 1 ? 40 : run + 20;
    }
    int32_t dmin, dmax;
    lobRange(&dmin, &dmax);
    const int32_t *at = PLAYER_position(player);
    const float f = lobFraction(inthypot(target[0] - at[0], target[2] - at[2]), dmin, dmax);
    // The time is taken on a copy, so a change made to the probe cannot move the real target.
    int32_t probe[3] = {target[0], target[1], target[2]};
    const int32_t t = AICNTRL_getLobTargetTime(player, PLAYER_getAngleToCoord(player, target), probe, nullptr, f);
    // If the ball would land before the receiver can get there, it goes to his present position
    // instead: a run of 50 ticks needs 70, so a lob of 60 is redirected. A receiver within the
    // shortest lob distance keeps the original target.
    if (t < tMin && roughhypot(r[0] - at[0], r[2] - at[2]) > dmin) {
        target[0] = r[0];
        target[2] = r[2];
    }
    // Has to follow the last change of target, since any of the choices above may lie near or over
    // the lines.
    PASSEVAL_keepInField(&target[0], &target[2], 200);
    TACTIC_passBallUserLob(player, target[0], target[2]);
}

void TACTIC_executeClearance(PLAYER *player) {
    STATS_addClearance(player->team, player->slot);
    const int32_t *at = PLAYER_position(player);
    const int32_t b = intatan(0, -at[2]);
    // A human's stick (a digital pad's smoothed angle), else where he faces at his next touch.
    const int32_t w = player->pad ? AICNTRL_stickAngle(player) : DRIBBLE_getNextTouchFaceAngle(player);
    // How far the wanted direction is from the base direction b; taking all of rel off b gives the
    // wanted direction back.
    const int32_t rel = TACTIC_fold(b - w);
    // The share of the player's turn that is kept, shrinking as he moves away from the middle: at
    // half of halfLength it is 0.6, and it never drops below 0.1.
    float f = 1.1f - static_cast<float>(absi(at[0])) / static_cast<float>(Field.halfLength);
    f = f < 0.1f ? 0.1f : f > 1.0f ? 1.0f : f;
    auto sign = [](int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; };
    // The damping counts only when rel and his x have the same sign; otherwise the turn is kept
    // whole.
    if (sign(rel) != sign(at[0])) f = 1.0f;
    int32_t direction;
    // Up to 128 (45 degrees) the turn is just scaled: rel 100 with f 0.6 gives b - 60. Beyond that
    // the first 128 are scaled and a ninth of the whole rel is added: rel 200 with f 0.5 gives b -
    // 64 - 22.
    if (absi(rel) <= 128) direction = b - static_cast<int32_t>(static_cast<float>(rel) * f);
    else direction = b - static_cast<int32_t>(static_cast<float>(128 * sign(rel)) * f) - rel / 9;
    int32_t dmin, dmax;
    lobRange(&dmin, &dmax);
    // Solves lobFraction for a fraction of 0.5: keys giving 400 and 2000 make 1400. The peak
    // height below is built the same way.
    const int32_t distance = dmin + static_cast<int32_t>(static_cast<float>(dmax) * 0.5f);
    int32_t target[3] = {at[0], 0, at[2]};
    addpolarcoordxz(at, distance, direction, target);
    target[1] = 0;
    const int32_t peak = VAR_getInt("MIN_USER_LOB_HEIGHT") * 16 +
                         static_cast<int32_t>(static_cast<float>(VAR_getInt("MAX_USER_LOB_HEIGHT") * 16) * 0.5f);
    // The time follows from the wanted peak and starts at the ball, whereas the target was
    // measured from the player.
    const int32_t ticks = BALL_getTimeFromTargetPeak(Ball.pos, target, peak);
    DRIBBLE_setupLobTargetTime(player, target, ticks, 0, 0, 0);
}

int32_t TACTIC_calcClearanceError(PLAYER *, int32_t, int32_t, int32_t) { return 0; }

// Picks the first direction, fanning out from straight upfield, that avoids the nearest opponent
// and does not ask for too much turning, then sets the length by how close that opponent is.
void TACTIC_calcClearanceTarget(PLAYER *player, int32_t *target) {
    const int32_t *at = PLAYER_position(player);
    const int32_t face = facing(player);
    int32_t d = 0, a = face + 512;
    // Without an opponent on the pitch: as if one stood 600 behind him.
    if (const PLAYER *n = SPATIAL_nearestOpponent(player)) {
        DISTANGLE rec;
        GetRoughDistAngle(at, PLAYER_position(n), &rec);
        d = rec.dist;
        a = rec.angle;
    } else {
        d = 600;
    }
    // Guards the divisions by d below when the opponent stands on the same spot.
    if (d == 0) d = 1;
    // More room means a longer ball: 320 units or less gives 1920, 480 or more gives 2880.
    // Goalkeeper and penalty box then narrow this further.
    int32_t r = clampi(6 * d, 1920, 2880);
    int32_t minSep, maxDev;
    bool keepIn;
    const int32_t end = player->side->end;
    if (player->role == 0) {
        minSep = clampi(25600 / d, 0, 128);
        maxDev = clampi(1024 * d / 600, 341, 455);
        r = clampi(r, 2400, 2880);
        keepIn = false;
    } else if (FIELD_inSpecifiedPenaltyBox(end, at)) {
        // In his own box a near opponent has to be missed by a wider angle: 38400 / d reaches the
        // cap of 128 at 300 units, and at 600 it is 64.
        minSep = clampi(38400 / d, 0, 128);
        maxDev = clampi(512 * d / 400, 341, 455);
        r = clampi(r - 800 + d, 1440, 2400);
        keepIn = d >= 401;
    } else {
        minSep = clampi(25600 / d, 0, 64);
        maxDev = clampi(1024 * d / 600, 426, 455);
        keepIn = d >= 201;
    }
    const int32_t base = end == 0 ? 0 : 512;
    // The fallback when no candidate passes is the last one of the fan, 469 to one side of
    // upfield.
    int32_t chosen = TACTIC_fold(base - 11 * 512 / 12);
    bool found = false;
    for (int32_t i = 0; i < 12 && !found; ++i) {
        const int32_t candidates[2] = {TACTIC_fold(base + i * 512 / 12), TACTIC_fold(base - i * 512 / 12)};
        for (int32_t c : candidates) {
            // With end 0, facing 0 and an opponent 200 away dead ahead in open play, minSep is 64:
            // 0, 42 and -42 are refused and 85 is taken. The plus side is tried first, so it wins
            // ties.
            if (absi(TACTIC_fold(c - a)) > minSep && absi(TACTIC_fold(c - face)) < maxDev) {
                chosen = c;
                found = true;
                break;
            }
        }
    }
    target[0] = at[0];
    target[1] = 0;
    target[2] = at[2];
    addpolarcoordxz(at, r, chosen, target);
    target[1] = 0;
    const int32_t e = TACTIC_calcClearanceError(player, d, r, 0);
    target[0] += AIMATH_randNumInRange(-e, e);
    target[2] += AIMATH_randNumInRange(-e, e);
    if (keepIn) PASSEVAL_keepInField(&target[0], &target[2], 400);
    // A ball that would still land in his own box goes to a point 1500 further out and 500 nearer
    // the halfway line: from (300, -2000) to (1800, -1500). This comes after the field limit,
    // which is not applied again.
    if (FIELD_inSpecifiedPenaltyBox(end, target)) {
        target[0] = at[0] > 0 ? at[0] + 1500 : at[0] < 0 ? at[0] - 1500 : at[0];
        target[2] = at[2] > 0 ? at[2] - 500 : at[2] < 0 ? at[2] + 500 : at[2];
    }
}
