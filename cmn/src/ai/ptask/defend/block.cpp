// The block and ball collection (see block.h).
#include "cmn/src/ai/ptask/defend/block.h"

#include <cstdlib>
#include <vector>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/chaseutil.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"

static_assert(sizeof(AUTOTACKLETASK) <= PLAYER_TASKAREA);

namespace {

enum { HEIGHT_MISS = 9, BLOCK_BLEND = 2, FRESH_KICK = 35 };
constexpr float BOX = 48.0f, MAX_STEP = 9.0f, SCALE = 96.0f;
constexpr int32_t BOX_CLEAR = 70;
static_assert(BOX_CLEAR * (46340.0f / 65536.0f) > BOX + 1.0f);

const ANIMSEQUENCE_TAG *touchOf(const ANIMSEQUENCE *seq) {
    return seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_TOUCH, BLOCK_TOUCHKIND) : nullptr;
}

int32_t distance(const int32_t *a, const int32_t *b) { return inthypot(b[0] - a[0], b[2] - a[2]); }

void endToPositioning(PLAYER *player) {
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_POSITION, 1, 0, 0, 0);
}

}  // namespace

AUTOTACKLETASK *AUTOTACKLE_task(PLAYER *player) { return reinterpret_cast<AUTOTACKLETASK *>(player->taskLocal); }

int32_t BLOCK_isFromBehind(PLAYER *player, const int32_t *point) {
    const PLAYER *receiver = GOALIEDATA_GetPredictedBallReceivePlayer();
    // Nobody blocks himself from behind: the receiver may always block.
    if (!receiver || !receiver->actor || !player || !player->actor || receiver == player) return 0;
    const int32_t *me = player->actor->pos, *r = receiver->actor->pos;
    const int32_t dB = distance(me, point), dR = distance(me, r);
    if (dR >= dB) return 0;
    const int64_t qx = point[0] - r[0], qz = point[2] - r[2];
    const int64_t q = qx * qx + qz * qz;
    const int32_t a = std::abs(CHASE_fold(CHASE_angle(me, point) - CHASE_angle(me, r)));
    return (a < 85 && dR > 4096) || (a < 256 && q <= 4096) || q < 1024 ? 1 : 0;
}

namespace {

// What a sequence's score shares between its two mirrorings: the touch tag,
// and where the ball will be at the touch.  valid is false when the touch
// cannot be reached in time.
struct BLOCKTOUCH {
    const ANIMSEQUENCE_TAG *tag;
    bool valid;
    int32_t ball[3];
};

BLOCKTOUCH touchAhead(PLAYER *player, const ANIMSEQUENCE_TAG *touch) {
    BLOCKTOUCH t{touch, false, {Ball.pos[0], Ball.pos[1], Ball.pos[2]}};
    // A touch at tick 0 or before cannot be reached in time (and would
    // divide the correction by nothing).
    if (!t.tag || t.tag->tick <= 0 || !player || !player->actor) return t;
    if (GOALIEDATA_IsPredictedBallReceiveValid() &&
        GAMETIME_getTimer() + t.tag->tick >= GOALIEDATA_GetPredictedBallReceiveTime())
        return t;
    BALL_forecastPosition(t.tag->tick, 1, t.ball);
    t.valid = true;
    return t;
}

// The facing toward the ball from where it will be at the touch (0 for a
// touch out of time).  Only a touch that may score needs it: it is taken
// after the cheaper tests, not with the forecast.
int32_t facingOf(const BLOCKTOUCH &t) { return t.valid ? CHASE_angle(t.ball, Ball.pos) : 0; }

// A block sequence with a touch after its start (no other can be reached
// in time).
struct BLOCKCHOICE {
    const ANIMSEQUENCE *sequence;
    const ANIMSEQUENCE_TAG *touch;
};

// The block sequences with such a touch in table order, taken from the
// sequence table they were found in; a table loaded or put in place since is
// searched again (the loader alone writes a table's sequences and tags).
const std::vector<BLOCKCHOICE> &blockChoices() {
    static struct {
        uint32_t generation = 0;
        const ANIMSEQUENCE *sequences = nullptr;
        const uint32_t *types = nullptr;
        int32_t count = 0, typeCount = 0;
        std::vector<BLOCKCHOICE> list;
    } found;
    const ANIMSEQUENCE_TABLE &st = SequenceTable;
    const uint32_t generation = ANIMSEQUENCE_tableGeneration();
    if (found.generation != generation || found.sequences != st.sequences || found.types != st.types ||
        found.count != st.count || found.typeCount != st.typeCount) {
        found.generation = generation;
        found.sequences = st.sequences;
        found.types = st.types;
        found.count = st.count;
        found.typeCount = st.typeCount;
        found.list.clear();
        CHASE_eachSequence(BLOCK_TYPE, BLOCK_FLAGS, [](const ANIMSEQUENCE &seq) {
            const ANIMSEQUENCE_TAG *touch = touchOf(&seq);
            if (touch && touch->tick > 0) found.list.push_back({&seq, touch});
        });
    }
    return found.list;
}

bool heightMissed(const BLOCKTOUCH &t) {
    return std::abs(static_cast<int32_t>(static_cast<uint16_t>(t.tag->h[2])) - t.ball[1]) >= HEIGHT_MISS;
}

// Whether the touch point is BOX_CLEAR or more from the ball in either
// mirroring, seen without placing it: the point lies within its tag's reach
// of the player on each axis (a sine or cosine is at most 1.0), and
// inthypot is never below the longer side of a length under 2^17.  The
// offsets wrap as the scoring's own do.
bool beyondReach(const PLAYER *player, const BLOCKTOUCH &t) {
    const int32_t *at = player->actor->pos;
    const uint32_t reach = static_cast<uint16_t>(t.tag->h[1]);
    const uint32_t m = intmath_longerAxis(t.ball[0], t.ball[2], at[0], at[2]);
    return m < (1u << 17) - reach && m >= BOX_CLEAR + reach;
}

float scoreTouch(PLAYER *player, const BLOCKTOUCH &t, int32_t facing, int32_t mirrored, int32_t *dxOut,
                 int32_t *dzOut, int32_t *facingOut) {
    if (!t.valid) return 0.0f;
    const ANIMSEQUENCE_TAG *tag = t.tag;
    const int32_t *b = t.ball;
    int32_t p[3] = {0, 0, 0};
    addpolarcoordxz(player->actor->pos, static_cast<uint16_t>(tag->h[1]), mirrored ? facing - tag->h[0] : facing + tag->h[0], p);
    const int32_t dx = b[0] - p[0], dz = b[2] - p[2];
    if (dxOut) *dxOut = dx;
    if (dzOut) *dzOut = dz;
    if (facingOut) *facingOut = facing & 0x3FF;
    if (heightMissed(t)) return 0.0f;
    const int32_t d = inthypot(dx, dz);
    // The larger of a table sine and cosine is at least 46340 / 65536, so at
    // this distance the box below is left across or along whatever the angle.
    if (d >= BOX_CLEAR) return 0.0f;
    const int32_t off = CHASE_angle(p, b) - facing;
    const float across = static_cast<float>(d) * (static_cast<float>(intsin(off)) / 65536.0f);
    const float along = static_cast<float>(d) * (static_cast<float>(intcos(off)) / 65536.0f);
    if (std::abs(across) > BOX || std::abs(along) > BOX) return 0.0f;
    if (static_cast<float>(d) / static_cast<float>(tag->tick) > MAX_STEP) return 0.0f;
    if (BLOCK_isFromBehind(player, b)) return 0.0f;
    return static_cast<float>(d) / SCALE;
}

}  // namespace

float BLOCK_scoreAnim(PLAYER *player, const ANIMSEQUENCE *sequence, int32_t mirrored, int32_t *dxOut,
                      int32_t *dzOut, const ANIMSEQUENCE_TAG **tagOut, int32_t *facingOut) {
    const BLOCKTOUCH t = touchAhead(player, touchOf(sequence));
    if (tagOut) *tagOut = t.tag;
    return scoreTouch(player, t, facingOf(t), mirrored, dxOut, dzOut, facingOut);
}

int32_t BLOCK_findSequence(PLAYER *player) {
    if (!player || !player->actor) return 0;
    const ANIMSEQUENCE *winner = nullptr;
    const ANIMSEQUENCE_TAG *touch = nullptr;
    int32_t mirror = 0, dx = 0, dz = 0, facing = 0;
    float best = 0.0f;
    // Where the ball is at a touch depends on the touch's tick alone while the
    // forecast is not extended (an extension is the one thing a forecast
    // query writes, and a query that extends may read the state before it):
    // a sequence touching at the tick of the last one, with no record added
    // since before that one's query, takes its answer (and its validity,
    // which depends on the tick and the player alone) with its own tag.
    BLOCKTOUCH t{};
    int32_t lastTick = 0, lastCount = -1;
    for (const BLOCKCHOICE &choice : blockChoices()) {
        // The ball at the touch is the same for both mirrorings: one forecast.
        // So is the height at the touch: a ball passing above or below it
        // scores nothing either way, and a score of nothing never wins; nor
        // does a touch too far from the ball in both.
        const int32_t count = Ball.forecast.count;
        if (choice.touch->tick != lastTick || count != lastCount) {
            t = touchAhead(player, choice.touch);
            lastTick = choice.touch->tick, lastCount = count;
        }
        t.tag = choice.touch;
        if (!t.valid || heightMissed(t) || beyondReach(player, t)) continue;
        const int32_t toBall = facingOf(t);
        for (int32_t mirrored = 1; mirrored >= 0; --mirrored) {
            int32_t x = 0, z = 0, f = 0;
            const float score = scoreTouch(player, t, toBall, mirrored, &x, &z, &f);
            if (score > best)
                best = score, winner = choice.sequence, mirror = mirrored, dx = x, dz = z, facing = f, touch = t.tag;
        }
    }
    if (!winner) return 0;
    ACTOR *actor = player->actor;
    _ACTOR_playSeqStartFacing__X(actor, winner->id, facing, CHASETACKLE_callback, nullptr, 0, 0, mirror, player, 0,
                                 BLOCK_BLEND);
    _ACTOR_smoothBlip__X(actor, dx, dz, touch->tick);
    const int32_t collectAt = GAMETIME_getTimer() + touch->tick;
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_AUTOTACKLE, 1, 0, collectAt, mirror);
    return 1;
}

void PLAYERTASK_autoTackle(PLAYER *player) {
    if (!player || !player->actor) return;
    ACTOR *actor = player->actor;
    AUTOTACKLETASK *task = AUTOTACKLE_task(player);
    if (player->taskStep == 0) {
        task->ballMotion = Ball.motionCount;
        task->collectSeq = actor->sequence;
        player->ballMotionMark = Ball.motionCount;
        player->taskStep = 1;
        player->taskTimer = 0;
    }
    if (Ball.motionCount != task->ballMotion) return endToPositioning(player);
    const int32_t now = GAMETIME_getTimer();
    if (now < player->taskParam1) return;
    const ANIMSEQUENCE_TAG *touch = touchOf(task->collectSeq);
    if (!touch) return endToPositioning(player);
    // A ball an opponent has only just played is not kicked on at once.
    const PLAYER *kicker = Ball.lastKicker;
    if (!Ball.possessor && kicker && kicker->team != player->team && Ball.forecastClock < FRESH_KICK)
        player->kickLockoutTick = now - Ball.forecastClock + FRESH_KICK;
    REALDRIBBLE_launchDribbleTrap(player, const_cast<ANIMSEQUENCE *>(task->collectSeq), touch, actor->pos,
                                  actor->facing, player->taskParam2, actor->seqTime);
}
