// The voice table: allocation with priorities and stealing, handles, key
// groups, and the pitch, volume and effect-send arithmetic.
#include "sound/cmn/sndvoice.h"

#include "sound/cmn/sndsys.h"
#include "sound/ps2/sndplatform.h"

// Keeps the shared voice table's bookkeeping and turns each voice's settings into the output
// volume, pitch and effect send. An allocation first collects voice indexes in a reserved list and
// touches the table only once it has enough, then stops whatever held them and writes the head and
// channel links. The resulting handle leads back to its head through the index in its low byte.
// Voices that share a key group are walked together, and freeing one depends on the state of the
// others. The table exists only while the library runs, so the entry points that index it check
// the pointer or the index first.
const uint8_t sndcents[256] = {
    0, 1, 2, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 9, 10, 11,
    12, 12, 13, 14, 14, 15, 16, 17, 17, 18, 19, 20, 20, 21, 22, 23,
    23, 24, 25, 26, 26, 27, 28, 29, 30, 30, 31, 32, 33, 33, 34, 35,
    36, 37, 37, 38, 39, 40, 41, 41, 42, 43, 44, 45, 45, 46, 47, 48,
    49, 50, 50, 51, 52, 53, 54, 55, 55, 56, 57, 58, 59, 60, 61, 61,
    62, 63, 64, 65, 66, 67, 67, 68, 69, 70, 71, 72, 73, 74, 75, 75,
    76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 86, 87, 88, 89, 90,
    91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106,
    107, 108, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 119, 120, 121, 122,
    123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138,
    139, 140, 142, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 154, 155, 156,
    157, 158, 159, 160, 161, 163, 164, 165, 166, 167, 168, 169, 171, 172, 173, 174,
    175, 176, 178, 179, 180, 181, 182, 183, 185, 186, 187, 188, 189, 191, 192, 193,
    194, 196, 197, 198, 199, 200, 202, 203, 204, 205, 207, 208, 209, 210, 212, 213,
    214, 216, 217, 218, 219, 221, 222, 223, 225, 226, 227, 229, 230, 231, 232, 234,
    235, 236, 238, 239, 240, 242, 243, 245, 246, 247, 249, 250, 251, 253, 254, 255,
};

namespace {

uint32_t sndvoice_counter = 0;  // handle counter, a multiple of 256
uint8_t sndvoice_key = 0;       // the last key group handed out
// Indexes chosen by the latest SNDVOICEI_alloc; they stay readable through SNDVOICEI_isreserved
// until the next call overwrites them.
int16_t sndvoice_reserved[SNDVOICE_CHANNELS];

bool live(int32_t v) { return sndgs.voices && v >= 0 && v < sndgs.totalvoices; }

// The handle is left in place, since the free state alone makes SNDVOICEI_get refuse it. The new
// timestamp puts the voice at the back of the queue for reuse.
void release(SNDVOICE &voice) {
    voice.state = SNDVOICE_FREE;
    voice.keygroup = 0;
    voice.groupholder = 0;
    voice.timestamp = sndgs.ticks;
}

// The reserved voice of a channel not yet taken, by the given preference:
// free voices released longest ago, or the lowest priority that may be
// stolen, oldest first.  -1 when none.
int32_t pick(int32_t lo, int32_t hi, int32_t taken, bool steal) {
    int32_t best = -1;
    for (int32_t v = lo; v < hi; v++) {
        if (SNDVOICEI_isreserved(v, taken)) continue;
        const SNDVOICE &c = sndgs.voices[v];
        if (!steal) {
            if (c.state != SNDVOICE_FREE) continue;
            // The strict comparison leaves a tie with the lowest index.
            if (best < 0 || c.timestamp < sndgs.voices[best].timestamp) best = v;
            continue;
        }
        if (c.priority > SNDVOICE_NOSTEAL) continue;
        if (best < 0) {
            best = v;
            continue;
        }
        const SNDVOICE &b = sndgs.voices[best];
        // With candidates of priority 40 at tick 900, 40 at tick 700 and 60 at tick 10, the second
        // wins: age counts only between equal priorities.
        if (c.priority < b.priority || (c.priority == b.priority && c.timestamp < b.timestamp)) best = v;
    }
    return best;
}

int32_t clamp(int32_t x, int32_t lo, int32_t hi) { return x < lo ? lo : (x > hi ? hi : x); }

}  // namespace

int32_t SNDVOICEI_isreserved(int32_t v, int32_t count) {
    if (count > SNDVOICE_CHANNELS) count = SNDVOICE_CHANNELS;
    for (int32_t i = 0; i < count; i++)
        if (sndvoice_reserved[i] == v) return 1;
    return 0;
}

int32_t SNDVOICEI_alloc(int32_t count, int32_t priority, int32_t *out, int32_t lo, int32_t hi) {
    if (!sndgs.voices || count < 1 || count > SNDVOICE_CHANNELS) return SNDERR_NOSLOT;
    if (lo < 0) lo = 0;
    if (hi > sndgs.totalvoices) hi = sndgs.totalvoices;
    for (int32_t i = 0; i < count; i++) sndvoice_reserved[i] = -1;
    sndvoice_counter += SNDVOICE_HANDLESTEP;
    // Handles must stay non-negative because negative values mean errors or channel voices, so the
    // counter restarts at 0 when it reaches the sign bit.
    if (static_cast<int32_t>(sndvoice_counter) < 0) sndvoice_counter = 0;

    int32_t found = 0;
    for (; found < count; found++) {
        const int32_t v = pick(lo, hi, found, false);
        if (v < 0) break;
        sndvoice_reserved[found] = static_cast<int16_t>(v);
    }
    // This pass continues from the count the first one reached, so stealing only fills what the
    // free voices could not.
    for (; found < count; found++) {
        const int32_t v = pick(lo, hi, found, true);
        if (v < 0) break;
        sndvoice_reserved[found] = static_cast<int16_t>(v);
    }
    // No voice has been altered yet, so a refusal leaves every playing sound alone; only the
    // counter and the reserved list have moved.
    if (found < count) return SNDERR_NOSLOT;

    // Sorting makes the lowest index the head and gives the channels ascending voices: 7, 3, 5
    // becomes 3, 5, 7, and with the counter at 512 the handle is 515.
    for (int32_t i = 1; i < count; i++)
        for (int32_t j = i; j > 0 && sndvoice_reserved[j - 1] > sndvoice_reserved[j]; j--) {
            const int16_t t = sndvoice_reserved[j];
            sndvoice_reserved[j] = sndvoice_reserved[j - 1];
            sndvoice_reserved[j - 1] = t;
        }
    const int32_t head = sndvoice_reserved[0];
    const int32_t handle = static_cast<int32_t>(sndvoice_counter | static_cast<uint32_t>(head));
    if (out) *out = handle;

    for (int32_t i = 0; i < count; i++) {
        SNDVOICE &v = sndgs.voices[sndvoice_reserved[i]];
        if (v.state != SNDVOICE_FREE) {
            // A channel voice has no handle of its own, so the stop goes through its head and ends
            // the whole sound, not just the one channel being taken.
            const int32_t owner = v.headvoice >= 0 && live(v.headvoice) ? sndgs.voices[v.headvoice].handle : v.handle;
            if (SNDstop(owner) < 0) release(v);  // not a live sound of its own: just take it
        }
        v.state = SNDVOICE_PLAYING;
        v.timestamp = sndgs.ticks;
        v.priority = static_cast<uint8_t>(clamp(priority, 0, 255));
        v.keygroup = 0;
        v.groupholder = 0;
    }
    SNDVOICE &h = sndgs.voices[head];
    h.handle = handle;
    h.headvoice = -1;
    h.channelcount = static_cast<uint8_t>(count);
    for (int32_t c = 0; c < SNDVOICE_CHANNELS; c++) h.channelvoice[c] = -1;
    h.channelvoice[0] = static_cast<int16_t>(head);
    for (int32_t j = 1; j < count; j++) {
        SNDVOICE &v = sndgs.voices[sndvoice_reserved[j]];
        h.channelvoice[j] = sndvoice_reserved[j];
        // The handle of -1 keeps channel voices out of the key-group count and walk, which accept
        // heads only.
        v.handle = -1;
        v.headvoice = static_cast<int16_t>(head);
    }
    return head;
}

void SNDVOICEI_free(int32_t v) {
    if (!live(v)) return;
    SNDVOICE &voice = sndgs.voices[v];
    if (voice.keygroup == 0) {
        release(voice);
        return;
    }
    // Counts the heads in use in this group, including an ended holder, and finds the one whose
    // handle stands for the group.
    int32_t counted = 0, holder = -1;
    for (int32_t i = 0; i < sndgs.totalvoices; i++) {
        const SNDVOICE &o = sndgs.voices[i];
        if (o.state == SNDVOICE_FREE || o.handle < 0 || o.keygroup != voice.keygroup) continue;
        counted++;
        if (o.groupholder) holder = i;
    }
    const bool only = counted == 1 && voice.state != SNDVOICE_FREE && voice.handle >= 0;
    if (only || holder < 0) {
        release(voice);
    } else if (holder != v && sndgs.voices[holder].state == SNDVOICE_ENDED && counted == 2) {
        release(sndgs.voices[holder]);
        release(voice);
    } else if (holder == v && voice.state == SNDVOICE_PLAYING) {
        voice.state = SNDVOICE_ENDED;
    } else {
        release(voice);
    }
}

int32_t SNDVOICEI_get(int32_t handle) {
    if (handle < 0 || !sndgs.voices) return SNDERR_BADHANDLE;
    const int32_t v = handle & SNDVOICE_INDEXMASK;
    if (v >= sndgs.totalvoices) return SNDERR_BADHANDLE;
    const SNDVOICE &voice = sndgs.voices[v];
    // Handle 515 means voice 3; once that voice heads a new sound with handle 771, the index still
    // matches but the stored handle does not, and 515 is refused.
    if (voice.state == SNDVOICE_FREE || voice.handle != handle) return SNDERR_BADHANDLE;
    return v;
}

// The group is read from the head on each call, so the head must keep its key group until the walk
// is over.
int32_t iSNDpatchkey(int32_t head, int32_t *it) {
    if (!live(head) || !it) return 0;
    const SNDVOICE &h = sndgs.voices[head];
    if (h.keygroup == 0) {
        if (*it >= 0) return 0;
        *it = head;
        return 1;
    }
    for (int32_t v = *it < 0 ? 0 : *it + 1; v < sndgs.totalvoices; v++) {
        const SNDVOICE &o = sndgs.voices[v];
        if (o.keygroup == h.keygroup && o.state == SNDVOICE_PLAYING && o.handle >= 0) {
            *it = v;
            return 1;
        }
    }
    *it = sndgs.totalvoices;
    return 0;
}

int32_t SNDBANKI_findfreekey() {
    // At most 255 groups exist at once only if every voice carries another:
    // the walk ends after one full turn of the counter.
    for (int32_t tries = 0; tries < 256; tries++) {
        // Zero marks a voice without a group, so the wrap after 255 goes on to 1.
        if (++sndvoice_key == 0) sndvoice_key = 1;
        bool used = false;
        for (int32_t v = 0; sndgs.voices && v < sndgs.totalvoices && !used; v++)
            used = sndgs.voices[v].state != SNDVOICE_FREE && sndgs.voices[v].keygroup == sndvoice_key;
        if (!used) return sndvoice_key;
    }
    return sndvoice_key;
}

// The remainder within an octave indexes the table. For 700 cents the index is 149, the entry 128,
// and (128 + 256) * 4096 >> 8 gives 6144, a ratio of 1.5.
int32_t iSNDdetunetolinear(int32_t cents) {
    // Whole octaves first, saturating far beyond anything audible.
    int64_t m = 4096;
    while (cents >= 1200 && m < (1 << 20)) {
        cents -= 1200;
        m *= 2;
    }
    while (cents <= -1200 && m > 0) {
        cents += 1200;
        m /= 2;
    }
    if (cents >= 1200) cents = 1199;
    if (cents <= -1200) cents = -1199;
    int32_t i = (cents * 13981) >> 16;
    // The shift rounds down, so -1199 cents would give -256. Negative steps read the table from
    // its end and shift by 9, because the entry then belongs to the octave below.
    if (i < -255) i = -255;
    const int64_t r = i >= 0 ? ((sndcents[i] + 256) * m) >> 8 : ((sndcents[256 + i] + 256) * m) >> 9;
    return static_cast<int32_t>(r < 1 ? 1 : (r > 0xFFFF ? 0xFFFF : r));
}

// Four factors of 0..127 divided by 127 three times stay in 0..127: 100, 127, 64 and 127 give 50.
// The clamp must come before the curve, as a negative LFO value would otherwise index in front of
// it.
void iSNDcalcvol(SNDVOICE *v) {
    int64_t out = static_cast<int64_t>(v->voicevol) * (v->progvol >> 16) * (v->envlevel >> 16) * sndgs.mastervol /
                  (127 * 127 * 127);
    if (v->vollfo) out = out * v->vollfo[v->vollfoindex] / 127;
    out = out < 0 ? 0 : (out > 127 ? 127 : out);
    if (v->volcurve) out = v->volcurve[out] > 127 ? 127 : v->volcurve[out];
    v->outvol = static_cast<int8_t>(out);
}

void iSNDcalcpitch(SNDVOICE *v) {
    // Whoever changes detune, bend or LFO position must zero linearpitch for it to take effect.
    // The conversion returns at least 1, so a cached value is never mistaken for an empty one.
    if (v->linearpitch == 0) {
        int32_t cents = v->detune;
        if (v->bendrange) {
            const int32_t bend = clamp(v->pitchbend, 0, 127);
            const int32_t b = v->bendcurve ? v->bendcurve[bend] : bend;
            // 64 is the centre: with a range of 200 cents, bend 0 gives -200 and bend 127 gives
            // 196.
            cents += ((b - 64) * v->bendrange) >> 6;
        }
        if (v->pitchlfo) cents += ((v->pitchlfo[v->pitchlfoindex] - 64) * v->pitchlfodepth) >> 6;
        v->linearpitch = static_cast<uint16_t>(iSNDdetunetolinear(cents));
    }
    // The multiplier is applied afresh on every call, so changing it needs no reset of the cache.
    // The product of two 16-bit values fits in 32 bits unsigned.
    const uint32_t pitch = (static_cast<uint32_t>(v->linearpitch) * v->pitchmult) >> 12;
    v->pitch = static_cast<uint16_t>(pitch > 0xFFFF ? 0xFFFF : pitch);
}

int32_t SNDI_calcfxlevel(int32_t bus, SNDVOICE *v) {
    // Any other bus returns 0 and leaves the stored fxlevel as it was.
    if (bus != 0) return 0;
    const SNDFXBUS *b = nullptr;
    if (v->voiceclass & SNDCLASS_HARDWARE) b = &sndgs.fxbus[SNDFXBUS_HARDWARE];
    else if (v->voiceclass & SNDCLASS_IOP) b = &sndgs.fxbus[SNDFXBUS_IOP];
    else if (v->voiceclass & SNDCLASS_MIXER) b = &sndgs.fxbus[SNDFXBUS_MIXER];
    const int32_t master = b ? clamp(b->masterlevel, 0, 127) : 0;
    // All three levels at 127 give 32005, within the 16-bit field; a voice class with no place bit
    // gets a master level of 0 and so no send.
    const int32_t level = (clamp(v->timbrefxsend, 0, 127) * clamp(v->fxsend, 0, 127) * master) >> 6;
    v->fxlevel = static_cast<int16_t>(level > 32767 ? 32767 : level);
    return v->fxlevel;
}
