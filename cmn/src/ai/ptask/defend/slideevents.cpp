/*
 * Classifies a missed slide and reports slide contacts and failures as events. A contact is always
 * announced first; only a rough one, or one on a goalkeeper, then goes on to the rules, with the
 * shared contact record supplying the details and taking the foul result.
 */
#include "cmn/src/ai/ptask/defend/slideevents.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/defend/slidecontact.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/planar.h"

int32_t TACKLE_missedOutcome(const PLAYER *slider, const PLAYER *tacklee) {
    if (!tacklee || !tacklee->actor || !slider || !slider->actor) return 1;
    DISTANGLE mine{}, theirs{};
    GetRoughDistAngle(slider->actor->pos, Ball.pos, &mine);
    if (mine.dist >= 200) return 1;
    GetRoughDistAngle(tacklee->actor->pos, Ball.pos, &theirs);
    // Compares the two players' lines to the ball. Angles 100 and 600 differ by 500, so the ball
    // lies between them (3); 100 and 150 put them on the same side of it (2).
    const int32_t d = TACKLE_getAngleDifference(mine.angle, theirs.angle);
    return d < 128 ? 2 : d > 384 ? 3 : 1;
}

void TACKLE_sendRulesEvent(PLAYER *tackler, int32_t kind) {
    if (!tackler) return;
    PLAYER *tacklee = tackler->tacklee;
    const int32_t injury = tacklee ? tacklee->injuryState : 0;
    TACKLEEVENT record{};
    record.fouler = tackler;
    record.fouled = tacklee;
    record.victimWord = injury;
    // An injured tacklee overrides the kind in the event, but the rough test below still uses the
    // kind passed in.
    record.result = injury ? 3 : kind;
    EVENTMGR_SEND(EV_TACKLE_CONTACT, &record);
    const bool rough = (tackler->fromBehind || !tackle_info.ballHeld) && kind == TACKLECONTACT_ROUGH;
    if (!rough && !(tacklee && tacklee->role == 0)) {
        tackle_info.foul = 0;
        return;
    }
    tackle_info.foul = 1;
    tackle_info.cleanBall = 0;
    // The rules event reuses the record already sent, so this call must come before the second
    // send.
    RULES_setEventInfo(tacklee, tackler, TACKLE_contactWords(), tackler->tackleKind, &record);
    EVENTMGR_SEND(EV_TACKLE_RULES, &record);
}

void _AITACKLE_sendTackleFailedEvents(PLAYER *, PLAYER *, TACKLEEVENT *record) {
    if (!record) return;
    record->outcome = 1;
    EVENTMGR_SEND(EV_TACKLE_OUTCOME, record);
}
