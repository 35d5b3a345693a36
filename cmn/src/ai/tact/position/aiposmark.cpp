// Attackers and markers of the team positioning; see aiposition.h.
//
// An attacker's marker stands between him and the goal under attack, at a
// stand-off that shrinks near the goal and, for the carrier, with the ground
// he gains and the time his marker has had to close down.  A sudden change
// of the mark's motion may fool the marker for a few ticks.
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/player/playermark.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/ai/tact/position/aiposini.h"
#include "cmn/src/ai/tact/position/aiposition.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/util/intmath.h"

namespace {
enum { NEAR_GOAL = 2144, FAR_FROM_GOAL = 4289, MIN_STANDOFF = 32 };
constexpr float MAX_STEPS_PER_SECOND = 50.0f;

void copy3(int32_t *to, const int32_t *from) { std::memcpy(to, from, 3 * sizeof(int32_t)); }

int32_t distance(const int32_t *a, const int32_t *b) { return AITOOLS_GetIntDistanceBetweenPoints(a, b); }

// The defending side's value blended by the attacker's distance from the
// goal: the defending value near the goal, the attacking one far from it.
float blendByDistance(int32_t dg, int32_t defending, int32_t attacking) {
    if (dg < NEAR_GOAL) return static_cast<float>(defending);
    if (dg >= FAR_FROM_GOAL) return static_cast<float>(attacking);
    const float t = static_cast<float>(dg - NEAR_GOAL) / static_cast<float>(NEAR_GOAL);
    return static_cast<float>(defending) * (1.0f - t) + static_cast<float>(attacking) * t;
}

// The carrier's close-down amount: the ground he gained since his marker was
// assigned over the rate, plus one unit per close-down step taken.  A rate
// of 0 or less gives nothing from the ground; steps come at most once a tick
// (a per-second value of 0 or less gives none).
int32_t closeDownAmount(AIDATAINPUT &t, int32_t dg, const int32_t *goal, int32_t defending) {
    int32_t a = 0;
    const int32_t progress = distance(goal, t.episodeStart) - dg;
    const float rate = blendByDistance(dg, gPositioningOptions_CloseDownRateDefending[defending],
                                       gPositioningOptions_CloseDownRateAttacking[defending]);
    if (progress > 0 && rate > 0.0f) a = static_cast<int32_t>(static_cast<float>(progress) / rate);
    float p = blendByDistance(dg, gPositioningOptions_CloseDownPerSecondInDefending[defending],
                              gPositioningOptions_CloseDownPerSecondInAttacking[defending]);
    if (p > 0.0f) {
        if (p > MAX_STEPS_PER_SECOND) p = MAX_STEPS_PER_SECOND;
        const float interval = 50.0f / p;
        const float now = static_cast<float>(GameTime.ticks);
        while (now - t.episodeTime > interval) {
            t.episodeTime += interval;
            t.closeDownSteps++;
        }
    }
    return a + t.closeDownSteps;
}

// A carrier whose last mark lies near the goal, in a cell of his own side,
// is through when his cell touches the first defender's, or a team-mate's
// cell touches both and the detour through him is short.
void detectBreakaway(AIDATAINPUT &t, const int32_t *goal, int32_t defending) {
    const int32_t dz = t.markPlace[2] - goal[2];
    if ((dz < 0 ? -dz : dz) >= NEAR_GOAL) return;
    const PLAYER *owner = SPATIAL_coordOwnerByTeam(t.markPlace, 2);
    const PLAYER *first = Team[defending].roster[0];
    if (!owner || owner->team != t.team || !first || !t.player || !t.player->actor || !first->actor) return;
    int32_t kind = 0;
    const PLAYER *between = SPATIAL_edgeExistsBetweenPlayers1degreeSeperation(5, t.player, first, &kind);
    float ratio;
    if (kind == 1) {
        ratio = 1.0f;
    } else if (kind == 2 && between && between->actor) {
        const int32_t *p = t.player->actor->pos, *q = between->actor->pos, *f = first->actor->pos;
        ratio = static_cast<float>(distance(p, q) + distance(q, f)) / static_cast<float>(distance(p, f));
    } else {
        return;
    }
    if (ratio < 1.5f) {
        t.breakaway = 1;
        gBreakawayLogic = 1;
    }
}

// Where the marker should cut the attacker off from: his formation point in
// the positioning task, the predicted receive point when it names him, else
// his motion projected a few ticks ahead (further when he runs fast).
void referencePoint(AIDATAINPUT &t, int32_t *r) {
    PLAYER *p = t.player;
    if (!t.humanPlayer && t.inPositionTask) {
        copy3(r, t.formationPoint);
        return;
    }
    int32_t point[3];
    PLAYER *receiver = nullptr;
    if (p != Ball.possessor && GOALIEDATA_GetPredictedBallReceiveLocationIfValid(point, &receiver) &&
        receiver == p) {
        copy3(r, point);
        t.isReceiver = 1;
        if (!t.wasReceiver) t.becameReceiver = 1;
        return;
    }
    copy3(r, t.position);
    if (!p || !p->actor) return;
    int32_t n = giForcastTicksForNonPositionMotion;
    if (p->actor->speed > AIPOS_SPRINT) n *= 3;
    else if (p->actor->speed > AIPOS_JOG) n *= 2;
    // 16.16 per tick times n ticks, rounded to whole units.
    r[0] += static_cast<int32_t>((static_cast<int64_t>(p->actor->velX) * n + 0x8000) >> 16);
    r[2] += static_cast<int32_t>((static_cast<int64_t>(p->actor->velZ) * n + 0x8000) >> 16);
}

// The marker is fooled for a while when the mark's motion changes sharply:
// exactly one draw, and only then.
void foolMarker(AIDATAINPUT &t) {
    const int32_t delta[2] = {t.markPlace[0] - t.previousMarkPlace[0], t.markPlace[2] - t.previousMarkPlace[2]};
    const int32_t jx = delta[0] - t.markPlaceDelta[0], jz = delta[1] - t.markPlaceDelta[2];
    const int32_t jerk = isqrt(static_cast<uint32_t>(jx * jx + jz * jz));
    t.markPlaceDelta[0] = delta[0];
    t.markPlaceDelta[2] = delta[1];
    if (jerk <= giAccelerationToConsiderForError) return;
    const int32_t roll = static_cast<int32_t>(simrand() % 100);
    const int32_t chance = t.hasBall ? gPositioningOptions_ErrorsPerHundredAgainstGuyWithBall[t.team]
                                     : gPositioningOptions_ErrorsPerHundredAgainstGuyWithoutBall[t.team];
    if (roll < chance) t.dekedTicks = giNumberOfFramesDeakedOut;
}

void setOutputs(int32_t team, int32_t index, const int32_t *target, const int32_t *facing, int32_t speed) {
    copy3(gCurrentTargetPositions[team][index], target);
    copy3(gCurrentFacingPositions[team][index], facing);
    gCurrentSpeed[team][index] = speed;
}
}  // namespace

int32_t AIPOSTION_StandOffDistance(int32_t dg, int32_t team) {
    const float half = static_cast<float>(gPositioningOptions_DistanceAtHalf[team]);
    const float third = static_cast<float>(gPositioningOptions_DistanceAtThird[team]);
    const float box = static_cast<float>(gPositioningOptions_DistanceAt18Yards[team]);
    const float goal = static_cast<float>(gPositioningOptions_DistanceAtGoal[team]);
    const auto blend = [](float a, float b, float t) { return static_cast<int32_t>(a * (1.0f - t) + b * t); };
    if (dg >= 3201) return 16 * gPositioningOptions_DistanceAtHalf[team];
    if (dg >= 2145) return 16 * blend(half, third, static_cast<float>(3200 - dg) / 1056.0f);
    if (dg >= 865) return 16 * blend(third, box, static_cast<float>(2144 - dg) / 1280.0f);
    return 16 * blend(box, goal, static_cast<float>(864 - dg) / 864.0f);
}

int32_t AIPOSITION_SetupPlaceToMark(int32_t *out, const int32_t *from, const int32_t *to, int32_t distance) {
    const int32_t d = AITOOLS_GetIntDistanceBetweenPoints(from, to);
    float t = d == 0 ? 1.0f : static_cast<float>(distance) / static_cast<float>(d);
    if (t > 1.0f) t = 1.0f;
    out[0] = static_cast<int32_t>(static_cast<float>(from[0]) * (1.0f - t) + static_cast<float>(to[0]) * t);
    out[1] = 0;
    out[2] = static_cast<int32_t>(static_cast<float>(from[2]) * (1.0f - t) + static_cast<float>(to[2]) * t);
    return d;
}

void AIPOSITION_MakePlayerAnAttacker(AIDATAINPUT *record) {
    AIDATAINPUT &t = *record;
    const AIDATAGLOBAL &g = AIDATA_gGlobalInputData;
    const int32_t defending = 1 - g.attackingTeam;
    int32_t goal[3];
    AIPOSITION_goal(goal);
    t.isAttacker = 1;
    const int32_t dF = distance(t.position, t.formationPoint);
    const int32_t dB = distance(t.position, g.ballPosition);
    const int32_t dg = distance(t.position, goal);
    const int32_t c = gCurrentSpeed[t.team][t.index];

    int32_t a = 0;
    if (t.hasBall) {
        if (t.player && t.player == Ball.possessor) {
            a = closeDownAmount(t, dg, goal, defending);
        } else {
            copy3(t.episodeStart, t.position);
            t.episodeTime = static_cast<float>(GameTime.ticks);
            t.closeDownSteps = 0;
        }
        detectBreakaway(t, goal, defending);  // reads last tick's mark
    }
    int32_t s = AIPOSTION_StandOffDistance(dg, defending) - a;
    if (s < MIN_STANDOFF) s = MIN_STANDOFF;
    copy3(t.previousMarkPlace, t.markPlace);

    int32_t r[3];
    referencePoint(t, r);
    AIPOSITION_SetupPlaceToMark(t.markPlace, r, goal, s);
    if (t.hasBall) {
        AIPOSITION_SetupPlaceToMark(gPlaceToMarkTheBall, r, goal, giStandOffDistanceForMarking);
        if (t.isReceiver) {
            gPlaceToMarkTheBall[0] = (g.ballPosition[0] + gPlaceToMarkTheBall[0]) / 2;
            gPlaceToMarkTheBall[2] = (g.ballPosition[2] + gPlaceToMarkTheBall[2]) / 2;
            copy3(gThreatToTheBall, g.ballPosition);
        } else {
            copy3(gThreatToTheBall, t.position);
        }
    }
    foolMarker(t);
    if (t.dekedTicks != 0) {
        t.markPlace[0] = t.position[0];
        t.markPlace[2] = t.position[2];
    }
    const int32_t *facing = dF > gDistanceToRunBeforeWeFace ? t.formationPoint : g.ballPosition;
    if (dB < gDistanceToAlwaysFaceBall) facing = g.ballPosition;
    setOutputs(t.team, t.index, t.formationPoint, facing,
               AIPOSITION_speedClass(AIPOSITION_attackThresholds(), dF, c));
}

void AIPOSITION_RepairMarkingPosition(AIDATAINPUT *record, int32_t lineZ) {
    AIDATAINPUT &t = *record;
    const bool goalAtPlusZ = AIDATA_gGlobalInputData.defendingEnd == 1;
    if (goalAtPlusZ ? !(lineZ < t.markPlace[2]) : !(lineZ > t.markPlace[2])) return;
    const int32_t d0 = distance(t.markPlace, t.position);
    t.markPlace[2] = lineZ;
    const int32_t d1 = distance(t.markPlace, t.position);
    if (t.markPlace[0] < t.position[0]) t.markPlace[0] -= d0 - d1;
    else t.markPlace[0] += d0 - d1;
}

void AIPOSITION_MakeDefenderAMarker(int32_t defender, int32_t attacker, const int32_t *place) {
    AIDATAINPUT &m = *AIDATA_GetPlayerAbsolute(defender);
    const AIDATAINPUT &t = *AIDATA_GetPlayerAbsolute(attacker);
    const int32_t c = gCurrentSpeed[m.team][m.index];
    m.markTarget = attacker;
    copy3(m.markPlace, place);
    m.becameReceiver = t.becameReceiver;
    PLAYER_markplayer(m.player, t.player);
    gCurrentSpecialTurn[m.team][m.index] = t.becameReceiver;
    const int32_t d = distance(m.position, place);
    const int32_t *facing = d <= gMarkDistanceToRunBeforeWeFace ? AIDATA_gGlobalInputData.ballPosition : place;
    const int32_t speed =
        t.becameReceiver ? int32_t{AIPOS_SPRINT} : AIPOSITION_speedClass(AIPOSITION_markingThresholds(), d, c);
    setOutputs(m.team, m.index, place, facing, speed);
}
