// Sound streams (see sndstrm.h).
#include "sound/cmn/sndstrm.h"

#include <cstring>

#include "core/lebytes.h"
#include "core/print.h"
#include "sound/cmn/sndlink.h"
#include "sound/cmn/sndlog.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndpatch.h"
#include "sound/cmn/sndpktplay.h"
#include "sound/cmn/sndsys.h"
#include "sound/cmn/sndvoice.h"

namespace {

// Plays queued requests on up to 32 stream channels, each a block of caller memory reached through
// the sndss table. The service pass pulls chunks from a channel's core stream and sends them by id
// to header(), data() or endchunk(). Data chunks stay with the packet player until its two
// callbacks return the chunk and credit the heard frames to the oldest requests. Request records
// move between the channel's queued and freed lists and are never allocated singly. The service
// and the public calls that move requests between these lists do so inside the SNDSYS critical
// section.
enum { MAXCHANNELS = 32, MAXCREDIT = 200, IDLECHUNKS = 10 };
// PLAYING means a start was tried, even if it got no voice. RESTART means a header of another
// format was read and the old frames are still draining.
enum { IDLE = 0, PLAYING = 1, RESTART = 2 };

// One queued request. The link must stay the first member, because reqof() casts a list node
// straight to its request.
struct SNDSTRMREQ {
    SNDLINKNODE link;
    uint32_t coreid;
    // The channel's counter with the handle in the low byte, so an id alone leads back to its
    // channel.
    int32_t id;
    int32_t rate;         // data bytes a second
    uint32_t played;      // frames
    uint32_t total;
    uint32_t outstanding; // submitted, not yet played
    int32_t hold;
    // Stays 0 until a data chunk with frames has been taken, whether the player accepted it or
    // not.
    uint8_t firstdata;
    uint8_t parsed;       // its header has been read
    uint8_t ended;        // its end chunk has been read
    uint8_t damaged;      // reported as damaged
};
// create() and SNDSTRM_overheadtap() budget a literal 40 bytes a request, so with 4-byte pointers
// the record must be exactly that size.
static_assert(sizeof(void *) != 4 || sizeof(SNDSTRMREQ) == 40);

// Lies at the start of the caller's memory, followed by the requests, the player's area and, if
// the channel has its own core stream, that stream's memory. newformat and newattr hold the last
// header read, which may be ahead of what is being heard.
struct SNDSTREAMCHANNEL {
    STREAMHANDLE stream;
    int32_t voice;
    int32_t player;
    int32_t counter;
    uint8_t state;
    // Set when the core stream belongs to another user; purge and destroy then leave that stream
    // alone.
    uint8_t tap;
    SNDSAMPLEFORMAT format, newformat;
    SNDSAMPLEATTR attr, newattr;
    SNDPLAYOPTS opts;
    SNDLINKLIST queued, freed;
    // The request whose data chunks are being read, not necessarily the one being heard. Null
    // makes data() drop what it gets.
    SNDSTRMREQ *current;
    int32_t readingid;   // the request whose header was read last
    int32_t endpending;  // and whose end chunk is still to come
    SNDSTRMREQ *requests;
    int32_t nrequests;
};

// Rounded up to a multiple of 16, so that the requests begin at an aligned offset: 200 bytes would
// become 208.
constexpr int32_t CHANNELBYTES = (sizeof(SNDSTREAMCHANNEL) + 15) & ~15;

SNDSTREAMCHANNEL *sndss[MAXCHANNELS];
int32_t channelsinuse = 0;

// The configured stream count capped by the table size: a setting of 8 gives 8, one of 40 gives
// 32.
int32_t slots() { return sndgs.opts.set.streams < MAXCHANNELS ? sndgs.opts.set.streams : int32_t{MAXCHANNELS}; }

// Null both for a handle out of range and for an empty slot; the public functions turn it into
// SNDERR_BADHANDLE.
SNDSTREAMCHANNEL *channelof(int32_t h) {
    if (h < 0 || h >= MAXCHANNELS) return nullptr;
    return sndss[h];
}

SNDSTRMREQ *reqof(SNDLINKNODE *n) { return reinterpret_cast<SNDSTRMREQ *>(n); }
SNDSTRMREQ *firstqueued(SNDSTREAMCHANNEL *c) { return c->queued.head ? reqof(c->queued.head) : nullptr; }

// Multiplies in 64 bits before dividing and drops the fraction: 22050 frames at 44100 give 500.
// The rate is 0 until a header has been taken.
int64_t msof(uint64_t frames, int32_t rate) { return rate > 0 ? static_cast<int64_t>(frames * 1000u / static_cast<uint64_t>(rate)) : 0; }

int32_t bufferedms(SNDSTREAMCHANNEL *c, int32_t rate) {
    if (rate <= 0) return 0;
    int64_t bytes = STREAM_gettable(c->stream);
    // The cap keeps the result within 32 bits at low rates: 4000000 bytes at 8 bytes a second are
    // 500000000 ms.
    if (bytes > 4000000) bytes = 4000000;
    return static_cast<int32_t>(bytes * 1000 / rate);
}

// Nulls each pointer it frees, so a second call on the same attributes does nothing.
void freeattrcopies(SNDSAMPLEATTR *a) {
    for (void *&d : a->chandata) {
        if (d) SNDMEMI_free(d);
        d = nullptr;
    }
}

// The files reported damaged (hashes of their names, the oldest replaced
// first): a file queued again and again (a looped track, one of several
// ambience loops) is reported once.
enum { REPORTED = 32 };
// Shared by all channels and not emptied by purge or destroy, so a file reported on one channel
// stays quiet on the others.
uint32_t reported[REPORTED];
int32_t reportednext = 0;

// Hashes the name with 32-bit FNV-1a. A name not found is entered at once, so asking also marks it
// as reported.
bool reportedbefore(const char *name) {
    uint32_t h = 2166136261u;
    for (const char *p = name; *p; p++) h = (h ^ static_cast<uint8_t>(*p)) * 16777619u;
    h |= 1;  // 0 marks a free entry
    for (uint32_t r : reported)
        if (r == h) return true;
    reported[reportednext] = h;
    // Runs as a ring: the 33rd different name overwrites the first entry.
    reportednext = (reportednext + 1) % REPORTED;
    return false;
}

// Reports a request's damage, once: the file it comes from and what of it
// is skipped.
void damaged(SNDSTREAMCHANNEL *c, SNDSTRMREQ *r, const char *what) {
    if (!r || r->damaged) return;
    r->damaged = 1;
    char name[FILESYS_NAMEMAX];
    STREAM_requestending(c->stream, r->coreid, name, sizeof name);
    // An empty name bypasses the table, so such a stream is reported once for each request.
    if (name[0] && reportedbefore(name)) return;
    PRINT_alert("SND: %s is damaged: %s\n", name[0] ? name : "a sound stream in memory", what);
}

// Returns the record for reuse; its fields stay as they were until queue() clears them. Since r
// leaves the queue here, a caller walking the list must fetch the next node beforehand.
void finish(SNDSTREAMCHANNEL *c, SNDSTRMREQ *r) {
    SNDLINKI_remove(&c->queued, &r->link);
    SNDLINKI_pushtail(&c->freed, &r->link);
    if (c->current == r) c->current = nullptr;
}

void startsound(SNDSTREAMCHANNEL *c) {
    // A sound still playing is stopped first, or its voice would be lost.
    if (c->voice >= 0) SNDPKTPLAY_stop(c->player);
    c->voice = SNDPKTPLAY_start(c->player, &c->format, &c->attr, &c->opts);
    // Without a voice the state still becomes PLAYING, and data() then counts the frames as
    // played, so the queue keeps moving.
    if (c->voice < 0) c->voice = -1;
    c->state = PLAYING;
}

// Decides whether the running voice can simply go on. The chandata pointers are not compared,
// which is why header() also asks newhaschandata().
bool sameformat(const SNDSTREAMCHANNEL *c) {
    const SNDSAMPLEFORMAT &a = c->format, &b = c->newformat;
    if (a.samplerate != b.samplerate || a.channelcount != b.channelcount || a.sampleformat != b.sampleformat) return false;
    const SNDSAMPLEATTR &x = c->attr, &y = c->newattr;
    return x.priority == y.priority && x.volume == y.volume && x.pan == y.pan && x.fxsend == y.fxsend &&
           x.bendrange == y.bendrange && x.attrbyte == y.attrbyte && x.voiceclass == y.voiceclass &&
           std::memcmp(x.chanazimuth, y.chanazimuth, sizeof(x.chanazimuth)) == 0;
}

bool newhaschandata(const SNDSTREAMCHANNEL *c) {
    for (const void *d : c->newattr.chandata)
        if (d) return true;
    return false;
}

void endwithoutchunk(SNDSTREAMCHANNEL *c);

// Gives the header to a request, then chooses between playing on, waiting for a drain and starting
// at once.
void header(SNDSTREAMCHANNEL *c, uint8_t *chunk) {
    // A new header proves that the previous request got no end chunk. This must come before the
    // next request is chosen, as it can finish the current one and unlink it.
    endwithoutchunk(c);
    SNDSTRMREQ *next = nullptr;
    // While A is still current, the header belongs to the request queued behind A; once A has
    // finished and none is current, it belongs to the head of the queue.
    if (!c->current) next = firstqueued(c);
    else if (c->current->link.next) next = reqof(c->current->link.next);
    const uint32_t size = LE_read32(chunk + 4) & STREAM_MAXSIZE;
    freeattrcopies(&c->newattr);
    SNDSAMPLEDESC desc = {};
    // The patch begins after the 8-byte chunk head, so a size of at least 12 leaves it 4 bytes or
    // more and the subtraction cannot wrap.
    const int32_t ok = size >= 12 ? SNDI_patchtohdr(nullptr, chunk + 8, size - 8, &c->newformat, &c->newattr, &desc) : -1;
    STREAM_release(c->stream, chunk);
    if (!next) {
        freeattrcopies(&c->newattr);
        return;
    }
    c->current = next;
    c->readingid = next->id;
    // Set before the header is judged, so that the end chunk of a skipped request is still matched
    // to it and not charged to the next request without a header.
    c->endpending = 1;
    if (ok < 0 || c->newformat.channelcount < 1 || c->newformat.channelcount > SNDPKT_CHANNELS ||
        c->newformat.samplerate == 0) {
        // A header that does not parse: the request ends here and its data
        // are released unread.
        damaged(c, next, "its header cannot be read, the sound is skipped");
        freeattrcopies(&c->newattr);
        // This also clears current, which makes data() release the skipped request's chunks.
        finish(c, next);
        return;
    }
    next->parsed = 1;
    next->firstdata = 0;
    next->total = desc.samplelength;
    next->rate = SNDSTRMI_datarate(c->newformat.sampleformat, c->newformat.samplerate, c->newformat.channelcount);
    if (sameformat(c) && !newhaschandata(c)) {
        // With a voice already running nothing is started, and the new data follow the old without
        // a gap.
        if (c->voice < 0 || c->state == IDLE) startsound(c);
    } else if (c->format.samplerate != 0) {
        // Only noted here: serve() swaps the format once the old frames have been heard.
        c->state = RESTART;
    } else {
        // A sample rate of 0 means no sound has been set up since the last purge, so there is
        // nothing to wait for.
        c->format = c->newformat;
        freeattrcopies(&c->attr);
        c->attr = c->newattr;
        // The plain copy above handed the pointers to attr; clearing them here keeps
        // freeattrcopies() from freeing them twice.
        std::memset(c->newattr.chandata, 0, sizeof(c->newattr.chandata));
        startsound(c);
    }
}

// Bytes one channel's data of `frames` frames take, or -1 when the format
// has no known layout.
int64_t channelbytes(int32_t format, uint32_t frames) {
    switch (format) {
    case 7: case 8: return int64_t(frames) * 2;
    // A 4-byte lead, then 15 bytes for each begun block of 28 frames: 28 frames take 19 bytes, 29
    // take 34.
    case 10: return 4 + (int64_t(frames) + 27) / 28 * 15;
    default: return -1;
    }
}

// Turns a data chunk into a packet that points into the chunk itself. If the player accepts it,
// the chunk must stay untouched until released() gets it back; on every other path it is released
// here.
void data(SNDSTREAMCHANNEL *c, uint8_t *chunk) {
    SNDSTRMREQ *r = c->current;
    const uint32_t size = LE_read32(chunk + 4) & STREAM_MAXSIZE;
    const int32_t channels = c->format.channelcount;
    uint32_t frames = 0, offsets[SNDPKT_CHANNELS] = {};
    // A chunk whose channel data do not lie inside it is released unread.
    if (!r || c->state == RESTART) {
        STREAM_release(c->stream, chunk);
        return;
    }
    const int32_t parsed = SNDSTRMI_parsedata(chunk, size, c->format.sampleformat, channels, &frames, offsets);
    if (parsed <= 0) {
        // A result of 0 is a chunk without frames and is dropped silently; only a malformed one is
        // reported.
        if (parsed < 0) damaged(c, r, "its damaged data chunks are skipped");
        STREAM_release(c->stream, chunk);
        return;
    }
    uint8_t *start = chunk + 12 + 4 * channels;
    SNDPACKET p = {};
    // Each channel's data may be read up to the chunk's end (speech packets
    // have no fixed size per frame).
    const uint32_t room = size - 12 - 4 * static_cast<uint32_t>(channels);
    p.bytes = room;
    for (int32_t k = 0; k < channels; k++) {
        p.data[k] = start + offsets[k];
        // One byte count serves all channels, so the smallest remainder wins: with 1000 bytes of
        // room and offsets 0 and 500 it is 500. SNDSTRMI_parsedata() has checked that no offset
        // exceeds the room.
        if (room - offsets[k] < p.bytes) p.bytes = room - offsets[k];
    }
    if (!r->firstdata) {
        const uint32_t cut = c->format.sampleformat == 15 ? 481 : (c->format.sampleformat == 16 ? 576 : 0);
        // Frames are not 0 here, so a multiple of 1152 is larger than either cut. The total
        // shrinks equally, or the request could never reach it: 2304 frames in format 15 become
        // 1823.
        if (cut && frames % 1152 == 0) {
            frames -= cut;
            r->total = r->total > cut ? r->total - cut : 0;
        }
    }
    // The chunk names its request (the low byte its channel), and the word
    // before channel 0's data its own address, for the release.
    LE_write32(chunk, static_cast<uint32_t>(r->id));
    const uint32_t self = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(chunk));
    // Channel 0's data start at least 16 bytes into the chunk, so this word lies inside it. With
    // an offset of 0 it overwrites the last table entry, which has been read by now.
    std::memcpy(static_cast<uint8_t *>(const_cast<void *>(p.data[0])) - 4, &self, 4);
    // The top bit is clear on a request's first data chunk and set on later ones. The parser
    // masked the frame count to 31 bits, so the two cannot collide.
    p.frames = frames | (r->firstdata ? 0x80000000u : 0u);
    // The mixer unpacks 16-bit PCM, ZVXA and speech only; data of another format
    // (or with no sound to hear them) count as played at once, so that no
    // request waits for frames nothing will take.
    const int32_t f = c->format.sampleformat;
    const bool playable = f == 4 || f == 7 || f == 8 || f == 10;
    if (c->voice < 0 || !playable || SNDPKTPLAY_submit(c->player, &p) < 0) {
        // The request id written above replaced the chunk's own id, which is put back before the
        // core stream gets the chunk.
        LE_write32(chunk, SNDSTRM_DATAID);
        STREAM_release(c->stream, chunk);
        r->played += frames;
        r->firstdata = 1;
        if (r->played >= r->total) finish(c, r);
        return;
    }
    // From here the frames are owed by the player; playedframes() moves them from outstanding to
    // played.
    r->outstanding += frames;
    r->firstdata = 1;
}

// A request whose reading is over: it finishes once its data have been
// heard (at once when it had none, as for a file that could not be read).
// Reading stopped at a header that is not a chunk, data short of the
// length its header gave, or a file that ends before the place asked for,
// mean a cut or damaged file.
void ended(SNDSTREAMCHANNEL *c, SNDSTRMREQ *r) {
    // If frames are still outstanding, this flag lets playedframes() finish the request after the
    // last of them, even when the total was never reached.
    r->ended = 1;
    const int32_t ending = STREAM_requestending(c->stream, r->coreid, nullptr, 0);
    if (ending == STREAMEND_BADHEADER)
        damaged(c, r, "the rest of it is skipped");
    else if (r->parsed && r->played + r->outstanding < r->total)
        damaged(c, r, "it ends short of its length");
    else if (!r->parsed && ending == STREAMEND_PASTEND)
        damaged(c, r, "it ends before the sound asked for");
    if (r->outstanding == 0) finish(c, r);
}

// Looks up by id because the request may have finished already and its record may have been
// reused. Null then means it is gone.
SNDSTRMREQ *reading(SNDSTREAMCHANNEL *c) {
    for (SNDLINKNODE *n = c->queued.head; n; n = n->next)
        if (reqof(n)->id == c->readingid) return reqof(n);
    return nullptr;
}

// The end chunk of the request whose header was read last, or of one
// whose header never came.
void endchunk(SNDSTREAMCHANNEL *c, uint8_t *chunk) {
    SNDSTRMREQ *r = nullptr;
    if (c->endpending) {
        c->endpending = 0;
        // Null when all its frames were heard before the end chunk arrived; the chunk is then just
        // released.
        r = reading(c);
    } else {
        for (SNDLINKNODE *n = c->queued.head; n && !r; n = n->next)
            if (!reqof(n)->parsed) r = reqof(n);
    }
    // The chunk still holds the core stream's record of its request while
    // the end is looked at.
    if (r) ended(c, r);
    STREAM_release(c->stream, chunk);
}

// A file that runs out before its end chunk: the core stream has read its
// request completely and nothing of it waits (or the next request has begun).
void endwithoutchunk(SNDSTREAMCHANNEL *c) {
    if (!c->endpending) return;
    SNDSTRMREQ *r = reading(c);
    // Leaving endpending set lets endchunk() absorb that late chunk instead of ending a request
    // that has not begun.
    if (!r) return;  // its end chunk is still to come
    c->endpending = 0;
    if (!r->ended) ended(c, r);
}

// The oldest request whose header never came, once the core stream is done
// with it and gave nothing: its file was missing or ended before the place
// asked for.  Without this it would wait forever, and every request queued
// behind it too.
void endwithoutheader(SNDSTREAMCHANNEL *c) {
    SNDSTRMREQ *r = nullptr;
    for (SNDLINKNODE *n = c->queued.head; n && !r; n = n->next)
        if (!reqof(n)->parsed && !reqof(n)->ended) r = reqof(n);
    if (!r) return;
    const int32_t state = STREAM_requeststate(c->stream, r->coreid);
    // As long as the core stream is still working on the request, its header may yet arrive.
    if (state != STREAMREQ_DONE && state != STREAMREQ_FREE) return;
    const int32_t ending = STREAM_requestending(c->stream, r->coreid, nullptr, 0);
    // A request without a header has no frames outstanding, so ended() finishes it at once.
    if (ending == STREAMEND_PASTEND || ending == STREAMEND_NOFILE) ended(c, r);
}

// Holding applies only after the header, since the data rate comes from it; an unknown rate cannot
// be held.
bool held(SNDSTREAMCHANNEL *c) {
    SNDSTRMREQ *r = c->current;
    if (!r || !r->parsed || r->rate <= 0 || r->hold == 0) return false;
    // A stalled stream counts as ready, because waiting longer might never fill the buffer. At
    // 176400 bytes a second a hold of 500 needs 88200 bytes. Once let go, hold is 0, so a later
    // dip does not pause the sound again.
    if (r->hold > 0 && (bufferedms(c, r->rate) >= r->hold || STREAM_state(c->stream) == STREAM_STALLED)) {
        r->hold = 0;
        return false;
    }
    return true;
}

// One service pass for a channel: complete a pending restart, respect the hold, then hand on
// chunks until the player is full or none are left.
void serve(SNDSTREAMCHANNEL *c) {
    if (!c->queued.head) return;
    if (c->state == RESTART) {
        // The voice cannot change format midway, so no chunk is fetched until the old frames are
        // all played.
        if (SNDPKTPLAY_framesoutstanding(c->player) != 0) return;
        SNDPKTPLAY_stop(c->player);
        c->format = c->newformat;
        freeattrcopies(&c->attr);
        c->attr = c->newattr;
        std::memset(c->newattr.chandata, 0, sizeof(c->newattr.chandata));
        startsound(c);
    }
    if (held(c)) return;
    // Without a voice there is no packet space to go by, so a fixed budget bounds the pass.
    int32_t count = c->state == PLAYING && c->voice >= 0 ? SNDPKTPLAY_submitspace(c->player) : IDLECHUNKS;
    while (count > 0) {
        uint8_t *chunk = static_cast<uint8_t *>(STREAM_get(c->stream));
        if (!chunk) {
            // An empty stream may mean a slow read or a file that broke off. The request's state
            // in the core stream tells which, and without this check the request would wait for an
            // end chunk that never comes.
            const SNDSTRMREQ *r = c->endpending ? reading(c) : nullptr;
            if (r) {
                const int32_t state = STREAM_requeststate(c->stream, r->coreid);
                if (state == STREAMREQ_DONE || state == STREAMREQ_FREE) endwithoutchunk(c);
            } else if (!c->endpending) {
                endwithoutheader(c);
            }
            break;
        }
        const uint32_t id = LE_read32(chunk);
        if (id == SNDSTRM_HEADERID) {
            header(c, chunk);
            // The pass stops here, since the header may have asked for a restart or a hold, and
            // both are tested only at the top.
            break;
        }
        if (id == SNDSTRM_ENDID) {
            endchunk(c, chunk);
            count--;
        } else if (id == SNDSTRM_DATAID) {
            data(c, chunk);
            // Asked afresh, because a submitted packet uses up space while a dropped chunk does
            // not.
            if (c->state == PLAYING && c->voice >= 0) count = SNDPKTPLAY_submitspace(c->player);
            else count--;
        } else {
            STREAM_release(c->stream, chunk);
            count--;
        }
    }
}

// A played packet: its chunk goes back to the core stream of the channel
// its id names.
void released(const void *channel0, uint32_t) {
    // Null and the all-ones pointer carry no chunk, so there is no word in front of them to read.
    if (!channel0 || channel0 == reinterpret_cast<const void *>(static_cast<uintptr_t>(-1))) return;
    uint32_t word;
    // Reads back the chunk address that data() stored just before channel 0's samples.
    std::memcpy(&word, static_cast<const uint8_t *>(channel0) - 4, 4);
    uint8_t *chunk = reinterpret_cast<uint8_t *>(static_cast<uintptr_t>(word));
    SNDSTREAMCHANNEL *c = channelof(static_cast<int32_t>(LE_read32(chunk) & 0xFF));
    if (!c) return;
    LE_write32(chunk, SNDSTRM_DATAID);
    STREAM_release(c->stream, chunk);
}

// Credits heard frames to the oldest requests first. If A has 300 outstanding and B 1000, then 500
// frames finish off A's 300 and give B 200.
void playedframes(int32_t, int32_t frames, uint32_t user) {
    SNDSTREAMCHANNEL *c = channelof(static_cast<int32_t>(user));
    if (!c || frames <= 0) return;
    uint32_t left = static_cast<uint32_t>(frames);
    SNDLINKNODE *n = c->queued.head;
    for (int32_t i = 0; n && left > 0 && i < MAXCREDIT; i++) {
        SNDSTRMREQ *r = reqof(n);
        // Taken before finish() can move r to the other list and change its link.
        n = n->next;
        const uint32_t take = left < r->outstanding ? left : r->outstanding;
        r->outstanding -= take;
        r->played += take;
        left -= take;
        if (r->outstanding == 0 && ((r->parsed && r->played >= r->total) || r->ended)) finish(c, r);
    }
}

// Installed as the library's restore hook while at least one channel exists.
void restoreall() {
    for (int32_t h = 0; h < MAXCHANNELS; h++)
        if (sndss[h]) SNDSTRM_destroy(h);
}

int32_t create(STREAMHANDLE tapped, const SNDPLAYOPTS *opts, int32_t n, int32_t p, void *memory, int32_t bytes) {
    if (!opts || !memory || n < 1 || p < 2) return SNDERR_NOSLOT;
    // The channel's own share of the memory; whatever lies beyond it goes to the core stream. It
    // must agree with SNDSTRM_overheadtap().
    const int32_t own = CHANNELBYTES + 40 * n + SNDPKTPLAY_overhead(p);
    if (bytes < own) return SNDERR_NOSLOT;
    SNDSYS_entercritical();
    int32_t h = -1;
    for (int32_t i = 0; i < slots(); i++)
        if (!sndss[i]) {
            h = i;
            break;
        }
    if (h < 0) {
        SNDSYS_leavecritical();
        return SNDERR_NOSLOT;
    }
    uint8_t *at = static_cast<uint8_t *>(memory);
    std::memset(at, 0, static_cast<size_t>(CHANNELBYTES));
    SNDSTREAMCHANNEL *c = reinterpret_cast<SNDSTREAMCHANNEL *>(at);
    c->requests = reinterpret_cast<SNDSTRMREQ *>(at + CHANNELBYTES);
    c->nrequests = n;
    SNDLINKI_init(&c->queued);
    SNDLINKI_init(&c->freed);
    for (int32_t i = 0; i < n; i++) {
        std::memset(&c->requests[i], 0, sizeof(SNDSTRMREQ));
        SNDLINKI_pushtail(&c->freed, &c->requests[i].link);
    }
    uint8_t *area = at + CHANNELBYTES + 40 * n;
    // The handle is passed as user value and comes back in playedframes(). The slot is filled only
    // at the end, so a failure up to there leaves it free.
    c->player = SNDPKTPLAY_create(released, playedframes, static_cast<uint32_t>(h), area, SNDPKTPLAY_overhead(p));
    if (c->player < 0) {
        SNDSYS_leavecritical();
        return c->player;
    }
    if (tapped) {
        c->stream = tapped;
        c->tap = 1;
    } else {
        // Two more requests than the channel has, the same figure SNDSTRM_overhead() uses to size
        // the memory.
        c->stream = STREAM_create(n + 2, 1, 1, at + own, bytes - own);
        if (!c->stream) {
            SNDPKTPLAY_destroy(c->player);
            SNDSYS_leavecritical();
            return SNDERR_NOSLOT;
        }
        // Every chunk goes to the channel's one tap.
        STREAM_setfilter(c->stream, 1, 0, 0, 1);
        STREAM_setgreedylevel(c->stream, STREAM_buffersize(c->stream) / 3);
    }
    c->counter = 0;
    // The cleared memory reads as voice 0, which counts as a sounding voice, so it has to be set
    // to -1.
    c->voice = -1;
    c->opts = *opts;
    // The first channel brings in the service and the restore hook; SNDSTRM_destroy() removes both
    // with the last.
    if (channelsinuse++ == 0) {
        iSNDserveraddclient(SNDSTRMI_service);
        sndgs.streamrestore = restoreall;
    }
    sndss[h] = c;
    SNDSYS_leavecritical();
    SNDSTRM_purge(h);
    return h;
}

int32_t queue(int32_t h, int32_t hold, int32_t kind, const char *name, const void *memory, int32_t offset, uint32_t given) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c) return SNDERR_BADHANDLE;
    // Tested before the core stream is asked, so that no core request is queued without a record
    // to follow it.
    if (!c->freed.head) return SNDERR_NOROOM;
    uint32_t core = given;
    if (kind == 0) core = STREAM_queuefile(c->stream, name, offset, SNDSTRM_ENDID);
    if (kind == 1) core = memory ? STREAM_queuemem(c->stream, static_cast<const uint8_t *>(memory) + offset, 0, SNDSTRM_ENDID) : 0;
    if (core == 0) return SNDERR_FAIL;
    SNDSYS_entercritical();
    SNDSTRMREQ *r = reqof(SNDLINKI_pop(&c->freed));
    std::memset(r, 0, sizeof(*r));
    SNDLINKI_pushtail(&c->queued, &r->link);
    r->coreid = core;
    r->hold = hold;
    // Steps of 256 keep the low byte free for the handle: on channel 3 the first ids are 259 and
    // 515.
    c->counter += 256;
    if (c->counter < 0) c->counter = 0;
    r->id = c->counter | h;
    SNDSYS_leavecritical();
    return r->id;
}

// Sets the owner even when the request is not found, which lets SNDSTRM_requeststatus() tell a
// finished request from a bad handle.
SNDSTRMREQ *findrequest(int32_t id, SNDSTREAMCHANNEL **owner) {
    SNDSTREAMCHANNEL *c = channelof(id & 0xFF);
    if (!c || id < 0) return nullptr;
    *owner = c;
    for (SNDLINKNODE *n = c->queued.head; n; n = n->next)
        if (reqof(n)->id == id) return reqof(n);
    return nullptr;
}

}  // namespace

int32_t SNDSTRMI_parsedata(const uint8_t *chunk, uint32_t size, int32_t format, int32_t channels, uint32_t *frames,
                           uint32_t *offsets) {
    if (!chunk || size < 12 || channels < 1 || channels > SNDPKT_CHANNELS) return -1;
    const int64_t table = 12 + 4 * int64_t(channels);
    if (table > size) return -1;
    *frames = LE_read32(chunk + 8) & 0x7FFFFFFFu;
    // Returns before the offsets are read, so they are not filled in for an empty chunk.
    if (*frames == 0) return 0;
    const int64_t room = int64_t(size) - table;
    const int64_t per = channelbytes(format, *frames);
    for (int32_t k = 0; k < channels; k++) {
        const uint32_t off = LE_read32(chunk + 12 + 4 * k);
        // Worked in 64 bits so a huge offset cannot wrap. Stereo format 8 with 100 frames needs
        // 200 bytes a channel, so offsets 0 and 200 require 400 bytes after the table. For a
        // format of unknown layout only the start is checked.
        if (int64_t(off) > room || (per >= 0 && int64_t(off) + per > room)) return -1;
        offsets[k] = off;
    }
    return 1;
}

int32_t SNDSTRMI_datarate(int32_t format, int32_t rate, int32_t channels) {
    const int64_t rc = int64_t(rate) * channels;
    switch (format) {
    case 5: return static_cast<int32_t>(rc * 146 >> 8);
    // A fraction in 256ths of a byte per sample: 44100 in stereo gives 88200 * 136 / 256, or
    // 46856.
    case 10: return static_cast<int32_t>(rc * 136 >> 8);
    case 4: return static_cast<int32_t>(rc * 51 >> 8);
    case 8: return static_cast<int32_t>(rc * 2);
    // This format and the next have a fixed rate per channel, whatever the sample rate.
    case 14: return 12 * channels;
    case 15: return 8 * channels;
    default: return 0;
    }
}

int32_t SNDSTRM_overheadtap(int32_t n, int32_t p) { return CHANNELBYTES + 40 * n + SNDPKTPLAY_overhead(p); }
int32_t SNDSTRM_overhead(int32_t n, int32_t p) { return SNDSTRM_overheadtap(n, p) + STREAM_overhead(n + 2, 1, 1); }

int32_t SNDSTRM_create(const SNDPLAYOPTS *opts, int32_t n, int32_t p, void *memory, int32_t bytes) {
    return create(nullptr, opts, n, p, memory, bytes);
}

int32_t SNDSTRM_createtap(STREAMHANDLE tapped, const SNDPLAYOPTS *opts, int32_t n, int32_t p, void *memory, int32_t bytes) {
    // create() takes null as the order to make its own stream, so it is refused here.
    if (!tapped) return SNDERR_NOSLOT;
    return create(tapped, opts, n, p, memory, bytes);
}

// Stops the sound and empties the queue but keeps the channel and its options, so later requests
// start with the same volume and position.
int32_t SNDSTRM_purge(int32_t h) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c) return SNDERR_BADHANDLE;
    SNDSYS_entercritical();
    if (c->voice >= 0 || c->state != IDLE) SNDPKTPLAY_stop(c->player);
    c->voice = -1;
    if (!c->tap) STREAM_kill(c->stream);
    // The copies must be freed before the attributes are wiped below, or their pointers would be
    // lost.
    freeattrcopies(&c->newattr);
    freeattrcopies(&c->attr);
    while (SNDLINKNODE *n = SNDLINKI_pop(&c->queued)) SNDLINKI_pushtail(&c->freed, n);
    c->state = IDLE;
    c->current = nullptr;
    c->endpending = 0;
    // The zero sample rate makes header() treat the next sound as the first.
    std::memset(&c->format, 0, sizeof(c->format));
    std::memset(&c->newformat, 0, sizeof(c->newformat));
    std::memset(&c->attr, 0, sizeof(c->attr));
    std::memset(&c->newattr, 0, sizeof(c->newattr));
    SNDSYS_leavecritical();
    return 0;
}

int32_t SNDSTRM_destroy(int32_t h) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c) return SNDERR_BADHANDLE;
    SNDSTRM_purge(h);
    SNDSYS_entercritical();
    if (--channelsinuse == 0) {
        iSNDserverremoveclient(SNDSTRMI_service);
        sndgs.streamrestore = nullptr;
    }
    SNDPKTPLAY_destroy(c->player);
    sndss[h] = nullptr;
    SNDSYS_leavecritical();
    // The channel structure is still readable here, since it lies in the caller's memory, which
    // must outlast this call.
    if (!c->tap) STREAM_destroy(c->stream);
    return 0;
}

int32_t SNDSTRM_queuefile(int32_t h, int32_t hold, const char *name, int32_t offset) {
    if (!name) return SNDERR_FAIL;
    return queue(h, hold, 0, name, nullptr, offset, 0);
}
int32_t SNDSTRM_queuemem(int32_t h, int32_t hold, const void *memory, int32_t offset) {
    return queue(h, hold, 1, nullptr, memory, offset, 0);
}
int32_t SNDSTRM_queuerequestid(int32_t h, int32_t hold, uint32_t coreid) { return queue(h, hold, 2, nullptr, nullptr, 0, coreid); }

int32_t SNDSTRM_status(int32_t h, SNDSTRMSTATUS *out) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c || !out) return SNDERR_BADHANDLE;
    *out = SNDSTRMSTATUS{};
    out->requests = static_cast<int32_t>(c->queued.count);
    SNDSTRMREQ *first = firstqueued(c);
    if (!first) return 0;
    out->firstid = first->id;
    const int32_t frames = SNDPKTPLAY_framesoutstanding(c->player);
    // Counts only frames already handed to the player; with none there, the unread bytes are
    // converted by the first request's data rate, giving 0 before its header is read.
    if (frames > 0) out->msqueued = static_cast<int32_t>(msof(static_cast<uint64_t>(frames), c->format.samplerate));
    else out->msqueued = bufferedms(c, first->rate);
    return 0;
}

int32_t SNDSTRM_requeststatus(int32_t id, SNDSTRMREQSTATUS *out) {
    if (!out) return SNDERR_BADHANDLE;
    *out = SNDSTRMREQSTATUS{};
    SNDSTREAMCHANNEL *c = nullptr;
    SNDSTRMREQ *r = findrequest(id, &c);
    if (!c) return SNDERR_BADHANDLE;
    if (!r) {
        out->state = 3;
        return 0;
    }
    const bool first = firstqueued(c) == r;
    if (!r->parsed) out->state = first ? 0 : 1;
    else out->state = first ? 2 : 1;
    // The head of the queue is timed by the format being played, those behind it by the newest
    // header's.
    const int32_t rate = first ? c->format.samplerate : c->newformat.samplerate;
    out->msplayed = static_cast<int32_t>(msof(r->played, rate));
    // Includes frames submitted but not yet heard: of 44100 frames at 44100 with 11025 played, 750
    // ms remain.
    out->msremaining = static_cast<int32_t>(msof(r->total > r->played ? r->total - r->played : 0, rate));
    out->msunheard = static_cast<int32_t>(msof(r->outstanding, rate));
    return 0;
}

int32_t SNDSTRM_modifyhold(int32_t id, int32_t hold) {
    SNDSTREAMCHANNEL *c = nullptr;
    SNDSTRMREQ *r = findrequest(id, &c);
    if (!r) return SNDERR_BADHANDLE;
    // A hold of 0 lets the request play at the next service pass, which is how a negative hold is
    // ended.
    r->hold = static_cast<int16_t>(hold);
    return 0;
}

int32_t SNDSTRM_setgreedylevel(int32_t h, int32_t level) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c) return SNDERR_BADHANDLE;
    STREAM_setgreedylevel(c->stream, level);
    return 0;
}

int32_t SNDSTRM_setpriority(int32_t h, int32_t normal, int32_t greedy) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c) return SNDERR_BADHANDLE;
    STREAM_setpriority(c->stream, normal, greedy);
    return 0;
}

namespace {
// Stores first, so a sound started later gets the value through the channel's options even if no
// voice is running now.
int32_t control(int32_t h, void (*store)(SNDPLAYOPTS &), int32_t (*apply)(int32_t voice)) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c) return SNDERR_BADHANDLE;
    store(c->opts);
    if (c->voice >= 0) apply(c->voice);
    return 0;
}
// The callbacks are plain function pointers and cannot capture, so each control sets these just
// before calling control().
int32_t cv = 0, cw = 0;  // the values in flight for the two callbacks above
}  // namespace

int32_t SNDSTRM_vol(int32_t h, int32_t v) {
    cv = v;
    return control(h, [](SNDPLAYOPTS &o) { o.volume = static_cast<uint8_t>(cv); }, [](int32_t s) { return SNDvol(s, cv); });
}
int32_t SNDSTRM_autovol(int32_t h, int32_t ms, int32_t v) {
    cv = v;
    cw = ms;
    // The options take the target at once, so a sound started during the fade begins at its final
    // volume. A negative target is stored as 0 but reaches the voice unchanged; 1000 ms are passed
    // on as 100.
    return control(h, [](SNDPLAYOPTS &o) { o.volume = static_cast<uint8_t>(cv < 0 ? 0 : cv); },
                   [](int32_t s) { return SNDautovol(s, cw / 10, cv); });
}
int32_t SNDSTRM_3dpos(int32_t h, int32_t az, int32_t second) {
    cv = az;
    cw = second;
    return control(h, [](SNDPLAYOPTS &o) { o.azimuth = static_cast<uint16_t>(cv); o.position2 = static_cast<int16_t>(cw); },
                   [](int32_t s) { return SND3dpos(s, cv, cw); });
}
int32_t SNDSTRM_pitchmult(int32_t h, int32_t m) {
    cv = m;
    return control(h, [](SNDPLAYOPTS &o) { o.pitchmult = static_cast<uint16_t>(cv); }, [](int32_t s) { return SNDpitchmult(s, cv); });
}
int32_t SNDSTRM_drylevel(int32_t h, int32_t l) {
    cv = l;
    return control(h, [](SNDPLAYOPTS &o) { o.drylevel = static_cast<uint8_t>(cv); }, [](int32_t s) { return SNDCTRL_drylevel(s, cv); });
}
int32_t SNDSTRM_fxlevel(int32_t h, int32_t bus, int32_t l) {
    cv = l;
    cw = bus;
    return control(h, [](SNDPLAYOPTS &o) { o.fxsend = static_cast<uint8_t>(cv); }, [](int32_t s) { return SNDfxlevel(s, cw, cv); });
}
int32_t SNDSTRM_lowpass(int32_t h, int32_t v) {
    cv = v;
    return control(h, [](SNDPLAYOPTS &o) { o.lowpass = static_cast<uint16_t>(cv); }, [](int32_t s) { return SNDCTRL_lowpass(s, cv); });
}
int32_t SNDSTRM_highpass(int32_t h, int32_t v) {
    cv = v;
    return control(h, [](SNDPLAYOPTS &o) { o.highpass = static_cast<uint16_t>(cv); }, [](int32_t s) { return SNDCTRL_highpass(s, cv); });
}
int32_t SNDSTRM_timemult(int32_t h, int32_t m) {
    cv = m;
    return control(h, [](SNDPLAYOPTS &o) { o.timemult = static_cast<uint16_t>(cv); }, [](int32_t s) { return SNDCTRL_timemult(s, cv); });
}

int32_t SNDSTRM_getprogvol(int32_t h) {
    SNDSTREAMCHANNEL *c = channelof(h);
    if (!c) return SNDERR_BADHANDLE;
    // The voice is looked up again because it may have ended while the channel still holds its
    // number.
    if (c->voice >= 0 && SNDVOICEI_get(c->voice) >= 0) return SNDCTRL_getprogvol(c->voice);
    return c->opts.volume;
}

// Serves all channels within one critical section, so requests cannot be queued or purged halfway
// through a pass.
void SNDSTRMI_service() {
    SNDSYS_entercritical();
    for (int32_t h = 0; h < MAXCHANNELS; h++)
        if (sndss[h]) serve(sndss[h]);
    SNDSYS_leavecritical();
}

STREAMHANDLE SNDSTRMI_stream(int32_t h) {
    SNDSTREAMCHANNEL *c = channelof(h);
    return c ? c->stream : nullptr;
}
