// The free-kick taker's kick: the ball-settings table, the kick animation
// and the taker's place for it, the wall crossing, and the shot, the lofted
// kick and the ground pass (see freekick.h).
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballheight.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/attack/evalball.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/outof/freekickparts.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/ptask/player/playermove.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ctl/balltarget.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

// Picks the free-kick taker's animation, puts him at the distance it needs, and launches the ball
// as a shot, a lofted kick or a ground pass. The execute functions return 0 while the kick tick is
// still to pass and 1 on the call that launches the ball. They work from g_FreeKickData: placing
// the taker stores the facing the ground pass later aims along, and the shot's set-up copies its
// flight from the band and kind tables. The lofted kick and the ground pass also choose a receiver
// and hand him possession.
const int32_t ga_BallBandDistance[FK_BANDS] = {912, 1104, 1344, 1584, 1824, 2064, 48000};

// speed, flight 1 .. flight 7.
const FKBALLSETTING ga_BallSettings[FK_BANDS][FK_KINDS] = {
    {{50, 2.0f, 1.0f, -5000, 12, 0.4f, 12, 0.55f},
     {55, 1.0f, 1.0f, -1000, 12, 0.4f, 12, 0.55f},
     {40, 2.5f, 1.0f, 8000, 10, 0.3f, 12, 0.55f},
     {45, 2.0f, 1.0f, -5000, 12, 0.4f, 0, 0.55f},
     {35, 1.0f, 2.5f, 1000, 12, 0.4f, 12, 0.55f},
     {35, 3.0f, 2.5f, 8000, 12, 0.4f, 12, 0.55f}},
    {{50, 2.0f, 0.5f, -5000, 12, 0.4f, 12, 0.55f},
     {55, 1.0f, 0.5f, -1000, 12, 0.4f, 12, 0.55f},
     {40, 2.5f, 0.5f, 8000, 10, 0.3f, 12, 0.55f},
     {45, 2.0f, 1.0f, -5000, 12, 0.4f, 0, 0.55f},
     {35, 1.0f, 2.0f, 1000, 12, 0.4f, 12, 0.55f},
     {35, 3.0f, 2.0f, 8000, 12, 0.4f, 12, 0.55f}},
    {{50, 2.0f, 0.1f, -3000, 12, 0.4f, 12, 0.55f},
     {50, 1.0f, 0.1f, -2000, 12, 0.4f, 16, 0.1f},
     {40, 2.5f, 0.1f, 6000, 10, 0.3f, 12, 0.15f},
     {47, 2.0f, 1.0f, -4000, 12, 0.4f, 0, 0.55f},
     {36, 1.0f, 2.1f, 1000, 12, 0.4f, 12, 0.75f},
     {38, 3.0f, 2.4f, 7500, 12, 0.4f, 12, 0.65f}},
    {{50, 2.0f, 0.1f, -3000, 12, 0.4f, 30, 0.1f},
     {50, 1.0f, 0.1f, -2000, 12, 0.4f, 25, 0.1f},
     {45, 2.5f, 0.1f, 7000, 10, 0.3f, 12, 0.05f},
     {48, 2.0f, 1.0f, -4000, 12, 0.4f, 0, 0.55f},
     {39, 1.0f, 2.1f, 2000, 12, 0.4f, 12, 0.75f},
     {41, 2.0f, 1.8f, 7000, 12, 0.4f, 12, 0.55f}},
    {{50, 2.0f, 0.1f, -3000, 12, 0.4f, 30, 0.1f},
     {55, 1.0f, 0.1f, -2000, 12, 0.4f, 25, 0.1f},
     {45, 2.5f, 0.3f, 7000, 10, 0.3f, 60, 0.0f},
     {48, 2.0f, 1.0f, -4000, 12, 0.4f, 0, 0.55f},
     {39, 1.0f, 2.1f, 2000, 12, 0.4f, 12, 0.75f},
     {45, 2.0f, 1.8f, 7000, 12, 0.4f, 12, 0.55f}},
    {{50, 2.3f, 0.5f, -4000, 12, 0.4f, 30, 0.1f},
     {60, 1.0f, 0.4f, -1000, 12, 0.4f, 25, 0.1f},
     {45, 2.5f, 0.7f, 7000, 10, 0.3f, 60, 0.0f},
     {51, 2.5f, 1.0f, -5000, 12, 0.4f, 0, 0.55f},
     {45, 1.0f, 1.5f, 2000, 12, 0.4f, 12, 0.75f},
     {52, 2.0f, 1.1f, 7000, 12, 0.4f, 12, 0.55f}},
    {{55, 2.5f, 0.5f, -5000, 12, 0.4f, 30, 0.1f},
     {60, 1.0f, 0.4f, -1000, 12, 0.4f, 25, 0.1f},
     {50, 2.5f, 0.7f, 7000, 10, 0.3f, 60, 0.0f},
     {55, 2.5f, 1.0f, -5000, 12, 0.4f, 0, 0.55f},
     {50, 1.0f, 1.5f, 2000, 12, 0.4f, 12, 0.75f},
     {55, 2.0f, 1.45f, 6000, 12, 0.4f, 8, 0.65f}},
};

// The demo database's three free-kick specialists.
const FKSIGNATURE ga_FreeKickSignatures[FK_SIGNATURES] = {
    {"FK_ZELMOR", 20010, 1},
    {"FK_DARVEN", 20011, 1},
    {"FK_PRUSKO", 20082, 0},
};

namespace {

enum {
    RUN_SIGNAL = 100,
    // A negative inset widens the limits: a lofted aim may lie 48 units beyond the lines, while a
    // ground pass must end 16 units inside them.
    PITCH_INSET_LOB = -48,
    PITCH_INSET_PASS = 16,
    PEAK_MIN = 128,
    PEAK_MAX = 288,
    PASS_AHEAD = 800,
    PASS_SPEED = 30,
    SHOT_FLAGS = 4,
};
constexpr float CURL_STRAIGHT = 0.2f, HIGH = 0.5f;
constexpr float LOB_SPEED = 25.0f;
constexpr int32_t ONE = 0x10000;

// Brings an angle into -511..512, 1024 being a full turn: 900 becomes -124, and 512, straight
// behind, stays 512. The mask also wraps negative input, so differences of angles can be passed in
// directly.
int32_t fold(int32_t a) {
    a &= 1023;
    return a > 512 ? a - 1024 : a;
}

int32_t angleTo(const int32_t *a, const int32_t *b) {
    DISTANGLE rec{};
    return GetRoughDistAngle(a, b, &rec);
}

void keepInPitch(int32_t *point, int32_t inset) {
    const int32_t w = Field.halfWidth - inset, l = Field.halfLength - inset;
    point[0] = std::clamp(point[0], -w, w);
    point[2] = std::clamp(point[2], -l, l);
}

const char *pick(bool high, const char *hi, const char *low) { return high ? hi : low; }

// The nearest team-mate to the point, roster order on a tie: the receiver
// when no one better is found.
PLAYER *nearestMate(PLAYER *taker, const int32_t *point) {
    TEAM &t = *taker->side;
    PLAYER *best = nullptr;
    int32_t bestDist = 0;
    const int32_t count = RESTART_playerCount(&t);
    for (int32_t i = 0; i < count; ++i) {
        PLAYER *p = t.roster[i];
        // Empty roster slots, the taker and players without an actor are passed over, so the
        // result is null when nobody else is left.
        if (!p || p == taker || !p->actor) continue;
        DISTANGLE rec{};
        const int32_t d = getroughdist(p->actor->pos, point, &rec);
        if (!best || d < bestDist) best = p, bestDist = d;
    }
    return best;
}

// Before the kick: the wall crossing once, and the runners' signal; true
// on the ticks after the kick tick.
bool kickNow(PLAYER *p) {
    FREEKICKDATA &fk = g_FreeKickData;
    if (fk.wallCrossingTick < 1) {
        int32_t tick = -1;
        WALL_getWallPlaneIntersection(p, fk.wallCrossing, &tick);
        // The query's time counts from the kick, so the kick tick is added: a crossing at 20 with
        // the kick at 500 is stored as 520. With no crossing the time is -1 and 499 is stored,
        // which still stops the query from running again.
        fk.wallCrossingTick = tick + p->taskParam1;
    }
    const int32_t now = GAMETIME_getTimer();
    if (now >= p->taskParam1 - RUN_SIGNAL) gFreeKickIsBeingTakenStartRunningNow = 1;
    // The comparison is strict: with the kick due at 500, tick 500 still returns false and 501 is
    // the first to launch.
    return now > p->taskParam1;
}

void handOver(PLAYER *taker, PLAYER *receiver) {
    BALL_clearPossessorAccidental(taker, 0);
    if (receiver) BALL_setDribblePossessor(receiver);
}

}  // namespace

int32_t _angleBetween(const int32_t *a, const int32_t *b) { return fold(angleTo(a, b)); }

// Compares the directions from a to b and from a to x. With b at 1000 and x at 20 the difference
// 980 folds to -44, so the answer is 1 despite the wrap. A point exactly on the line gives 0.
int32_t _isXOnLeftOfAB(const int32_t *a, const int32_t *b, const int32_t *x) {
    return fold(angleTo(a, b) - angleTo(a, x)) < 0 ? 1 : 0;
}

const ANIMSEQUENCE *FREEKICK_sequence(const char *name) {
    const int32_t id = RESTART_seqId(name);
    return id >= 0 ? ANIMSEQUENCE_getSequence(id) : nullptr;
}

// Chooses a table row by the ball's distance to the aim and a column by curl and height. The row
// is the first whose limit is not below the distance: 1200 passes 912 and 1104 and stops at 1344,
// row 2. The last row takes whatever lies beyond. Columns 0 to 2 are negative, little and positive
// curl; 3 to 5 repeat them for high shots.
void _SetupBallPropertiesForShot(PLAYER *) {
    FREEKICKDATA &fk = g_FreeKickData;
    DISTANGLE rec{};
    const int32_t d = get_distance(Ball.pos, fk.aim, &rec);
    int32_t band = 0;
    while (band < FK_BANDS - 1 && ga_BallBandDistance[band] < d) ++band;
    const float c = g_BallKickTarget.curl;
    int32_t kind = c < -CURL_STRAIGHT ? 0 : c > CURL_STRAIGHT ? 2 : 1;
    if (g_BallKickTarget.height > HIGH) kind += 3;
    // Mirroring swaps the two curled columns and leaves the straight one alone. A high shot with
    // curl 0.5 starts at column 5 and moves to 3; in row 0 its spin of -5000 is then negated below
    // to 5000.
    if (fk.footFlag && kind % 3 != 1) kind += kind % 3 == 0 ? 2 : -2;
    const FKBALLSETTING &s = ga_BallSettings[band][kind];
    fk.start1 = s.flight1;
    fk.start2 = s.flight2;
    fk.spin = fk.footFlag ? -s.flight3 : s.flight3;
    fk.speed = s.speed;
    fk.duration1 = s.flight4;
    fk.multiplier1 = s.flight5;
    fk.duration2 = s.flight6;
    fk.multiplier2 = s.flight7;
}

// A signature animation whose database id or sequence is missing never
// matches; the ordinary choice goes on.
const ANIMSEQUENCE *_FREEKICK_findGoodAnimation(PLAYER *p) {
    const FREEKICKDATA &fk = g_FreeKickData;
    const bool corner = Game.state == GAMESTATE_CORNER;
    // The order of these tests decides: a ground kick, a corner and a kick out of range are
    // settled before signatures, and signatures come before the lofted choice, so a specialist's
    // own animation serves his lofted kicks too.
    if (fk.kickType == FKTYPE_GROUND) return FREEKICK_sequence(corner ? "FK_SHORTPASS_A1" : "FK_PASS_FWD");
    if (corner) return FREEKICK_sequence("FK_SHORTSHOT_A1");
    if (!InRangeForOffensiveFK(p->side->end)) return FREEKICK_sequence("AIRBALL_ISF_LONG");
    const float c = g_BallKickTarget.curl;
    const bool high = g_BallKickTarget.height > HIGH;
    for (const FKSIGNATURE &s : ga_FreeKickSignatures) {
        if (p->dbId != s.dbId || (s.needsCurl && c < 0.0f)) continue;
        if (const ANIMSEQUENCE *seq = FREEKICK_sequence(s.name)) return seq;
    }
    const bool left = _isXOnLeftOfAB(Ball.restartPos, fk.goalMiddle, fk.aim) != 0;
    if (fk.kickType == FKTYPE_LOFTED) return FREEKICK_sequence(left ? "AIRBALL_ISF_SHORT" : "AIRBALL_OSF_SHORT");
    if (c > -CURL_STRAIGHT && c < CURL_STRAIGHT) {
        // From wider than the box the forward animation is used whichever side the aim lies on.
        if (std::abs(Ball.restartPos[0]) > Field.boxHalfWidth)
            return FREEKICK_sequence(pick(high, "HI_SHOT_FWD", "LOW_SHOT_FWD"));
        if (left) return FREEKICK_sequence(pick(high, "HI_SHOT_45L", "LOW_SHOT_45L"));
        return FREEKICK_sequence(pick(high, "HI_SHOT_45R", "LOW_SHOT_45R"));
    }
    // The foot and the curl's sign together decide the bend: curl 0.5 is inside when unmirrored
    // and outside when mirrored, and -0.5 the reverse.
    const bool inside = (c > CURL_STRAIGHT && !fk.footFlag) || (c <= -CURL_STRAIGHT && fk.footFlag);
    if (inside) return FREEKICK_sequence(pick(high, "HI_SHOT_BEND_ISF", "LOW_SHOT_BEND_ISF"));
    return FREEKICK_sequence(pick(high, "HI_SHOT_BEND_OSF", "LOW_SHOT_BEND_OSF"));
}

// Works backwards from the animation: its travel up to the ball contact tag gives a distance and
// an angle, and the taker is set that far behind the restart position so that his foot arrives at
// the ball. Without a sequence both are 0 and he stands on the ball's spot. The stored
// kickDirection is read later by FREEKICK_executeGroundPass.
void _FREEKICK_blipPlayerToStartingPosition(PLAYER *p, const ANIMSEQUENCE *seq) {
    FREEKICKDATA &fk = g_FreeKickData;
    ACTOR *a = p->actor;
    const int32_t facing = a->facing;
    fk.kickDirection = facing;
    _ACTOR_blipFaceAngle__X(a, facing);
    float dist = 0.0f, angle = 0.0f;
    if (seq) {
        const int32_t scale = PLAYER_determineTranslationScale(p, seq->type, seq->flags);
        ANIMSEQUENCE_getSequenceTimeDistAngleFromSeqID(seq->id, 0, ANIMSEQ_QCONTACT, 0, 0, fk.footFlag, scale, &dist,
                                                       &angle);
    }
    int32_t spot[3] = {0, 0, 0};
    addpolarcoordxz(Ball.restartPos, -static_cast<int32_t>(dist), facing + static_cast<int32_t>(angle), spot);
    _ACTOR_hardBlip__X(a, spot);
    _ACTOR_blipFaceAngle__X(a, facing);
    // The player's own position is copied from the actor so that the two agree after the jump.
    std::memcpy(p->pos, a->pos, sizeof p->pos);
    const int32_t stand = RESTART_seqId("FK_STAND");
    if (stand >= 0) _ACTOR_playSeqMatchFacing__X(a, stand, nullptr, nullptr, 0, 1, fk.footFlag, p, 0, -1);
}

// Finds where the ball's path meets the upright plane through the wall's middle, facing along the
// line from the ball. On failure it returns 0 with the tick at -1 and leaves the point as it was,
// so callers must check one of them before using it.
int32_t WALL_getWallPlaneIntersection(PLAYER *, int32_t *point, int32_t *tick) {
    *tick = -1;
    if (!(Game.flags & GAMEFLAG_WALL)) return 0;
    int32_t middle[3] = {0, 0, 0};
    GAME_wallMiddle(middle);
    int32_t normal[3] = {0, 0, 0};
    // The plane is given in 16.16 fixed point, hence a normal of length 65536 and an origin scaled
    // the same way; the answer is shifted back to whole units below.
    polarcoordxz(ONE, angleTo(Ball.pos, middle), normal);
    const int32_t origin[3] = {middle[0] * ONE, 0, middle[2] * ONE};
    if (!BALL_startQuery(origin, normal)) return 0;
    int32_t at[3], time = 0, side = 0;
    uint32_t flags = 0;
    if (!BALL_nextQuery(at, &time, &flags, &side)) return 0;
    for (int32_t i = 0; i < 3; ++i) point[i] = at[i] >> 16;
    *tick = time;
    return 1;
}

int32_t FREEKICK_executeShotOnGoal(PLAYER *p) {
    if (!kickNow(p)) return 0;
    FREEKICKDATA &fk = g_FreeKickData;
    // The set-up must come before the launch, which takes its speed from the record: a table speed
    // of 50 is passed as 50 x 65536.
    _SetupBallPropertiesForShot(p);
    const int32_t spin = BALLTARGET_getSpinValue(p);
    BALL_initiateMotionTargetSpeedLaminar(p, fk.aim, fk.speed * ONE, spin, SHOT_FLAGS);
    BALL_initiateMotionGoalieAdjustment(p, spin);
    return 1;
}

// A side with nobody to receive still kicks: the ball goes without a
// receiver.
int32_t FREEKICK_executeCross(PLAYER *p) {
    if (!kickNow(p)) return 0;
    FREEKICKDATA &fk = g_FreeKickData;
    BALL_initiateMotionGoalieAdjustment(p, 0);
    keepInPitch(fk.aim, PITCH_INSET_LOB);
    PLAYER *receiver = EVALBALL_findBestReceiverForLob(p, fk.aim, 1, 0);
    if (!receiver) receiver = nearestMate(p, fk.aim);
    Game.receiver = receiver;
    DISTANGLE rec{};
    const int32_t rough = getroughdist(Ball.restartPos, fk.aim, &rec);
    // The peak is a sixth of the distance within limits: 1200 gives 200, 600 gives 100 raised to
    // 128, and 3000 gives 500 cut to 288.
    const int32_t peak = std::clamp(rough / 6, int32_t{PEAK_MIN}, int32_t{PEAK_MAX});
    int32_t t = BALL_getTimeFromTargetPeak(Ball.restartPos, fk.aim, peak);
    const int32_t spin = BALLTARGET_getSpinValue(p);
    handOver(p, receiver);
    int32_t bounce = 0;
    if (receiver && PLANB_executeStandingHighPass(p, receiver, fk.aim, &t, &bounce, 0)) {
        BALL_initiateMotionTargetTime(p, fk.aim, t, spin, 1, bounce, 0.0f);
    } else {
        // When the standing high pass is refused, the ground pass plan may still revise the time,
        // but the ball is lobbed all the same. Without a receiver the time worked out from the
        // peak stands.
        if (receiver) PLANB_executeGroundPass(p, receiver, fk.aim, &t);
        BALL_initiateMotionTargetLob(p, fk.aim, t, static_cast<int32_t>(LOB_SPEED * ONE), spin, 1);
    }
    // Left until last because the plans above can change the time through its address.
    if (receiver) GOALIEDATA_SetPredictedBallReceiveInfo(receiver, fk.aim, t);
    return 1;
}

int32_t FREEKICK_executeGroundPass(PLAYER *p) {
    if (!kickNow(p)) return 0;
    FREEKICKDATA &fk = g_FreeKickData;
    int32_t *aim = fk.aim;
    if (Game.state == GAMESTATE_CORNER) {
        // A corner is played inward in proportion to the taker's own place: from x -800 the aim is
        // x -320. These writes go straight into the shared record, as aim points at it.
        aim[0] = static_cast<int32_t>(0.4f * static_cast<float>(p->actor->pos[0]));
        aim[2] = static_cast<int32_t>(0.95f * static_cast<float>(p->actor->pos[2]));
    } else {
        addpolarcoordxz(Ball.restartPos, PASS_AHEAD, fk.kickDirection, aim);
    }
    aim[1] = 0;
    keepInPitch(aim, PITCH_INSET_PASS);
    // Clamping may have moved the aim off the original line, so the direction is measured again.
    fk.kickDirection = angleTo(Ball.restartPos, aim);
    BALL_initiateMotionGoalieAdjustment(p, 0);
    PLAYER *receiver = EVALBALL_findBestReceiver(p, aim);
    if (!receiver) receiver = nearestMate(p, aim);
    Game.receiver = receiver;
    DISTANGLE rec{};
    // A first estimate at 30 units a tick, 800 units giving 26; the pass plan receives its address
    // and may replace it.
    int32_t t = getroughdist(Ball.restartPos, aim, &rec) / PASS_SPEED;
    if (receiver) PLANB_executeGroundPass(p, receiver, aim, &t);
    handOver(p, receiver);
    if (receiver) GOALIEDATA_SetPredictedBallReceiveInfo(receiver, aim, t);
    BALL_initiateMotionTargetPrettyPass(p, aim, t, 0, 2);
    return 1;
}
