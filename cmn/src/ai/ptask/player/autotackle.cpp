/*
 * Starts an automatic tackle when the ball will be low and close at the release tick of one
 * sequence, and fells whoever holds it. player_initCollisionDetection must run first: until it has
 * found that sequence and its release tag, PLAYER_tryAutotackle returns 0. A try forecasts the
 * ball to the release tick, checks carrier and predicted receiver, then plays the sequence, shifts
 * the tackler to meet the ball and sets the task that PLAYER_findBlocker looks for.
 */
#include "cmn/src/ai/ptask/player/autotackle.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/ptask/defend/tackle.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

enum { LOW_BALL = 16, TACKLE_REACH_SQ = 32 * 32, TACKLE_BLEND = 8, LOOSE_BALL_KIND = 9, RELEASE_KIND = 2 };
constexpr int32_t WALKING_SPEED = 65536;

PCOLLIDESEQS seqs{-1, -1, -1, -1, -1, -1, 0, 0, 0, 0};

// Brings an angle into -512 to 511: 600 becomes -424, and 512 becomes -512.
int32_t fold(int32_t a) { return ((a + 512) & 0x3FF) - 512; }

int32_t idOf(const char *name) {
    return ANIMSEQUENCE_sequenceExists(name) ? ANIMSEQUENCE_getSequenceIDFromName(name) : -1;
}

int32_t angleToBall(const ACTOR *actor) {
    DISTANGLE rec{};
    return GetRoughDistAngle(actor->pos, Ball.pos, &rec);
}

// The beaten carrier goes down and is stunned for the length of his fall.
void knockOver(PLAYER *carrier, int32_t a) {
    // The ball and the old task go first, so the carrier loses both even when he has no actor or
    // no fall to play.
    BALL_clearPossessorAccidental(carrier, 0);
    PLAYERTASK_end_task(carrier);
    ACTOR *actor = carrier->actor;
    if (!actor) return;
    // A carrier at exactly walking speed takes the standing fall.
    const int32_t id = actor->speed > WALKING_SPEED ? seqs.lose : seqs.loseStand;
    if (id < 0) return;
    _ACTOR_playSeqStartFacing__X(actor, id, angleToBall(actor), nullptr, nullptr, 0, 0, a < 0 ? 1 : 0, nullptr, 0,
                                 TACKLE_BLEND);
    PLAYERTASK_setTask(carrier, TASK_STUN, 1, 0, ANIMSEQUENCE_getSequenceTime(ANIMSEQUENCE_getSequence(id)), 0);
}

}  // namespace

void player_initCollisionDetection() {
    // Cleared first, so that a name missing from the table leaves -1 and not an id from an earlier
    // call.
    seqs = PCOLLIDESEQS{-1, -1, -1, -1, -1, -1, 0, 0, 0, 0};
    seqs.autoTackle = idOf("AUTO_TACKLE_0");
    seqs.lose = idOf("AUTO_TACKLE_LOSE");
    seqs.loseStand = idOf("AUTO_TACKLE_LOSE_STAND");
    seqs.turn180 = idOf("AUTO_TACKLE_180");
    seqs.collideSprint = idOf("COLLIDE_SPRINT");
    seqs.collideJog = idOf("COLLIDE_JOG");
    if (seqs.autoTackle < 0) return;
    const ANIMSEQUENCE_TAG *release =
        ANIMSEQUENCE_getTagFromSequence(ANIMSEQUENCE_getSequence(seqs.autoTackle), TAG_RELEASE, RELEASE_KIND);
    if (!release) return;
    seqs.hasRelease = 1;
    seqs.releaseTick = release->tick;
    seqs.releaseAngle = release->h[0];
    seqs.releaseDist = release->h[1];
}

const PCOLLIDESEQS &PLAYER_collisionSequences() { return seqs; }

int32_t PLAYER_canAutotackle() {
    const PLAYER *carrier = Ball.possessor;
    // A ball nobody holds is open to a tackle whatever the "AUTO_TACKLING" setting says.
    if (!carrier) return 1;
    if (carrier->task == TASK_ONETIMERTACKLE || VAR_getInt("AUTO_TACKLING") == 0) return 0;
    const ACTOR *actor = carrier->actor;
    if (!actor || !actor->sequence) return 0;
    const ANIMSEQUENCE_TAG *loose = ANIMSEQUENCE_getTagFromSequence(actor->sequence, TAG_LOOSE_BALL, LOOSE_BALL_KIND);
    if (!loose) return 0;
    // The tag's own tick opens the window and h[0] closes it, both included: with 10 and 20,
    // sequence times 10 to 20 pass.
    return actor->seqTime >= loose->tick && actor->seqTime <= loose->h[0] ? 1 : 0;
}

PLAYER *PLAYER_findBlocker(const PLAYER *player) {
    if (!player || !player->side) return nullptr;
    const TEAM *side = player->side;
    for (uint32_t i = 0; i < side->playerCount && i < TEAM_PLAYERS; ++i)
        if (PLAYER *p = side->roster[i]; p && p->task == TASK_AUTOTACKLE) return p;
    return nullptr;
}

// All refusals come before the first change, so a return of 0 leaves player, carrier and ball as
// they were.
int32_t PLAYER_tryAutotackle(PLAYER *player) {
    if (!seqs.hasRelease) return 0;
    ACTOR *actor = player->actor;
    PLAYER *carrier = Ball.possessor;
    const int32_t c = seqs.releaseTick;
    int32_t at[3] = {};
    BALL_forecastPosition(c, 1, at);
    if (at[1] >= LOW_BALL) return 0;
    if (carrier && GOALIE_isHoldingBall(carrier)) return 0;
    const int32_t dx = actor->pos[0] - at[0], dz = actor->pos[2] - at[2];
    // Measured to where the ball will be at the release tick, not to where it is now; exactly 32
    // away is too far.
    if (dx * dx + dz * dz >= TACKLE_REACH_SQ) return 0;
    if (!PLAYER_canAutotackle()) return 0;
    // With a release in 10 ticks, a receive predicted 8 ticks from now refuses the tackle and one
    // 11 ticks away does not.
    if (GOALIEDATA_IsPredictedBallReceiveValid() &&
        c >= GOALIEDATA_GetPredictedBallReceiveTime() - GAMETIME_getTimer())
        return 0;
    const int32_t toBall = angleToBall(actor);
    // The sign picks the mirrored version. The carrier's fall uses the opposite test, so the two
    // play opposite hands.
    const int32_t a = fold(actor->moveAngle - toBall);
    _ACTOR_playSeqStartFacing__X(actor, seqs.autoTackle, toBall, CHASETACKLE_callback, nullptr, 0, 0, a >= 0 ? 1 : 0,
                                 player, 0, TACKLE_BLEND);
    int32_t to[3];
    // Steps back from the forecast ball by the release distance along the release angle. Standing
    // there, the tackler has the ball at his contact point when the release tick comes.
    addpolarcoordxz(at, -seqs.releaseDist, toBall + seqs.releaseAngle, to);
    _ACTOR_smoothBlip__X(actor, to[0] - actor->pos[0], to[2] - actor->pos[2], c);
    if (carrier) knockOver(carrier, a);
    PLAYERTASK_end_task(player);
    // The task carries the release as an absolute game tick.
    PLAYERTASK_setTask(player, TASK_AUTOTACKLE, 1, 0, GAMETIME_getTimer() + c, a >= 0 ? 1 : 0);
    return 1;
}
