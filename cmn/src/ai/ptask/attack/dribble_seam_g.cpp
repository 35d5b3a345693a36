// Stands in until the kick-request and dribbling modules provide these; the
// pass, lob, shot, header and deke set-ups stand in kickreq_seam_e.cpp and
// actionhooks.cpp.
#include "cmn/src/ai/ptask/attack/dribble_seam_g.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {
int slotOf(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
}  // namespace

void DRIBBLE_setSprint(PLAYER *player, int32_t on) {
    CALLLOG_add("DRIBBLE_setSprint(%d,%d)", slotOf(player), static_cast<int>(on));
}
void DRIBBLE_setTuning(PLAYER *player, int32_t on) {
    CALLLOG_add("DRIBBLE_setTuning(%d,%d)", slotOf(player), static_cast<int>(on));
}
void DRIBBLE_setupHeaderShot(PLAYER *player, int32_t angle, float power) {
    CALLLOG_add("DRIBBLE_setupHeaderShot(%d,%d,%.3f)", slotOf(player), static_cast<int>(angle),
                static_cast<double>(power));
}
void DRIBBLE_getNextTouchCoord(const PLAYER *player, int32_t *out) {
    CALLLOG_tally("DRIBBLE_getNextTouchCoord");
    const int32_t *p = PLAYER_position(player);
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
}
int32_t DRIBBLE_getNextTouchFaceAngle(const PLAYER *player) {
    CALLLOG_tally("DRIBBLE_getNextTouchFaceAngle");
    return player->actor ? player->actor->facing : 0;
}
