// Asking for a deke and its start (see deke.h).
#include "cmn/src/ai/ptask/attack/deke.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/dekestar.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/attack/dribbleutil.h"
#include "cmn/src/ai/tact/position/aitools.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/var.h"

namespace {

// Handles a deke in two stages that share the dribble state. DRIBBLE_setupDeke sorts the wanted
// turn by angle, current movement and nearby opponent, and leaves a pending request with the
// sequence flags it calls for. DRIBBLE_startDeke, given the chosen sequence, charges the energy,
// lets the opponent tackle or miss, and clears the request. The opponent stored by the first stage
// decides whether the second has any defender to deal with.
constexpr float QUARTER_TURN = 3.14159265f / 2.0f;

enum { MOVE_JOG = 0, MOVE_SPRINT = 1, MOVE_STAND = 2 };

// When several flags are set, standing wins over jogging and jogging over sprinting. No flag, or
// no sequence, counts as jogging.
int32_t moveOf(const ANIMSEQUENCE *s) {
    const uint32_t f = s ? s->flags : 0;
    if (f & DRIBBLESEQ_STAND) return MOVE_STAND;
    if (f & DRIBBLESEQ_JOG) return MOVE_JOG;
    return f & DRIBBLESEQ_SPRINT ? MOVE_SPRINT : MOVE_JOG;
}

// The opponent within a quarter turn of the facing and within reach.
PLAYER *opponentInReach(PLAYER *player) {
    PLAYER *o = AITOOLS_GetClosestOpposingPlayerInAngularThreshold(player, QUARTER_TURN);
    if (!o || !o->actor) return nullptr;
    DISTANGLE r{};
    return getroughdist(player->actor->pos, o->actor->pos, &r) > 16 * VAR_getInt("DRIBBLE_KNOCK_OPPONENT_DISTANCE")
               ? nullptr
               : o;
}

int32_t playerWord(PLAYER *p) { return static_cast<int32_t>(reinterpret_cast<uintptr_t>(p)); }

}  // namespace

void DRIBBLE_setupDeke(PLAYER *player, int32_t angle) {
    if (!player || !player->actor) return;
    DRIBBLESTATE *s = DRIBBLE_activeState(player);
    if (!s) return;
    // No new deke during a deke past an opponent, during a knock-on, or while being jostled.
    if ((s->sequence && (s->sequence->flags & (DEKESEQ_PAST | DEKESEQ_KNOCKON))) || s->jostler) return;
    // Energy is only checked here; DRIBBLE_startDeke takes it.
    if (player->energy < DEKE_ENERGY) return;
    const int32_t rel = DRIBBLE_wrap(angle - player->actor->facing);
    if (std::abs(rel) > DEKE_MAXTURN) return;
    PLAYER *opponent = opponentInReach(player);
    const int32_t move = moveOf(s->sequence);
    // Sides 1 and 2 are moderate turns, 0 is nearly straight: a turn of 100 gives 2, -100 gives 1
    // and 30 gives 0.
    int32_t side = rel >= 49 && rel <= 256 ? 2 : rel >= -256 && rel <= -49 ? 1 : 0;
    s->dekeSequenceId = move == MOVE_JOG && side ? DEKESTAR_sequenceId(player, side, DEKESTAR_rows, DEKESTAR_count) : 0;
    // Beyond 256 either way it is a turn back, side 3 or 4, which has no star sequence: 300 gives
    // 4.
    if (rel < -256 || rel > 256) {
        side = rel < -256 ? 3 : 4;
        s->dekeSequenceId = 0;
    }
    s->dekeDrewTackle = 0;
    s->dekeOpponent = nullptr;
    // With no one to beat, or at a sprint, the ball is just knocked on. dekeOpponent stays null,
    // even if an opponent is near during the sprint.
    if ((!opponent && side < 3) || move == MOVE_SPRINT) {
        s->dekePending = 1;
        s->dekeAngle = angle;
        s->dekeFlags = DEKESEQ_KNOCKON;
        s->dekeSequenceId = 0;
    } else if (opponent) {
        s->dekePending = 1;
        s->dekeAngle = angle;
        s->dekeFlags = side >= 3 ? DEKESEQ_TURNBACK : DEKESEQ_PAST;
        s->dekeOpponent = opponent;
    }
}

void DRIBBLE_startDeke(PLAYER *player, const ANIMSEQUENCE *sequence) {
    DRIBBLESTATE *s = DRIBBLE_activeState(player);
    if (!s) return;
    player->energy -= DEKE_ENERGY;
    PLAYER *opponent = s->dekeOpponent;
    // A knock-on ends here: it costs energy but involves no defender and sends no audio event.
    if (!opponent) {
        s->dekePending = 0;
        return;
    }
    s->dekeDrewTackle = DRIBBLE_dekeDefenderTackle(player);
    // The chase tackle may have been started on the opponent at once; the
    // dribbler's own record is still his.
    if (!s->dekeDrewTackle && sequence && ANIMSEQUENCE_tagExistsInSequence(sequence, TAG_PLAYERINFO, 11)) {
        // The star event goes out only for a star sequence the defender did not answer with a
        // tackle, and before the general event below.
        if (s->dekeSequenceId) EVENTMGR_sendAudio(AUDIO_STARMOVE, playerWord(player), playerWord(opponent));
        DRIBBLE_dekeDefenderMiss(player, sequence);
    }
    EVENTMGR_sendAudio(s->dekeDrewTackle ? AUDIO_DEKETACKLED : AUDIO_DEKEFOOLED, playerWord(player),
                       playerWord(opponent));
    s->dekePending = 0;
}

int32_t DRIBBLE_isAttemptingDeke(PLAYER *player) {
    const DRIBBLESTATE *s = player ? DRIBBLE_activeState(player) : nullptr;
    return s && s->dekePending ? 1 : 0;
}

int32_t DRIBBLE_isDoingDeke(const PLAYER *player) {
    const ANIMSEQUENCE *s = player && player->actor ? player->actor->sequence : nullptr;
    // Only dekes past an opponent count; a knock-on or a turn back without that flag gives 0.
    return s && s->type == ANIMSEQ_TYPE_DRIBBLE && (s->flags & DEKESEQ_PAST) ? 1 : 0;
}
