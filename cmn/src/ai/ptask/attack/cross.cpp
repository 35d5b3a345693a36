// The cross planner, its choice of sequence and the wait's callback (see
// cross.h).
#include "cmn/src/ai/ptask/attack/cross.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/ptask/attack/evalball.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/recvplanutil.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mathematics/planar.h"

namespace {

// Turns a launched cross into a meeting of two players at one contact point. PLANB_executeCross
// picks attacker and defender, decides which of them meets the ball, and has CROSS_getBestCrossSeq
// choose his sequence and any wait before it. The contact of that sequence then overwrites the
// kick's target and time, so ball and player arrive together. The other player is slid into the
// matching partner sequence or sent running. Every placement is a distance and angle from the main
// player, turned by the cross heading and negated when mirrored.
enum { PLAYERINFOKIND = 11, KICKSPECKIND = 12, TASK_HELD = 9 };
constexpr int32_t MAX_SPEED = 45 << 16;

int32_t side(int32_t angle, int32_t mirror) { return mirror ? -angle : angle; }

// The pair of a cross sequence: its touch, its partner sequence with the
// partner's placement, and its kick contact.
struct CROSSPAIR {
    PLANB_TRAP touch;
    const ANIMSEQUENCE *partner;
    const ANIMSEQUENCE_TAG *place, *kick;
};

bool pairOf(ANIMSEQUENCE *seq, CROSSPAIR *out) {
    // The pair is usable only with all its parts: a touch, a kick contact, and a partner sequence
    // that has a placement tag of its own. On false, out may be partly filled.
    if (!PLANB_trapOf(seq, &out->touch)) return false;
    const ANIMSEQUENCE_TAG *info = ANIMSEQUENCE_getTagFromSequence(seq, TAG_PLAYERINFO, PLAYERINFOKIND);
    out->kick = ANIMSEQUENCE_getTagFromSequence(seq, TAG_KICKSPEC, KICKSPECKIND);
    if (!info || !out->kick) return false;
    // The id is read as unsigned, so a negative halfword becomes a large number and fails the
    // table check instead of indexing below the table.
    const int32_t id = static_cast<uint16_t>(info->h[3]);
    out->partner = id < SequenceTable.count ? ANIMSEQUENCE_getSequence(id) : nullptr;
    out->place = out->partner ? ANIMSEQUENCE_getTagFromSequence(out->partner, TAG_PLAYERINFO, PLAYERINFOKIND) : nullptr;
    return out->place != nullptr;
}

// The actor starts seq facing `facing`, mirrored, after "CROSS_WAIT" when
// it must wait first.
void startAfterWait(ACTOR *actor, const ANIMSEQUENCE *seq, int32_t facing, int32_t mirror, int32_t wait) {
    const ANIMSEQUENCE *pause = wait > 0 ? ANIMSEQUENCE_getSequenceFromName("CROSS_WAIT") : nullptr;
    if (!pause) {
        _ACTOR_playSeqStartFacing__X(actor, seq->id, facing, nullptr, nullptr, 0, 1, mirror, nullptr, 0, 8);
        return;
    }
    // The pause is entered late so that just the wanted ticks remain: a 60-tick pause with a wait
    // of 20 starts at tick 40. A wait longer than the pause starts it at 0.
    const int32_t from = ANIMSEQUENCE_getSequenceTime(pause) - wait;
    // The sequence to follow travels as the callback's data; CROSS_callback returns its id when
    // the pause ends.
    _ACTOR_playSeqStartFacing__X(actor, pause->id, facing, CROSS_callback, nullptr, 0, 1, mirror,
                                 const_cast<ANIMSEQUENCE *>(seq), from > 0 ? from : 0, 8);
}

void placePartner(PLAYER *partner, const PLAYER *main, const CROSSPAIR &pair, const int32_t *target, int32_t c,
                  int32_t mirror, int32_t wait) {
    ACTOR *actor = partner->actor;
    // Ticks from now to the contact: a touch at tick 30 after a wait of 20 gives 50. The slide and
    // the run are both timed by it.
    const int32_t span = pair.touch.tick + wait;
    int32_t p[3] = {0, 0, 0};
    addpolarcoordxz(PLANB_pos(main), static_cast<uint16_t>(pair.place->h[0]), c + side(pair.place->h[1], mirror), p);
    if (PLANB_dist(actor->pos, p) < CROSS_PARTNER_REACH) {
        _ACTOR_smoothBlip__X(actor, p[0] - actor->pos[0], p[2] - actor->pos[2], span);
        startAfterWait(actor, pair.partner, c + side(pair.place->h[2], mirror), mirror, wait);
        PLAYERTASK_end_task(partner);
        // Held through the wait and the whole partner sequence, so that no other task moves him
        // before it is over.
        PLAYERTASK_setTask(partner, TASK_HELD, 1, 0, ANIMSEQUENCE_getSequenceTime(pair.partner) + wait, 0);
        return;
    }
    PLAYERTASK_end_task(partner);
    // The run's parameter is the contact tick, at which PLAYERTASK_crossRun gives up the task.
    PLAYERTASK_setTask(partner, TASK_CROSSRUN, 0, 0, PLANB_now() + span, 0);
    const int32_t dest[3] = {target[0], target[1], target[2]};
    _ACTOR_setPrimaryDest__X(actor, dest);
    _ACTOR_setSecondaryDest__X(actor, dest);
    _ACTOR_setReqSpeed__X(actor, 7 << 16, 0);
    _ACTOR_facePos__X(actor, dest);
}

}  // namespace

CROSSSTATE *CROSS_state(PLAYER *player) { return reinterpret_cast<CROSSSTATE *>(player->taskLocal); }

ANIMSEQUENCE *CROSS_getBestCrossSeq(PLAYER *, PLAYER *player, PLAYER *, int32_t angle, int32_t mirror, int32_t *wait,
                                    uint32_t flags) {
    const int32_t half = Field.halfLength;
    // Halfway between the goal area's edge and the spot, measured from the goal line. With the
    // spot at 576 and a goal area 288 deep, 144 + 288 = 432 inside the line.
    const int32_t line = half - ((Field.spotDist - Field.goalAreaDepth) / 2 + Field.goalAreaDepth);
    int32_t bestError = 160000, contact[3] = {0, 0, 0}, contactTick = 0;
    ANIMSEQUENCE *best = nullptr;
    for (ANIMSEQUENCE *s = ANIMSEQUENCE_searchForFirstSequence(12, flags, 1, nullptr, 1.0f); s;
         s = ANIMSEQUENCE_searchForNextSequence()) {
        PLANB_TRAP t;
        if (!PLANB_trapOf(s, &t)) continue;
        int32_t p[3] = {0, 0, 0};
        addpolarcoordxz(PLANB_pos(player), t.distance, angle + side(t.angle, mirror), p);
        // A low contact reached after many ticks needs a high lob; sequences whose flight would
        // peak at CROSS_MAX_PEAK or above are passed over.
        if (BALL_getTargetTimePeakHeight(Ball.pos[1], t.height, t.tick) >= CROSS_MAX_PEAK) continue;
        const int32_t z = std::abs(p[2]), err = std::abs(z - line);
        // The absolute z makes both ends alike. Contacts as far out as the spot, or farther, are
        // refused, and on equal error the earlier sequence stays.
        if (err < bestError && z > half - Field.spotDist) {
            bestError = err;
            best = s;
            contact[0] = p[0], contact[1] = t.height, contact[2] = p[2];
            contactTick = t.tick;
        }
    }
    if (!best) return nullptr;
    *wait = 0;
    // If the ball would have to fly faster than MAX_SPEED to be there in time, the player waits
    // for it: 70 ticks at top speed against a contact at tick 50 gives a wait of 20.
    if (BALL_getSpeedFromTargetTime(0, contact, contactTick) > MAX_SPEED) {
        const int32_t w = BALL_getTimeFromTargetSpeed(Ball.pos, contact, MAX_SPEED) - contactTick;
        *wait = w > 0 ? w : 0;
    }
    return best;
}

PLAYER *PLANB_executeCross(PLAYER *passer, int32_t *target, int32_t *time, int32_t *) {
    if (!passer || !passer->side || !passer->side->opponent) return nullptr;
    PLAYER *attacker = EVALBALL_findBestReceiverForCross(passer, target);
    PLAYER *defender = attacker ? player_closest_to(PLANB_pos(attacker), passer->side->opponent, 0, nullptr) : nullptr;
    if (!attacker || !defender) return nullptr;
    // The point on the goal line straight ahead of the attacker, at his own x, so c is a heading
    // along the pitch and not toward the goal's centre.
    const int32_t line[3] = {PLANB_pos(attacker)[0], 0, Field.goalLineZ[1 - passer->side->end]};
    const int32_t c = PLANB_angle(PLANB_pos(attacker), line);
    // The sequence is mirrored when the ball lies on the negative side of that heading.
    const int32_t mirror = DRIBBLE_wrap(PLAYER_getAngleToBall(attacker) - c) < 0 ? 1 : 0;
    PLAYER *main = attacker, *partner = defender;
    uint32_t flag = CROSSSEQ_FINISH;
    // A larger absolute z is nearer a goal line. The attacker finishes only if he is strictly
    // nearer than the defender; a tie goes to the defender, who clears.
    if (std::abs(PLANB_pos(defender)[2]) < std::abs(PLANB_pos(attacker)[2])) {
        DRIBBLE_setupShot(attacker, c, 0, 1, 0.2f);
    } else {
        main = defender, partner = attacker, flag = CROSSSEQ_CLEAR;
        int32_t back[3] = {0, 0, 0};
        // A first clearance aim, straight back from the heading. It is replaced below once the
        // contact is known.
        addpolarcoordxz(PLANB_pos(defender), CROSS_CLEAR_DISTANCE, c + 512, back);
        DRIBBLE_setupCrossClearTargetTime(defender, back, CROSS_CLEAR_TIME, 0, 0, 0, defender->side->opponent->index);
    }
    int32_t wait = 0;
    CROSSPAIR pair;
    ANIMSEQUENCE *s = CROSS_getBestCrossSeq(passer, main, partner, c, mirror, &wait, flag);
    // Target and time are still untouched here, so a null return leaves the caller's kick as it
    // was.
    if (!s || !pairOf(s, &pair)) return nullptr;
    const PLANB_TRAP &tag = pair.touch;
    startAfterWait(main->actor, s, c, mirror, wait);
    // The same placement formula that CROSS_getBestCrossSeq used to judge the sequence, so the
    // kick is aimed at the contact that was chosen.
    addpolarcoordxz(PLANB_pos(main), tag.distance, c + side(tag.angle, mirror), target);
    target[1] = tag.height;
    *time = tag.tick + wait;
    PLAYERTASK_end_task(main);
    // Task 60 reads the contact tick from its first parameter and the mirroring from its second.
    PLAYERTASK_setTask(main, TASK_RECEIVECROSS, 0, 0, PLANB_now() + tag.tick + wait, mirror);
    BALL_setDribblePossessor(main);
    placePartner(partner, main, pair, target, c, mirror, wait);
    // True only when the defender won the choice.
    if (main->team != passer->team) {
        // The clearance along the ball's path, from the kick's contact.
        int32_t k[3] = {0, 0, 0};
        addpolarcoordxz(PLANB_pos(main), static_cast<uint16_t>(pair.kick->h[2]), c + side(pair.kick->h[1], mirror), k);
        // Filled after the task has been set, because the record lies in the player's task-local
        // area. CROSS_reissueKick reads it back at the contact.
        CROSSSTATE *st = CROSS_state(main);
        addpolarcoordxz(PLANB_pos(main), CROSS_CLEAR_DISTANCE, PLANB_angle(target, k), st->clearTarget);
        st->clearTime = CROSS_CLEAR_TIME;
        DRIBBLE_setupCrossClearTargetTime(main, st->clearTarget, CROSS_CLEAR_TIME, 0, 0, 0,
                                          main->side->opponent->index);
    }
    return main;
}

int32_t CROSS_callback(int32_t, int32_t defaultNext, void **outNextCallback, void *data, int32_t *,
                       int32_t *inoutStartTick, int32_t *) {
    // The callback serves one change of sequence, so it removes itself.
    if (outNextCallback) *outNextCallback = nullptr;
    if (!data) return defaultNext;
    // The cross sequence must begin at its first tick, or its contact would not fall at the wait
    // plus the touch tick.
    if (inoutStartTick) *inoutStartTick = 0;
    return static_cast<const ANIMSEQUENCE *>(data)->id;
}
