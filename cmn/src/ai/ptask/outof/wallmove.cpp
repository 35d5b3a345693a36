// The wall's shuffle sideways and its reaction to the kick (see wall.h).
#include <cstdint>

#include "core/intmath.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/ai/ptask/outof/wall.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"

namespace {

enum {
    SEQTYPE_WALLREACTION = 9,
    FLAG_NOTINNER = 0x1,  // kept from every member but the outer end
    FLAG_NOTOUTER = 0x2,  // kept from the outer end member
    NEAR_CROSSING = 24,
    ANGLE_WINDOW = 128,
    // Squared, to be compared with a squared distance without a root.
    SHUFFLE_REACH2 = 48 * 48,
    GLIDE_TICKS = 20,
    REACT_BLEND = 6,
    REACT_STARTS = 10,
};
// A fit must have a squared error below this, which is a combined miss of under 10000 units.
constexpr int64_t NO_FIT = 100000000;
const char *const SHUFFLE = "WALL5_SHUFFLE_L";
const char *const NO_CROSSING = "M_WALLJUMP2STAND_TURN0L";

void setStep(PLAYER *p, int32_t step) {
    p->taskStep = step;
    p->taskTimer = 0;
}

// A member this far from his spot, with the spot on the side the shuffle
// would take him further from, stays put.
bool refused(const ACTOR *a, int32_t direction) {
    const int32_t *spot = a->primaryDest;
    const int32_t dx = spot[0] - a->x, dz = spot[2] - a->z;
    // A spot 48 away gives 2304 and is still free to shuffle; only beyond that does the side
    // matter. The products are 64-bit so that long distances can't overflow.
    if (static_cast<int64_t>(dx) * dx + static_cast<int64_t>(dz) * dz <= SHUFFLE_REACH2) return false;
    // The sign of r tells on which side of his facing the spot lies. The sign of his own z then
    // turns the test round for walls at opposite ends, and a spot straight ahead refuses nothing.
    const int32_t r = ANIMSEQUENCE_fold(intatan(dx, dz) - a->facing);
    const int32_t z = a->z;
    if (direction == 1) return (r < 0 && z < 0) || (r > 0 && z > 0);
    return (r < 0 && z > 0) || (r > 0 && z < 0);
}

// Tag kind 11 of a group sequence names the next member's sequence. The id is read as unsigned and
// checked against the table before use; null ends the chain.
const ANIMSEQUENCE *partnerOf(const ANIMSEQUENCE *s) {
    const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequence(s, TAG_PLAYERINFO, 11);
    if (!t) return nullptr;
    const uint16_t next = static_cast<uint16_t>(t->h[3]);
    if (next == ANIMSEQ_NONE || next >= SequenceTable.count) return nullptr;
    return ANIMSEQUENCE_getSequence(next);
}

}  // namespace

// One member's call moves the whole wall. Everything is checked before anyone is changed, and a
// failed check returns just the caller to standing.
void WALL_shuffle(PLAYER *p) {
    const int32_t id = RESTART_seqId(SHUFFLE);
    const GAMEWALL &w = *GAME_wall();
    const int32_t size = w.size < WALL_MAXSIZE ? w.size : WALL_MAXSIZE;
    const int32_t direction = p->taskParam2;
    PLAYER *listed[WALL_MAXSIZE] = {};
    ACTOR *actors[WALL_MAXSIZE] = {};
    for (int32_t k = 0; k < size; ++k) {
        // The shuffle is led by the first entry. Direction 1 lists a wall of four as slots 3, 2,
        // 1, 0, so the lead comes from the other end and the animation is played mirrored.
        PLAYER *m = w.members[direction == 1 ? size - 1 - k : k];
        if (!m || !m->actor) {
            setStep(p, WALLSTEP_STAND);
            return;
        }
        listed[k] = m;
        actors[k] = m->actor;
    }
    // Also stops an empty wall here, before actors[0] and the middle entry are read.
    if (id < 0 || size < 1 || refused(p->actor, direction)) {
        setStep(p, WALLSTEP_STAND);
        return;
    }
    const ACTOR *middle = actors[size / 2];
    const int32_t toBall = ANIMSEQUENCE_fold(intatan(Ball.pos[0] - middle->x, Ball.pos[2] - middle->z));
    // The lead is turned first because the group animation starts from the facing it finds. The
    // angle is taken from the middle man, entry 2 in a wall of four or five, so the line as a
    // whole faces the ball.
    _ACTOR_blipFaceAngle__X(actors[0], toBall);
    _ACTOR_playMultiPlayerAnimMatchFacing__X(actors, size, id, 0, 0, GLIDE_TICKS, direction == 1, nullptr, nullptr,
                                             -1);
    const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(id);
    for (int32_t k = 0; k < size && s; ++k) {
        listed[k]->taskParam1 = s->id;
        // Until now taskParam2 held the shuffle direction; from here the playing step reads it as
        // the step to go back to. Each member notes his own sequence, since the partners play
        // different ones.
        listed[k]->taskParam2 = WALLSTEP_STAND;
        setStep(listed[k], WALLSTEP_PLAYING);
        s = partnerOf(s);
    }
}

void WALL_react(PLAYER *p) {
    const FREEKICKDATA &fk = g_FreeKickData;
    const ACTOR *a = p->actor;
    const ANIMSEQUENCE *reaction = nullptr;
    int32_t mirror = 0;
    if (fk.wallCrossingTick > 0) {
        const int32_t height = fk.wallCrossing[1] - a->y;
        int32_t distance = 0, angle = 0;
        // A crossing exactly over his position has no direction, so distance and angle stay 0.
        if (fk.wallCrossing[0] != a->x || fk.wallCrossing[2] != a->z) {
            DISTANGLE rec{};
            angle = (GetRoughDistAngle(a->pos, fk.wallCrossing, &rec) - a->facing) & 1023;
            distance = rec.dist;
        }
        // An angle of 900 is on the mirrored side and 100 is not; 0 counts as mirrored.
        mirror = angle == 0 || angle >= 512 ? 1 : 0;
        const GAMEWALL &w = *GAME_wall();
        const int32_t last = (w.size < WALL_MAXSIZE ? w.size : WALL_MAXSIZE) - 1;
        // Mirroring swaps the ends: slot 0 is the outer man when mirrored, the last used slot
        // otherwise.
        const int32_t outer = mirror ? w.members[0] == p : last >= 0 && w.members[last] == p;
        reaction = WALL_getBestAnimation(p, outer, mirror, distance, height, angle);
    } else {
        const int32_t id = RESTART_seqId(NO_CROSSING);
        reaction = id >= 0 ? ANIMSEQUENCE_getSequence(id) : nullptr;
    }
    if (!reaction) {
        setStep(p, WALLSTEP_STAND);
        return;
    }
    // Starting 0 to 9 ticks into the sequence keeps members with the same reaction out of step.
    // The draw is made only once a reaction is found.
    const int32_t start = static_cast<int32_t>(simrand() % REACT_STARTS);
    _ACTOR_playSeqMatchFacing__X(p->actor, reaction->id, nullptr, nullptr, 0, 1, mirror, nullptr, start, REACT_BLEND);
    p->taskParam1 = reaction->id;
    p->taskParam2 = WALLSTEP_STAND;
    setStep(p, WALLSTEP_PLAYING);
}

const ANIMSEQUENCE *WALL_getBestAnimation(const PLAYER *, int32_t outerEnd, int32_t mirror, int32_t distance,
                                          int32_t height, int32_t angle) {
    // Tag angles are stored for the unmirrored sequence. A mirrored crossing at 900 becomes -900,
    // and a tag at 100 then differs by 1000, which wraps to 24 and fits.
    const int32_t want = mirror ? -angle : angle;
    int64_t best = NO_FIT;
    const ANIMSEQUENCE *result = nullptr;
    // The search keeps its own place between the two calls, so don't start another sequence search
    // inside this loop.
    for (const ANIMSEQUENCE *s = ANIMSEQUENCE_searchForFirstSequence(SEQTYPE_WALLREACTION, 0xFFFFFFFFu, 0, nullptr, 1.0f);
         s; s = ANIMSEQUENCE_searchForNextSequence()) {
        if (s->flags & (outerEnd ? FLAG_NOTOUTER : FLAG_NOTINNER)) continue;
        const ANIMSEQUENCE_TAG *t = ANIMSEQUENCE_getTagFromSequence(s, TAG_BALLPOS, 2);
        if (!t) continue;
        // At 24 or nearer the angle says little, so only distance and height decide.
        if (distance > NEAR_CROSSING) {
            int32_t diff = (t->h[0] - want) & 1023;
            if (diff > 512) diff = 1024 - diff;
            if (diff >= ANGLE_WINDOW) continue;
        }
        const int64_t dd = static_cast<int64_t>(static_cast<uint16_t>(t->h[1])) - distance;
        const int64_t dh = static_cast<int64_t>(static_cast<uint16_t>(t->h[2])) - height;
        const int64_t error = dd * dd + dh * dh;
        // For distance 100 and height 20, a tag of 90 and 30 scores 100 + 100 = 200. On a tie the
        // sequence found first stays.
        if (error < best) best = error, result = s;
    }
    return result;
}
