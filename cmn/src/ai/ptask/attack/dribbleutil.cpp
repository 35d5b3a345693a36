// Small shared steps of the dribbling task (see dribbleutil.h).
#include "cmn/src/ai/ptask/attack/dribbleutil.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/util/var.h"

// A player without a database record counts as right-footed.
int32_t DRIBBLE_isLeftFooted(const PLAYER *player) { return player->dbPlayer && player->dbPlayer->foot == 1 ? 1 : 0; }

bool DRIBBLE_ballOnGround() {
    if (Ball.pos[1] <= 0) return true;
    uint32_t flags = 0;
    int32_t at[3];
    return BALL_forecastPositionFlags(1, 0, at, &flags) == 2 && (flags & BALLREC_HOP);
}

void DRIBBLE_loseBall(PLAYER *player) {
    BALL_clearPossessorAccidental(player, 0);
    // A player only about to take the ball loses that too.
    if (Ball.nextPossessor == player) BALL_setDribblePossessor(nullptr);
    PLAYERTASK_setTask(player, TASK_STUN, 1, 0, 60, 60);
}

// Mirroring comes from leftFooted in the dribble record, not from the database, so the record must
// be filled before this call.
void DRIBBLE_play(PLAYER *player, const ANIMSEQUENCE *seq, int32_t startTick, int32_t blend) {
    _ACTOR_playSeqMatchFacing__X(player->actor, seq->id, REALDRIBBLE_callback, nullptr, 0, 1,
                                 DRIBBLE_state(player)->leftFooted, player, startTick, blend);
}

int32_t DRIBBLE_bendLimit(const ANIMSEQUENCE *seq, int32_t diff, int32_t touchOffset) {
    const int32_t key = VAR_getInt("DRIBBLE_MAX_BEND_ANGLE");
    if (!key || !seq || !(seq->flags & DRIBBLESEQ_BEND)) return 0;
    // A distant touch leaves room for a wider bend: with a key of 30, an offset of 40 keeps 30
    // degrees, while an offset of 80 raises it to 40.
    const int32_t limit = key > touchOffset / 2 ? key : touchOffset / 2;
    // Degrees become units of 1024 a turn. A limit of 30 degrees gives hi = 30900 / 360 = 85, so a
    // diff of 200 is cut to 85.
    const int32_t hi = (limit * 1024 + 180) / 360, lo = (-limit * 1024 + 180) / 360;
    return diff < lo ? lo : diff > hi ? hi : diff;
}
