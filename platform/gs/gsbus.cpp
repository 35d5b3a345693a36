/*
 * Keeps one unit pointer and one injected-stall flag per place, and forwards the DMA controller's
 * calls to the attached unit; an injected stall overrides whatever that unit would answer.
 */
#include "platform/gs/gsbus.h"

#include "platform/dmac/dmac.h"

namespace {

const GSBUSUNIT *units[GSBUS_PLACES];
bool injected[GSBUS_PLACES];

bool valid(int32_t place) { return place >= 0 && place < GSBUS_PLACES; }

}  // namespace

void GSBUS_attach(int32_t place, const GSBUSUNIT *unit) {
    if (valid(place)) units[place] = unit;
}

const GSBUSUNIT *GSBUS_attached(int32_t place) { return valid(place) ? units[place] : nullptr; }

int32_t GSBUS_stalled(int32_t place) {
    if (!valid(place)) return 0;
    if (injected[place]) return 1;
    return units[place] && units[place]->stalled ? units[place]->stalled() : 0;
}

uint32_t GSBUS_take(int32_t place, const void *data, uint32_t madr, uint32_t qwc) {
    // Read-back is refused here because its unit has no take function, and the next test would
    // then report the whole block as taken.
    if (!valid(place) || place == GSBUS_READBACK || injected[place]) return 0;
    const GSBUSUNIT *u = units[place];
    if (!u || !u->take) return qwc;
    uint32_t taken = u->take(data, madr, qwc);
    // Clamped to the offer: a unit answering 6 for a block of 4 counts as 4.
    return taken < qwc ? taken : qwc;
}

uint32_t GSBUS_give(void *data, uint32_t qwc) {
    const GSBUSUNIT *u = units[GSBUS_READBACK];
    if (injected[GSBUS_READBACK] || !u || !u->give) return 0;
    uint32_t given = u->give(data, qwc);
    return given < qwc ? given : qwc;
}

void GSBUS_wake() { DMAC_wake(); }

void GSBUS_reset(int32_t place) {
    if (!valid(place)) return;
    // Cleared before the unit's reset and the wake, so a stall query made during either no longer
    // sees the injected stall.
    injected[place] = false;
    if (units[place] && units[place]->reset) units[place]->reset();
    DMAC_wake();
}

void GSBUS_injectstall(int32_t place, int32_t on) {
    if (!valid(place)) return;
    injected[place] = on != 0;
    if (!on) DMAC_wake();
}
