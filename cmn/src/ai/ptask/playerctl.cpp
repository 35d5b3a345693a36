// Stands in for player control until it is built (see ptask.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/arch/calllog.h"

DRIBBLE Dribble;
PLAYER *FreeSeekPlayer;

void PLAYER_initmem() {
    CALLLOG_add("PLAYER_initmem");
    FreeSeekPlayer = nullptr;
    TBL_invtime[0] = 0;
    for (int32_t i = 1; i < TBL_INVTIME; ++i) TBL_invtime[i] = 65536 / i;
    player_initCollisionDetection();
}
void PLAYER_move(PLAYER *player) {
    ACTOR *actor = player ? player->actor : &MEM_Actors[ACTOR_REFEREE];
    if (actor) _ACTOR_update__X(actor, GAMETIME_getFrameTime());
    if (player && player->actor)
        for (int32_t k = 0; k < 3; ++k) player->pos[k] = player->actor->pos[k];
}
void PLAYER_clear_dribble() { CALLLOG_add("PLAYER_clear_dribble"); }
int32_t PLAYER_getIdleFlags(ACTOR *) { return 0; }

int32_t PLAYER_doesPlayerControlBall(ACTOR *actor) {
    return Ball.possessor && actor && Ball.possessor->actor == actor ? 1 : 0;
}

int32_t PLAYER_anim_letgo_ball() {
    if (Game.currentPlayer && Game.currentPlayer == Ball.possessor) Ball.possessor = nullptr;
    return 0;
}

int32_t PLAYER_determineTranslationScale(const PLAYER *owner, int32_t sequenceType, uint32_t sequenceFlags) {
    if (!owner || !owner->ratings || sequenceType != 1 || !(sequenceFlags & 0x738Au)) return 0x10000;
    const float scale = static_cast<float>(owner->ratings[6]) / 6.0f * 0.1f + 1.0f;
    return static_cast<int32_t>(scale * 65536.0f);
}

void PLAYER_keepOnside_noProf(PLAYER *, const int32_t *in, int32_t *out) {
    CALLLOG_tally("PLAYER_keepOnside_noProf");
    if (in == out) return;
    for (int32_t k = 0; k < 3; ++k) out[k] = in[k];
}

void freeseek() { CALLLOG_add("freeseek"); }
void SIDELINEGUY_init() { CALLLOG_add("SIDELINEGUY_init"); }
void SIDELINEGUY_initmatch() { CALLLOG_add("SIDELINEGUY_initmatch"); }
void SIDELINEGUY_purge() { CALLLOG_add("SIDELINEGUY_purge"); }
void SIDELINEGUY_control() { CALLLOG_tally("SIDELINEGUY_control"); }
void DRIBBLE_init() { CALLLOG_add("DRIBBLE_init"); }
void DRIBBLE_purge() { CALLLOG_add("DRIBBLE_purge"); }
void AICTL_init(int32_t index) { CALLLOG_add("AICTL_init(%d)", static_cast<int>(index)); }

void AICTL_setSpecialShot(int32_t side, int32_t value) {
    CALLLOG_add("AICTL_setSpecialShot(%d,%d)", static_cast<int>(side), static_cast<int>(value));
}

void TARGET_movecursor() { CALLLOG_tally("TARGET_movecursor"); }
void TARGET_clearArrow() { CALLLOG_add("TARGET_clearArrow"); }
void ACCUMETER_init() { CALLLOG_add("ACCUMETER_init"); }
void ACCUMETER_update() { CALLLOG_tally("ACCUMETER_update"); }
void BALLTARGET_init() { CALLLOG_add("BALLTARGET_init"); }
void RECVBALL_reset() { CALLLOG_add("RECVBALL_reset"); }

void PLAYER_updateMoveStats(PLAYER *player) {
    CALLLOG_tally("PLAYER_updateMoveStats(%d)", player ? static_cast<int>(player - MEM_Players) : -1);
}
void TEAM_multiplayerAutoSwap(PLAYER *player) {
    CALLLOG_add("TEAM_multiplayerAutoSwap(%d)", player ? static_cast<int>(player - MEM_Players) : -1);
}
void player_initCollisionDetection() { CALLLOG_add("player_initCollisionDetection"); }
