// The deke's opponent: drawn into a chase tackle, or wrong-footed into a
// reaction beside the dribbler (see deke.h).
#include <bitset>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/deke.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

// Settles how a deke's opponent responds. Both entry points take him from the dribbler's active
// dribbling record and give up with 0 when there is none. One measures ball distance and angle,
// may roll against a tunable chance, and hands him the chase tackle task. The other follows a
// chain of reaction sequences linked through their info tags, picks the closest fitting one, plays
// it on his actor, slides him into place and stuns him. A result of 1 means his task has been
// replaced.
enum { ALWAYS_COMMITS = 64, AWAY = 300, NEAREST = 80, FACING = 300, SLIDE_TICKS = 12, REACTION_BLEND = 6,
       CHAIN_END = 0xFFFF };

// Bands the angle between deke and opponent by size only: 64 still reads the 0-degree chance, 65
// to 196 the 45-degree one, and 197 upward the 90-degree one.
const char *chanceKey(int32_t a) {
    a = std::abs(a);
    if (a > 196) return "DRIBBLE_KNOCK_90DEGREE_SUCCESS";
    if (a <= 64) return "DRIBBLE_KNOCK_0DEGREE_SUCCESS";
    return "DRIBBLE_KNOCK_45DEGREE_SUCCESS";
}

const ANIMSEQUENCE_TAG *infoOf(const ANIMSEQUENCE *s) { return ANIMSEQUENCE_getTagFromSequence(s, TAG_PLAYERINFO, 11); }

struct REACTION {
    const ANIMSEQUENCE *sequence = nullptr;
    int32_t place[3] = {0, 0, 0};
    int32_t facing = 0;
};

// The nearest reaction of the chain that leaves the opponent facing within
// 300 of his own facing.  The chain is walked for at most as many links as
// the table has sequences, and stops at an id outside the table or one seen
// before.
REACTION nearestReaction(const PLAYER *player, const PLAYER *opponent, int32_t first, int32_t leftFooted) {
    REACTION best;
    int32_t bestDist = NEAREST;
    const int32_t count = SequenceTable.count;
    std::bitset<CHAIN_END> seen;  // ids below the end mark; no allocation in the tick
    const int32_t sign = leftFooted ? -1 : 1;
    for (int32_t id = first, links = 0; id < CHAIN_END && links < count; ++links) {
        if (id < 0 || id >= count || seen.test(static_cast<size_t>(id))) break;
        seen.set(static_cast<size_t>(id));
        const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequence(id);
        const ANIMSEQUENCE_TAG *q = infoOf(s);
        if (!q) break;
        REACTION r;
        // The tag's h[0] is a distance and h[1] an angle from the dribbler's facing. A left-footed
        // deke negates the angles, which mirrors the place to his other side.
        r.sequence = s;
        addpolarcoordxz(player->actor->pos, static_cast<uint16_t>(q->h[0]), player->actor->facing + sign * q->h[1],
                        r.place);
        r.facing = player->actor->facing + sign * q->h[2];
        DISTANGLE d{};
        const int32_t dist = getroughdist(r.place, opponent->actor->pos, &d);
        const int32_t turn = DRIBBLE_wrap(r.facing - opponent->actor->facing);
        // The unsigned compare tests both ends at once: -300 gives 0 and 300 gives 600, both
        // accepted, while -301 wraps to a huge number and fails. The strict distance test keeps
        // the earlier link on a tie and refuses anything 80 or further away.
        if (static_cast<uint32_t>(turn + FACING) < 2 * FACING + 1 && dist < bestDist) {
            best = r;
            bestDist = dist;
        }
        // Read as unsigned, so a stored 0xFFFF equals CHAIN_END and ends the loop instead of
        // turning into -1.
        id = static_cast<uint16_t>(q->h[3]);
    }
    return best;
}

}  // namespace

int32_t DRIBBLE_dekeDefenderTackle(PLAYER *player) {
    DRIBBLESTATE *s = DRIBBLE_activeState(player);
    PLAYER *opponent = s ? s->dekeOpponent : nullptr;
    if (!opponent || !opponent->actor || opponent->pad) return 0;
    DISTANGLE r{};
    // Within 64 of the ball he commits whatever the angle, and no random number is drawn.
    if (getroughdist(Ball.pos, opponent->actor->pos, &r) >= ALWAYS_COMMITS) {
        DISTANGLE toOpponent{};
        const int32_t a = DRIBBLE_wrap(GetRoughDistAngle(player->actor->pos, opponent->actor->pos, &toOpponent) -
                                       s->dekeAngle);
        if (std::abs(a) > AWAY) return 0;
        const double roll = static_cast<double>(simrand()) / 65535.0;
        // The chance is the dribbler's: at 0.7, a roll of 0.5 returns 0 and a roll of 0.8 goes on
        // to the tackle.
        if (roll < static_cast<double>(VAR_getFloat(chanceKey(a)))) return 0;
    }
    PLAYERTASK_setTask(opponent, TASK_CHASETACKLE, 1, 0, 0, 0);
    return 1;
}

int32_t DRIBBLE_dekeDefenderMiss(PLAYER *player, const ANIMSEQUENCE *dekeSequence) {
    DRIBBLESTATE *s = DRIBBLE_activeState(player);
    PLAYER *opponent = s ? s->dekeOpponent : nullptr;
    if (!opponent || !opponent->actor || !dekeSequence) return 0;
    const ANIMSEQUENCE *playing = opponent->actor->sequence;
    const ANIMSEQUENCE_TAG *tag = infoOf(dekeSequence);
    if (!playing || playing->type != 1 || !tag) return 0;
    const int32_t leftFooted = s->leftFooted;
    const REACTION r = nearestReaction(player, opponent, static_cast<uint16_t>(tag->h[3]), leftFooted);
    if (!r.sequence) return 0;
    const ANIMSEQUENCE_TAG *hit = animseq_firstTag(r.sequence, TAG_HIT);
    // The slide is timed to end on the reaction's hit tick; without a usable one it takes 12
    // ticks.
    const int32_t ticks = hit && hit->tick > 0 ? static_cast<int32_t>(hit->tick) : static_cast<int32_t>(SLIDE_TICKS);
    ACTOR *a = opponent->actor;
    // Playing a sequence stops a slide: the slide is set after it.
    _ACTOR_playSeqStartFacing__X(a, r.sequence->id, r.facing, nullptr, nullptr, 0, 0, leftFooted, opponent, 0,
                                 REACTION_BLEND);
    _ACTOR_smoothBlip__X(a, r.place[0] - a->pos[0], r.place[2] - a->pos[2], ticks);
    // The stun task receives the reaction's own length as its time.
    PLAYERTASK_setTask(opponent, TASK_STUN, 1, 0, ANIMSEQUENCE_getSequenceTime(r.sequence), 0);
    return 1;
}
