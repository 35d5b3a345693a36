// The branch request at a branch point: the owner's wish as a move state
// and turn offset, the search for the best branch and the launch facing
// that makes its path pass through the destination (see aimove.h).
#include <cmath>

#include "cmn/src/actor/aimove.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

constexpr float PI = 3.14159265358979323846f;
// The shortest distance a jog starts for.
constexpr int32_t JOG_FROM = 97;

int32_t absolute(int32_t v) { return v < 0 ? -v : v; }

// The standing sequences, looked up by name once per loaded table.
struct NAMED {
    const char *name;
    ANIMSEQUENCE_NAMECACHE cache;
};
NAMED mStand{"M_STAND", {}}, fkStand{"FK_STAND", {}}, gStand{"G_STAND", {}}, mStandWithBall{"M_STAND_WBALL", {}};

int32_t seqId(NAMED &n) {
    const ANIMSEQUENCE *s = ANIMSEQUENCE_getSequenceFromNameCached(&n.cache, n.name);
    return s ? s->id : -1;
}


// The four standing ids together, taken again through their names whenever
// the table is not the one they were taken from (the names' own test).
struct STANDINGIDS {
    uint32_t generation = 0;
    const HASHTABLE *hash = nullptr;
    const ANIMSEQUENCE *sequences = nullptr;
    int32_t count = 0;
    int32_t id[4] = {-1, -1, -1, -1};
};
STANDINGIDS standingIds;
enum { M_STAND, FK_STAND, G_STAND, M_STAND_WBALL };

[[gnu::noinline]] void takeStandIds(uint32_t generation) {
    const ANIMSEQUENCE_TABLE &st = SequenceTable;
    standingIds = {generation, st.nameHash, st.sequences, st.count,
                   {seqId(mStand), seqId(fkStand), seqId(gStand), seqId(mStandWithBall)}};
}

// The four ids, each what seqId of its name gives now.
[[gnu::always_inline]] inline const int32_t *standIds() {
    const ANIMSEQUENCE_TABLE &st = SequenceTable;
    const STANDINGIDS &s = standingIds;
    const uint32_t generation = ANIMSEQUENCE_tableGeneration();
    if (s.generation != generation || s.hash != st.nameHash || s.sequences != st.sequences || s.count != st.count)
        takeStandIds(generation);
    return standingIds.id;
}

bool standing(const ANIMSEQUENCE *seq) {
    const int32_t *ids = standIds();
    if (!seq) return false;
    const int32_t id = seq->id;
    return id == ids[M_STAND] || id == ids[FK_STAND] || id == ids[G_STAND] || id == ids[M_STAND_WBALL];
}

bool is(const ANIMSEQUENCE *seq, int32_t which) { return seq && seq->id == standIds()[which]; }

bool ownedByGoalkeeper(const ACTOR *actor) {
    return actor->id < ACTOR_PLAYERS && actor->parent && static_cast<const PLAYER *>(actor->parent)->role == 0;
}

// Distance beyond which a wish to move starts a move.  While the loose ball
// is contested there is no attacking side, and the minimum holds.
int32_t startThreshold(const ACTOR *actor) {
    if (ownedByGoalkeeper(actor)) return 64;
    if (GameTactic != 0 && GameTactic != 1) return 48;
    const int32_t goalZ = Field.goalLineZ[Team[1 - GameTactic].end & 1];
    const float share = 320.0f * static_cast<float>(absolute(goalZ - actor->primaryDest[2])) / static_cast<float>(Field.length);
    const int32_t t = ANIMSEQUENCE_trunc(share);
    return t > 48 ? t : 48;
}

int32_t turnOffset(int32_t reqFace, int32_t target) {
    const int32_t r = ACTOR_fold(reqFace - target);
    if (absolute(r) < 129) return 0;
    if (r >= 129 && r <= 383) return 256;
    if (r <= -129 && r >= -383) return -256;
    return 512;
}

int32_t wantedState(const ACTOR *actor, int32_t dist) {
    const bool keeper = actor->moveLikeGoalie != 0, far = actor->secondarySet != 0;
    const int32_t speed = actor->reqSpeed;
    if (!keeper && speed > 0x6FFFF && (dist >= 401 || far)) return MOVE_SPRINT;
    if (speed > 0x4FFFF && (dist >= 193 || far)) return MOVE_RUN;
    if (speed > 0x2FFFF && (dist >= JOG_FROM || far)) return MOVE_JOG;
    if (!keeper && speed > 0xFFFF) return MOVE_WALK;
    return -1;
}

// Goalkeepers stand in their own set, everybody else in the outfield one.
// Holding the ball, both share one set, the stand with the ball and its
// moves: a keeper after his catch was put back in his own stand at once,
// whose hands hold nothing, and the ball he held lay at his feet.
bool holdsTheBall(ACTOR *actor, uint32_t flags) {
    return (flags & MOVESEQ_WITHBALL) && ACTOR_callbacks.controlsBall && ACTOR_callbacks.controlsBall(actor);
}

void repairStandingSet(ACTOR *actor) {
    if (_ACTOR_isBlendingBetweenTwoSequences__X(actor)) return;
    const uint32_t flags = actor->sequence ? actor->sequence->flags : 0;
    if (holdsTheBall(actor, flags)) return;
    int32_t id = -1;
    if (actor->moveLikeGoalie && !(flags & MOVESEQ_GOALIE))
        id = standIds()[Game.state == GAMESTATE_GOALKICK ? FK_STAND : G_STAND];
    else if (!actor->moveLikeGoalie && (flags & MOVESEQ_GOALIE))
        id = standIds()[M_STAND];
    if (id < 0) return;
    _ACTOR_playSeqMatchFacing__X(actor, id, nullptr, nullptr, 0, 1, 0, nullptr, 0, 16);
    actor->moveSeq = actor->sequence;
}

void classify(ACTOR *actor) {
    const int32_t *dest = actor->primaryDest;
    actor->moveTargetAngle = intatan(dest[0] - actor->x, dest[2] - actor->z);
    const int32_t dist = actor->destDist >> 16;
    actor->moveWanted = actor->reqSpeed > 0xFFFF && (dist > startThreshold(actor) || actor->secondarySet) ? 1 : 0;
    actor->moveTurnOffset = turnOffset(actor->reqFaceAngle, actor->moveTargetAngle);
    const int32_t state = actor->moveWanted ? wantedState(actor, dist) : -1;
    if (state >= 0) {
        actor->moveState = state;
        return;
    }
    actor->moveTargetAngle = actor->reqFaceAngle;
    actor->moveTurnOffset = 0;
    // A step carries the actor the rest of the way onto his destination, so
    // it is taken only within a step's reach: below the distance from which
    // a jog starts.  A goalkeeper asked below jogging speed for a place
    // farther off (he never walks) stands; a step there slid him the whole
    // way at several times a sprint's speed, the ball at his feet with him.
    const bool reach = !actor->moveWanted || dist < JOG_FROM;
    if (actor->reqSpeed > 0x10000 && dist >= 2 && reach && (is(actor->moveSeq, M_STAND) || is(actor->moveSeq, G_STAND))) {
        actor->moveState = MOVE_STEP;
    } else {
        actor->moveState = MOVE_STAND;
        actor->moveWanted = 0;
    }
}

// A standing actor turns toward the required facing a little each tick.
void turnOnTheSpot(ACTOR *actor) {
    const int32_t d = ACTOR_fold(actor->reqFaceAngle - actor->facing);
    if (d > 0) _ACTOR_blipFaceAngle__X(actor, actor->facing + MOVE_TURNSTEP);
    else if (d < 0) _ACTOR_blipFaceAngle__X(actor, actor->facing - MOVE_TURNSTEP);
}

// The step ends on the destination: the smooth blip carries the rest.
int32_t stepAngle(ACTOR *actor, const MOVEBRANCH *row, int32_t rel) {
    int32_t a = ACTOR_fold(actor->moveTargetAngle - actor->facing - rel + actor->moveTurnOffset);
    a = a < -65 ? -65 : a > 65 ? 65 : a;
    int32_t landing[3] = {actor->x, actor->y, actor->z};
    addpolarcoordxz(landing, row->dist, actor->facing + a + row->angle, landing);
    _ACTOR_smoothBlip__X(actor, actor->primaryDest[0] - landing[0], actor->primaryDest[2] - landing[2],
                         ANIMATE_sequenceTime(row->branch));
    return a;
}

// The standing sequence a standing sequence's branches are taken from.
const ANIMSEQUENCE *standingSource(const ANIMSEQUENCE *seq) {
    const ANIMSEQUENCE_TAG *in = ANIMSEQUENCE_getTagFromSequence(seq, TAG_BRIN, 15);
    const int32_t next = seq->next;
    const int32_t *ids = standIds();
    const bool back = (in && next == static_cast<uint16_t>(in->h[0])) || next == ids[M_STAND] ||
                      next == ids[G_STAND] || next == ids[M_STAND_WBALL];
    if (!back) return seq;
    const int32_t id = ids[(seq->flags & MOVESEQ_WITHBALL) ? M_STAND_WBALL : (seq->flags & MOVESEQ_GOALIE) ? G_STAND : M_STAND];
    return id < 0 ? seq : ANIMSEQUENCE_getSequence(id);
}

}  // namespace

int32_t ACTORTASK_move(ACTOR *actor, void *, ACTORBRANCH *out) {
    actor->moveSeq = actor->sequence;
    actor->moveRequest = 1.0f;
    if (actor->prescription) {
        actor->prescription = 0;
        return 0;
    }
    repairStandingSet(actor);
    actor->moveState = MOVE_RUN;
    classify(actor);
    if (actor->moveTaskState == 0) actor->moveTaskState = 1;
    else if (actor->moveTaskState != 1) return 0;
    const MOVEBRANCH *row = MOVE_findBranch(actor, actor->facing, actor->primaryDest, actor->secondarySet,
                                            actor->sequence, actor->seqTime, actor->moveTargetAngle,
                                            actor->moveState, actor->moveTurnOffset, actor->moveLikeDefender);
    if (!row) {
        if (standing(actor->moveSeq)) turnOnTheSpot(actor);
        return 0;
    }
    const MOVESHAPE shape = MOVE_branchShape(row);
    const int32_t rel = shape.endTurn;
    const ANIMSEQUENCE *branch = ANIMSEQUENCE_getSequence(row->branch);
    int32_t a;
    if (actor->moveState == MOVE_STEP)
        a = stepAngle(actor, row, rel);
    else if (actor->moveWanted)
        a = MOVE_launchAngle(actor, actor->facing, actor->moveTurnOffset, shape, actor->primaryDest) - actor->facing;
    else
        a = actor->moveTargetAngle - actor->facing - rel + actor->moveTurnOffset;
    a = ACTOR_fold(a);
    if (!actor->moveWanted && standing(actor->moveSeq) && absolute(a) >= MOVE_SPOTTURN) {
        turnOnTheSpot(actor);
        return 0;
    }
    actor->moveSeq = branch;
    out->sequence = branch;
    out->blend = row->blend;
    out->callback = MOVE_callback;
    out->data = actor;
    out->facing = actor->facing + a;
    return 1;
}

const MOVEBRANCH *MOVE_findBranch(ACTOR *actor, int32_t facing, const int32_t *destination, int32_t,
                                  const ANIMSEQUENCE *sequence, int32_t seqTime, int32_t targetAngle,
                                  int32_t moveState, int32_t turnOffset, int32_t likeDefender) {
    if (!sequence) return nullptr;
    const MOVEBRANCH *best = nullptr;
    int32_t bestError = 522;
    const uint32_t bit = MOVE_requestedBit(moveState, turnOffset, likeDefender);
    const int32_t desired = ACTOR_fold(targetAngle - facing + turnOffset);
    const bool anyTick = (sequence->flags & (MOVESEQ_STANDING | MOVESEQ_DEFENDER)) != 0;
    const ANIMSEQUENCE *source = anyTick ? standingSource(sequence) : sequence;
    const bool substituted = source != sequence;
    // The rows serving the requested state, in table order.
    const uint16_t *rows = nullptr, *end = nullptr;
    MOVE_branchRowsServing(source->id, bit, &rows, &end);
    // A row serving the requested state is scored by the facing it ends in;
    // a step request scores the steps out of the sequence itself by where
    // they land instead.
    auto byFacing = [&](const MOVEBRANCH *row) {
        if (substituted && bit == MOVEBIT_STAND) return;
        if (!anyTick && row->branchTick != seqTime) return;
        const int32_t error = absolute(ACTOR_fold(MOVE_branchShape(row).endTurn - desired));
        if (error < bestError) best = row, bestError = error;
    };
    if (bit == MOVEBIT_STEP) {
        // Only a step is scored by where it lands.
        int32_t bestDistance = inthypot(destination[0] - actor->x, destination[2] - actor->z) + 1;
        const auto self = sequence->id;
        for (const uint16_t *k = rows; k != end; k++) {
            const MOVEBRANCH *row = &gMoveBranches[*k];
            if (row->source != self) {
                byFacing(row);
                continue;
            }
            int32_t landing[3] = {actor->x, actor->y, actor->z};
            addpolarcoordxz(landing, row->dist, facing + row->angle, landing);
            const int32_t d = inthypot(destination[0] - landing[0], destination[2] - landing[2]);
            if (d < bestDistance) best = row, bestDistance = d;
        }
        return best;
    }
    for (const uint16_t *k = rows; k != end; k++) byFacing(&gMoveBranches[*k]);
    return best;
}

int32_t MOVE_findBestLaunchAngle(ACTOR *actor, int32_t facing, int32_t turnOffset, const ANIMSEQUENCE *branch,
                                 const int32_t *destination) {
    return MOVE_launchAngle(actor, facing, turnOffset, MOVE_shapeOf(branch), destination);
}

int32_t MOVE_launchAngle(ACTOR *actor, int32_t facing, int32_t turnOffset, const MOVESHAPE &shape,
                         const int32_t *destination) {
    const int32_t d = shape.runDist, g = shape.runAngle;
    if (d == 0) return facing;
    const int32_t at[3] = {actor->x, actor->y, actor->z};
    int32_t end[3];
    addpolarcoordxz(at, d, g + facing, end);
    const int32_t exit = facing + shape.endTurn - turnOffset;
    const float dx = static_cast<float>(destination[0] - at[0]), dz = static_cast<float>(destination[2] - at[2]);
    const float D2 = dx * dx + dz * dz;
    const float theta = static_cast<float>((g + facing) - exit);
    const float fd = static_cast<float>(d);
    const float c = fd * std::cos(theta * PI / 512.0f);
    const float radicand = c * c - fd * fd + D2;
    // No straight run after the branch reaches the destination's distance.
    if (!(radicand >= 0.0f)) return facing;
    const float L = -c + std::sqrt(radicand);
    int32_t p[3];
    addpolarcoordxz(end, ANIMSEQUENCE_trunc(L), exit, p);
    return facing + (intatan(destination[0] - at[0], destination[2] - at[2]) - intatan(p[0] - at[0], p[2] - at[2]));
}
