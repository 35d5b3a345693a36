/*
 * Plays a looping crowd bed whose loudness and pitch follow one mixed level from 0 to 511.
 * SNDcrowdinit checks an image, points cs and pcrowd into it and registers iSNDcrowdserver, after
 * which start, event, fade, resume, stop and restore move cs.state along. Each server call
 * advances a running fade, the control level and the random event envelope, then looks the mixed
 * level up in the per-track curves and sends what changed to the voices. The image is used in
 * place and not copied, so its buffer must stay valid until SNDcrowdrestore.
 */
#include "cmn/src/audio/scrowd.h"

#include <cstring>

#include "core/random.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"

SNDCROWDSTATE cs;
uint8_t *pcrowd;
SNDCROWDCALLS SNDCROWD_calls;

namespace {

// Header fields, read little-endian from the image.
int32_t rd16(int32_t at) {
    // Copying through memcpy keeps the read valid when the image is not aligned for the type.
    int16_t v;
    std::memcpy(&v, pcrowd + at, 2);
    return v;
}
int32_t rd32(int32_t at) {
    int32_t v;
    std::memcpy(&v, pcrowd + at, 4);
    return v;
}
int8_t rd8(int32_t at) { return static_cast<int8_t>(pcrowd[at]); }

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Reads a centre and, two bytes on, a spread, and returns a random level near the centre as 16.16.
// The clamp keeps the whole part usable as a curve index: centre 500 with a draw of +30 gives 511.
int32_t drawLevel(int32_t centreAt) {
    return clampi(rd16(centreAt) + SNDCROWDI_randrange(rd16(centreAt + 2)), 0, 511) * 65536;
}
// Base and spread are 32-bit fields. The result is at least 1 because callers divide by it.
int32_t drawTime(int32_t baseAt) {
    const int32_t t = rd32(baseAt) + SNDCROWDI_randrange(rd32(baseAt + 4));
    return t < 1 ? 1 : t;
}

const uint8_t *eventRecord(int32_t e) { return pcrowd + 40 + 16 * e; }

// Starts one voice per track that has a patch, silent until the next updateCrowd sets its volume.
// trackCount ends as the highest started track plus one, not the number of voices: voices on
// tracks 0 and 3 alone give 4, and updateCrowd skips the gaps.
void startVoices() {
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    o.volume = 0;
    cs.trackCount = 0;
    for (int32_t t = 0; t < SNDCROWD_TRACKS; t++) {
        const int8_t patch = rd8(32 + t);
        cs.voices[t] = -1;
        if (patch >= 0) {
            cs.voices[t] = SNDCROWD_calls.play(cs.bank, patch, &o);
            if (cs.voices[t] >= 0) cs.trackCount = static_cast<int8_t>(t + 1);
        }
        // No clamped volume equals -1, so the first update after a start always sends one.
        cs.lastVolumes[t] = -1;
        cs.lastPitches[t] = -1;
    }
}

void stopVoices() {
    for (int32_t t = 0; t < SNDCROWD_TRACKS; t++) {
        if (cs.voices[t] >= 0) SNDCROWD_calls.stop(cs.voices[t]);
        cs.voices[t] = -1;
    }
}

// The event-level envelope.  The rise and fall steps are at least 1, so
// that a drawn target on the wrong side of the level ends the phase at once
// instead of driving the level away for ever.
void adjustEventLevel() {
    // Phase 0 is the attack of an event and phase 1 its release. After that, phases 2 and 3
    // alternate, rising and falling between freshly drawn levels, until another event sets phase 0
    // again.
    switch (cs.phase) {
    case 0:
        cs.eventLevel += cs.levelStep;
        if (cs.eventLevel >= cs.levelTarget) {
            cs.eventLevel = cs.levelTarget;
            cs.levelTarget = drawLevel(8);
            // When the drawn target is not below the level there is no distance to fall, so a
            // nominal one level stands in and phase 1 ends on its next call.
            int32_t step = cs.levelTarget < cs.eventLevel ? cs.eventLevel - cs.levelTarget : 65536;
            const int32_t release = rd32(static_cast<int32_t>(eventRecord(cs.currentEvent) - pcrowd) + 12);
            // Turns the release field into server calls: 65536 gives 33, while 1000 gives 0 and is
            // raised to 1 to keep the division valid.
            int64_t ticks = (static_cast<int64_t>(release) * 33) >> 16;
            if (ticks < 1) ticks = 1;
            step = static_cast<int32_t>(step / ticks);
            cs.levelStep = step < 1 ? 1 : step;
            cs.phase = 1;
        }
        break;
    case 1:
    case 3:
        cs.eventLevel -= cs.levelStep;
        if (cs.eventLevel <= cs.levelTarget) {
            cs.eventLevel = cs.levelTarget;
            cs.levelTarget = drawLevel(20);
            const int32_t step = (cs.levelTarget - cs.eventLevel) / drawTime(24);
            cs.levelStep = step < 1 ? 1 : step;
            cs.phase = 2;
        }
        break;
    case 2:
        cs.eventLevel += cs.levelStep;
        if (cs.eventLevel >= cs.levelTarget) {
            cs.eventLevel = cs.levelTarget;
            cs.levelTarget = drawLevel(8);
            const int32_t step = (cs.eventLevel - cs.levelTarget) / drawTime(12);
            cs.levelStep = step < 1 ? 1 : step;
            cs.phase = 3;
        }
        break;
    }
}

void updateCrowd() {
    // The two weights add up to 512, so the shift by 9 yields a weighted average. With weights 128
    // and 384, control 100 and event level 300 give 128000 >> 9 = 250.
    const int32_t mixed = (cs.controlLevel * cs.controlWeight + (cs.eventLevel >> 16) * cs.levelWeight) >> 9;
    cs.mixedLevel = static_cast<int16_t>(clampi(mixed, 0, 511));
    for (int32_t t = 0; t < cs.trackCount; t++) {
        if (cs.voices[t] < 0) continue;
        // The volume is 16.16 with 128 as full scale, so the shift by 23 removes both factors:
        // curve value 100 at volume 127 gives 99.
        const int64_t v = (static_cast<int64_t>(cs.volumeCurve[t][cs.mixedLevel]) * cs.volume) >> 23;
        const int8_t vol = static_cast<int8_t>(clampi(static_cast<int32_t>(v), 0, 127));
        const int8_t pitch = cs.pitchCurve[t][cs.mixedLevel];
        if (pitch != cs.lastPitches[t]) SNDCROWD_calls.pitchbend(cs.voices[t], pitch);
        if (vol != cs.lastVolumes[t]) SNDCROWD_calls.vol(cs.voices[t], vol);
        cs.lastPitches[t] = pitch;
        cs.lastVolumes[t] = vol;
    }
}

// Holds the sound library's critical section for a scope, early returns included. Locked functions
// call one another, as SNDcrowdstart does with SNDcrowdvol and SNDcrowdevent, so the section has
// to allow nested entry.
struct Critical {
    Critical() { SNDSYS_entercritical(); }
    ~Critical() { SNDSYS_leavecritical(); }
};

}  // namespace

void SNDCROWD_defaultCalls() {
    SNDCROWD_calls.play = SNDBANK_play;
    SNDCROWD_calls.vol = SNDvol;
    SNDCROWD_calls.pitchbend = SNDpitchbend;
    SNDCROWD_calls.stop = SNDstop;
}

// Returns a random value from -r up to just below r: for r = 10 the extremes are -10 and 9. A
// negative r counts as 0 and gives 0.
int32_t SNDCROWDI_randrange(int32_t r) {
    r = clampi(r, 0, 65536);
    const int64_t v = (static_cast<int64_t>(random() & 0x7FFF) - 16384) * r;
    // Arithmetic shift, written out: floor division by 2^14.
    return static_cast<int32_t>(v >= 0 ? v >> 14 : -((-v + 16383) >> 14));
}

int32_t SNDcrowdinit(int32_t bank, void *data, uint32_t bytes) {
    if (!SNDSYS_inited()) return SNDERR_NOTINIT;
    Critical lock;
    // One bed at a time: the image in use can't be replaced until SNDcrowdrestore has made the
    // state idle again.
    if (cs.state != SNDCROWD_IDLE) return -16;
    if (!data || bytes < SNDCROWD_HEADBYTES) return SNDERR_BADHANDLE;
    uint8_t *img = static_cast<uint8_t *>(data);
    if (std::memcmp(img, "CRDl", 4) != 0) return -7;
    if (static_cast<int8_t>(img[4]) != 2) return -11;
    // Resolve every curve first and refuse the image when one falls outside
    // it; a relocated image holds addresses, a fresh one offsets from the
    // table entry.
    const bool relocated = img[5] != 0;
    const uintptr_t base = reinterpret_cast<uintptr_t>(img);
    const int8_t *curves[2 * SNDCROWD_TRACKS];
    for (int32_t i = 0; i < 2 * SNDCROWD_TRACKS; i++) {
        const uint32_t entry = 296 + 4 * static_cast<uint32_t>(i);
        uint32_t word;
        std::memcpy(&word, img + entry, 4);
        // The subtraction can wrap for an address below the image; the next line rejects that case
        // before the value is used. In a fresh image, the entry at 296 holding 1000 resolves to
        // offset 1296.
        const uint64_t at = relocated ? static_cast<uint64_t>(word) - base : static_cast<uint64_t>(entry) + word;
        if (relocated && word < base) return SNDERR_BADHANDLE;
        if (at < SNDCROWD_HEADBYTES || at + SNDCROWD_CURVEBYTES > bytes) return SNDERR_BADHANDLE;
        curves[i] = reinterpret_cast<const int8_t *>(img + at);
    }
    // Percentage of the mix given to the control level: 75 gives weights 384 and 128. Deriving the
    // second by subtraction keeps the sum at 512 despite rounding.
    const int32_t share = clampi(static_cast<int8_t>(img[7]), 0, 100);
    pcrowd = img;
    cs.bank = static_cast<int8_t>(bank);
    cs.controlWeight = static_cast<uint16_t>(share * 512 / 100);
    cs.levelWeight = static_cast<uint16_t>(512 - cs.controlWeight);
    if (!relocated) {
        for (int32_t i = 0; i < 2 * SNDCROWD_TRACKS; i++) {
            const uint32_t addr = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(curves[i]));
            std::memcpy(img + 296 + 4 * i, &addr, 4);
        }
        img[5] = 1;
    }
    for (int32_t t = 0; t < SNDCROWD_TRACKS; t++) {
        cs.volumeCurve[t] = curves[t];
        cs.pitchCurve[t] = curves[SNDCROWD_TRACKS + t];
        cs.voices[t] = -1;
    }
    // Nothing of an earlier bed carries over into this one.
    cs.trackCount = 0;
    cs.controlTarget.store(0, std::memory_order_release);
    cs.controlLevel = 0;
    cs.mixedLevel = 0;
    cs.state = SNDCROWD_INITED;
    SNDSYS_add100hzclient(iSNDcrowdserver);
    return 0;
}

int32_t SNDcrowdstart(int32_t volume) {
    Critical lock;
    if (cs.state != SNDCROWD_INITED) return -16;
    // With level, target and step all zero, the first server call ends phase 1 at once and draws a
    // rise, so the bed comes up even without an event.
    cs.phase = 1;
    cs.eventLevel = cs.levelTarget = cs.levelStep = 0;
    cs.controlLevel = 0;
    cs.fadeStep = 0.0f;
    SNDcrowdvol(volume);
    startVoices();
    cs.state = SNDCROWD_RUNNING;
    // Has to follow the change to running, since SNDcrowdevent refuses other states. Its result is
    // ignored, so a negative or unused start event still leaves the bed running.
    SNDcrowdevent(rd8(6));
    return 0;
}

int32_t SNDcrowdevent(int32_t event) {
    Critical lock;
    if (cs.state != SNDCROWD_RUNNING) return -16;
    if (static_cast<uint32_t>(event) >= SNDCROWD_EVENTS) return SNDERR_BADHANDLE;
    const int32_t at = 40 + 16 * event;
    if (rd8(at) == 0) return SNDERR_BADHANDLE;
    const int32_t ceiling = clampi(rd16(at + 6), 0, 511) * 65536;
    // Events add to the present level up to their own ceiling: level 100 plus 200 under a ceiling
    // of 250 targets 250. At or above the ceiling the envelope is left alone, but the event's
    // patch below still plays.
    if (cs.eventLevel < ceiling) {
        int64_t target = static_cast<int64_t>(cs.eventLevel) + static_cast<int64_t>(rd16(at + 4)) * 65536;
        if (target > ceiling) target = ceiling;
        cs.levelTarget = static_cast<int32_t>(target);
        // A step of 0 or less would hold the attack for ever.
        const int32_t step = rd32(at + 8);
        cs.levelStep = step < 1 ? 1 : step;
        cs.currentEvent = static_cast<int8_t>(event);
        cs.phase = 0;
    }
    const int8_t patch = rd8(at + 1);
    if (patch >= 0) {
        SNDPLAYOPTS o;
        SNDplaysetdef(&o);
        o.volume = static_cast<uint8_t>(cs.volume >> 16);
        // The voice handle is not kept, so stopVoices does not cut this sound short.
        SNDCROWD_calls.play(cs.bank, patch, &o);
    }
    return 0;
}

// Takes no lock; the target is atomic and the server moves towards it gradually.
int32_t SNDcrowdcontrol(int32_t level) {
    if (static_cast<uint32_t>(level) >= 512) return SNDERR_BADHANDLE;
    cs.controlTarget.store(static_cast<uint16_t>(level), std::memory_order_release);
    return 0;
}

int32_t SNDcrowdvol(int32_t volume) {
    if (static_cast<uint32_t>(volume) >= 128) return SNDERR_BADHANDLE;
    Critical lock;
    // While faded out, the new volume is only remembered for SNDcrowdresume. Clearing the step
    // below also cancels a fade in progress.
    if (cs.state != SNDCROWD_FADEDOUT) cs.volume = volume * 65536;
    cs.resumeVolume = static_cast<int8_t>(volume);
    cs.fadeStep = 0.0f;
    return 0;
}

int32_t SNDcrowdfade(int32_t ticks, int32_t target) {
    Critical lock;
    if (cs.state != SNDCROWD_RUNNING && cs.state != SNDCROWD_FADING) return -16;
    if (ticks < 1) ticks = 1;
    target = clampi(target, 0, 127);
    // Chooses what SNDcrowdresume returns to. During a fade it is that fade's destination, not the
    // passing volume: a fade from 100 to 60, interrupted at 80 by a fade to 0, resumes at 60.
    // Otherwise it is the new target or, for a fade to silence, the current volume.
    if (cs.fadeStep != 0.0f) cs.resumeVolume = static_cast<int8_t>(cs.fadeTarget >> 16);
    else if (target != 0) cs.resumeVolume = static_cast<int8_t>(target);
    else cs.resumeVolume = static_cast<int8_t>(cs.volume >> 16);
    cs.state = SNDCROWD_FADING;
    cs.fadeTarget = target * 65536;
    cs.fadeCurrent = static_cast<float>(cs.volume >> 16);
    cs.fadeStep = (static_cast<float>(target) - cs.fadeCurrent) / static_cast<float>(ticks);
    return 0;
}

int32_t SNDcrowdresume(int32_t ticks) {
    Critical lock;
    if (cs.state != SNDCROWD_FADEDOUT && cs.state != SNDCROWD_FADING) return -16;
    if (ticks < 1) ticks = 1;
    cs.fadeTarget = cs.resumeVolume * 65536;
    // The rise starts from silence even when a fade-out was only partly done.
    cs.fadeCurrent = 0.0f;
    cs.fadeStep = static_cast<float>(cs.resumeVolume) / static_cast<float>(ticks);
    // Only a completed fade-out has stopped the voices; restarting them in mid-fade would lose the
    // handles still playing.
    if (cs.state == SNDCROWD_FADEDOUT) startVoices();
    cs.state = SNDCROWD_RUNNING;
    return 0;
}

int32_t SNDcrowdstop() {
    Critical lock;
    // Relies on the order of the states: those from running upwards count as started. The image
    // stays installed, so SNDcrowdstart may follow directly.
    if (cs.state < SNDCROWD_RUNNING) return -16;
    stopVoices();
    cs.state = SNDCROWD_INITED;
    return 0;
}

// Stops the bed if needed and unregisters the server. From then on no function here reads the
// image until the next SNDcrowdinit.
int32_t SNDcrowdrestore() {
    Critical lock;
    if (cs.state == SNDCROWD_IDLE) return -16;
    if (cs.state >= SNDCROWD_RUNNING) SNDcrowdstop();
    SNDSYS_remove100hzclient(iSNDcrowdserver);
    cs.state = SNDCROWD_IDLE;
    return 0;
}

void iSNDcrowdserver() {
    if (cs.state != SNDCROWD_RUNNING && cs.state != SNDCROWD_FADING) return;
    if (cs.fadeStep != 0.0f) {
        cs.fadeCurrent += cs.fadeStep;
        // Drops the fraction, so the volume moves in whole steps; both end tests then set the
        // exact target, whatever rounding the float has gathered.
        cs.volume = static_cast<int32_t>(cs.fadeCurrent) * 65536;
        if (cs.fadeStep > 0.0f && cs.volume >= cs.fadeTarget) {
            cs.volume = cs.fadeTarget;
            cs.fadeStep = 0.0f;
            cs.state = SNDCROWD_RUNNING;
        } else if (cs.fadeStep < 0.0f && cs.volume <= cs.fadeTarget) {
            cs.volume = cs.fadeTarget;
            cs.fadeStep = 0.0f;
            if (cs.fadeTarget == 0) {
                stopVoices();
                cs.state = SNDCROWD_FADEDOUT;
                // No voices are left to update, and the faded-out state makes later calls return
                // at the top.
                return;
            }
            cs.state = SNDCROWD_RUNNING;
        }
    }
    const int32_t target = cs.controlTarget.load(std::memory_order_acquire);
    // Moves by at most 4 per call and stops exactly on the target: 10 towards 13 gives 13, not 14,
    // which would make the level swing around it.
    if (cs.controlLevel < target) cs.controlLevel = static_cast<int16_t>(cs.controlLevel + 4 > target ? target : cs.controlLevel + 4);
    else if (cs.controlLevel > target) cs.controlLevel = static_cast<int16_t>(cs.controlLevel - 4 < target ? target : cs.controlLevel - 4);
    adjustEventLevel();
    updateCrowd();
}

namespace {
// Fills the call table during static initialisation, so the voice calls are set before any
// ordinary use.
struct DefaultCalls {
    DefaultCalls() { SNDCROWD_defaultCalls(); }
} defaultCalls;
}  // namespace
