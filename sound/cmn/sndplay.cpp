// Starting sounds: choosing a patch's timbres by note and velocity, a voice
// class for each, and setting every voice value from the parsed timbre and
// the play options.
#include <cstdint>

#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmath.h"
#include "sound/cmn/sndsys.h"
#include "sound/ps2/sndplatform.h"

namespace {

// Turns a patch into playing voices. SNDBANKI_playpatch walks the timbres and passes each one that
// fits to SNDBANKI_playtimbre, which tries the voice classes from SNDI_validrendermode until one
// yields a voice that the platform accepts. setup fills that voice before the platform is called.
// The voices live in sndgs.voices, shared with the rest of the library, and the sounds of one
// patch are tied together by a key group at the end.
constexpr int32_t PLACEBITS = SNDCLASS_MIXER | SNDCLASS_HARDWARE | SNDCLASS_IOP;
constexpr int32_t PANBITS = SNDCLASS_PLAIN | SNDCLASS_SURROUND;
// Sounds one patch call keeps track of; further timbres do not play.
constexpr int32_t MAXSOUNDS = 64;

int32_t clamp(int32_t x, int32_t lo, int32_t hi) { return x < lo ? lo : (x > hi ? hi : x); }

// Frees every voice of the sound on `head`.
void freesound(int32_t head) {
    const SNDVOICE &h = sndgs.voices[head];
    // The voice numbers are collected before any is freed, so the list does not depend on what
    // freeing the head does to its fields. The clamp makes sure the head is freed even with a
    // channel count of 0.
    int16_t keys[SNDVOICE_CHANNELS];
    const int32_t n = clamp(h.channelcount, 1, SNDVOICE_CHANNELS);
    for (int32_t k = 0; k < n; k++) keys[k] = k == 0 ? static_cast<int16_t>(head) : h.channelvoice[k];
    for (int32_t k = 0; k < n; k++) SNDVOICEI_free(keys[k]);
}

void setup(SNDVOICE &v, int32_t bank, int32_t number, const SNDPLAYOPTS &o, const SNDIPATCHHEADER &h,
           int32_t note, int32_t velocity, int32_t extradetune, int32_t voiceclass) {
    const int32_t pan = clamp(h.pan + randrange(h.panrange), 0, 127);
    v.panazimuth = SNDI_pantoazimuth(pan);
    // 100 units make one note: root note 60 played at 64 gives +400. The sum is clamped because
    // the field has 16 bits.
    const int32_t detune = h.detune - (h.rootnote - note) * 100 + extradetune + randrange(h.detunerange);
    v.detune = static_cast<int16_t>(clamp(detune, -32768, 32767));
    v.volcurve = h.volcurve;
    v.bendcurve = h.bendcurve;
    v.progvol = clamp(o.volume, 0, 127) << 16;
    v.rampstep = 0;
    v.ramptarget = v.progvol;
    const int32_t vol = clamp(h.volume + randrange(h.volrange), 0, 127);
    // Velocity scales the timbre's volume: 100 * 90 / 127 gives 70.
    v.voicevol = static_cast<int8_t>(clamp(clamp(velocity, 0, 127) * vol / 127, 0, 127));
    v.pitchbend = static_cast<int8_t>(clamp(o.pitchbend, 0, 127));
    v.bendrange = static_cast<int16_t>(h.bendrange * 100);

    v.envelope = static_cast<const SNDENVSEG *>(h.envelope ? h.envelope : SNDI_builtinenvelope);
    v.envsegment = 0;
    v.envsegments = h.envsegments;
    v.releasesegment = h.releasesegment;
    v.envlevel = static_cast<int32_t>(static_cast<uint32_t>(h.initenvlevel) << 16);
    const SNDENVSEG &first = v.envelope[0];
    const int32_t target = static_cast<int32_t>(static_cast<uint32_t>(first.level) << 16);
    if (first.ticks == 0) {
        // A segment of no time reaches its level at once.
        v.envlevel = target;
        v.envstep = 0;
        // The server's first tick counts this down to 0 and enters the next segment.
        v.envticks = 1;
    } else {
        // Negative ticks mean hold: the step divides down to 0, so the level stays where it is
        // instead of moving to the target.
        v.envticks = first.ticks < 0 ? 0x7FFFFFFF : first.ticks;
        // The division drops the remainder: 0 to 127 in 100 ticks steps by 83230 and ends 72 short
        // of 8323072. The server works out the next step from the level actually reached, so the
        // error does not build up.
        v.envstep = (target - v.envlevel) / v.envticks;
    }

    v.vollfo = h.vollfo;
    v.pitchlfo = h.pitchlfo;
    v.vollfolength = h.vollfolength;
    v.pitchlfolength = h.pitchlfolength;
    v.pitchlfodepth = static_cast<int16_t>(h.pitchlfodepth);
    // Start indices stay inside the tables, whatever the start range says.
    const int32_t start = h.vollfostart < 0 ? -h.vollfostart : h.vollfostart;
    uint32_t vi = start ? iSNDrandom() % static_cast<uint32_t>(start) : 0;
    // With a start range of 20 and 8 entries, a random 37 gives 17, then index 1. An empty table
    // gives 0 and avoids dividing by zero.
    v.vollfoindex = static_cast<uint8_t>(h.vollfolength ? vi % h.vollfolength : 0);
    uint32_t pi = h.pitchlforandom && h.pitchlfolength ? iSNDrandom() % h.pitchlfolength : 0;
    v.pitchlfoindex = static_cast<uint8_t>(pi);

    v.timemult = o.timemult;
    v.pitchmult = o.pitchmult;
    v.linearpitch = 0;
    iSNDcalcpitch(&v);
    v.bank = static_cast<int16_t>(bank);
    v.patch = static_cast<int16_t>(number);
    // Angles wrap at 65536 where the other values are clamped: 60000 + 10000 becomes 4464.
    v.azimuth = static_cast<uint16_t>(v.panazimuth + o.azimuth);
    v.position2 = static_cast<int16_t>(clamp(o.position2, -16384, 16383));
    v.loopend = h.loopend;
    v.samplelength = h.samplelength;
    v.samplerate = h.samplerate;
    v.sampleformat = h.sampleformat;
    v.channelcount = h.channelcount;
    v.voiceclass = static_cast<uint16_t>(voiceclass);
    for (int32_t c = 0; c < SNDVOICE_CHANNELS; c++) v.channelazimuth[c] = h.chanazimuth[c];
    v.drylevel = static_cast<int8_t>(clamp(o.drylevel, 0, 127));
    v.fxsend = static_cast<int8_t>(clamp(o.fxsend, 0, 127));
    v.timbrefxsend = h.fxsend;
    SNDI_calcfxlevel(0, &v);
    iSNDcalcvol(&v);
}

}  // namespace

int32_t SNDplaysetdef(SNDPLAYOPTS *opts) {
    *opts = SNDPLAYOPTS{127, 64, 60, 127, 127, 127, 0, 0, 4096, 4096, 4096, 0, 65535, 0};
    return 0;
}

// Place and pan are matched separately, and a group in which the timbre sets no bits accepts
// whatever the class offers. A class of mixer, hardware and plain against a timbre asking for
// mixer gives mixer and plain. pos is left after the match, so calling again yields the next
// candidate; 0 ends the search.
int32_t SNDI_validrendermode(int32_t *pos, const SNDIPATCHHEADER *h) {
    const SNDSETTINGS &set = sndgs.opts.set;
    const int32_t count = clamp(set.classcount, 0, SNDSYS_CLASSES);
    const int32_t f = h->voiceclass;
    for (int32_t i = *pos < 0 ? 0 : *pos; i < count; i++) {
        const int32_t w = set.classes[i];
        int32_t place = w & PLACEBITS, pan = w & PANBITS;
        if (f & PLACEBITS) {
            place &= f;
            if (!place) continue;
        }
        if (f & PANBITS) {
            pan &= f;
            if (!pan) continue;
        }
        if ((w & SNDCLASS_MONOONLY) && h->channelcount > 1) continue;
        if (place | pan) {
            *pos = i + 1;
            return place | pan;
        }
    }
    *pos = count;
    return 0;
}

int32_t SNDBANKI_playtimbre(int32_t bank, int32_t number, const void *base, const SNDPLAYOPTS *opts,
                            const SNDIPATCHHEADER *h, int32_t note, int32_t velocity, int32_t extradetune,
                            uint32_t imagebytes) {
    if (!sndgs.voices || !opts || !h) return SNDERR_NOSLOT;
    int32_t pos = 0;
    for (;;) {
        const int32_t voiceclass = SNDI_validrendermode(&pos, h);
        if (!voiceclass) return SNDERR_NOSLOT;
        int32_t lo = 0, hi = 0, handle = 0;
        SNDPLATFORM_getvoicerange(voiceclass, &lo, &hi);
        const int32_t head = SNDVOICEI_alloc(h->channelcount, h->priority, &handle, lo, hi);
        // No voice in this class's range, so the next class is tried.
        if (head < 0) continue;
        setup(sndgs.voices[head], bank, number, *opts, *h, note, velocity, extradetune, voiceclass);
        if (SNDPLATFORM_playtimbre(h, base, head, opts->timemult, opts->distortion, opts->lowpass, opts->highpass,
                                   imagebytes) >= 0)
            return handle;
        // The platform refused, so all channels of the sound are given back before the next class
        // is tried.
        freesound(head);
    }
}

int32_t SNDBANKI_playpatch(const void *image, uint32_t imagebytes, const uint8_t *patch, int32_t bank,
                           int32_t number, const SNDPLAYOPTS *opts) {
    if (!patch || !opts) return SNDERR_BADHANDLE;
    const uint8_t *lo = image ? static_cast<const uint8_t *>(image) : patch;
    const uint8_t *hi = lo + imagebytes;
    // The whole patch is checked before any of it plays.
    if (SNDI_checkpatch(patch, lo, hi) < 0) return SNDERR_BADHANDLE;
    const void *base = lo;
    const int32_t note = opts->note, velocity = opts->velocity;
    // One key serves the whole call, so that the sounds can be grouped once all have started.
    const int32_t key = SNDBANKI_findfreekey();

    int32_t handles[MAXSOUNDS];
    int32_t started = 0, result = SNDERR_NOSLOT, extradetune = 0;
    const uint8_t *p = patch + 4;
    for (bool first = true;; first = false) {
        SNDIPATCHHEADER h;
        const int32_t more = SNDI_parsetimbre(&p, lo, hi, &h);
        if (more < 0) break;  // cannot happen after the check
        // Drawn once, from the first timbre, and passed to all of them, so that layered sounds
        // shift together.
        if (first && h.patchdetunerange) extradetune = randrange(h.patchdetunerange);
        const bool fits = velocity >= h.lowvelocity && velocity <= h.highvelocity && note >= h.lownote &&
                          note <= h.highnote;
        if (fits && started < MAXSOUNDS) {
            result = SNDBANKI_playtimbre(bank, number, base, opts, &h, note, velocity, extradetune, imagebytes);
            // A patch plays whole or not at all: one failure stops the sounds already started.
            // Timbres that do not fit are skipped and are no failure.
            if (result < 0) {
                for (int32_t i = 0; i < started; i++) SNDstop(handles[i]);
                return result;
            }
            handles[started++] = result;
        }
        if (more == 0) break;
    }

    int32_t kept = 0;
    // Sounds already over are dropped, because the voice index looked up below is used without a
    // check.
    for (int32_t i = 0; i < started; i++)
        if (!SNDover(handles[i])) handles[kept++] = handles[i];
    if (kept == 0) return result;
    for (int32_t i = 0; i < kept; i++) {
        SNDVOICE &v = sndgs.voices[SNDVOICEI_get(handles[i])];
        // A single sound needs no group and gets 0. Of three, all share the key and the third is
        // the holder, the one whose handle is returned.
        v.keygroup = static_cast<uint8_t>(kept == 1 ? 0 : key);
        v.groupholder = static_cast<uint8_t>(kept > 1 && i == kept - 1 ? 1 : 0);
    }
    return handles[kept - 1];
}
