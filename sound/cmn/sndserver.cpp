// The timer service and the 100 Hz server: volume ramps, envelopes and the
// pitch and volume LFOs of every playing voice, and the 100 Hz clients.
#include <cstdint>

#include "sound/cmn/sndsys.h"
#include "sound/ps2/sndplatform.h"

namespace {

// One step of an LFO index, back to 0 at the table's length.
void sndserver_steplfo(uint8_t *index, uint8_t length) {
    if (++*index >= length) *index = 0;
}

// Enters the segments after the one that has ended; false when the envelope
// is over.  A segment of 0 ticks reaches its level at once and the next one
// starts on the same tick.
bool sndserver_nextsegment(SNDVOICE *v) {
    for (;;) {
        if (++v->envsegment >= v->envsegments) return false;
        const SNDENVSEG &seg = v->envelope[v->envsegment];
        const int32_t target = static_cast<int32_t>(static_cast<uint32_t>(seg.level) << 16);
        if (seg.ticks == 0) {
            v->envlevel = target;
            v->envstep = 0;
            continue;
        }
        v->envticks = seg.ticks < 0 ? 0x7FFFFFFF : seg.ticks;
        v->envstep = (target - v->envlevel) / v->envticks;
        return true;
    }
}

// Moves the programmed volume one step along its ramp; false when the volume
// has turned negative (a fade-out has ended).
bool sndserver_ramp(SNDVOICE *v) {
    v->progvol += v->rampstep;
    if ((v->rampstep > 0 && v->progvol >= v->ramptarget) || (v->rampstep < 0 && v->progvol <= v->ramptarget)) {
        v->progvol = v->ramptarget;
        v->rampstep = 0;
    }
    return v->progvol >= 0;
}

// A voice whose fade or envelope has ended stops by itself: the other
// sounds of its key group play on.
void sndserver_voice(int32_t index, SNDVOICE *v) {
    bool changed = false;
    if (v->pitchlfo) {
        sndserver_steplfo(&v->pitchlfoindex, v->pitchlfolength);
        v->linearpitch = 0;
        iSNDcalcpitch(v);
        SNDPLATFORM_setpitch(index);
    }
    if (v->vollfo) {
        sndserver_steplfo(&v->vollfoindex, v->vollfolength);
        changed = true;
    }
    if (v->rampstep != 0) {
        if (!sndserver_ramp(v)) {
            SNDPLATFORM_stop(index);
            return;
        }
        changed = true;
    }
    if (v->envelope) {
        const int32_t level = v->envlevel;
        v->envlevel += v->envstep;
        if (--v->envticks <= 0 && !sndserver_nextsegment(v)) {
            SNDPLATFORM_stop(index);
            return;
        }
        if (v->envlevel != level) changed = true;
    }
    if (changed) {
        iSNDcalcvol(v);
        if (v->handle >= 0) SNDPLATFORM_setvol(index);
    }
}

}  // namespace

void SNDSYSI_timerservice(int32_t rate) {
    if (!sndgs.inited || sndgs.inservice || rate <= 0) return;
    if (static_cast<int16_t>(rate) != sndgs.lastrate) {
        sndgs.lastrate = static_cast<int16_t>(rate);
        sndgs.ticks = 0;
        sndgs.frames = 0;
    }
    if (sndgs.nesting.load() != 0) {
        sndgs.missedframes++;
        return;
    }
    sndgs.inservice = 1;
    sndgs.frames++;
    // In 64 bits so that the target keeps growing past 2^32 / 100 frames.
    const uint32_t target = static_cast<uint32_t>(static_cast<uint64_t>(sndgs.frames) * 100u / static_cast<uint32_t>(rate));
    while (target >= sndgs.ticks) sndgs.server();
    sndgs.inservice = 0;
}

void SNDSYSI_100hzserver() {
    sndgs.ticks++;
    iSNDserve();
    // By index, so that a client may remove itself while the table is walked.
    for (int32_t i = 0; i < sndgs.clients100hz; i++) sndgs.client100hz[i]();
    for (int32_t i = 0; sndgs.voices && i < sndgs.totalvoices; i++) {
        SNDVOICE *v = &sndgs.voices[i];
        if (v->state == SNDVOICE_PLAYING && v->handle >= 0) sndserver_voice(i, v);
    }
}
