// The sequencer (see sndmidi.h).
#include "sound/cmn/sndmidi.h"

#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndsys.h"

// Plays event streams in ticks: SNDMIDII_play claims a slot and sets its read position, then the
// 100 Hz SNDMIDII_server moves fades on, works out how many sequence ticks are due and has seqtick
// read the events. Events start, release or steer sounds through the note table, which the
// sequences share and which ties a voice to its sequence, channel and note. All of this state is
// in sndms, so SNDmidiinit must run first to mark the slots free and register the server. A handle
// of -1 marks a free sequence slot, a voice of -1 a free note slot.
SNDMIDISTATE sndms;

namespace {

// A channel is packed into one word: azimuth in bits 0..9, volume in 10..16, bend in 17..23,
// program in 24..31.
constexpr uint32_t CHAN_START = (0u << 0) | (127u << 10) | (64u << 17) | (255u << 24);

uint32_t chanaz(SNDMIDICHAN c) { return c & 0x3FF; }
uint32_t chanvol(SNDMIDICHAN c) { return (c >> 10) & 0x7F; }
uint32_t chanbend(SNDMIDICHAN c) { return (c >> 17) & 0x7F; }
uint32_t chanprog(SNDMIDICHAN c) { return c >> 24; }
void setaz(SNDMIDICHAN &c, uint32_t v) { c = (c & ~0x3FFu) | (v & 0x3FF); }
void setvol(SNDMIDICHAN &c, uint32_t v) { c = (c & ~(0x7Fu << 10)) | (v & 0x7F) << 10; }
void setbend(SNDMIDICHAN &c, uint32_t v) { c = (c & ~(0x7Fu << 17)) | (v & 0x7F) << 17; }
void setprog(SNDMIDICHAN &c, uint32_t v) { c = (c & 0x00FFFFFFu) | (v & 0xFF) << 24; }

// The sequence volume has 16 fraction bits, dropped before the product: channel volume 100 at
// sequence volume 64 gives 6400 >> 7 = 50, and 127 at 127 gives 126.
int32_t scaled(uint32_t chanvolume, int32_t seqvolume) {
    return static_cast<int32_t>(chanvolume) * (seqvolume >> 16) >> 7;
}

// The low bits of a handle name the slot. The whole handle must match too, so one from an earlier
// sequence in the same slot fails.
bool valid(int32_t handle) {
    if (handle < 0) return false;
    const int32_t slot = handle & (SNDMIDI_HANDLESTEP - 1);
    return slot < SNDMIDI_SEQUENCES && sndms.seq[slot].handle == handle;
}

void clearnote(SNDMIDINOTE &n) { n = SNDMIDINOTE{-1, 0, -1, 0, 0}; }

// Every note slot of sequence s (and channel c unless c < 0) that holds a voice.
template <typename Fn>
void eachnote(int32_t s, int32_t c, Fn fn) {
    // Released notes still count, so volume, pan and bend changes reach their tails too.
    for (SNDMIDINOTE &n : sndms.note)
        if (n.voice >= 0 && n.sequence == s && (c < 0 || n.channel == c)) fn(n);
}

bool notessound(int32_t s) {
    bool any = false;
    eachnote(s, -1, [&](SNDMIDINOTE &n) { any = any || !SNDover(n.voice); });
    return any;
}

void stop(int32_t s) {
    eachnote(s, -1, [](SNDMIDINOTE &n) {
        SNDstop(n.voice);
        clearnote(n);
    });
    SNDMIDISEQ &q = sndms.seq[s];
    q.state = SNDSEQ_STOPPED;
    // Kept so that SNDseqstatus can still answer for this handle until the slot is reused.
    q.lasthandle = q.handle;
    q.handle = -1;
}

// The event's length from its status byte; 0 for a byte that starts none.
int32_t eventbytes(const uint8_t *e) {
    // Byte 0 of an event is its wait and byte 1 its status; the length counts both, so a note
    // event takes 4 bytes.
    const uint8_t status = e[1];
    switch (status & 0xF0) {
    case 0x80: case 0x90: case 0xA0: case 0xB0: case 0xE0: return 4;
    case 0xC0: case 0xD0: case 0xF0: return 3;
    default: return 0;
    }
}

// A null end means the size is unknown and nothing is checked; such an image must hold an end
// marker.
bool room(const SNDMIDISEQ &q, int32_t bytes) { return !q.end || q.end - q.pos >= bytes; }

bool atend(const SNDMIDISEQ &q) { return room(q, 3) && q.pos[1] >= 0xF0 && q.pos[2] == 0x2F; }

void noteon(int32_t s, int32_t c, uint8_t note, uint8_t velocity) {
    SNDMIDISEQ &q = sndms.seq[s];
    int32_t slot = -1;
    // Goes once round the table from the slot after the last one used. A finished voice gives up
    // its slot here; when all still sound, the note is dropped.
    for (int32_t k = 1; k <= SNDMIDI_NOTES && slot < 0; k++) {
        const int32_t i = (sndms.lastnote + k) % SNDMIDI_NOTES;
        const SNDMIDINOTE &n = sndms.note[i];
        if (n.voice < 0 || SNDover(n.voice)) slot = i;
    }
    if (slot < 0) return;
    sndms.lastnote = slot;
    const SNDMIDICHAN ch = q.chan[c];
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    o.volume = static_cast<uint8_t>(scaled(chanvol(ch), q.volume) & 0xFF);
    o.pitchbend = static_cast<uint8_t>(chanbend(ch));
    o.velocity = velocity;
    // Channel azimuth counts in steps of 64, 1024 to the turn, and the sum wraps at 16 bits.
    o.azimuth = static_cast<uint16_t>(chanaz(ch) * 64 + q.azimuth);
    o.pitchmult = q.pitchmult;
    o.note = note;
    int32_t bank = q.bank, patch = static_cast<int32_t>(chanprog(ch));
    // On the drum channel the note picks the patch, which plays at the default note 60. The slot
    // still stores the event's note, because noteoff matches on that.
    if (c == SNDMIDI_DRUMCHANNEL && q.drumbank >= 0) {
        bank = q.drumbank;
        patch = note;
        o.note = 60;
    }
    SNDMIDINOTE &n = sndms.note[slot];
    clearnote(n);
    const int32_t voice = SNDBANK_play(bank, patch, &o);
    n.velocity = static_cast<int8_t>(velocity);
    if (voice < 0) return;
    n.voice = voice;
    n.sequence = static_cast<int8_t>(s);
    n.channel = static_cast<int8_t>(c);
    n.note = note;
}

void noteoff(int32_t s, int32_t c, uint8_t note) {
    for (SNDMIDINOTE &n : sndms.note) {
        if (n.voice < 0 || n.sequence != s || n.channel != c || n.note != note || n.velocity < 0) continue;
        SNDrelease(n.voice);
        // Marks the note as released, so the next note-off for a repeated note finds the other
        // slot.
        n.velocity = -1;
        return;
    }
}

// Reads and acts on one event at q.pos (which is not the end marker): its
// wait byte, or -1 when the sequence stopped.
int32_t readevent(int32_t s) {
    SNDMIDISEQ &q = sndms.seq[s];
    const uint8_t *e = q.pos;
    const int32_t bytes = room(q, 2) ? eventbytes(e) : 0;
    if (!bytes || !room(q, bytes)) {
        stop(s);
        return -1;
    }
    // Moved on before the event is acted on, so a loop start stores the position of the event
    // after it.
    q.pos += bytes;
    const int32_t c = e[1] & 0x0F;
    const uint8_t a = e[2], b = bytes > 3 ? e[3] : 0;
    switch (e[1] & 0xF0) {
    case 0x90: noteon(s, c, a, b); break;
    case 0x80: noteoff(s, c, a); break;
    case 0xB0:
        if (a == 7) {
            setvol(q.chan[c], b);
            eachnote(s, c, [&](SNDMIDINOTE &n) { SNDvol(n.voice, scaled(b & 0x7F, q.volume)); });
        } else if (a == 10) {
            setaz(q.chan[c], SNDI_pantoazimuth(b) / 64u);
            const int32_t az = static_cast<int32_t>(chanaz(q.chan[c]) * 64 + q.azimuth) & 0xFFFF;
            eachnote(s, c, [&](SNDMIDINOTE &n) { SND3dpos(n.voice, az, 0); });
        } else if (a == 20) {
            q.loopstart = q.pos;
            q.loopcount = 255;
        } else if (a == 30 && q.loopstart) {
            // A loop end without a loop start is passed over.
            if (q.loopcount == 255) q.loopcount = b;
            // A count of 255 means not loaded yet. With b = 2 the loop end jumps back twice and
            // then passes, so the body plays three times. The jump lands after the start event and
            // leaves the count alone.
            if (q.loopcount > 0) {
                q.loopcount--;
                q.pos = q.loopstart;
            }
        }
        break;
    case 0xE0: {
        // The low 7 bits drop out: b = 64 and a = 127 give 8319 / 128 = 64, no bend.
        const uint32_t bend = ((b & 0x7Fu) * 128 + (a & 0x7Fu)) / 128;
        setbend(q.chan[c], bend);
        eachnote(s, c, [&](SNDMIDINOTE &n) { SNDpitchbend(n.voice, static_cast<int32_t>(bend)); });
        break;
    }
    case 0xC0: setprog(q.chan[c], a); break;
    default: break;
    }
    return e[0];
}

void seqtick(int32_t s) {
    SNDMIDISEQ &q = sndms.seq[s];
    if (q.wait) q.wait--;
    // Tested before the wait, so a pause ahead of the end marker is cut short once no note sounds.
    if (atend(q) && !notessound(s)) {
        stop(s);
        return;
    }
    if (q.wait) return;
    // Events with a wait of 0 follow each other within the same tick.
    while (q.state == SNDSEQ_PLAYING) {
        if (!room(q, 2)) {
            // The image ends without an end marker.
            stop(s);
            return;
        }
        if (atend(q)) {
            if (notessound(s)) {
                q.wait = 1;
            } else {
                stop(s);
            }
            return;
        }
        const int32_t wait = readevent(s);
        if (wait < 0) return;
        q.wait = static_cast<uint8_t>(wait);
        if (wait) return;
    }
}

}  // namespace

void SNDMIDII_server() {
    for (int32_t s = 0; s < SNDMIDI_SEQUENCES; s++) {
        SNDMIDISEQ &q = sndms.seq[s];
        if (q.handle < 0 || q.state != SNDSEQ_PLAYING) continue;
        if (q.fadestep) {
            q.volume += q.fadestep;
            if ((q.fadestep > 0 && q.volume >= q.fadetarget) || (q.fadestep < 0 && q.volume <= q.fadetarget)) {
                q.volume = q.fadetarget;
                q.fadestep = 0;
            }
            // A fade to a negative target ends the sequence as soon as the volume drops below 0.
            if (q.volume < 0) {
                stop(s);
                continue;
            }
            eachnote(s, -1, [&](SNDMIDINOTE &n) { SNDvol(n.voice, scaled(chanvol(q.chan[n.channel]), q.volume)); });
        }
        // Counted from the start each time, so rounding does not add up: tempo 150 gives targets
        // 0, 1, 3, 4 and runs 1, 1, 2, 1 ticks.
        const uint32_t target = static_cast<uint32_t>(uint64_t{q.tempo} * q.elapsed / 100);
        q.elapsed++;
        while (target >= q.ticksdone && q.state == SNDSEQ_PLAYING) {
            seqtick(s);
            q.ticksdone++;
        }
    }
}

int32_t SNDmidiinit() {
    if (CALLLOG_add) CALLLOG_add("SNDmidiinit");
    SNDSYS_entercritical();
    sndms = SNDMIDISTATE{};
    for (SNDMIDISEQ &q : sndms.seq) q.handle = q.lasthandle = -1;
    for (SNDMIDINOTE &n : sndms.note) clearnote(n);
    // Removed first so that a repeated start does not register the server twice.
    SNDSYS_remove100hzclient(SNDMIDII_server);
    int32_t result = SNDSYS_add100hzclient(SNDMIDII_server);
    // A test may script a failure here (the shared call log).
    if (result >= 0) result = SNDLOG_result("SNDmidiinit", 0);
    if (result >= 0) sndgs.midirestore = [] { SNDmidirestore(); };
    else SNDSYS_remove100hzclient(SNDMIDII_server);
    SNDSYS_leavecritical();
    return result < 0 ? result : 0;
}

int32_t SNDmidirestore() {
    if (CALLLOG_add) CALLLOG_add("SNDmidirestore");
    SNDSYS_entercritical();
    SNDmidistopall();
    SNDSYS_remove100hzclient(SNDMIDII_server);
    sndgs.midirestore = nullptr;
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDmidistopall() {
    SNDSYS_entercritical();
    for (const SNDMIDISEQ &q : sndms.seq)
        if (q.handle >= 0) SNDseqstop(q.handle);
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDMIDI_play(const SNDPLAYOPTS *opts, const void *image, int32_t bank, int32_t drumbank) {
    return SNDMIDII_play(opts, image, SNDBANK_UNKNOWNSIZE, bank, drumbank);
}

int32_t SNDMIDII_play(const SNDPLAYOPTS *opts, const void *image, uint32_t bytes, int32_t bank, int32_t drumbank) {
    if (!opts || !image) return SNDERR_FAIL;
    const uint8_t *p = static_cast<const uint8_t *>(image);
    uint32_t skip = 0;
    if (bytes >= 4 && p[0] == 0x4D && p[1] == 0x49 && p[2] == 0x44 && p[3] == 0x78) skip = 4;
    else if (bytes >= 2 && p[0] == 0x4D && p[1] == 0x44) skip = 8;
    // Keeps the read position within an image shorter than its header; the first tick then stops
    // the sequence.
    if (skip > bytes) skip = bytes;
    // Stepping by SNDMIDI_HANDLESTEP leaves the low bits free for the slot index.
    sndms.counter += SNDMIDI_HANDLESTEP;
    if (sndms.counter < 0) sndms.counter = 0;
    int32_t s = -1;
    for (int32_t i = 0; i < SNDMIDI_SEQUENCES && s < 0; i++)
        if (sndms.seq[i].handle < 0) s = i;
    if (s < 0) return SNDERR_NOSLOT;
    SNDMIDISEQ &q = sndms.seq[s];
    q = SNDMIDISEQ{};
    // Sequence ticks per second: a multiplier of 4096 gives 100, 6144 gives 150.
    q.tempo = static_cast<uint16_t>(uint32_t{opts->tempomult} * 100 / 4096);
    q.pos = p + skip;
    q.end = bytes == SNDBANK_UNKNOWNSIZE ? nullptr : p + bytes;
    q.bank = static_cast<int16_t>(bank);
    q.drumbank = static_cast<int16_t>(drumbank < 0 ? -1 : drumbank);
    q.handle = sndms.counter | s;
    q.lasthandle = -1;
    q.loopcount = 255;
    q.wait = 1;
    q.state = SNDSEQ_PLAYING;
    q.volume = static_cast<int32_t>(opts->volume) << 16;
    q.azimuth = opts->azimuth;
    q.pitchmult = opts->pitchmult;
    for (SNDMIDICHAN &c : q.chan) c = CHAN_START;
    return q.handle;
}

int32_t SNDseqstop(int32_t handle) {
    if (!valid(handle)) return SNDERR_BADHANDLE;
    const int32_t s = handle & (SNDMIDI_HANDLESTEP - 1);
    if (sndms.seq[s].state == SNDSEQ_IDLE) return SNDERR_FAIL;
    stop(s);
    return 0;
}

int32_t SNDseqstatus(int32_t handle) {
    if (valid(handle)) {
        const SNDMIDISEQ &q = sndms.seq[handle & (SNDMIDI_HANDLESTEP - 1)];
        return q.state == SNDSEQ_PLAYING && q.fadestep ? int32_t{SNDSEQ_FADING} : int32_t{q.state};
    }
    if (handle >= 0 && (handle & (SNDMIDI_HANDLESTEP - 1)) < SNDMIDI_SEQUENCES &&
        sndms.seq[handle & (SNDMIDI_HANDLESTEP - 1)].lasthandle == handle)
        return SNDSEQ_STOPPED;
    return SNDERR_BADHANDLE;
}

int32_t SNDseqautovol(int32_t handle, int32_t ticks, int32_t volume) {
    if (!valid(handle)) return SNDERR_BADHANDLE;
    SNDMIDISEQ &q = sndms.seq[handle & (SNDMIDI_HANDLESTEP - 1)];
    if (q.state != SNDSEQ_PLAYING) return 0;
    if (ticks < 1) ticks = 1;
    volume = volume < -128 ? -128 : (volume > 127 ? 127 : volume);
    q.fadetarget = volume * 65536;
    // The division truncates, so a fade may run slightly long: 127 to 0 in 100 ticks steps by
    // -83230, leaves 72 after 100 calls and lands on the next.
    q.fadestep = (q.fadetarget - q.volume) / ticks;
    // A difference smaller than the tick count would give step 0 and never arrive, so it moves by
    // 1.
    if (q.fadestep == 0) q.fadestep = q.fadetarget > q.volume ? 1 : (q.fadetarget < q.volume ? -1 : 0);
    if (q.fadestep == 0) q.volume = q.fadetarget;
    return 0;
}
