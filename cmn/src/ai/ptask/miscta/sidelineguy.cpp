// The sideline figure, a slot without a body.
#include "cmn/src/ai/ptask/miscta/sidelineguy.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/rules/field.h"
#include "core/calllog.h"

SIDELINEGUY sidelineGuys[1];

namespace {

// Where the figure would stand: beside the -x touchline.  Nothing keeps it.
void standingPoint(int32_t *out) {
    out[0] = -Field.halfWidth - 96;
    out[1] = 0;
    out[2] = 0;
}

}  // namespace

void SIDELINEGUY_init() {}
void SIDELINEGUY_purge() {}

void SIDELINEGUY_initmatch() {
    int32_t at[3];
    standingPoint(at);
}

void SIDELINEGUY_reset() {
    int32_t at[3];
    standingPoint(at);
}

void SIDELINEGUY_control() {
    CALLLOG_tally("SIDELINEGUY_control");
    int32_t at[3];
    standingPoint(at);
}

ACTOR *SIDELINEGUY_getActor(int32_t n) { return n == 0 ? sidelineGuys[0].actor : nullptr; }

MOPOSE_BUFFER *SIDELINEGUY_getMoPoseBuffer(int32_t n) {
    ACTOR *actor = SIDELINEGUY_getActor(n);
    return actor ? _ACTOR_getMoPoseBuffer__X(actor) : nullptr;
}
