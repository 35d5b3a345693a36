// The controls of a playing sound, release and stop, and the effect buses.
#include "sound/cmn/sndctrl.h"

#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndsys.h"
#include "sound/ps2/snddrvlink.h"
#include "sound/ps2/sndplatform.h"

namespace {

int32_t clamp(int32_t x, int32_t lo, int32_t hi) { return x < lo ? lo : (x > hi ? hi : x); }

// Runs fn on every voice of the sound: the head index, -8 for a bad handle,
// or what fn returns when it ends the walk early (a non-negative value
// other than -1 ends it).
template <typename Fn>
int32_t each(int32_t handle, Fn fn) {
    // A handle that no longer resolves returns its error before fn has run, so callers need no
    // check of their own.
    const int32_t head = SNDVOICEI_get(handle);
    if (head < 0) return head;
    for (int32_t it = -1; iSNDpatchkey(head, &it);) {
        const int32_t r = fn(it, sndgs.voices[it]);
        if (r != -1) return r;
    }
    return head;
}

constexpr int32_t GO_ON = -1;

}  // namespace

int32_t SNDstop(int32_t handle) {
    // The head index is fetched here as well because it is still needed after the walk, when the
    // handle may no longer resolve.
    const int32_t head = SNDVOICEI_get(handle);
    if (head < 0) return head;
    each(handle, [](int32_t v, SNDVOICE &) {
        SNDPLATFORM_stop(v);
        return GO_ON;
    });
    // A group's holder that had already ended goes with its last voice;
    // alone it ends here.
    if (sndgs.voices[head].state == SNDVOICE_ENDED && sndgs.voices[head].handle == handle) SNDVOICEI_free(head);
    return head;
}

int32_t SNDstopall() {
    if (CALLLOG_add) CALLLOG_add("SNDstopall");
    SNDSYS_entercritical();
    // State and handle are read afresh at each step, since stopping one sound can free entries
    // further along the table.
    for (int32_t v = 0; sndgs.voices && v < sndgs.totalvoices; v++)
        if (sndgs.voices[v].state != SNDVOICE_FREE && sndgs.voices[v].handle >= 0) SNDstop(sndgs.voices[v].handle);
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDvol(int32_t handle, int32_t volume) {
    // progvol keeps the volume in its upper 16 bits, leaving the lower 16 as a fraction for fades:
    // 100 is stored as 6,553,600.
    const int32_t prog = clamp(volume, 0, 127) << 16;
    return each(handle, [prog](int32_t i, SNDVOICE &v) {
        // Cancels a running SNDautovol. It comes before the equality test so that asking for the
        // present volume still halts the fade on that voice.
        v.rampstep = 0;
        // Returning 0 ends the walk, so success can be reported as 0 instead of the head index.
        if (v.progvol == prog) return 0;
        v.progvol = prog;
        // The platform call receives just the voice index, so the derived volume has to be up to
        // date in the record before it.
        iSNDcalcvol(&v);
        SNDPLATFORM_setvol(i);
        return GO_ON;
    });
}

int32_t SNDautovol(int32_t handle, int32_t ticks, int32_t volume) {
    // Multiplied rather than shifted because the target may be negative.
    const int32_t target = clamp(volume, -128, 127) * 65536;
    const int32_t steps = ticks < 1 ? 1 : ticks;
    return each(handle, [target, steps](int32_t, SNDVOICE &v) {
        v.ramptarget = target;
        // The step is worked out from each voice's own volume, so voices at different levels
        // arrive together. From 100 to 0 in 50 ticks it is -131,072, or -2 a tick. A change of 1
        // over 100,000 ticks divides to 0, the case handled next.
        v.rampstep = (target - v.progvol) / steps;
        // A step too small to move: go the whole way on the next tick.
        if (v.rampstep == 0 && target != v.progvol) v.rampstep = target - v.progvol;
        return GO_ON;
    });
}

int32_t SNDCTRL_getprogvol(int32_t handle) {
    const int32_t head = SNDVOICEI_get(handle);
    // The fraction is dropped: a fade at 50.75 reports 50. The head voice speaks for the whole
    // sound.
    return head < 0 ? head : sndgs.voices[head].progvol >> 16;
}

int32_t SNDpitchmult(int32_t handle, int32_t mult) {
    // Clamped before narrowing; otherwise 0x10000 would turn into 0.
    const uint16_t m = static_cast<uint16_t>(clamp(mult, 0, 0xFFFF));
    return each(handle, [m](int32_t i, SNDVOICE &v) {
        if (v.pitchmult == m) return 0;
        v.pitchmult = m;
        iSNDcalcpitch(&v);
        SNDPLATFORM_setpitch(i);
        return GO_ON;
    });
}

int32_t SNDpitchbend(int32_t handle, int32_t bend) {
    const int8_t b = static_cast<int8_t>(clamp(bend, 0, 127));
    return each(handle, [b](int32_t i, SNDVOICE &v) {
        if (v.pitchbend == b || v.bendrange == 0) return 0;
        v.pitchbend = b;
        v.linearpitch = 0;
        iSNDcalcpitch(&v);
        SNDPLATFORM_setpitch(i);
        return GO_ON;
    });
}

int32_t SNDCTRL_timemult(int32_t handle, int32_t mult) {
    const uint16_t m = static_cast<uint16_t>(clamp(mult, 0, 0xFFFF));
    each(handle, [m](int32_t i, SNDVOICE &v) {
        v.timemult = m;
        SNDPLATFORM_timemult(i, m);
        return GO_ON;
    });
    // The result of the walk is dropped, so a bad handle gives 0 as well.
    return 0;
}

int32_t SNDCTRL_drylevel(int32_t handle, int32_t level) {
    const int8_t l = static_cast<int8_t>(clamp(level, 0, 127));
    return each(handle, [l](int32_t i, SNDVOICE &v) {
        v.drylevel = l;
        SNDPLATFORM_setdrylevel(i);
        return GO_ON;
    });
}

int32_t SNDfxlevel(int32_t handle, int32_t bus, int32_t level) {
    const int8_t l = static_cast<int8_t>(clamp(level, 0, 127));
    return each(handle, [bus, l](int32_t i, SNDVOICE &v) {
        // The requested level is kept in the voice so that SNDfxmasterlevel can apply it again
        // when the master level changes.
        v.fxsend = l;
        SNDI_calcfxlevel(bus, &v);
        SNDPLATFORM_setfxlevel(i, bus);
        return GO_ON;
    });
}

int32_t SNDCTRL_lowpass(int32_t handle, int32_t value) {
    return each(handle, [value](int32_t i, SNDVOICE &) {
        SNDPLATFORM_lowpass(i, value);
        return GO_ON;
    });
}

int32_t SNDCTRL_filteradd(int32_t handle, const SNDFILTERDEF *def) {
    // Each voice of a sound lies in one class: a refusal comes from the
    // first voice, before anything changed.
    const int32_t head = SNDVOICEI_get(handle);
    if (head < 0) return head;
    // The walk is written out because each() does not suit these results: it would stop at the
    // first success of 0 or more, and would take a refusal of -1 as a sign to go on.
    for (int32_t it = -1; iSNDpatchkey(head, &it);) {
        const int32_t r = SNDPLATFORM_filteradd(it, def);
        if (r < 0) return r;
    }
    return head;
}

int32_t SNDCTRL_filterremove(int32_t handle, int32_t priority) {
    return each(handle, [priority](int32_t i, SNDVOICE &) {
        SNDPLATFORM_filterremove(i, priority);
        return GO_ON;
    });
}

int32_t SNDCTRL_highpass(int32_t handle, int32_t value) {
    return each(handle, [value](int32_t i, SNDVOICE &) {
        SNDPLATFORM_highpass(i, value);
        return GO_ON;
    });
}

int32_t SND3dpos(int32_t handle, int32_t azimuth, int32_t position2) {
    const int16_t second = static_cast<int16_t>(clamp(position2, -16384, 16383));
    return each(handle, [azimuth, second](int32_t i, SNDVOICE &v) {
        v.position2 = second;
        // The angle is added to the voice's own panazimuth, so repeated calls do not accumulate.
        // The cast wraps it to 16 bits: 0xF000 + 0x2000 gives 0x1000.
        v.azimuth = static_cast<uint16_t>(v.panazimuth + azimuth);
        SNDPLATFORM_set3dpos(i);
        return GO_ON;
    });
}

int32_t SNDrelease(int32_t handle) {
    return each(handle, [](int32_t i, SNDVOICE &v) {
        // Without a release segment there is nothing to fade through, so the voice stops at once.
        if (v.releasesegment < 0) {
            SNDPLATFORM_stop(i);
            return GO_ON;
        }
        // A voice already in its release is left alone, so a second call does not restart the
        // fade.
        if (v.envsegment >= v.releasesegment || !v.envelope) return GO_ON;
        v.envsegment = v.releasesegment;
        const SNDENVSEG &seg = v.envelope[v.releasesegment];
        const int32_t target = static_cast<int32_t>(static_cast<uint32_t>(seg.level) << 16);
        if (seg.ticks <= 0) {
            // No time to get there: the level is reached at once, and a hold
            // (a negative count) stays there.
            v.envlevel = target;
            // The step is cleared because one left from the previous segment would move the level
            // away from the target just set.
            v.envstep = 0;
            v.envticks = seg.ticks < 0 ? 0x7FFFFFFF : 1;
            iSNDcalcvol(&v);
            SNDPLATFORM_setvol(i);
        } else {
            v.envticks = seg.ticks;
            // ticks is positive here, so the division is defined. From 127 to 0 in 50 ticks the
            // step is -166,461; the truncation leaves a remainder of 22 in 65,536ths.
            v.envstep = (target - v.envlevel) / v.envticks;
        }
        return GO_ON;
    });
}

int32_t SNDover(int32_t handle) { return SNDVOICEI_get(handle) < 0 ? 1 : 0; }

int32_t SNDtimeremaining(int32_t handle) {
    int64_t best = -1;
    each(handle, [&best](int32_t i, SNDVOICE &v) {
        // Looping voices have no end to estimate, and the two zero tests guard the divisions
        // below. If every voice is skipped, best stays -1 and the caller gets SNDERR_NOESTIMATE,
        // as it does for a bad handle.
        if (v.loopend > 0 || v.samplerate == 0 || v.timemult == 0) return GO_ON;
        const int32_t frame = SNDPLATFORM_getcurframe(i);
        if (frame < 0) return GO_ON;
        const int64_t left = static_cast<int64_t>(v.samplelength) - frame;
        // Time is in hundredths of a second: 44,100 frames left at 22,050 Hz give 200. A position
        // past the end counts as 0 left.
        int64_t t = (left < 0 ? 0 : left) * 100 / v.samplerate;
        // 4,096 stands for normal speed in both pitch and timemult, so a pitch of 8,192 halves 200
        // to 100. The shifts need the 64-bit type. Pitches below 17 count as practically endless
        // and take the largest result.
        if (v.pitch >= 17) t = (((t << 12) / v.pitch) << 12) / v.timemult;
        else t = 0x7FFFFFFF;
        if (t > 0x7FFFFFFF) t = 0x7FFFFFFF;
        // The longest voice decides, since the sound lasts until its last voice is done.
        if (t > best) best = t;
        return GO_ON;
    });
    return best < 0 ? SNDERR_NOESTIMATE : static_cast<int32_t>(best);
}

// Effect buses.

SNDFXBUS *SNDCTRLI_getfxbus(int32_t, int32_t flags) {
    // The bus number is ignored: there is one record per place. The first matching bit wins, so
    // callers pass a single place.
    if (flags & SNDCLASS_HARDWARE) return &sndgs.fxbus[SNDFXBUS_HARDWARE];
    if (flags & SNDCLASS_MIXER) return &sndgs.fxbus[SNDFXBUS_MIXER];
    if (flags & SNDCLASS_IOP) return &sndgs.fxbus[SNDFXBUS_IOP];
    return nullptr;
}

int32_t SNDCTRLI_fxbustoplayloc(int32_t selector) {
    // Bits 0 to 2 are the bus, 0x10 to 0x40 the places. A plain 2 becomes 0x72 and reaches all
    // three places, while 0x42 means bus 2 in hardware alone.
    if (!(selector & 0x1F8)) selector |= 0x70;
    return (selector & 0x10 ? SNDCLASS_MIXER : 0) | (selector & 0x40 ? SNDCLASS_HARDWARE : 0) |
           (selector & 0x20 ? SNDCLASS_IOP : 0);
}

int32_t SNDfxinitbus(int32_t selector, int32_t level, int32_t type, int32_t param1, int32_t param2) {
    if (CALLLOG_add) CALLLOG_add("SNDfxinitbus %d %d %d %d %d", selector, level, type, param1, param2);
    const int32_t places = SNDCTRLI_fxbustoplayloc(selector);
    const int32_t bus = selector & 7;
    for (const int32_t place : {SNDCLASS_MIXER, SNDCLASS_HARDWARE, SNDCLASS_IOP}) {
        if (!(places & place)) continue;
        SNDFXBUS *b = SNDCTRLI_getfxbus(bus, place);
        b->type = static_cast<uint16_t>(type);
        b->param1 = static_cast<uint32_t>(param1);
        b->param2 = static_cast<uint32_t>(param2);
        // Runs after the record is filled, as it is given just the bus and place.
        SNDPLATFORM_fxinit(bus, place);
    }
    // Type 0 forces the master level to 0 whatever level was passed.
    SNDfxmasterlevel(selector, type != 0 ? level : 0);
    return 0;
}

int32_t SNDfxmasterlevel(int32_t selector, int32_t level) {
    const int32_t places = SNDCTRLI_fxbustoplayloc(selector);
    const int32_t bus = selector & 7;
    const int8_t l = static_cast<int8_t>(clamp(level, 0, 127));
    for (const int32_t place : {SNDCLASS_MIXER, SNDCLASS_HARDWARE, SNDCLASS_IOP})
        if (places & place) SNDCTRLI_getfxbus(bus, place)->masterlevel = l;
    SNDSYS_entercritical();
    if (places & SNDCLASS_HARDWARE) {
        // The hardware output takes fractions: 127 becomes 1.0 and 64 about 0.504, the same on
        // both sides.
        const float balance[2] = {l / 127.0f, l / 127.0f};
        SNDCTRL_fxoutputbalance(bus, SNDCLASS_HARDWARE, 0, balance);
    }
    for (int32_t v = 0; sndgs.voices && v < sndgs.totalvoices; v++) {
        const SNDVOICE &voice = sndgs.voices[v];
        // Replaying each stored fxsend makes SNDfxlevel compute and send the voice levels again.
        // The master levels must already be stored when this runs.
        if (voice.state != SNDVOICE_FREE && voice.handle >= 0) SNDfxlevel(voice.handle, bus, voice.fxsend);
    }
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDCTRL_fxoutputbalance(int32_t bus, int32_t place, int32_t, const float *balance) {
    // A null balance keeps the stored pair, and the platform call below still runs.
    if ((place & SNDCLASS_HARDWARE) && balance) {
        sndgs.fxbus[SNDFXBUS_HARDWARE].balance[0] = balance[0];
        sndgs.fxbus[SNDFXBUS_HARDWARE].balance[1] = balance[1];
    }
    SNDPLATFORM_fxoutputbalance(bus, place);
    return 0;
}
