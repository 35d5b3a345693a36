// The event-module system's player component: sounds of the module bank's
// first embedded sound bank played as voices, and stream sounds played
// through a small pool of stream channels that players borrow by priority.
#include <climits>

#include "sound/cmn/sndaems.h"
#include "sound/cmn/sndaemsi.h"
#include "sound/cmn/sndbank.h"
#include "sound/cmn/sndctrl.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndstrm.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"
#include "sound/ps2/sndplatform.h"

namespace {

// Each player remembers a sound number whose top two bits pick a handler from sndaems.play and
// whose low 14 bits pick the sound itself. The bank handler starts a voice at once and then polls
// it. The stream handler only borrows a pool channel and marks it waiting; the server task
// SNDAEMSI_streamsystemtask queues the file later, and player updates follow the request it left.
// A player and its channel record point at each other, so both sides are cleared together. A
// record's state is 1 or 2 while a request must be queued (2 for looping sounds), 3 once a looping
// pass is queued, and 0 otherwise.
enum { KIND_BANK = 1, KIND_HOOKLESS = 2, KIND_STREAM = 3, PACKETS = 60, REQUESTS = 2 };

int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The player's inputs, each held in its range.
struct Inputs {
    uint16_t pitch, time, volume, azimuth;
    int16_t position2;
    uint16_t fx, lowpass, highpass, dry;
};
// Out-of-range cells are clamped before they are narrowed, so a pitch of 70000 becomes 65535
// instead of wrapping to 4464.
Inputs inputsof(const int32_t *in) {
    Inputs i;
    i.pitch = static_cast<uint16_t>(clampi(in[AEMSP_PITCH], 0, 65535));
    i.time = static_cast<uint16_t>(clampi(in[AEMSP_TIME], 0, 65535));
    i.volume = static_cast<uint16_t>(clampi(in[AEMSP_VOLUME], 0, 32767));
    // The azimuth is not clamped but wraps to 16 bits: 65536 becomes 0 and -1 becomes 65535.
    i.azimuth = static_cast<uint16_t>(in[AEMSP_AZIMUTH]);
    i.position2 = static_cast<int16_t>(clampi(in[AEMSP_POSITION2], -16384, 16383));
    i.fx = static_cast<uint16_t>(clampi(in[AEMSP_FX], 0, 32767));
    i.lowpass = static_cast<uint16_t>(clampi(in[AEMSP_LOWPASS], 0, 65535));
    i.highpass = static_cast<uint16_t>(clampi(in[AEMSP_HIGHPASS], 0, 65535));
    i.dry = static_cast<uint16_t>(clampi(in[AEMSP_DRY], 0, 32767));
    return i;
}
// Stores the values the sound now has; passon compares the next inputs against them.
void remember(AEMSCOMPDYNAMICPLAYER *p, const Inputs &i) {
    p->pitch = i.pitch;
    p->time = i.time;
    p->volume = i.volume;
    p->azimuth = i.azimuth;
    p->position2 = i.position2;
    p->fx = i.fx;
    p->lowpass = i.lowpass;
    p->highpass = i.highpass;
    p->dry = i.dry;
}

void outputs(AEMSCOMPDYNAMICPLAYER *p, int32_t playing, int32_t remaining, int32_t position) {
    p->c.out = playing;
    p->out1 = remaining;
    p->out2 = position;
}

// Gates the dry level, which is passed on from bank version 9 up; a null module counts as older.
bool version9(const AEMSMODULE *m) { return m && m->bank->version >= 9; }

// The control changes that matter to a sound: the bank player's voice or
// the stream player's channel.
struct Controls {
    // Both tables keep one signature per control, so passon can drive a voice or a stream channel
    // with the same code.
    int32_t (*pitch)(int32_t, int32_t);
    int32_t (*time)(int32_t, int32_t);
    int32_t (*volume)(int32_t, int32_t);
    int32_t (*pos)(int32_t, int32_t, int32_t);
    int32_t (*fx)(int32_t, int32_t, int32_t);
    int32_t (*lowpass)(int32_t, int32_t);
    int32_t (*highpass)(int32_t, int32_t);
    int32_t (*dry)(int32_t, int32_t);
};

// Multiplies before dividing, so full volume 32767 gives exactly the master volume; dividing first
// would give 0 for everything below full.
int32_t voicevolume(int32_t h, int32_t volume) { return SNDvol(h, volume * sndgs.mastervol / 32767); }
// Brings 0..32767 down to 0..127.
int32_t streamvolume(int32_t h, int32_t volume) { return SNDSTRM_vol(h, volume / 256); }
const Controls voicecontrols = {SNDpitchmult, SNDCTRL_timemult, voicevolume, SND3dpos,
                                SNDfxlevel,   SNDCTRL_lowpass,  SNDCTRL_highpass, SNDCTRL_drylevel};
const Controls streamcontrols = {SNDSTRM_pitchmult, SNDSTRM_timemult, streamvolume,     SNDSTRM_3dpos,
                                 SNDSTRM_fxlevel,   SNDSTRM_lowpass,  SNDSTRM_highpass, SNDSTRM_drylevel};

// Passes on each input that differs from what was last passed on (every
// one when all is set).
void passon(AEMSCOMPDYNAMICPLAYER *p, int32_t h, const Controls &c, bool v9, bool all) {
    // The comparison uses full precision although fx and dry are sent divided by 256, so a change
    // from 256 to 257 sends the same level 1 again.
    const Inputs i = inputsof(p->c.in);
    if (all || i.pitch != p->pitch) c.pitch(h, i.pitch);
    if (all || i.volume != p->volume) c.volume(h, i.volume);
    // One call sets both angles, so a change in either sends the pair.
    if (all || i.azimuth != p->azimuth || i.position2 != p->position2) c.pos(h, i.azimuth, i.position2);
    if (all || i.fx != p->fx) c.fx(h, 0, i.fx / 256);
    if (all || i.lowpass != p->lowpass) c.lowpass(h, i.lowpass);
    if (all || i.highpass != p->highpass) c.highpass(h, i.highpass);
    if (all || i.time != p->time) c.time(h, i.time);
    if (v9 && (all || i.dry != p->dry)) c.dry(h, i.dry / 256);
    // Must come after the comparisons, which need the old values.
    remember(p, i);
}

// Looks the record up by channel handle and does not check who owns it; callers compare the owner
// themselves.
AEMSSTREAMSTATUS *statusof(const AEMSCOMPDYNAMICPLAYER *p) {
    AEMSSTREAMPOOL *pool = sndaems.pool;
    if (!pool || p->channel < 0) return nullptr;
    for (int32_t i = 0; i < pool->channels; i++)
        if (pool->status[i].channel == p->channel) return &pool->status[i];
    return nullptr;
}

// Takes a channel for the player: its status record, or -1 / -14.
int32_t takechannel(AEMSCOMPDYNAMICPLAYER *p, int32_t priority) {
    AEMSSTREAMPOOL *pool = sndaems.pool;
    if (!pool) return SNDERR_NOTINIT;
    int32_t take = -1;
    for (int32_t i = 0; i < pool->channels && take < 0; i++)
        if (!pool->status[i].owner && pool->status[i].state == 0) take = i;
    if (take < 0) {
        int32_t lowest = -1;
        for (int32_t i = 0; i < pool->channels; i++) {
            const AEMSSTREAMSTATUS &s = pool->status[i];
            // Owners of priority 100 or more are never displaced. With owners at 20, 50 and 100, a
            // request at 30 takes the first, while a request at 20 fails.
            if (s.owner && s.priority < 100 && (lowest < 0 || s.priority < pool->status[lowest].priority)) lowest = i;
        }
        // Only a strictly lower priority gives way.
        if (lowest < 0 || priority <= pool->status[lowest].priority) return SNDERR_FAIL;
        // The old player loses its link before the record gets a new owner, or two players would
        // hold the same channel.
        SNDAEMSI_streamdying(&pool->status[lowest]);
        SNDSTRM_purge(pool->status[lowest].channel);
        take = lowest;
    }
    pool->status[take].owner = p;
    pool->status[take].priority = priority;
    return take;
}

// Releases the player's channel for good.
void release(AEMSCOMPDYNAMICPLAYER *p, AEMSSTREAMSTATUS *st) {
    outputs(p, 0, 0, 0);
    p->request = p->prevrequest = -1;
    p->channel = -1;
    p->loop = nullptr;
    st->state = 0;
    st->owner = st->queued = nullptr;
}

void startstream(AEMSCOMPDYNAMICPLAYER *p, AEMSMODULE *m) {
    const AEMSBANK *k = m->bank;
    // An entry holds the hold value at byte 0, the signed priority at 2, flags at 3, and the start
    // and loop offsets at 4 and 8. Index 5 is found at byte 60 of the table.
    const uint32_t index = p->sound & 0x3FFFu;
    // The entry must lie inside the resident part, as the table does.
    const uint8_t *e = k->streamtable ? k->streamtable + AEMS_STREAMENTRY * index : nullptr;
    const bool inside = e && e + AEMS_STREAMENTRY <= k->image + k->resident;
    // The short circuit keeps the priority byte unread, and every channel untouched, when the
    // entry lies outside or the bank has no stream file.
    const int32_t got = inside && k->streamfile ? takechannel(p, static_cast<int8_t>(e[2])) : SNDERR_FAIL;
    if (got < 0) {
        outputs(p, 0, 0, 0);
        p->loop = nullptr;
        return;
    }
    AEMSSTREAMSTATUS *st = &sndaems.pool->status[got];
    st->queued = nullptr;
    st->hold = aemsrd16(e);
    st->file = k->streamfile;
    st->start = k->streambase + aemsrdi32(e + 4);
    if (e[3] & 1) {
        st->loop = k->streambase + aemsrdi32(e + 8);
        st->state = 2;
        // This link marks the player as looping; SNDAEMSI_streamupdatestatus tests it before
        // asking for another pass.
        p->loop = st;
    } else {
        st->loop = -1;
        st->state = 1;
        p->loop = nullptr;
    }
    p->channel = st->channel;
    // No request exists until the server task has run, and -1 says so.
    p->request = p->prevrequest = -1;
    outputs(p, 1, AEMS_NOESTIMATE, 0);
    // Sends every control, because the channel may still carry the settings of its previous
    // borrower.
    passon(p, st->channel, streamcontrols, version9(m), true);
}

}  // namespace

void SNDAEMS_linkbank() {
    // A kind has a handler only after its link call; until then its slot is skipped when players
    // update.
    sndaems.play[KIND_BANK] = SNDAEMSI_updateplayerbank;
}

void SNDAEMSI_linkstream() {
    sndaems.play[KIND_STREAM] = SNDAEMSI_updateplayerstream;
}

int32_t SNDAEMSI_getpatchnumber(int32_t sound) { return sound & 0x3FFF; }

void SNDAEMSI_updateplayer(AEMSCOMPDYNAMIC *state, MODULEINSTANCE *, AEMSMODULE *module) {
    AEMSCOMPDYNAMICPLAYER *p = reinterpret_cast<AEMSCOMPDYNAMICPLAYER *>(state);
    int32_t *in = state->in;
    // Pitch and volume are clamped in the input cells themselves, not just in a copy.
    in[AEMSP_PITCH] = clampi(in[AEMSP_PITCH], 0, 65535);
    in[AEMSP_VOLUME] = clampi(in[AEMSP_VOLUME], 0, 32767);
    // The sound is chosen only when play goes from 0 to 1, so a later change of the select input
    // does not disturb a running sound.
    if (in[AEMSP_PLAY] == 1 && p->prevplay == 0) {
        const uint8_t *image = module->bank->image;
        const uint8_t *list = image + aemsrd32(state->comp->rec + 12);
        const int32_t count = aemsrdi16(list + 4);
        // The list gives the offset of its 4-byte entries and their count. With 3 entries, a
        // select of 7 is held to 2 and reads at byte 8. An empty list gives sound 0, which is kind
        // 0.
        p->sound = count < 1 ? 0 : aemsrd16(image + aemsrd32(list) + 4 * clampi(in[AEMSP_SELECT], 0, count - 1));
    }
    // Kind 0 plays nothing; kind 2 has no player in this system.
    if (AEMSPLAYFN fn = sndaems.play[p->sound >> 14]) fn(p, module);
}

// Acts on changes of the play input: 0 to 1 starts, and 0 stops. Going from 1 to 2 leaves the
// voice sounding but ends the polling and control changes.
void SNDAEMSI_updateplayerbank(AEMSCOMPDYNAMICPLAYER *p, AEMSMODULE *m) {
    int32_t *in = p->c.in;
    const int32_t ctl = in[AEMSP_PLAY];
    if (ctl != p->prevplay) {
        if (ctl == 1 && p->prevplay == 0) {
            const Inputs i = inputsof(in);
            // The start options already carry these inputs, so the passon at the end of this same
            // update must find nothing changed.
            remember(p, i);
            SNDPLAYOPTS o;
            SNDplaysetdef(&o);
            o.pitchmult = i.pitch;
            o.timemult = i.time;
            o.volume = static_cast<uint8_t>(i.volume / 256);
            o.azimuth = i.azimuth;
            o.position2 = i.position2;
            o.fxsend = static_cast<uint8_t>(i.fx / 256);
            o.lowpass = i.lowpass;
            o.highpass = i.highpass;
            if (version9(m)) o.drylevel = static_cast<uint8_t>(i.dry / 256);
            const int32_t bank = m->bank->banka;
            const int32_t h = bank >= 0 ? SNDBANK_play(bank, SNDAEMSI_getpatchnumber(p->sound), &o) : SNDERR_BADHANDLE;
            // After a failed start prevplay still becomes 1, so there is no retry until play has
            // returned to 0.
            p->request = h >= 0 ? h : -1;
            outputs(p, h >= 0 ? 1 : 0, h >= 0 ? AEMS_NOESTIMATE : 0, 0);
        } else if (ctl == 2 && p->prevplay != 1) {
            in[AEMSP_PLAY] = 0;
        } else if (ctl == 0) {
            if (p->request >= 0) SNDstop(p->request);
            outputs(p, 0, 0, 0);
            p->request = -1;
        }
        // Reads the cell again because a 2 may just have been turned into 0. The clamp keeps a
        // value such as 256 from being stored as 0.
        p->prevplay = static_cast<uint8_t>(clampi(in[AEMSP_PLAY], 0, 255));
    }
    if (p->prevplay != 1 || p->request < 0) return;
    const int32_t v = SNDVOICEI_get(p->request);
    // The voice has ended. Play may still be 1, but without a new 0 to 1 change nothing restarts.
    if (v < 0) {
        outputs(p, 0, 0, 0);
        return;
    }
    if (p->c.comp->outputs > AEMSP_REMAINING) {
        const int32_t t = SNDtimeremaining(p->request);
        // The bound keeps the multiplication by 10 inside 32 bits; a negative or larger time is
        // reported as no estimate.
        p->out1 = t < 0 || t > INT_MAX / 10 ? AEMS_NOESTIMATE : t * 10;
    }
    if (p->c.comp->outputs > AEMSP_POSITION) {
        const int32_t frames = SNDPLATFORM_getcurframe(v);
        const uint32_t rate = sndgs.voices[v].samplerate;
        // 48000 frames at a rate of 24000 give 2000 ms. The 64-bit product matters, since frames
        // times 1000 passes 32 bits after 2147483 frames.
        const int64_t ms = frames < 0 || !rate ? 0 : int64_t{frames} * 1000 / rate;
        p->out2 = static_cast<int32_t>(ms > INT_MAX ? INT_MAX : ms);
    }
    passon(p, p->request, voicecontrols, version9(m), false);
}

void SNDAEMSI_updateplayerstream(AEMSCOMPDYNAMICPLAYER *p, AEMSMODULE *m) {
    int32_t *in = p->c.in;
    const int32_t ctl = in[AEMSP_PLAY];
    if (ctl == p->prevplay) {
        if (ctl == 1 && p->channel >= 0) SNDAEMSI_streamupdateattributes(p);
        return;
    }
    if (ctl == 1 && p->prevplay == 0) {
        startstream(p, m);
    } else if (ctl == 2 && p->prevplay != 1) {
        in[AEMSP_PLAY] = 0;
    } else if (ctl == 0 && p->channel >= 0) {
        SNDSTRM_purge(p->channel);
        // With request -1 the record is still in state 1 or 2, where the status update returns
        // early. The marker makes it release the channel at once.
        if (p->request == -1) p->request = AEMS_NOESTIMATE;
        SNDAEMSI_streamupdatestatus(p);
    }
    p->prevplay = static_cast<uint8_t>(clampi(in[AEMSP_PLAY], 0, 255));
    if (p->prevplay == 1 && p->channel >= 0) SNDAEMSI_streamupdateattributes(p);
}

void SNDAEMSI_stopplayer(AEMSCOMPDYNAMICPLAYER *p) {
    switch (p->sound >> 14) {
    case KIND_BANK:
        if (p->request >= 0) SNDstop(p->request);
        p->request = -1;
        break;
    case KIND_STREAM: {
        if (p->channel < 0) break;
        p->c.in[AEMSP_PLAY] = 0;
        AEMSSTREAMSTATUS *st = statusof(p);
        // Another player may own the channel by now, and its sound must not be purged.
        if (!st || st->owner != p) break;
        SNDSTRM_purge(p->channel);
        if (p->request == -1) p->request = AEMS_NOESTIMATE;
        SNDAEMSI_streamupdatestatus(p);
        // The player goes away: its channel is free whatever the status said.
        if (st->owner == p) release(p, st);
        break;
    }
    default:
        break;
    }
}

int32_t SNDAEMS_streaminit(void *buffer, int32_t bytes, int32_t channels) {
    SNDAEMSI_linkstream();
    // An existing pool is torn down before the arguments are checked, so a failing call also
    // leaves no pool behind.
    if (sndaems.pool) SNDAEMS_streamrestore();
    const int32_t overhead = SNDSTRM_overhead(REQUESTS, PACKETS);
    if (!buffer || channels < 1 || bytes / channels <= overhead) return SNDERR_FAIL;
    // Every channel gets an equal part and the remainder is unused: 100000 bytes for 3 channels
    // give 33333 each.
    const int32_t share = bytes / channels;
    SNDSYS_entercritical();
    AEMSSTREAMPOOL *pool = static_cast<AEMSSTREAMPOOL *>(SNDMEMI_allocz(sizeof(AEMSSTREAMPOOL)));
    AEMSSTREAMSTATUS *status =
        static_cast<AEMSSTREAMSTATUS *>(SNDMEMI_allocz(sizeof(AEMSSTREAMSTATUS) * static_cast<uint32_t>(channels)));
    int32_t r = pool && status ? 0 : SNDERR_NOMEMORY;
    SNDPLAYOPTS o;
    SNDplaysetdef(&o);
    int32_t made = 0;
    for (; r >= 0 && made < channels; made++) {
        AEMSSTREAMSTATUS &s = status[made];
        s.buffer = static_cast<uint8_t *>(buffer) + share * made;
        s.channel = SNDSTRM_create(&o, REQUESTS, PACKETS, s.buffer, share);
        s.loop = -1;
        if (s.channel < 0) r = s.channel;
    }
    // The task is added last, so the failure path below has only channels and memory to undo.
    if (r >= 0) r = iSNDserveraddclient(SNDAEMSI_streamsystemtask);
    if (r < 0) {
        // The count includes the channel whose creation failed, hence the test of each handle.
        for (int32_t i = 0; status && i < made; i++)
            if (status[i].channel >= 0) SNDSTRM_destroy(status[i].channel);
        SNDMEMI_free(status);
        SNDMEMI_free(pool);
        SNDSYS_leavecritical();
        return r;
    }
    *pool = AEMSSTREAMPOOL{static_cast<uint8_t *>(buffer), bytes, channels, PACKETS, status};
    sndaems.pool = pool;
    sndgs.vivarestore = SNDAEMSI_restore;
    SNDSYS_leavecritical();
    return share - overhead;
}

int32_t SNDAEMS_streamrestore() {
    AEMSSTREAMPOOL *pool = sndaems.pool;
    if (!pool) return 0;
    SNDSYS_entercritical();
    // The task leaves the server before the records it walks are freed.
    iSNDserverremoveclient(SNDAEMSI_streamsystemtask);
    for (int32_t i = 0; i < pool->channels; i++) {
        // Owners are detached first, so no player keeps the handle of a destroyed channel. The
        // caller's buffer is not freed here.
        SNDAEMSI_streamdying(&pool->status[i]);
        SNDSTRM_destroy(pool->status[i].channel);
    }
    SNDMEMI_free(pool->status);
    SNDMEMI_free(pool);
    sndaems.pool = nullptr;
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDAEMSI_streamgethandle(AEMSCOMPDYNAMICPLAYER *player, int32_t priority) {
    const int32_t i = takechannel(player, priority);
    return i < 0 ? i : sndaems.pool->status[i].channel;
}

// Works for a record without an owner too. The player's prevplay stays as it was, so a player that
// lost its channel stays silent until play goes to 0 and back to 1.
void SNDAEMSI_streamdying(AEMSSTREAMSTATUS *status) {
    if (AEMSCOMPDYNAMICPLAYER *p = status->owner) {
        outputs(p, 0, 0, 0);
        p->request = p->prevrequest = -1;
        p->channel = -1;
        p->loop = nullptr;
    }
    status->owner = status->queued = nullptr;
    status->state = 0;
}

void SNDAEMSI_streamupdatestatus(AEMSCOMPDYNAMICPLAYER *p) {
    AEMSSTREAMSTATUS *st = statusof(p);
    if (!st || st->owner != p) return;
    if (p->request == AEMS_NOESTIMATE) {
        release(p, st);
        return;
    }
    // The server task has yet to queue the next request, so there is nothing new to ask about.
    if (st->state == 1 || st->state == 2) return;
    SNDSTRMREQSTATUS cur;
    // A request that can no longer be queried is treated like a finished one.
    if (SNDSTRM_requeststatus(p->request, &cur) < 0) cur.state = 3;
    switch (cur.state) {
    case 3:
        SNDSTRM_purge(st->channel);
        release(p, st);
        return;
    case 2:
        p->c.out = 1;
        if (p->loop == st && st->state == 3) {
            // The newest pass of the loop has begun to play, so state 2 asks the server task to
            // queue the following one behind it.
            st->state = 2;
        } else {
            p->out1 = cur.msremaining;
            p->out2 = cur.msplayed;
        }
        return;
    default: {
        SNDSTRMREQSTATUS prev{};
        // The newest request is still waiting. In a loop the pass before it may be the one heard,
        // so the position comes from that one.
        const bool before = p->loop == st && p->prevrequest >= 0 &&
                            SNDSTRM_requeststatus(p->prevrequest, &prev) >= 0 && prev.state == 2;
        outputs(p, 1, AEMS_NOESTIMATE, before ? prev.msplayed : 0);
        return;
    }
    }
}

void SNDAEMSI_streamupdateattributes(AEMSCOMPDYNAMICPLAYER *p) {
    SNDAEMSI_streamupdatestatus(p);
    // The status update may have released the channel, so it is tested only afterwards.
    if (p->channel >= 0) passon(p, p->channel, streamcontrols, p->c.comp->bank->version >= 9, false);
}

void SNDAEMSI_streamsystemtask() {
    AEMSSTREAMPOOL *pool = sndaems.pool;
    if (!pool) return;
    SNDSYS_entercritical();
    for (int32_t i = 0; i < pool->channels; i++) {
        AEMSSTREAMSTATUS *st = &pool->status[i];
        if (st->state != 1 && st->state != 2) continue;
        AEMSCOMPDYNAMICPLAYER *p = st->owner;
        if (!p) continue;
        // Queuing runs outside the critical section, so the record can change hands meanwhile.
        // This mark also reveals the same player having let go and started again, since both clear
        // it.
        st->queued = p;
        SNDSYS_leavecritical();
        const int32_t first = SNDSTRM_queuefile(st->channel, st->hold, st->file, st->start);
        SNDSYS_entercritical();
        if (st->owner != p || st->queued != p) continue;
        int32_t last = first, before = p->request;
        // Only the first run of a looping sound queues two requests. With start 0 and loop 4096 it
        // queues 0 and then 4096; each later run queues 4096 alone.
        if (first >= 0 && st->loop >= 0) {
            SNDSYS_leavecritical();
            const int32_t second = SNDSTRM_queuefile(st->channel, st->hold, st->file, st->loop);
            SNDSYS_entercritical();
            if (st->owner != p || st->queued != p) continue;
            before = first;
            last = second;
            st->start = st->loop;
            // With loop at -1 and start moved to the loop point, later runs take the
            // single-request path, and the pass now playing becomes prevrequest.
            st->loop = -1;
        }
        if (first < 0 || last < 0) {
            // The file could not be queued: the sound does not play.
            SNDSTRM_purge(st->channel);
            release(p, st);
            continue;
        }
        p->prevrequest = before;
        p->request = last;
        // A looping sound goes to 3 to wait until this pass plays; a plain one goes to 0 and is
        // not queued again.
        st->state = st->state == 2 ? 3 : 0;
        st->queued = nullptr;
        outputs(p, 1, AEMS_NOESTIMATE, 0);
    }
    SNDSYS_leavecritical();
}
