// The two-player tackle searches (see gktacklescore.h).
#include "cmn/src/ai/ptask/defend/gktacklescore.h"

#include <cstdlib>
#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/defend/chasetackle.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Angles here run 1024 to a full turn, so FACING_LIMIT is 45 degrees. BALL_TOO_HIGH is the first
// forecast height that is refused: 16 still passes.
enum { TAGKIND_MARK = 0, TAGKIND_PLAYERINFO = 11, BALL_TOO_HIGH = 17, FACING_LIMIT = 128, KEEPER_END = 1 };
constexpr float NO_DISTANCE = 0.001f;

typedef float (*SCOREFN)(PLAYER *, PLAYER *, const ANIMSEQUENCE *, int32_t, int32_t *, int32_t *, int32_t *);

// Reads the partner's id from word 3 of the sequence's own tag. Taken as 16 unsigned bits, the id
// cannot be negative, so the table count is the one bound to check before the lookup.
const ANIMSEQUENCE *partnerOf(const ANIMSEQUENCE *seq) {
    const ANIMSEQUENCE_TAG *own = seq ? ANIMSEQUENCE_getTagFromSequence(seq, TAG_PLAYERINFO, TAGKIND_PLAYERINFO) : nullptr;
    if (!own) return nullptr;
    const uint16_t id = static_cast<uint16_t>(own->h[3]);
    if (id == ANIMSEQ_NONE || id >= SequenceTable.count) return nullptr;
    return ANIMSEQUENCE_getSequence(id);
}

int32_t distanceXZ(const int32_t *a, const int32_t *b) { return inthypot(b[0] - a[0], b[2] - a[2]); }

// Root motion of a sequence from its start to a queried tick, as a whole
// distance and an angle relative to its start facing.
void rootMotion(const ANIMSEQUENCE *seq, int32_t to, int32_t mirrored, int32_t *dist, int32_t *angle) {
    // The query yields floats, converted once at the end, so the callers can stay in integer polar
    // coordinates. The mirror flag goes into the query itself, so callers must not flip the
    // returned angle again.
    float d = 0.0f, turns = 0.0f;
    ANIMSEQUENCE_getSequenceTimeDistAngle(seq, ANIMSEQ_QSTART, to, 0, 0, mirrored, 65536, &d, &turns);
    ANIMSEQUENCE_floatToIntDistAngle(dist, angle, d, turns);
}

// out = from - polar(dist, angle) on x and z; y 0.
void backFrom(const int32_t *from, int32_t dist, int32_t angle, int32_t *out) {
    // Undoes a polar step: given where a motion ends, this finds where it must have begun.
    int32_t off[3] = {0, 0, 0};
    polarcoordxz(dist, angle, off);
    out[0] = from[0] - off[0];
    out[1] = 0;
    out[2] = from[2] - off[2];
}

// Turns a distance into a score where nearer is higher: distance 4 gives 0.25, distance 1 gives 1.
// Distance 0 counts as 0.001 and gives about 1000, which beats every whole distance without
// dividing by zero.
float inverse(int32_t d) { return 1.0f / (d > 0 ? static_cast<float>(d) : NO_DISTANCE); }

// A goalkeeper's tackle must keep both its contact and its end inside the
// penalty area (either end: the box is tested on |x| and |z|).
bool staysInBox(const ANIMSEQUENCE *seq, int32_t mirrored, const int32_t *start, int32_t facing) {
    for (int32_t to : {ANIMSEQ_QEND, ANIMSEQ_QCONTACT}) {
        int32_t d = 0, a = 0, at[3] = {0, 0, 0};
        rootMotion(seq, to, mirrored, &d, &a);
        addpolarcoordxz(start, d, facing + a, at);
        at[0] = std::abs(at[0]);
        at[2] = std::abs(at[2]);
        if (!FIELD_inSpecifiedPenaltyBox(KEEPER_END, at)) return false;
    }
    return true;
}

// This wrapper and the next give both scorers the SCOREFN signature that findBest calls.
float scoreTackle(PLAYER *t, PLAYER *e, const ANIMSEQUENCE *seq, int32_t mirrored, int32_t *dxOut, int32_t *dzOut,
                  int32_t *facingOut) {
    return TACKLE_scoreAnim(t, e, seq, mirrored, dxOut, dzOut, facingOut);
}
// The point's three words are written through the first pointer alone. That works because findBest
// passes the start of a three-word array, so the two unnamed outputs are filled as well.
float scoreMiss(PLAYER *t, PLAYER *e, const ANIMSEQUENCE *seq, int32_t mirrored, int32_t *pointOut, int32_t *,
                int32_t *) {
    return TACKLE_scoreMissAnim(t, e, seq, mirrored, pointOut);
}

// The search both finders share: the winner's outputs are the scorer's
// three words.
int32_t findBest(PLAYER *t, PLAYER *e, int32_t type, int32_t flags, SCOREFN score, int32_t *seqOut,
                 int32_t *mirrorOut, int32_t *outA, int32_t *outB, int32_t *outC) {
    // Set before the player checks, so a caller reading only the id sees -1 for missing players
    // too.
    if (seqOut) *seqOut = -1;
    if (!t || !e || !t->actor || !e->actor) return 0;
    float best = 0.0f;
    int32_t found = 0;
    // The next call takes no handle, so the search position is kept outside this loop. A scorer
    // must not begin a sequence search of its own.
    for (ANIMSEQUENCE *s = ANIMSEQUENCE_searchForFirstSequence(type, static_cast<uint32_t>(flags), 0, nullptr, 1.0f); s;
         s = ANIMSEQUENCE_searchForNextSequence()) {
        for (int32_t mirrored : {1, 0}) {
            int32_t words[3] = {0, 0, 0};
            const float v = score(t, e, s, mirrored, &words[0], &words[1], &words[2]);
            // Since best starts at 0, an unusable sequence never counts as found. A tie keeps the
            // earlier candidate: 0.25 mirrored followed by 0.25 unmirrored leaves the mirrored
            // one.
            if (!(v > best)) continue;
            best = v;
            found = 1;
            // This returns before the other outputs are written, so they keep the caller's values
            // even though a sequence fits.
            if (!seqOut) return 1;
            *seqOut = s->id;
            if (mirrorOut) *mirrorOut = mirrored;
            if (outA) *outA = words[0];
            if (outB) *outB = words[1];
            if (outC) *outC = words[2];
        }
    }
    return found;
}

}  // namespace

// The tag returned belongs to the partner sequence, not to the one passed in. Both scorers read
// distance from h[0], angle from h[1] and facing offset from h[2].
const ANIMSEQUENCE_TAG *TACKLE_partnerInfo(const ANIMSEQUENCE *seq) {
    const ANIMSEQUENCE *partner = partnerOf(seq);
    return partner ? ANIMSEQUENCE_getTagFromSequence(partner, TAG_PLAYERINFO, TAGKIND_PLAYERINFO) : nullptr;
}

int32_t TACKLE_partnerLength(const ANIMSEQUENCE *seq) {
    const ANIMSEQUENCE *partner = partnerOf(seq);
    return partner ? ANIMSEQUENCE_getSequenceTime(partner) : 0;
}

float TACKLE_scoreAnim(PLAYER *t, PLAYER *e, const ANIMSEQUENCE *seq, int32_t mirrored, int32_t *dxOut,
                       int32_t *dzOut, int32_t *facingOut) {
    if (!t || !e || !t->actor || !e->actor || !seq) return 0.0f;
    if (!ANIMSEQUENCE_getTagFromSequence(seq, TAG_TACKLER, TAGKIND_MARK)) return 0.0f;
    // Everything is judged at the contact tick: the ball is forecast this far ahead, and the root
    // motion below is measured to the same moment.
    const int32_t c = ANIMSEQUENCE_getBallContactTime(seq);
    int32_t ball[3] = {Ball.pos[0], Ball.pos[1], Ball.pos[2]};
    if (Ball.controller == e) TACKLE_forecastPositionAnimControl(c, ball);
    else BALL_forecastPosition(c, 1, ball);
    if (ball[1] >= BALL_TOO_HIGH) return 0.0f;
    const ANIMSEQUENCE_TAG *q = TACKLE_partnerInfo(seq);
    if (!q) return 0.0f;
    // Mirroring flips the angles read from the tag. The root motion angle is left alone because
    // its query already had the flag.
    const int32_t sign = mirrored ? -1 : 1;
    // With the tacklee facing 300 and an offset of 40, the tackler starts at 260 unmirrored and at
    // 340 mirrored.
    const int32_t facing = e->actor->facing - sign * q->h[2];
    // Facing and correction are written before the later tests, so they can be filled although the
    // score is 0. Callers must go by the score.
    if (facingOut) *facingOut = facing;
    int32_t d = 0, a = 0;
    rootMotion(seq, ANIMSEQ_QCONTACT, mirrored, &d, &a);
    int32_t start[3] = {0, 0, 0}, partner[3] = {0, 0, 0};
    // Two answers to the same question, where the tackler should stand now: start puts his contact
    // on the forecast ball, partner puts the tacklee where the paired sequence expects him.
    backFrom(ball, d, facing + a, start);
    backFrom(e->actor->pos, static_cast<uint16_t>(q->h[0]), facing + sign * q->h[1], partner);
    const int32_t *at = t->actor->pos;
    if (dxOut) *dxOut = start[0] - at[0];
    if (dzOut) *dzOut = start[2] - at[2];
    if (std::abs(facing - t->actor->facing) > FACING_LIMIT) return 0.0f;
    const bool keeper = t->role == 0;
    if (keeper && !staysInBox(seq, mirrored, start, facing)) return 0.0f;
    // The variables count steps of 16 units: a value of 3 accepts distances up to 47. Role 0, the
    // goalkeeper, has his own pair.
    const int32_t tacklerTol = 16 * VAR_getInt(keeper ? "STRIPPER_BLIP_TOLERANCE" : "TACKLER_BLIP_TOLERANCE");
    const int32_t tackleeTol = 16 * VAR_getInt(keeper ? "STRIPPEE_BLIP_TOLERANCE" : "TACKLEE_BLIP_TOLERANCE");
    const int32_t toStart = distanceXZ(at, start), toPartner = distanceXZ(at, partner);
    if (!(toStart < tacklerTol && toPartner < tackleeTol)) return 0.0f;
    // Both errors share one score, so 10 to the start and 30 to the partner place give 1/40. A fit
    // good for the ball alone can lose to a balanced one.
    return inverse(toStart + toPartner);
}

float TACKLE_scoreMissAnim(PLAYER *t, PLAYER *e, const ANIMSEQUENCE *seq, int32_t mirrored, int32_t *pointOut) {
    if (!t || !e || !t->actor || !e->actor || !seq) return 0.0f;
    if (!ANIMSEQUENCE_getTagFromSequence(seq, TAG_TACKLEE, TAGKIND_MARK)) return 0.0f;
    const ANIMSEQUENCE_TAG *q = TACKLE_partnerInfo(seq);
    if (!q) return 0.0f;
    // The roles are reversed here: the sequence is the tacklee's part, so the tackler's place is
    // found by stepping forward from the tacklee along his own facing.
    const int32_t sign = mirrored ? -1 : 1;
    int32_t place[3] = {0, 0, 0};
    addpolarcoordxz(e->actor->pos, static_cast<uint16_t>(q->h[0]), e->actor->facing + sign * q->h[1], place);
    place[1] = 0;
    if (pointOut)
        for (int32_t i = 0; i < 3; ++i) pointOut[i] = place[i];
    const int32_t d = distanceXZ(t->actor->pos, place);
    // A hit at tick 0 or before gives no time to cover any distance.
    const int32_t hit = ANIMSEQUENCE_getHitTime(seq);
    if (hit <= 0) return 0.0f;
    // Tests the speed needed, fractions included: 50 units by tick 20 is 2.5 a tick, which passes
    // when the variable is above 2.5.
    if (!(static_cast<float>(d) / static_cast<float>(hit) < VAR_getFloat("TACKLER_MISS_BLIP_TOLERANCE"))) return 0.0f;
    return inverse(d);
}

int32_t TACKLE_findBest(PLAYER *tackler, PLAYER *tacklee, int32_t type, int32_t flags, int32_t *seqOut,
                        int32_t *mirrorOut, int32_t *dxOut, int32_t *dzOut, int32_t *facingOut) {
    return findBest(tackler, tacklee, type, flags, scoreTackle, seqOut, mirrorOut, dxOut, dzOut, facingOut);
}

int32_t TACKLE_findBestMiss(PLAYER *tackler, PLAYER *tacklee, int32_t type, int32_t flags, int32_t *seqOut,
                            int32_t *mirrorOut, int32_t *pointOut) {
    // Cleared whatever the search finds, so it is also 0 after a failed one.
    if (tackler) tackler->taskParam1 = 0;
    // The point's three words come back as the scorer's three outputs.
    return findBest(tackler, tacklee, type, flags, scoreMiss, seqOut, mirrorOut, pointOut,
                    pointOut ? pointOut + 1 : nullptr, pointOut ? pointOut + 2 : nullptr);
}
