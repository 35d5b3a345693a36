// Player collisions: what a player running into the ball or into another
// player does without any task asking for it (see PLAYER_doCollisionDetection).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/player/autotackle.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

enum { COLLIDE_REACH = 48, COLLIDE_CONE = 128, COLLIDE_BLEND = 8 };
constexpr int32_t TOO_FAST = 7 * 65536, JOGGING = 5 * 65536, SLOW_CARRIER = 65536;

int32_t fold(int32_t a) { return ((a + 512) & 0x3FF) - 512; }

bool excepted(const PLAYER *player, const PLAYER *other) {
    return !player->pad && (player->collisionExceptions[0] == other || player->collisionExceptions[1] == other);
}

bool tryBlock(PLAYER *player) {
    const PLAYER *next = Ball.nextPossessor;
    if (!next || next->team == player->team || Ball.possessor || PLAYER_findBlocker(player)) return false;
    return BLOCK_findSequence(player) != 0;
}

// Whether any other player stands within reach: most ticks nobody does, and
// the nearest-player search and the rest can be passed by.  The rough length
// is never below the longer side, so a player outside the square around him
// is out of reach.
bool anyoneInReach(const PLAYER *player) {
    const int32_t *at = player->actor->pos;
    // -REACH < d < REACH for d = p - at is one unsigned compare of p less the
    // square's low side (the differences wrap alike).
    constexpr uint32_t SIDE = 2 * COLLIDE_REACH - 1;
    const uint32_t lowX = static_cast<uint32_t>(at[0]) - (COLLIDE_REACH - 1);
    const uint32_t lowZ = static_cast<uint32_t>(at[2]) - (COLLIDE_REACH - 1);
    // The player himself passes the square (he is at no distance from
    // himself): he is told apart only there, not for every other player.
#pragma GCC unroll 22
    for (const PLAYER &other : MEM_Players) {
        const ACTOR *a = other.actor;
        if (!a) continue;
        const uint32_t x = static_cast<uint32_t>(a->pos[0]) - lowX;
        if (x >= SIDE) continue;
        const uint32_t z = static_cast<uint32_t>(a->pos[2]) - lowZ;
        if (z >= SIDE || &other == player) continue;
        // The offsets from him, back from the square's low side.
        const int32_t dx = static_cast<int32_t>(x - (COLLIDE_REACH - 1));
        const int32_t dz = static_cast<int32_t>(z - (COLLIDE_REACH - 1));
        if (roughhypot(dx, dz) < COLLIDE_REACH) return true;
    }
    return false;
}

// Runs into the nearest player ahead of him: a collision move, then a stun
// for its length.
int32_t collideWithPlayer(PLAYER *player) {
    ACTOR *actor = player->actor;
    // Too fast a player runs into nobody.  What stands before this test in
    // the order below only reads (the nearest player, the switch, a length),
    // so it is made first and spares the search.
    const int32_t speed = actor->reqSpeed;
    if (speed >= TOO_FAST) return 0;
    if (!anyoneInReach(player)) return 0;
    PLAYER *other = SPATIAL_nearestPlayer(player);
    if (!other || !other->actor || VAR_getInt("COLLISION_DETECTION") == 0) return 0;
    DISTANGLE rec{};
    GetRoughDistAngle(actor->pos, other->actor->pos, &rec);
    if (rec.dist >= COLLIDE_REACH) return 0;
    if (excepted(player, other)) return 0;
    const PCOLLIDESEQS &seqs = PLAYER_collisionSequences();
    const bool slowCarrier = other == Ball.possessor && other->actor->speed <= SLOW_CARRIER;
    const bool jog = speed >= JOGGING && !slowCarrier;
    const int32_t id = jog ? seqs.collideJog : seqs.turn180;
    const int32_t heading = jog ? actor->moveAngle : actor->facing;
    const int32_t toOther = rec.angle;
    const int32_t d = fold(heading - toOther);
    if (d >= COLLIDE_CONE || d <= -COLLIDE_CONE || id < 0) return 0;
    _ACTOR_playSeqStartFacing__X(actor, id, toOther, nullptr, nullptr, 0, 0, d >= 0 ? 1 : 0, nullptr, 0,
                                 COLLIDE_BLEND);
    PLAYERTASK_end_task(player);
    PLAYERTASK_setTask(player, TASK_STUN, 1, 0, ANIMSEQUENCE_getSequenceTime(ANIMSEQUENCE_getSequence(id)), 0);
    return 1;
}

}  // namespace

int32_t PLAYER_doCollisionDetection(PLAYER *player) {
    if (!player || !player->actor) return 0;
    const ACTOR *actor = player->actor;
    if (!actor->sequence || actor->sequence->type != 1) return 0;
    if (tryBlock(player)) return 1;
    if (PLAYER_tryAutotackle(player)) return 1;
    return collideWithPlayer(player);
}
