// Stands in until the tactic and shot modules provide these: records the
// calls and answers neutral values (dribble on along the facing, keep the
// pass as it is, shoot along the contact direction, add no bits).
#include "cmn/src/ai/ptact/tactic_seam_f.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

int32_t TACTIC_seamDribbleAngle;

namespace {
int index(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
int32_t facing(const PLAYER *p) { return p && p->actor ? p->actor->facing : 0; }
}  // namespace

int32_t TACTIC_doBestKick(PLAYER *player, int32_t search, int32_t touches) {
    CALLLOG_tally("TACTIC_doBestKick(%d,%d,%d)", index(player), static_cast<int>(search), static_cast<int>(touches));
    TACTIC_seamDribbleAngle = facing(player);
    return 0;
}

int32_t TACTIC_getTrapAngle(PLAYER *player, int32_t *angle) {
    CALLLOG_tally("TACTIC_getTrapAngle(%d)", index(player));
    *angle = facing(player);
    return 1;
}

void TACTIC_initFindOption(PLAYER *player) { CALLLOG_tally("TACTIC_initFindOption(%d)", index(player)); }

PLAYER *TACTIC_tuningSmartPass(PLAYER *player, PLAYER *receiver, int32_t angle, int32_t *, int32_t *) {
    CALLLOG_add("TACTIC_tuningSmartPass(%d,%d,%d)", index(player), index(receiver), static_cast<int>(angle));
    return receiver;
}

int32_t TACTIC_calcShotAngleAssistance(PLAYER *player, int32_t contactAngle) {
    CALLLOG_add("TACTIC_calcShotAngleAssistance(%d,%d)", index(player), static_cast<int>(contactAngle));
    return contactAngle;
}

void TACTIC_modifyShotModifier(int32_t *, PLAYER *player) {
    CALLLOG_add("TACTIC_modifyShotModifier(%d)", index(player));
}
