// The goalkeeper's distribution (see gkdistrib.h).
#include "cmn/src/ai/goalie/gkdistrib.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/collid/aicollpb.h"
#include "cmn/src/ai/goalie/gkgeom.h"
#include "cmn/src/ai/goalie/gktask.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Gets the ball out of the keeper's possession, by throw, kick, drop or first-time clearance. An
// action first picks a receiver and a release sequence, stores both the throw info and the release
// type in GOALIEDATA and sets task 27; GOALIETASK_kick later reads them back and launches the ball
// on the sequence's release tick. GOALIETASK_possess decides when a computer keeper acts and
// forces a kick when anyone holds on too long. The order of the GKRELEASE values matters, because
// launch and flags are chosen by comparing them.
constexpr int32_t VORONOI_EVERYONE = 5;

bool playing() { return Game.state == GAMESTATE_SHOOTOUTTAKEN || Game.state == GAMESTATE_INPLAY; }
// A keeper without a side is treated as defending the negative end.
int32_t goalLine(const PLAYER *g) { return g->side && g->side->end == 1 ? Field.halfLength : -Field.halfLength; }
int32_t distXZ(const int32_t *a, const int32_t *b) { return inthypot(b[0] - a[0], b[2] - a[2]); }

// The actions run only from a locomotion sequence and not while a release
// is already under way.
bool canAct(const PLAYER *goalie) { return goalie && goalie->actor && gtask_sequenceType(goalie) == 1 && goalie->task != 27; }

// Plays the release sequence so that he faces the point at its release.
void playRelease(PLAYER *goalie, const char *name, const int32_t *toward, int32_t type) {
    const ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequenceFromName(name);
    GOALIEDATA_SetReleaseType(goalie, type);
    if (seq) {
        // The body turns during the sequence, so the turn reached at the release tick is taken off
        // the starting angle.
        const int32_t turn = ANIMSEQUENCE_getSequenceRelFacingAngle(seq, ANIMSEQUENCE_getBallReleaseTime(seq), 0);
        gtask_playStart(goalie, name, GOALIEMATH_getAngle(PLAYER_position(goalie), toward) - turn, nullptr, 8);
    }
    PLAYERTASK_setTask(goalie, 27, 0, 0, 0, 0);
}

void fillInfo(GOALIETHROWINFO *info, const PLAYER *goalie, PLAYER *receiver, int32_t x, int32_t z, int32_t roll) {
    *info = GOALIETHROWINFO{};
    info->roll = roll;
    info->receiver = receiver;
    info->x = x, info->z = z;
    const int32_t at[3] = {x, 0, z};
    info->distance = distXZ(PLAYER_position(goalie), at);
}

// The stick destination, his own spot scaled towards the halfway line.
void stickTarget(PLAYER *goalie, int32_t percent, int32_t *out) {
    PLAYER_get_control_destination(goalie, out);
    const int32_t *gp = PLAYER_position(goalie);
    // A destination equal to his own spot means the stick gives no direction. At z -2000 and 60
    // percent the target becomes z -1200, straight up the pitch.
    if (out[0] == gp[0] && out[2] == gp[2]) out[2] = out[2] * percent / 100;
}

// A random point of the halfway line.
void randomHalfway(int32_t *out) {
    // Covers only the middle half of the width: a halfWidth of 1000 gives -500 to 499. Takes one
    // draw from the generator.
    out[0] = static_cast<int32_t>(simrand() % static_cast<uint32_t>(Field.halfWidth)) - Field.halfWidth / 2;
    out[1] = 0, out[2] = 0;
}

// Ten words laid over a GOALIETHROWINFO; GOALIETASK_kick copies one onto the other, so the sizes
// must stay equal.
struct RELEASERECORD {
    int32_t words[10];
};
static_assert(sizeof(RELEASERECORD) == sizeof(GOALIETHROWINFO));

int32_t releaseFlags(int32_t type) {
    // Relies on every thrown or rolled type being numbered up to GKRELEASE_ROLLFWD.
    if (type <= GKRELEASE_ROLLFWD) return 512;
    if (type == GKRELEASE_CLEARHIGH) return 8;
    return 0x4004;
}

void clearance(PLAYER *goalie, int32_t type, int32_t *target) {
    const int32_t flags = releaseFlags(type);
    DISTANGLE rec;
    // Flight time grows with distance: about 1920 / 30 = 64 ticks for the low clearance and 720 /
    // 20 = 36 for the high one that GOALIETASK_kick asks for. At least 1 is kept for a very close
    // target.
    int32_t t = getroughdist(PLAYER_position(goalie), target, &rec) / (type == GKRELEASE_CLEARHIGH ? 20 : 30);
    if (t < 1) t = 1;
    PLAYER *receiver = EVALBALL_findBestReceiverForLob(goalie, target, t, 1);
    int32_t bounce = 0;
    // The planner gets target and t by address, so the launch and the stored reception both use
    // whatever values they hold after it.
    if (receiver && PLANB_executeStandingHighPass(goalie, receiver, target, &t, &bounce, 0)) {
        BALL_initiateMotionTargetTime(goalie, target, t, 0, static_cast<uint32_t>(flags), 0, 0);
    } else {
        // With no team-mate to take the clearance it is simply lobbed at
        // the target: there is no reception to plan.
        if (receiver) PLANB_executeGroundPass(goalie, receiver, target, &t);
        BALL_initiateMotionTargetLob(goalie, target, t, 25 * 65536, 0, static_cast<uint32_t>(flags));
    }
    GOALIEDATA_SetPredictedBallReceiveInfo(receiver, target, t);
}

}  // namespace

// Far out means more than 672 from the goal line; exactly 672 does not count.
int32_t gtask_isFarOut(const PLAYER *goalie) { return std::abs(PLAYER_position(goalie)[2]) < Field.halfLength - 672; }

// Looks only at team-mates whose Voronoi cells border the keeper's, which keeps out those with
// another player's cell in between. Of those nearer the halfway line and within the distance
// range, the one with the most room from his nearest opponent wins. info is written only on
// success.
int32_t gtask_getBestCPUPassReceiver(PLAYER *goalie, GOALIETHROWINFO *info, int32_t minDist, int32_t maxDist,
                                     int32_t minSpace) {
    const VORONOI &v = *SPATIAL_diagram(VORONOI_EVERYONE);
    if (v.state != VORONOI_CLOSED || !v.sites) return 0;
    const int32_t s = SPATIAL_siteIndex(goalie, VORONOI_EVERYONE);
    if (s < 0 || s >= v.siteCount || v.sites[s].owner != goalie || v.sites[s].firstEdge == VORONOI_NONE) return 0;
    const int32_t *gp = PLAYER_position(goalie);
    const int64_t lo = static_cast<int64_t>(minDist) * minDist, hi = static_cast<int64_t>(maxDist) * maxDist;
    // One less than the square, so that the strict comparison below still accepts a space of
    // exactly minSpace: 160 starts at 25599.
    int64_t best = static_cast<int64_t>(minSpace) * minSpace - 1;
    PLAYER *chosen = nullptr;
    uint8_t e = v.sites[s].firstEdge;
    // The edge count bounds the walk, so a ring that fails to close cannot loop for ever.
    for (int32_t n = 0; n < v.edgeCount; ++n) {
        const VORONOIEDGE &edge = v.edges[e];
        if (edge.twin != VORONOI_NONE) {
            // The face across the shared edge is the neighbour's site number.
            const uint8_t face = v.edges[edge.twin].face;
            PLAYER *p = face < v.siteCount ? v.sites[face].owner : nullptr;
            if (p && p != goalie && p->team == goalie->team) {
                const int32_t *pp = PLAYER_position(p);
                const int64_t d2 = GOALIEMATH_GetSqDist(gp, pp);
                if (std::abs(pp[2]) < std::abs(gp[2]) && d2 >= lo && d2 <= hi) {
                    const PLAYER *o = SPATIAL_nearestOpponent(p);
                    // With no opponent the space counts as a squared distance of 999999, a little
                    // under 1000 units.
                    const int64_t space = o ? GOALIEMATH_GetSqDist(pp, PLAYER_position(o)) : 999999;
                    if (space > best) best = space, chosen = p;
                }
            }
        }
        e = edge.next;
        if (e == v.sites[s].firstEdge || e == VORONOI_NONE) break;
    }
    if (!chosen) return 0;
    const int32_t *cp = PLAYER_position(chosen);
    fillInfo(info, goalie, chosen, cp[0], cp[2], 1);
    return 1;
}

// A keeper with a pad throws to the assisted receiver, or else to the team-mate nearest the stick
// target, and gives up if there is none. A computer keeper with no suitable receiver kicks
// instead, so the result may be a kick.
int32_t ACTION_goalieThrowBall(PLAYER *goalie, void *) {
    if (!canAct(goalie)) return 0;
    GOALIETHROWINFO info{};
    if (goalie->pad) {
        TACTICOPTION option{};
        const int32_t window = GOALIEKEY_angle("SMART_PASS_ASSISTED_ANGLE_START");
        const int32_t reach = GOALIEKEY_feet("SMART_PASS_ASSISTED_DISTANCE_START");
        PLAYER *receiver = nullptr;
        if (AICNTRL_GetBestSmartPassReceiver(goalie, &option, AICNTRL_stickAngle(goalie), window, 0, reach, 0))
            receiver = option.receiver;
        if (!receiver) {
            int32_t to[3];
            stickTarget(goalie, 60, to);
            receiver = player_closest_to(to, goalie->side, 0, nullptr);
        }
        if (!receiver) return 0;
        const int32_t *rp = PLAYER_position(receiver);
        fillInfo(&info, goalie, receiver, rp[0], rp[2], 0);
    } else if (!gtask_getBestCPUPassReceiver(goalie, &info, 192, 1280, 160)) {
        return ACTION_goalieKickBall(goalie);
    }
    GOALIEDATA_SetThrowInfo(goalie, &info);
    const bool longThrow = info.distance >= GOALIEKEY_feet("GOALIE_THROW_THRESHOLD");
    const bool roll = info.roll != 0;
    const int32_t *gp = PLAYER_position(goalie);
    const int32_t to[3] = {info.x, 0, info.z};
    const char *name;
    int32_t type;
    if (gtask_isFarOut(goalie)) {
        name = longThrow ? "KEEPER_THROW_HIGH_NO_TRANSLATION" : "KEEPER_THROW_FWD_NO_TRANSLATION";
        type = longThrow ? GKRELEASE_LONGFWD : GKRELEASE_SHORTFWD;
    } else {
        // lateral is positive towards his right at either end. From x 0, z -2000 to x 500, z -1800
        // it is 500 against a forward of 200, so he turns right; from z 2000 a target at x 500
        // gives -500 and a turn to the left.
        const int32_t lateral = gp[2] > 0 ? -(info.x - gp[0]) : info.x - gp[0], forward = info.z - gp[2];
        if (std::abs(forward) < std::abs(lateral)) {
            // Here forward is the smaller in size, so this is simply the sign of lateral.
            const bool right = forward < lateral;
            if (longThrow) {
                type = right ? GKRELEASE_LONGRIGHT : GKRELEASE_LONGLEFT;
                name = right ? "KEEPER_TURN_RIGHT_THROW_FWD" : "KEEPER_TURN_LEFT_THROW_FWD";
            } else if (roll) {
                type = right ? GKRELEASE_ROLLRIGHT : GKRELEASE_ROLLLEFT;
                name = right ? "KEEPER_TURN_RIGHT_ROLL_FWD" : "KEEPER_TURN_LEFT_ROLL_FWD";
            } else {
                type = right ? GKRELEASE_SHORTRIGHT : GKRELEASE_SHORTLEFT;
                name = right ? "KEEPER_TURN_RIGHT_THROW_LOW" : "KEEPER_TURN_LEFT_THROW_LOW";
            }
        } else if (longThrow) {
            type = GKRELEASE_LONGFWD, name = "KEEPER_THROW_FWD";
        } else if (roll) {
            type = GKRELEASE_ROLLFWD, name = "KEEPER_ROLL_FWD";
        } else {
            type = GKRELEASE_SHORTFWD, name = "KEEPER_THROW_FWD_LOW";
        }
    }
    playRelease(goalie, name, to, type);
    return 1;
}

// The target lies on the halfway line, aimed by stick or at random, and the nearest team-mate to
// it goes into the throw info. The sequence then depends on how close an opponent is and on how
// far out the keeper stands.
int32_t ACTION_goalieKickBall(PLAYER *goalie, void *) {
    if (!canAct(goalie)) return 0;
    const int32_t *gp = PLAYER_position(goalie);
    int32_t target[3];
    if (goalie->pad) {
        PLAYER_get_control_destination(goalie, target);
        int32_t dx = target[0] - gp[0], dz = target[2] - gp[2];
        const int32_t up = gp[2] > 0 ? -1 : 1;
        // Limits the aim to 45 degrees either side of straight up the pitch. The next line covers
        // a stick at rest, where both differences are zero and the division would fail.
        if (std::abs(dz) < std::abs(dx)) dz = up * std::abs(dx);
        if (dz == 0) dz = up;
        // Extends the aim to z = 0: from x 0, z -2000 with dx 300 and dz 600 the kick goes to x
        // 300 * 2000 / 600 = 1000.
        target[0] = gp[0] + static_cast<int32_t>(static_cast<int64_t>(dx) * -gp[2] / dz);
        target[0] = std::clamp(target[0], -Field.halfWidth, Field.halfWidth);
        target[1] = 0, target[2] = 0;
    } else {
        randomHalfway(target);
    }
    PLAYER *receiver = player_closest_to(target, goalie->side, 0, nullptr);
    GOALIETHROWINFO info{};
    if (receiver) {
        const int32_t *rp = PLAYER_position(receiver);
        fillInfo(&info, goalie, receiver, rp[0], rp[2], 0);
    }
    GOALIEDATA_SetThrowInfo(goalie, &info);
    const int32_t r = GOALIEMATH_OpponentCloseOrInFront(goalie);
    // With an opponent close or in front, a keeper who is not flamboyant refuses until his task
    // timer reaches the limit, and the caller sees 0.
    if (!GOALIESTYLE_Flamboyant(goalie) && r != 0 && goalie->taskTimer < VAR_getInt("GOALIE_TIME_BEFORE_USER_KICK"))
        return 0;
    const bool far = gtask_isFarOut(goalie) != 0;
    const char *name = r == 2   ? (far ? "KEEPER_18_YRD_LINE_KICK_HARD" : "KEEPER_KICK_FROM_RUN")
                       : r == 1 ? "KEEPER_KICK_AROUND_PLAYER"
                                : (far ? "KEEPER_18_YRD_LINE_DROP_KICK" : "KEEPER_DROPKICK_FROM_RUN");
    if (BALL_isPossessor(goalie)) Ball.controller = goalie;
    playRelease(goalie, name, target, r == 0 ? GKRELEASE_DROPKICK : GKRELEASE_PUNT);
    return 1;
}

int32_t ACTION_goalieDropBall(PLAYER *goalie, void *) {
    if (!canAct(goalie)) return 0;
    ANIMSEQUENCE *seq = ANIMSEQUENCE_getSequenceFromName("JUGGLE_START_GOALIE");
    // The touch tag says where the ball meets the foot: h[0] is an angle from his facing, h[1] a
    // distance and h[2] a height, the last two read as unsigned. Without it the sequence still
    // plays but he keeps the ball and 0 is returned.
    const ANIMSEQUENCE_TAG *tag = seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, 2) : nullptr;
    gtask_playMatch(goalie, "JUGGLE_START_GOALIE", nullptr, 5);
    if (!tag) return 0;
    const int32_t *gp = PLAYER_position(goalie);
    const int32_t facing = goalie->actor->facing;
    int32_t drop[3] = {gp[0], 0, gp[2]};
    addpolarcoordxz(gp, static_cast<uint16_t>(tag->h[1]), facing + tag->h[0], drop);
    drop[1] = static_cast<uint16_t>(tag->h[2]);
    BALL_initiateMotionTargetTime(goalie, drop, tag->tick > 0 ? tag->tick : 1, 0, 0, 0, 0);
    const int32_t start[3] = {gp[0], gp[1], gp[2]};
    REALDRIBBLE_launchDribbleTrap(goalie, seq, tag, start, facing, 0, 0);
    BALL_setPossessor(goalie, 0);
    GOALIEDATA_SetHoldingBall(goalie, 0);
    return 1;
}

// Tries every clearance sequence, plain and mirrored, against the ball's forecast at its touch
// tick. strip in the charge task uses this for a loose ball, and 0 means that nothing was started
// and the ball is untouched.
int32_t gtask_clearBall(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    if (!actor) return 0;
    const int32_t *gp = PLAYER_position(goalie);
    const int32_t end = goalie->side ? goalie->side->end : 0;
    const int32_t limit = 160 + inthypot(48, 48);
    const ANIMSEQUENCE *chosen = nullptr;
    int32_t mirror = 0, dy = 0, dxz = 0, height = 0, ticks = 0;
    int32_t slide[2] = {0, 0};
    for (int32_t i = 0; i < SequenceTable.count; ++i) {
        const ANIMSEQUENCE *seq = &SequenceTable.sequences[i];
        if (seq->type != SEQTYPE_CLEARANCE) continue;
        const ANIMSEQUENCE_TAG *tag = ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, 2);
        if (!tag) continue;
        for (int32_t m = 0; m < 2; ++m) {
            const int32_t dir = actor->facing + (m ? -tag->h[0] : tag->h[0]);
            const int32_t folded = std::abs(ACTOR_fold(dir));
            // Keeps the touch within 312 of the way up the pitch, which is angle 0 for end 0 and
            // 512 for end 1: 512 - 200 is 312 too.
            if (end == 0 ? folded >= 313 : folded < 200) continue;
            int32_t c[3] = {gp[0], 0, gp[2]}, f[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
            addpolarcoordxz(gp, static_cast<uint16_t>(tag->h[1]), dir, c);
            c[1] = static_cast<uint16_t>(tag->h[2]);
            BALL_forecastPosition(tag->tick, 1, f);
            const int32_t y = std::abs(c[1] - f[1]), d = distXZ(c, f);
            // Height error weighs ten times as much as ground distance: 5 off in height and 40 on
            // the ground scores 90.
            if (10 * y + d >= limit) continue;
            chosen = seq, mirror = m, dy = y, dxz = d, height = c[1], ticks = tag->tick;
            slide[0] = f[0] - c[0], slide[1] = f[2] - c[2];
        }
    }
    // The closer test for actually playing it: a gap under 16 in height and under 48 on the
    // ground, small enough to be closed by the slide.
    if (!chosen || dy >= 16 || dxz >= 48) return 0;
    BALL_setPossessor(goalie, 0);
    _ACTOR_playSeqMatchFacing__X(actor, chosen->id, nullptr, nullptr, 0, 0, mirror, goalie, 0, 8);
    // Spreads the remaining ground gap over the ticks before contact, so that his foot arrives
    // where the ball will be.
    _ACTOR_smoothBlip__X(actor, slide[0], slide[1], ticks > 0 ? ticks : 1);
    GOALIEDATA_SetReleaseType(goalie, height >= 81 ? GKRELEASE_CLEARHIGH : GKRELEASE_CLEARLOW);
    PLAYERTASK_setTask(goalie, 27, 0, 0, 0, 0);
    return 1;
}

void GOALIETASK_possess(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    if (!actor) return;
    // In this period type he puts the ball down at once and goes back to task 18.
    if (GameTime.periodType == 3) {
        ACTION_goalieDropBall(goalie);
        PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
        return;
    }
    if (!playing()) PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
    const int32_t *gp = PLAYER_position(goalie);
    _ACTOR_setFaceAngle__X(actor, gp[2] > 0 ? 512 : 0);
    const int32_t line = goalLine(goalie), up = line > 0 ? -1 : 1;
    int32_t dest[3] = {gp[0], 0, gp[2]};
    const bool ready = gtask_sequenceType(goalie) == 1;
    if (goalie->pad) {
        PLAYER_get_control_destination(goalie, dest);
        const int32_t xMax = 1056 - 80;
        dest[0] = std::clamp(dest[0], -xMax, xMax);
        // The z range runs from his own line to 784 in front of it, so the bounds change places
        // with the end; std::clamp needs the lower one first.
        dest[2] = line > 0 ? std::clamp(dest[2], line - 784, line) : std::clamp(dest[2], line, line + 784);
        const int32_t dx = dest[0] - gp[0], dz = dest[2] - gp[2];
        const bool forward = std::abs(dz) > std::abs(dx) && dz * up > 0;
        const int32_t speed = VAR_getInt(forward ? "GOALIE_RUN_FORWARD_WITH_BALL" : "GOALIE_RUN_SIDEWAYS_WITH_BALL");
        // The speed goes into the upper 16 bits; shifting it as unsigned avoids a signed overflow.
        _ACTOR_setReqSpeed__X(actor, static_cast<int32_t>(static_cast<uint32_t>(speed) << 16), 0);
    } else if (goalie->taskTimer < VAR_getInt("GOALIE_TIME_BEFORE_CPU_KICK")) {
        // Steps up to 672 from the line, the very limit of gtask_isFarOut, so standing exactly
        // there is not yet far out.
        if (GOALIESTYLE_Flamboyant(goalie) && goalie->taskTimer >= 45) dest[2] = line + up * 672;
    } else if (ready) {
        int32_t mates = 0, rivals = 0;
        for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
            const PLAYER *p = &MEM_Players[i];
            if (p == goalie || !p->actor || !p->side) continue;
            int32_t q[3];
            GOALIEMATH_coordToGoaliespace(goalie, PLAYER_position(p), q);
            if (q[2] <= 0 || q[2] >= Field.halfLength - 864) continue;
            if (p->team == goalie->team) ++mates;
            else ++rivals;
        }
        const int32_t total = mates + rivals;
        // Throws with a chance of mates out of total: three mates and one rival draw 0 to 3 and
        // kick only on 3. An empty area is tested first, which avoids a remainder by zero and
        // takes no draw.
        if (total == 0 || static_cast<int32_t>(simrand() % static_cast<uint32_t>(total)) >= mates)
            ACTION_goalieKickBall(goalie);
        else
            ACTION_goalieThrowBall(goalie);
    }
    // ready was read before the action above, but canAct checks again and turns down a keeper
    // already on task 27.
    if (ready && goalie->taskTimer > VAR_getInt("GOALIE_TIME_BEFORE_USER_KICK")) ACTION_goalieKickBall(goalie);
    PLAYER_setPrimaryDest(goalie, dest);
}

void GOALIETASK_kick(PLAYER *goalie) {
    ACTOR *actor = goalie->actor;
    if (!actor) return;
    Game.receiver = nullptr;
    if (!playing()) PLAYERTASK_setTask(goalie, 18, 0, 0, 0, 0);
    // Everything below runs on the one tick where the timer equals the release time; on the others
    // only the receiver is cleared and the state checked.
    if (!actor->sequence || goalie->taskTimer != ANIMSEQUENCE_getBallReleaseTime(actor->sequence)) return;
    const int32_t type = GOALIEDATA_GetReleaseType(goalie);
    GOALIETHROWINFO info;
    GOALIEDATA_GetThrowInfo(goalie, &info);
    const int32_t *gp = PLAYER_position(goalie);
    int32_t target[3] = {0, 0, 0};
    PLAYER *receiver = info.receiver;
    if (goalie->pad) {
        if (receiver) {
            target[0] = info.x, target[2] = info.z;
            Game.receiver = receiver;
        } else {
            stickTarget(goalie, 90, target);
            target[1] = 0;
        }
    } else if (type == GKRELEASE_CLEARLOW || type == GKRELEASE_CLEARHIGH) {
        // A clearance has no throw info of its own, so its target is a fixed distance along the
        // angle at which the sequence was started.
        addpolarcoordxz(gp, type == GKRELEASE_CLEARLOW ? 1920 : 720, _ACTOR_getInvokeAngle__X(actor), target);
        target[1] = 0;
    } else if (receiver) {
        target[0] = info.x, target[2] = info.z;
    } else {
        randomHalfway(target);
    }
    const int32_t d = std::abs(gp[2]) - std::abs(target[2]);
    int32_t roll = VAR_getInt("GOALIE_ROLL_SPEED");
    // Slows a roll that gains less than 864 towards the halfway line: at speed 60 a gain of 432
    // gives 30, and a gain of 200 gives 13, raised to 20. A negative gain ends at 20 too.
    if (d < 864) roll = roll * d / 864;
    if (roll < 20) roll = 20;

    // He gives up the ball before any launch call below sets it moving.
    GOALIEDATA_SetHoldingBall(goalie, 0);
    BALL_clearPossessorAccidental(goalie, 0);
    PLAYERTASK_setTask(goalie, 18, 1, 0, 0, 0);
    PLAYER *closest = player_closest_to(target, goalie->side, 0, nullptr);
    Game.receiver = closest;
    // The stored receiver is kept if there is one; the team-mate nearest the target only fills the
    // gap, though he always becomes Game.receiver.
    if (!receiver) receiver = closest;

    const int32_t flags = releaseFlags(type);
    RELEASERECORD record{};
    // For a computer keeper the throw info is the base of the record, and words 0, 2 and 3 are
    // then overwritten, so this copy must come first. With a pad the other words stay zero.
    if (!goalie->pad) std::memcpy(&record, &info, sizeof record);
    record.words[0] = static_cast<int32_t>(reinterpret_cast<uintptr_t>(goalie));
    record.words[2] = flags;
    record.words[3] = 99;
    // The tests depend on their order: lobbed throws, then rolls, then the two clearances, with
    // the remaining kicks left for the high lob.
    if (type <= GKRELEASE_SHORTFWD) PLANB_midLobToPlayer(goalie, receiver, target);
    else if (type <= GKRELEASE_ROLLFWD) PLANB_groundPassToPlayer(goalie, receiver, roll);
    else if (type == GKRELEASE_CLEARLOW || type == GKRELEASE_CLEARHIGH) clearance(goalie, type, target);
    else PLANB_highLobToPlayer(goalie, receiver);
    EVENTMGR_SEND(EVENT_GKRELEASE, &record);
    EVENTMGR_sendEvent(EVENT_GKRELEASED, nullptr);
    AICOLLPB_setNoCollisionTimer(30);
}
