// The camera pipe's frame: stage switching, the run order, the target
// generators and the post-target filters.  Position generators are in
// campipepos.cpp.
#include "cmn/src/camera/campipe.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/chore/choredirect.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/util/var.h"

namespace {

// Turns the state of play into one camera view per run. The stages pass their results on through
// camData: targetPoint feeds the post-target filter, postTargetPoint the position generator,
// positionView the last stage, and pipeView is the result. A switch function stores a selection
// and raises that stage's flag; the post-position smoothing reads its flag and snaps to the new
// input instead of gliding there from old values. CAMPIPE_run lowers the flags at its end, so a
// snap lasts one run.
constexpr float FIXED_TO_FLOAT = 1.52587890625e-5f;
constexpr float PENALTY_SPOT = 576.0f, GOALAREA_HALFWIDTH = 480.0f, GOALAREA_DEPTH = 288.0f;
constexpr float DEAD_ZONE = 64.0f;
constexpr int32_t PASS_THROUGH_UPDATES = 100;
constexpr int32_t HOLDER_BONE = 3;
constexpr int32_t RESTARTAIM_CURSOR = 2;

void set(float out[3], float x, float y, float z) {
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// Positions come in as 16.16 fixed point and leave as world units: 98304 becomes 1.5.
void fixedPoint(float out[3], const int32_t *p) {
    set(out, static_cast<float>(p[0]) * FIXED_TO_FLOAT, static_cast<float>(p[1]) * FIXED_TO_FLOAT,
        static_cast<float>(p[2]) * FIXED_TO_FLOAT);
}

// The ball in world units: while a replay plays, the replay's ball between
// its two frames, else the live ball.
void ballPoint(float out[3]) {
    if (REPLAY_playbackActive()) {
        REPLAY_RENDERCOORDS rc{};
        std::memcpy(rc.ball, Ball.fixedPos, sizeof rc.ball);  // kept when no frame is held
        REPLAY_getRenderCoordsEx(&rc);
        fixedPoint(out, rc.ball);
        return;
    }
    fixedPoint(out, Ball.fixedPos);
}

const int32_t *playerPosition(PLAYER *player) {
    return player && player->actor ? _ACTOR_getFixedPosition__X(player->actor) : nullptr;
}

// (x of who, ball y, z of who); false without a position.
bool atBallHeight(float out[3], PLAYER *who) {
    // On false, out is left untouched, so callers can chain a second player or the ball as a
    // fallback.
    const int32_t *p = playerPosition(who);
    if (!p) return false;
    float ball[3];
    ballPoint(ball);
    set(out, static_cast<float>(p[0]) * FIXED_TO_FLOAT, ball[1], static_cast<float>(p[2]) * FIXED_TO_FLOAT);
    return true;
}

void holderBone(float out[3]) {
    // While the ball is loose the last possessor stands in. With neither, or with an actor that
    // has no motion state, the target stays at the origin set below.
    PLAYER *who = Ball.possessor ? Ball.possessor : Ball.lastPossessor;
    set(out, 0, 0, 0);
    if (!who || !who->actor || !_ACTOR_getMostate__X(who->actor)) return;
    MOMATRIX bones[MO_BONES];
    _ACTOR_getSkeleton__X(who->actor, bones);
    fixedPoint(out, bones[HOLDER_BONE].t);
}

void restartTaker(float out[3]) {
    // The cursor is already in whole world units, so it is converted without the fixed-point scale
    // and put on the ground. Otherwise the taker's position is used, and the ball's when there is
    // no taker.
    if (Game.aimMode == RESTARTAIM_CURSOR) {
        set(out, static_cast<float>(Game.cursor[0]), 0, static_cast<float>(Game.cursor[2]));
        return;
    }
    if (const int32_t *p = playerPosition(Game.restartTaker)) fixedPoint(out, p);
    else ballPoint(out);
}

void followHolder(float out[3]) {
    PLAYER *holder = Ball.possessor;
    if (gFocusOnBall || !atBallHeight(out, holder)) ballPoint(out);
    // A new holder slows the follow to 2.4, and follow() then adds 0.05 a run until it is back at
    // 10, about 152 runs later. Losing the ball changes no speed, but it clears lastHolderSeen, so
    // the same player winning it back counts as new.
    if (holder && holder != camData.lastHolderSeen) camData.followSpeed = 2.4f;
    camData.lastHolderSeen = holder;
}

// Generators that take the replay's ball while a replay plays.
bool followsReplay(int32_t id) { return id >= 16 && id <= 22 && id != 20; }

// Only x and z are limited; height passes through. With a half width of 1000 and a margin of 64, x
// = 1100 becomes 1064.
void clampToPitch(const float in[3], float out[3], float margin) {
    const float w = static_cast<float>(Field.halfWidth) + margin, l = static_cast<float>(Field.halfLength) + margin;
    out[0] = in[0] > w ? w : (in[0] < -w ? -w : in[0]);
    out[1] = in[1];
    out[2] = in[2] > l ? l : (in[2] < -l ? -l : in[2]);
}

void holdOutside(const float in[3], float out[3], float margin) {
    // Once latched, the held point is returned even after the input comes back inside. Only a
    // switch to post-target 4 or 5 releases it.
    if (camData.hold) {
        std::memcpy(out, camData.heldPoint, sizeof camData.heldPoint);
        return;
    }
    // The first 100 calls after such a switch skip the boundary test, so a point that is already
    // outside does not latch at once.
    if (camData.passThrough > 0) {
        --camData.passThrough;
        std::memmove(out, in, 3 * sizeof(float));
        return;
    }
    const float w = static_cast<float>(Field.halfWidth) + margin, l = static_cast<float>(Field.halfLength) + margin;
    if (in[0] > w || in[0] < -w || in[2] > l || in[2] < -l) {
        clampToPitch(in, camData.heldPoint, margin);
        camData.hold = 1;
        std::memcpy(out, camData.heldPoint, sizeof camData.heldPoint);
        return;
    }
    std::memmove(out, in, 3 * sizeof(float));
}

void deadZone(const float in[3], float out[3]) {
    float t[3];
    holdOutside(in, t, DEAD_ZONE);
    // Each axis, height included, trails its input by at most 64 units. From a lag of 0, an input
    // of 100 pulls it to 36; an input of 80 after that leaves it at 36, as the gap is only 44.
    for (int i = 0; i < 3; ++i) {
        float &lag = camData.lagPoint[i];
        if (lag + DEAD_ZONE < t[i]) lag = t[i] - DEAD_ZONE;
        else if (lag - DEAD_ZONE > t[i]) lag = t[i] + DEAD_ZONE;
    }
    std::memcpy(out, camData.lagPoint, sizeof camData.lagPoint);
}

// Step 1 and 3 of every switch; true when the selection was stored.
bool switchStage(int32_t stage, int32_t mode, int32_t id, int32_t p1, int32_t p2) {
    // Raised before the comparison, so choosing the same selection again in mode 1 still makes the
    // stage start afresh.
    camData.switched[stage] = 1;
    if (mode == 1 && camData.stageId[stage] == id && camData.stageParam[stage][0] == p1 &&
        camData.stageParam[stage][1] == p2)
        return false;
    camData.stageId[stage] = id;
    camData.stageParam[stage][0] = p1;
    camData.stageParam[stage][1] = p2;
    return true;
}

}  // namespace

void CAMPIPE_init() {
    static const int32_t defaults[][2] = {{9, 0},  {10, 10},   {11, 15},    {12, 1},  {14, 0},  {15, 2}, {2, 10},
                                          {3, 50}, {21, 0},    {22, 8192},  {23, 11000}, {26, -2}, {1, 50}};
    for (const auto &d : defaults) camData.settings[d[0]] = d[1];
    camData.blendRemaining = camData.blendTotal = 0.0f;
    camData.blendFrom = CAM_VIEW{};
    const int32_t speed = VAR_exists("CAM_TRANSITION_SPEED") ? VAR_getInt("CAM_TRANSITION_SPEED") : 10;
    // Settings 24 and 25 are the swing speeds of the position generators, in thousandths per run:
    // at 10, a full swing from 0 to 1 takes 100 runs.
    camData.settings[24] = camData.settings[25] = speed;
    camData.workPitchK = -130;
}

void CAMPIPE_cleanup() {}

void CAMPIPE_switchTargetGen(int32_t mode, int32_t id, int32_t p1, int32_t p2) {
    switchStage(CAMSTAGE_TARGET, mode, id, p1, p2);
}

void CAMPIPE_switchPostTarget(int32_t mode, int32_t id, int32_t p1, int32_t p2) {
    switchStage(CAMSTAGE_POSTTARGET, mode, id, p1, p2);
    // The release does not depend on whether the selection was stored, so repeating the same
    // switch also frees a held point.
    if (id == 4 || id == 5) {
        camData.hold = 0;
        camData.passThrough = PASS_THROUGH_UPDATES;
    }
}

void CAMPIPE_switchPositionGen(int32_t mode, int32_t id, int32_t p1, int32_t p2) {
    camData.switched[CAMSTAGE_POSITION] = 1;
    // The initialisation runs on every call, even when mode 1 then stores nothing, so a repeated
    // switch restarts a timed transition or a script. The stage still holds the old id while it
    // runs.
    CAMPIPE_initPositionGen(id, p1, p2);
    switchStage(CAMSTAGE_POSITION, mode, id, p1, p2);
}

void CAMPIPE_switchPostPosition(int32_t mode, int32_t id, int32_t p1, int32_t p2) {
    if (id == 1) {
        // p1 is a percentage of the remaining distance covered per run: 25 gives 0.25 and 0 the
        // default 0.1. The lower limit keeps the view moving for negative values.
        float k = p1 ? static_cast<float>(p1) / 100.0f : 0.1f;
        camData.smoothing = k < 0.001f ? 0.001f : (k > 1.0f ? 1.0f : k);
    } else if (id == 2) {
        camData.followSpeed = 10.0f;
    } else if (id == 3) {
        camData.handOverStart = camData.clock;
        camData.followSpeed = 10.0f;
    }
    // A blend in progress is dropped here even if the selection turns out to be unchanged and the
    // function returns early.
    camData.blendRemaining = camData.blendTotal = 0.0f;
    camData.blendFrom = CAM_VIEW{};
    if (!switchStage(CAMSTAGE_POSTPOSITION, mode, id, p1, p2)) return;
    if (mode == 2) {
        // Setting 1 is in tenths of a second, so 50 blends for 5 seconds. The start is the last
        // finished view, with its smoothing, so the picture does not jump.
        camData.blendRemaining = camData.blendTotal = static_cast<float>(camData.settings[1]) / 10.0f;
        camData.blendFrom = camData.pipeView;
        camData.blendFromPitchK = CHOREO_getPitchKValue();
        return;
    }
    // Without a blend the change is a cut: the replay is told now, and the event goes out at the
    // next post-position run.
    camData.cut = 1;
    REPLAY_cameraCut();
}

void CAMPIPE_runTargetGen(int32_t id, float point[3], int32_t, int32_t) {
    const float l = static_cast<float>(Field.halfLength), w = static_cast<float>(Field.halfWidth);
    if (followsReplay(id) && camData.settings[0]) {
        ballPoint(point);
        return;
    }
    float ball[3];
    ballPoint(ball);
    const bool positiveZ = Ball.pos[2] > 0, positiveX = Ball.pos[0] > 0;
    switch (id) {
    // Ids 2 to 11 are fixed pitch points measured back from the goal line. With a half length of
    // 1800, id 2 aims at z = 1224 and id 3 at z = -1224.
    case 2: set(point, 0, 0, l - PENALTY_SPOT); break;
    case 3: set(point, 0, 0, PENALTY_SPOT - l); break;
    case 4: set(point, -GOALAREA_HALFWIDTH, 0, l - GOALAREA_DEPTH); break;
    case 5: set(point, GOALAREA_HALFWIDTH, 0, l - GOALAREA_DEPTH); break;
    case 6: set(point, -GOALAREA_HALFWIDTH, 0, -(l - GOALAREA_DEPTH)); break;
    case 7: set(point, GOALAREA_HALFWIDTH, 0, -(l - GOALAREA_DEPTH)); break;
    case 8: set(point, -w, 0, l); break;
    case 9: set(point, w, 0, l); break;
    case 10: set(point, -w, 0, -l); break;
    case 11: set(point, w, 0, -l); break;
    // Ids 12 to 14 pick one of the fixed points by the ball's quarter and call back into this
    // function. For id 13, a ball at positive z and x = 0 gives 4, since zero counts as the
    // negative side.
    case 12: CAMPIPE_runTargetGen(positiveZ ? 2 : 3, point, 0, 0); break;
    case 13: CAMPIPE_runTargetGen(positiveZ ? (positiveX ? 5 : 4) : (positiveX ? 7 : 6), point, 0, 0); break;
    case 14: CAMPIPE_runTargetGen(positiveZ ? (positiveX ? 9 : 8) : (positiveX ? 11 : 10), point, 0, 0); break;
    case 15: restartTaker(point); break;
    case 16: std::memcpy(point, ball, sizeof ball); break;
    case 17:
        // Tries the possessor, then the last possessor, and falls back to the centre spot only
        // when neither has a position.
        if (!atBallHeight(point, Ball.possessor) && !atBallHeight(point, Ball.lastPossessor)) set(point, 0, 0, 0);
        break;
    case 18: holderBone(point); break;
    case 19: followHolder(point); break;
    case 20: {
        int32_t focus[3];
        AUTOREPLAY_getCamFocus(focus);
        fixedPoint(point, focus);
        point[0] = -point[0];
        break;
    }
    case 21:
        if (!atBallHeight(point, Game.restartTaker)) std::memcpy(point, ball, sizeof ball);
        break;
    case 22: {
        float taker[3];
        if (atBallHeight(taker, Game.restartTaker))
            set(point, (ball[0] + taker[0]) * 0.5f, ball[1], (ball[2] + taker[2]) * 0.5f);
        else std::memcpy(point, ball, sizeof ball);
        break;
    }
    default: set(point, 0, 0, 0); break;
    }
}

void CAMPIPE_runPostTarget(int32_t id, float point[3], int32_t p1, int32_t) {
    const float *in = camData.targetPoint;
    switch (id) {
    case 1:
        std::memcpy(camData.heldTarget, in, sizeof camData.heldTarget);
        std::memcpy(point, camData.heldTarget, sizeof camData.heldTarget);
        break;
    case 3: clampToPitch(in, point, static_cast<float>(p1)); break;
    case 4: holdOutside(in, point, static_cast<float>(p1)); break;
    case 5: deadZone(in, point); break;
    default: std::memmove(point, in, 3 * sizeof(float)); break;
    }
}

namespace {

// u * a + (1 - u) * b for position, target, field of view and roll.
void mixViews(const CAM_VIEW &a, const CAM_VIEW &b, float u, CAM_VIEW *out) {
    // out may be the same view as b, as in the smoothing of post-position 1: each component is
    // read before it is overwritten.
    for (int i = 0; i < 3; ++i) {
        out->pos[i] = u * a.pos[i] + (1.0f - u) * b.pos[i];
        out->target[i] = u * a.target[i] + (1.0f - u) * b.target[i];
    }
    out->fov = u * a.fov + (1.0f - u) * b.fov;
    out->roll = u * a.roll + (1.0f - u) * b.roll;
    // Heading and pitch are rebuilt from the mixed points, because averaging angles would go the
    // long way round where they wrap.
    CAMTOOLS_fillHeadingPitch(out);
}

// Post-position 2: the blend from the view of a mode-2 switch, then a cubic
// Hermite follow of position, target and field of view.
void follow(CAM_VIEW *view) {
    const float step = camData.step;
    // h is the part of a unit interval covered in this run: speed 10 at a step of 0.01 seconds
    // gives 0.1.
    const float h = camData.followSpeed * step;
    if (camData.followSpeed < 10.0f) camData.followSpeed += 0.05f;
    CAM_VIEW input = camData.positionView;
    if (camData.blendRemaining > 0.0f) {
        // r falls from 1 to 0 and u eases it at both ends: at r = 0.25, u = 0.0625 * 2.5 = 0.156,
        // so about 16% of the old view is left.
        const float r = camData.blendRemaining / camData.blendTotal, u = r * r * (3.0f - 2.0f * r);
        if (u >= 1.0f) {
            input = camData.blendFrom;
        } else {
            mixViews(camData.blendFrom, camData.positionView, u, &input);
            camData.workPitchK = static_cast<int32_t>(u * static_cast<float>(camData.blendFromPitchK) +
                                                      (1.0f - u) * static_cast<float>(camData.workPitchK));
        }
        // Counted down after use, so the first run of a blend shows the old view in full.
        camData.blendRemaining -= step;
    }
    float *goal = camData.followGoal, *cur = camData.followCurrent, *prev = camData.followPrevGoal;
    float *slope = camData.followSlope, *vel = camData.followVelocity;
    for (int i = 0; i < 3; ++i) {
        goal[i] = input.pos[i];
        goal[3 + i] = input.target[i];
    }
    goal[6] = input.fov;
    // Drops the history of earlier use. On the first run of a blend the input is still the old
    // view, so this snap lands on the picture already shown.
    if (camData.switched[CAMSTAGE_POSTPOSITION]) {
        for (int i = 0; i < 7; ++i) {
            slope[i] = 0.0f;
            cur[i] = prev[i] = goal[i];
            vel[i] = 0.0f;
        }
    } else if (h > 0.0f) {
        // The cubic starts at cur with slope v and would reach goal at h = 1. With d = 10, v = s =
        // 0 and h = 0.1, a is 30 and b is -20, so cur moves 0.3 - 0.02 = 0.28. The branch needs h
        // above 0, as s divides by it; with a step of 0 the view stands still.
        const float h2 = h * h, h3 = h2 * h;
        for (int i = 0; i < 7; ++i) {
            const float s = (prev[i] - goal[i]) / h;
            slope[i] = s;
            prev[i] = goal[i];
            const float d = goal[i] - cur[i], v = vel[i];
            const float a = 3.0f * d - s - 2.0f * v, b = v + s - 2.0f * d;
            cur[i] += v * h + a * h2 + b * h3;
            vel[i] = v + 2.0f * a * h + 3.0f * b * h2;
        }
    }
    // The damping is applied per run, whatever the step, and also on runs where the view did not
    // move.
    for (int i = 0; i < 7; ++i) vel[i] *= 0.9f;
    for (int i = 0; i < 3; ++i) {
        view->pos[i] = cur[i];
        view->target[i] = cur[3 + i];
    }
    view->fov = cur[6];
    view->roll = 0.0f;
    CAMTOOLS_fillHeadingPitch(view);
}

}  // namespace

void CAMPIPE_runPostPosition(int32_t id, CAM_VIEW *view, int32_t p1, int32_t p2) {
    const CAM_VIEW &in = camData.positionView;
    switch (id) {
    case 1:
        // The first run after a switch copies the input; smoothedView would otherwise drag the
        // picture over from its last use.
        if (camData.switched[CAMSTAGE_POSTPOSITION]) camData.smoothedView = in;
        else mixViews(in, camData.smoothedView, camData.smoothing, &camData.smoothedView);
        *view = camData.smoothedView;
        break;
    case 2: follow(view); break;
    case 3:
        follow(view);
        // p1 counts sixtieths of a second: 90 hands over 1.5 seconds after the switch.
        if (camData.clock - camData.handOverStart >= static_cast<float>(p1) / 60.0f) {
            // Set before the camera change, because a mode-2 post-position switch reads this
            // setting for its blend length.
            camData.settings[1] = 50;
            CAM_setCamera(p2, 2);
        }
        break;
    case 4:
        *view = in;
        if (camData.settings[18]) {
            CAMTOOLS_applyDrunkenFactor(view, camData.settings[19], camData.settings[20]);
            // Setting 19 is used up by one run, while 18 and 20 stay as they are.
            camData.settings[19] = 0;
        }
        break;
    default: *view = in; break;
    }
    if (camData.cut) {
        EVENTMGR_sendEvent(193, nullptr);
        camData.cut = 0;
    }
}

void CAMPIPE_run() {
    // A starting value only: library cameras replace it and a blend mixes it before it is
    // published in pitchK below.
    camData.workPitchK = CHOREO_getPitchKValue();
    // These are references, not copies, so a later stage switched by an earlier one already runs
    // with its new id and parameters in this run.
    const int32_t(&id)[CAM_STAGES] = camData.stageId;
    const int32_t(&p)[CAM_STAGES][2] = camData.stageParam;
    CAMPIPE_runTargetGen(id[0], camData.targetPoint, p[0][0], p[0][1]);
    CAMPIPE_runPostTarget(id[1], camData.postTargetPoint, p[1][0], p[1][1]);
    CAMPIPE_runPositionGen(id[2], &camData.positionView, p[2][0], p[2][1]);
    int32_t seen[CAM_STAGES];
    // Copied after the position stage, so a post-position switch made by the demo camera is seen
    // by the next line and then cleared.
    std::memcpy(seen, camData.switched, sizeof seen);
    CAMPIPE_runPostPosition(id[3], &camData.pipeView, p[3][0], p[3][1]);
    camData.pitchK = camData.workPitchK;
    // A switch made during this run (the kick-off camera's hand-over) counts
    // for the next run.
    for (int32_t i = 0; i < CAM_STAGES; ++i)
        if (seen[i]) camData.switched[i] = 0;
}
