// Packet playback (see sndpktplay.h).
#include "sound/cmn/sndpktplay.h"

#include <cstring>

#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"
#include "sound/ps2/sndplatform.h"

namespace {

// Moves packets from a player's ring to the mixer and reports back to their owner. Submit fills a
// slot, SNDPKTPLAYI_get hands it to each channel, and SNDPKTPLAYI_freeframes counts its frames off
// once they are mixed. Both mixer calls queue their notifications in sndpps, the state all players
// share, and the flush runs the owner's callbacks from there. The order of calls is create, start,
// submit, then stop or destroy. Start empties the ring, so packets submitted before it do not
// play.
enum { MAXPLAYERS = 32 };

// For a release, word holds the packet's channel-0 data address; for played frames it holds the
// frame count.
struct NOTIFICATION {
    uint16_t kind;  // 1 release, 0 frames played
    uint16_t player;
    uint32_t word;
};

struct SNDPPS {
    SNDPKTPLAYER *players[MAXPLAYERS];
    NOTIFICATION queue[SNDPKT_NOTIFICATIONS];
    int32_t count;
    int8_t flushing;
};

SNDPPS sndpps;

// The streams setting may ask for more players than the table holds, so it is capped: 40 gives 32.
int32_t slots() {
    const int32_t n = sndgs.opts.set.streams;
    return n < MAXPLAYERS ? n : MAXPLAYERS;
}

SNDPKTPLAYER *playerof(int32_t h) {
    if (h < 0 || h >= MAXPLAYERS) return nullptr;
    return sndpps.players[h];
}

// Queues a notification; a full queue is delivered first, so none is lost.
void notify(uint16_t kind, int32_t player, uint32_t word) {
    if (sndpps.count >= SNDPKT_NOTIFICATIONS) SNDPKTPLAYI_flushcallbackdata();
    sndpps.queue[sndpps.count++] = {kind, static_cast<uint16_t>(player), word};
}

// The address is read before hwpos moves on, so the slot must not have been overwritten yet. hwpos
// advances even when the owner gave no release callback.
void releaseat(SNDPKTPLAYER *p, int32_t h) {
    if (p->release) notify(1, h, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p->ring[p->hwpos].data[0])));
    p->hwpos = static_cast<uint16_t>((p->hwpos + 1) % p->ringsize);
}

void freechandata(SNDPKTPLAYER *p) {
    for (int32_t c = 0; c < SNDPKT_CHANNELS; c++) {
        if (p->chandata[c]) SNDMEMI_free(p->chandata[c]);
        p->chandata[c] = nullptr;
        p->chandatalength[c] = 0;
    }
}

int32_t clampi(int32_t x, int32_t lo, int32_t hi) { return x < lo ? lo : (x > hi ? hi : x); }

void setuphead(SNDVOICE &v, const SNDSAMPLEFORMAT &f, const SNDSAMPLEATTR &a, const SNDPLAYOPTS &o,
               int32_t voiceclass) {
    v.panazimuth = 0;
    v.bank = -1;
    v.patch = -1;
    v.azimuth = o.azimuth;
    v.position2 = static_cast<int16_t>(clampi(o.position2, -16384, 16383));
    v.pitchmult = o.pitchmult;
    v.timemult = o.timemult;
    v.detune = static_cast<int16_t>(a.zero);
    v.rampstep = 0;
    // Volumes are kept as 16.16 fixed point, so 127 is stored as 8323072. The target equals the
    // volume and the step is 0: no ramp is running.
    v.progvol = clampi(o.volume, 0, 127) << 16;
    v.ramptarget = v.progvol;
    v.envelope = reinterpret_cast<const SNDENVSEG *>(SNDI_builtinenvelope);
    v.envsegment = 0;
    v.envsegments = 1;
    v.releasesegment = -1;
    v.envlevel = 127 << 16;
    v.envstep = 0;
    // The 100 Hz server takes one off per tick, so this single segment lasts about 248 days. With
    // a step of 0 the envelope stays at full level until the sound is stopped.
    v.envticks = 0x7FFFFFFF;
    v.volcurve = v.bendcurve = nullptr;
    v.vollfo = nullptr;
    v.pitchlfo = nullptr;
    v.vollfolength = v.pitchlfolength = 0;
    v.voicevol = static_cast<int8_t>(clampi(a.volume, 0, 127));
    v.pitchbend = static_cast<int8_t>(clampi(o.pitchbend, 0, 127));
    v.drylevel = static_cast<int8_t>(clampi(o.drylevel, 0, 127));
    v.fxsend = static_cast<int8_t>(clampi(o.fxsend, 0, 127));
    v.timbrefxsend = static_cast<int8_t>(a.fxsend);
    v.bendrange = static_cast<int16_t>(a.bendrange * 100);
    for (int32_t c = 0; c < SNDVOICE_CHANNELS; c++) v.channelazimuth[c] = a.chanazimuth[c];
    v.samplelength = 0;
    v.loopend = -1;
    v.samplerate = f.samplerate;
    v.sampleformat = f.sampleformat;
    v.voiceclass = static_cast<uint16_t>(voiceclass);
    v.channelcount = f.channelcount;
    v.linearpitch = 0;
    iSNDcalcpitch(&v);
    iSNDcalcvol(&v);
    SNDI_calcfxlevel(0, &v);
}

}  // namespace

// Clears the table and the queue and nothing more: no callback runs and the players' areas are
// left as they are.
void SNDPKTPLAYI_reset() { std::memset(&sndpps, 0, sizeof(sndpps)); }

int32_t SNDPKTPLAY_overhead(int32_t n) { return SNDPKT_SLOTBYTES * n + SNDPKT_HEADERBYTES + SNDPLATFORM_packetoverhead(); }

// The player's header and ring live inside the caller's area, which must stay valid until destroy.
// The area holds the platform's share, 124 header bytes, then slots of 32 bytes.
int32_t SNDPKTPLAY_create(SNDPKTRELEASEFN release, SNDPKTFRAMESFN frames, uint32_t user, void *area, int32_t bytes) {
    const int32_t over = SNDPLATFORM_packetoverhead();
    // Two slots are the least that work, because submit keeps one free.
    if (!area || bytes < over + SNDPKT_HEADERBYTES + 2 * SNDPKT_SLOTBYTES) return SNDERR_NOSLOT;
    SNDSYS_entercritical();
    int32_t h = -1;
    for (int32_t i = 0; i < slots(); i++)
        if (!sndpps.players[i]) {
            h = i;
            break;
        }
    if (h < 0) {
        SNDSYS_leavecritical();
        return SNDERR_NOSLOT;
    }
    if (SNDPLATFORM_packetplaycreate() < 0) {
        SNDSYS_leavecritical();
        return SNDERR_NOMEMORY;
    }
    uint8_t *at = static_cast<uint8_t *>(area) + over;
    SNDPKTPLAYER *p = reinterpret_cast<SNDPKTPLAYER *>(at);
    // Start frees whatever chandata holds, so the pointers must begin as null.
    std::memset(p, 0, SNDPKT_HEADERBYTES);
    // With no platform share, 1000 bytes give (1000 - 124) / 32 = 27 slots, of which 26 can wait
    // at once. The cap keeps the count within the 16-bit ringsize.
    const int32_t ring = (bytes - over - SNDPKT_HEADERBYTES) / SNDPKT_SLOTBYTES;
    p->ringsize = static_cast<uint16_t>(ring > 0xFFFF ? 0xFFFF : ring);
    p->ring = reinterpret_cast<SNDPKTSLOT *>(at + SNDPKT_HEADERBYTES);
    p->area = area;
    p->release = release;
    p->framesfn = frames;
    p->user = user;
    p->voice = -1;
    sndpps.players[h] = p;
    SNDSYS_leavecritical();
    return h;
}

int32_t SNDPKTPLAY_start(int32_t h, const SNDSAMPLEFORMAT *format, SNDSAMPLEATTR *attr, const SNDPLAYOPTS *opts) {
    SNDPKTPLAYER *p = playerof(h);
    if (!p || !format || !attr || !opts || !sndgs.voices) return SNDERR_BADHANDLE;
    const int32_t channels = format->channelcount;
    if (channels < 1 || channels > SNDPKT_CHANNELS) return SNDERR_FAIL;
    p->format = *format;
    p->counter = 0;
    // Restarting forgets every waiting packet and numbers the new ones from 0.
    p->queued = p->atmixer = 0;
    p->hwpos = p->writepos = 0;
    for (int32_t c = 0; c < SNDPKT_CHANNELS; c++) p->readpos[c] = p->waiting[c] = 0;
    p->active = 1;
    freechandata(p);
    for (int32_t c = 0; c < SNDPKT_CHANNELS; c++) {
        // Ownership of the data moves to the player. The caller's pointers are cleared so that it
        // cannot free them too, and this holds even if the start then fails; the player keeps the
        // data until its next start or stop.
        p->chandata[c] = attr->chandata[c];
        p->chandatalength[c] = attr->chandata[c] ? attr->chandatalength[c] : 0;
        attr->chandata[c] = nullptr;
    }
    SNDIPATCHHEADER want = {};
    want.channelcount = static_cast<uint8_t>(channels);
    want.voiceclass = attr->voiceclass;
    int32_t pos = 0, result = SNDERR_NOSLOT;
    // pos carries over between rounds, so each failure moves on to the next voice class. When the
    // classes run out, the code of the last failure is returned.
    for (;;) {
        const int32_t voiceclass = SNDI_validrendermode(&pos, &want);
        if (!voiceclass) return result;
        int32_t lo = 0, hi = 0, handle = 0;
        SNDPLATFORM_getvoicerange(voiceclass, &lo, &hi);
        const int32_t head = SNDVOICEI_alloc(channels, 101, &handle, lo, hi);
        if (head < 0) {
            result = SNDERR_NOSLOT;
            continue;
        }
        SNDVOICE &v = sndgs.voices[head];
        setuphead(v, *format, *attr, *opts, voiceclass);
        // Set before the platform starts the sound, because SNDPKTPLAYI_get does its accounting on
        // this channel.
        p->highchannel = static_cast<uint8_t>(SNDPKTPLAYI_gethighchannel(head, channels));
        const int32_t r = SNDPLATFORM_packetplay(h, head, opts->timemult, opts->distortion, opts->lowpass,
                                                 opts->highpass, format, p->chandata, p->chandatalength);
        if (r >= 0) {
            p->voice = handle;
            return handle;
        }
        for (int32_t c = 0; c < channels; c++) SNDVOICEI_free(c == 0 ? head : v.channelvoice[c]);
        result = r;
    }
}

int32_t SNDPKTPLAY_submit(int32_t h, const SNDPACKET *packet) {
    SNDPKTPLAYER *p = playerof(h);
    if (!p || !packet) return SNDERR_BADHANDLE;
    // One slot stays free for the packet the mixer took last, whose address is still needed for
    // its release. In a mono ring of 4, slot 0 may be playing while 1 to 3 wait; a fourth waiting
    // packet would overwrite slot 0.
    if (p->waiting[0] >= p->ringsize - 1) return SNDERR_NOROOM;
    SNDPKTSLOT &s = p->ring[p->writepos];
    s.bytes = packet->bytes;
    s.frames = packet->frames;
    // Only the pointers are copied, so the owner must keep the sample data intact until the packet
    // is released.
    for (int32_t c = 0; c < SNDPKT_CHANNELS; c++) s.data[c] = packet->data[c];
    // Before the first start the format is all zero, and the packet is then counted for channel 0
    // alone.
    const int32_t channels = p->format.channelcount >= 1 && p->format.channelcount <= SNDPKT_CHANNELS
                                 ? p->format.channelcount : 1;
    for (int32_t c = 0; c < channels; c++) p->waiting[c]++;
    // The continuation bit is masked off here and in SNDPKTPLAYI_get, so that what is added and
    // what is later subtracted agree.
    p->queued += packet->frames & 0x7FFFFFFFu;
    const int32_t number = static_cast<int32_t>(p->counter++);
    p->writepos = static_cast<uint16_t>((p->writepos + 1) % p->ringsize);
    p->active = 1;
    return number;
}

int32_t SNDPKTPLAY_submitspace(int32_t h) {
    SNDPKTPLAYER *p = playerof(h);
    return p ? p->ringsize - 1 - p->waiting[0] : SNDERR_BADHANDLE;
}

int32_t SNDPKTPLAY_framesoutstanding(int32_t h) {
    SNDPKTPLAYER *p = playerof(h);
    return p ? static_cast<int32_t>(p->queued + p->atmixer) : 0;
}

int32_t SNDPKTPLAY_hardwareframesoutstanding(int32_t h) {
    SNDPKTPLAYER *p = playerof(h);
    return p ? static_cast<int32_t>(p->atmixer) : 0;
}

// Each channel reads the ring at its own pace through readpos and waiting. Just the high channel
// moves frames from queued to atmixer and releases packets: 160 frames submitted count as queued,
// then as atmixer once it takes them.
const void *SNDPKTPLAYI_get(int32_t h, int32_t c, int32_t *frames, int32_t *continuation, uint32_t *bytes) {
    SNDPKTPLAYER *p = playerof(h);
    if (!p || c < 0 || c >= SNDPKT_CHANNELS || !p->ringsize) return nullptr;
    const bool high = c == p->highchannel;
    if (p->waiting[c] > 0) {
        const uint16_t at = p->readpos[c];
        const SNDPKTSLOT &s = p->ring[at];
        const uint32_t n = s.frames & 0x7FFFFFFFu;
        if (frames) *frames = static_cast<int32_t>(n);
        if (continuation) *continuation = (s.frames & 0x80000000u) ? -1 : 0;
        if (bytes) *bytes = s.bytes;
        if (high) {
            // Taking a packet means the one before it is finished. Taking slot 0 with hwpos 0
            // releases nothing; taking slot 1 releases slot 0 and moves hwpos to 1.
            if (p->hwpos != at) releaseat(p, h);
            p->queued -= n;
            p->atmixer += n;
        }
        p->readpos[c] = static_cast<uint16_t>((at + 1) % p->ringsize);
        p->waiting[c]--;
        if (high && p->waiting[c] == 0) p->active = 0;
        const void *d = s.data[c];
        return d ? d : reinterpret_cast<const void *>(static_cast<uintptr_t>(-1));
    }
    // hwpos catches up with readpos in the release below, so repeated calls on an empty ring
    // release the last packet once.
    if (!high || p->active || p->readpos[c] == p->hwpos) return nullptr;
    // The last packet has drained: it is released now.
    releaseat(p, h);
    return nullptr;
}

void SNDPKTPLAYI_freeframes(int32_t h, int32_t c, int32_t n) {
    SNDPKTPLAYER *p = playerof(h);
    if (!p || c != p->highchannel || n <= 0) return;
    // The unsigned count is stopped at 0 instead of wrapping: 160 frames played with 100 at the
    // mixer leave 0, while the owner is still told 160.
    p->atmixer -= static_cast<uint32_t>(n) < p->atmixer ? static_cast<uint32_t>(n) : p->atmixer;
    if (p->framesfn) notify(0, h, static_cast<uint32_t>(n));
}

void SNDPKTPLAYI_flushcallbackdata() {
    // A callback may call stop or fill the queue, which leads back here; the flag turns that inner
    // call into a no-op.
    if (sndpps.flushing) return;
    sndpps.flushing = 1;
    // count is read again on each pass, so notifications queued by a callback are delivered in the
    // same flush.
    for (int32_t i = 0; i < sndpps.count; i++) {
        const NOTIFICATION n = sndpps.queue[i];
        // Looked up for each entry, since an earlier callback may have changed the table.
        SNDPKTPLAYER *p = playerof(n.player);
        if (!p) continue;
        if (n.kind == 1) {
            if (p->release) p->release(reinterpret_cast<const void *>(static_cast<uintptr_t>(n.word)), p->user);
        } else if (p->framesfn) {
            p->framesfn(n.player, static_cast<int32_t>(n.word), p->user);
        }
    }
    sndpps.count = 0;
    sndpps.flushing = 0;
}

// The voice is stopped before its channel data is freed, because the platform was given those
// pointers at start. Notifications already queued are delivered while the player still exists.
int32_t SNDPKTPLAY_stop(int32_t h) {
    SNDPKTPLAYER *p = playerof(h);
    if (!p) return SNDERR_BADHANDLE;
    SNDSYS_entercritical();
    if (p->voice >= 0) SNDstop(p->voice);
    SNDPKTPLAYI_flushcallbackdata();
    p->voice = -1;
    freechandata(p);
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDPKTPLAY_purge(int32_t) { return SNDERR_NOTOFFERED; }

// Stop runs first so that pending callbacks still find the player. The area is not freed: it goes
// back to the caller.
int32_t SNDPKTPLAY_destroy(int32_t h) {
    SNDPKTPLAYER *p = playerof(h);
    if (!p) return SNDERR_BADHANDLE;
    SNDPKTPLAY_stop(h);
    SNDSYS_entercritical();
    // Notifications of this player still queued are dropped with it.
    int32_t kept = 0;
    for (int32_t i = 0; i < sndpps.count; i++)
        if (sndpps.queue[i].player != h) sndpps.queue[kept++] = sndpps.queue[i];
    sndpps.count = kept;
    SNDPLATFORM_packetplaydestroy();
    sndpps.players[h] = nullptr;
    SNDSYS_leavecritical();
    return 0;
}

// Players hold voice handles, so each is turned into a voice index before comparing.
int32_t SNDPKTPLAYI_voicetopackethandle(int32_t voice) {
    if (voice < 0) return -1;
    for (int32_t i = 0; i < MAXPLAYERS; i++) {
        const SNDPKTPLAYER *p = sndpps.players[i];
        if (p && p->voice >= 0 && SNDVOICEI_get(p->voice) == voice) return i;
    }
    return -1;
}

// Channel 0 is the head itself. With head 10 and channels 1 and 2 on voices 12 and 11, the answer
// is 1.
int32_t SNDPKTPLAYI_gethighchannel(int32_t head, int32_t channels) {
    if (!sndgs.voices || head < 0 || head >= sndgs.totalvoices) return 0;
    const SNDVOICE &v = sndgs.voices[head];
    int32_t best = 0, bestvoice = head;
    for (int32_t c = 1; c < channels && c < SNDVOICE_CHANNELS; c++)
        if (v.channelvoice[c] > bestvoice) {
            best = c;
            bestvoice = v.channelvoice[c];
        }
    return best;
}

SNDPKTPLAYER *SNDPKTPLAYI_player(int32_t h) { return playerof(h); }

// Mixer voices are numbered after the hardware and IOP voices: with 48 and 0 of those, mixer voice
// 3 is platform voice 51. A negative headvoice means the voice is its own head.
int32_t SNDDRV_getmastervoice(int32_t mixervoice) {
    const SNDSETTINGS &set = sndgs.opts.set;
    const int32_t v = mixervoice + set.hwvoices + set.iopvoices;
    if (!sndgs.voices || mixervoice < 0 || v >= sndgs.totalvoices) return -1;
    const int32_t head = sndgs.voices[v].headvoice;
    return head >= 0 ? head : v;
}

// 0 is also the answer for a voice out of range or one its head does not list, so it does not
// prove that the voice is a head.
int32_t SNDDRV_getsamplechan(int32_t mixervoice) {
    const SNDSETTINGS &set = sndgs.opts.set;
    const int32_t v = mixervoice + set.hwvoices + set.iopvoices;
    const int32_t head = SNDDRV_getmastervoice(mixervoice);
    if (head < 0 || head == v) return 0;
    const SNDVOICE &h = sndgs.voices[head];
    for (int32_t c = 1; c < SNDVOICE_CHANNELS; c++)
        if (h.channelvoice[c] == v) return c;
    return 0;
}
