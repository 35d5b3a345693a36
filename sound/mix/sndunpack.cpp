// The 16-bit PCM and ZVXA unpackers and the ZVXA block decoder (see
// sndunpack.h).  Lengths and loop points are clipped at init to the frames
// the data bytes hold, so no read leaves the sample data.
#include "sound/mix/sndunpack.h"

#include <cstring>

#include <emmintrin.h>

#include "sound/cmn/sndpktplay.h"

namespace SND {

namespace {
// Turns sample data into float frames for a voice's chain, in three ways per format: once through,
// looped, or packet by packet from a packet player. The init functions clip lengths, set the
// process function and create a decoder where one is needed; process then fills each slice and
// keeps its place in the node's state. A decoder is fed a span of data that Decode must use up
// before the next Feed, and it can take blocks decoded in advance when they match its state. The
// two functions kept here supply decoder memory, so they must be set before a ZVXA sound is
// prepared.
RUVANEWFN ruvanew = nullptr;
RUVADELETEFN ruvadelete = nullptr;

// The first four weigh the last output y1, the last four the one before it, y2; filter 2 uses
// 1.796875 and -0.8125.
const float xacoef[8] = {0.0f, 0.9375f, 1.796875f, 1.53125f, 0.0f, 0.0f, -0.8125f, -0.859375f};
}  // namespace

void RUVASetNew(RUVANEWFN fn) { ruvanew = fn; }
void RUVASetDelete(RUVADELETEFN fn) { ruvadelete = fn; }

// Because this is noexcept, a null result makes the new expression yield null without running the
// constructor, which is what the init functions test for. With no allocator set the result is null
// too.
void *CZVXABLKDecf::operator new(size_t bytes) noexcept { return ruvanew ? ruvanew(static_cast<uint32_t>(bytes)) : nullptr; }
void CZVXABLKDecf::operator delete(void *p) noexcept {
    if (p && ruvadelete) ruvadelete(p);
}

CZVXABLKDecf::CZVXABLKDecf() : ahead(nullptr), pending(0), remaining(0), pendingat(block), block{}, packet{0, 0.0f, 0.0f, nullptr, nullptr} {}

// Only a decoder whose span is used up takes new data; otherwise the result is -1. y1 and y2 are
// left alone, so data that follow on decode without a break, while a caller that jumps has to set
// the state itself.
int32_t CZVXABLKDecf::Feed(const void *data, int32_t, int32_t count) {
    if (!data || remaining > 0) return -1;
    packet.source = static_cast<const uint8_t *>(data);
    remaining = count > 0 ? count : 0;
    pending = 0;
    return 0;
}

// Hands out pending samples, then decodes whole blocks straight into the caller's buffer, then one
// more through block, whose rest stays pending. At 28 frames a block, a request for 100 takes 3
// blocks and 16 frames of a fourth, leaving 12; the next 100 takes those 12, 3 blocks and 4
// frames. *out is read but not advanced.
int32_t CZVXABLKDecf::Decode(float **out, int32_t count) {
    if (remaining <= 0 || count <= 0) return 0;
    float *dest = *out;
    int32_t m = count < remaining ? count : remaining;
    int32_t delivered = 0;
    const int32_t fromPending = m < pending ? m : pending;
    if (fromPending > 0) {
        std::memcpy(dest, pendingat, static_cast<size_t>(fromPending) * 4);
        pendingat += fromPending;
        pending -= fromPending;
        remaining -= fromPending;
        m -= fromPending;
        delivered += fromPending;
    }
    const int32_t k = m / ZVXA_BLOCKFRAMES * ZVXA_BLOCKFRAMES;
    if (k > 0) {
        Blocks(dest + delivered, k / ZVXA_BLOCKFRAMES);
        remaining -= k;
        delivered += k;
    }
    const int32_t r = m - k;
    if (r > 0) {
        Blocks(block, 1);
        // Only the frames handed out are subtracted, so pending samples still count in remaining.
        remaining -= r;
        std::memcpy(dest + delivered, block, static_cast<size_t>(r) * 4);
        pendingat = block + r;
        pending = ZVXA_BLOCKFRAMES - r;
        delivered += r;
    }
    // Samples of the last block beyond the fed count do not belong to the span and are dropped.
    if (remaining <= 0) pending = 0;
    return delivered;
}

// Blocks decoded in advance are used in order as long as each was made from the same source
// address and the same predictor bits; memcmp also tells 0.0 from -0.0. before[i + 1] is the state
// after block i, so taking it over leaves packet as if the block had been decoded here.
void CZVXABLKDecf::Blocks(float *dest, int32_t nblocks) {
    XAAHEAD *a = ahead;
    if (a && a->owner == this) {
        for (; nblocks > 0 && a->i < a->n; nblocks--, dest += ZVXA_BLOCKFRAMES) {
            const XAFSTATE &h = a->before[a->i];
            if (a->at[a->i] != packet.source || std::memcmp(&h.y1, &packet.y1, 4) || std::memcmp(&h.y2, &packet.y2, 4))
                break;
            std::memcpy(dest, a->pcm[a->i], sizeof(a->pcm[0]));
            a->i++;
            packet.y1 = a->before[a->i].y1;
            packet.y2 = a->before[a->i].y2;
            packet.source += ZVXA_BLOCKBYTES;
        }
        if (nblocks > 0) ahead = nullptr;  // the plan has been left: decode as the requests come
    }
    if (nblocks <= 0) return;
    packet.count = nblocks * ZVXA_BLOCKFRAMES;
    packet.dest = dest;
    decodexac(&packet);
    // decodexac stores the new y1, y2 and dest but not source, so that moves on here.
    packet.source += nblocks * ZVXA_BLOCKBYTES;
}

// Records the blocks that the next Decode of count frames will need and the state before the first
// one; source does not move. pcm and the later before entries have to be filled before that
// Decode. With 12 pending, a count of 100 leaves 88 frames, which is 4 blocks; what goes beyond
// XAAHEAD_BLOCKS is decoded on request.
int32_t CZVXABLKDecf::Plan(XAAHEAD *a, int32_t count) {
    ahead = nullptr;
    a->owner = nullptr;
    a->n = a->i = 0;
    // Requests deliver pending samples first, then decode whole blocks of
    // what this feed has left.
    int32_t want = (count < remaining ? count : remaining) - pending;
    if (want <= 0 || !packet.source) return 0;
    int32_t blocks = (want + ZVXA_BLOCKFRAMES - 1) / ZVXA_BLOCKFRAMES;
    if (blocks > XAAHEAD_BLOCKS) blocks = XAAHEAD_BLOCKS;
    for (int32_t k = 0; k < blocks; k++) a->at[k] = packet.source + k * ZVXA_BLOCKBYTES;
    a->before[0] = {packet.y1, packet.y2};
    a->owner = this;
    a->n = blocks;
    ahead = a;
    return blocks;
}

// A block is one head byte with filter and shift, then 14 bytes of two samples each, high nibble
// first. Whole blocks are written even if count ends inside one, so dest needs room for the full
// last block.
void decodexac(MXAPACKET *p) {
    const uint8_t *src = p->source;
    float *dst = p->dest;
    float y1 = p->y1, y2 = p->y2;
    int32_t count = p->count;
    while (count > 0) {
        const uint32_t filter = (src[0] >> 4) & 3u;
        const int32_t shift = src[0] & 0x0F;
        const float c1 = xacoef[filter], c2 = xacoef[4 + filter];
        for (int32_t b = 1; b <= 14; b++) {
            const int32_t byte = static_cast<int8_t>(src[b]);
            // Both nibbles are sign-extended: 0x9F gives -7 and -1.
            const int32_t nib[2] = {byte >> 4, static_cast<int32_t>(static_cast<uint32_t>(byte) << 28) >> 28};
            for (int32_t h = 0; h < 2; h++) {
                // With shift 4, a nibble of -7 becomes -28672 >> 4 = -1792. The filtered sum is
                // not clamped, so y can leave the 16-bit range.
                const float e = static_cast<float>((nib[h] * 4096) >> shift);
                const float y = e + c1 * y1 + c2 * y2;
                *dst++ = y;
                y2 = y1;
                y1 = y;
            }
        }
        src += ZVXA_BLOCKBYTES;
        count -= ZVXA_BLOCKFRAMES;
    }
    p->y1 = y1;
    p->y2 = y2;
    p->dest = dst;
    p->count = count;
}

}  // namespace SND

namespace {

// Each 16-bit word is doubled into both halves of a 32-bit lane, and the arithmetic shift by 16
// leaves it sign-extended: 0xFFFE becomes 0xFFFEFFFE, then -2. The loads are unaligned, so src may
// start at any frame.
void s16tof(int32_t count, const uint8_t *__restrict src, float *__restrict dst) {
    int32_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + 2 * i));
        _mm_storeu_ps(dst + i, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(w, w), 16)));
        _mm_storeu_ps(dst + i + 4, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(w, w), 16)));
    }
    for (; i < count; i++) {
        int16_t v;
        std::memcpy(&v, src + 2 * i, 2);  // little-endian samples on a little-endian host
        dst[i] = static_cast<float>(v);
    }
}

// A count of 0 or less does nothing, so callers can pass a difference without testing it.
void zeros(float *dst, int32_t count) {
    if (count > 0) std::memset(dst, 0, static_cast<size_t>(count) * 4);
}

// Frames of whole samples / whole blocks the data can hold.
int32_t fit16(const UNPACKINITPARAMS *p) {
    if (!p->data) return 0;
    // 1001 bytes hold 500 frames; the odd byte is ignored.
    const uint32_t most = p->databytes / 2;
    return static_cast<int32_t>((p->length < most ? p->length : most) & 0x7FFFFFFFu);
}
int32_t fitxa(const UNPACKINITPARAMS *p) {
    if (!p->data) return 0;
    // A block cut short by the end of the data does not count.
    const uint32_t most = p->databytes / ZVXA_BLOCKBYTES * ZVXA_BLOCKFRAMES;
    return static_cast<int32_t>((p->length < most ? p->length : most) & 0x7FFFFFFFu);
}

// Loop points inside 0..length-1 with start <= end; false when no loop is left.
bool fitloop(int32_t length, int32_t *start, int32_t *end) {
    if (length <= 0) return false;
    // The end is clipped first because start is tested against it: with length 1000, the points
    // 1200 and 5000 become 0 and 999.
    if (*end > length - 1) *end = length - 1;
    if (*start < 0 || *start > *end) *start = 0;
    return *end >= 0;
}

int32_t packethandle(int32_t voice) { return SNDPKTPLAYI_voicetopackethandle(SNDDRV_getmastervoice(voice)); }

// A marker that is compared but never read through: a packet with this address lasts its frames as
// silence.
const uint8_t *const NOPACKETDATA = reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(-1));

int32_t getframe16(SFILTERNODE *n) { return reinterpret_cast<UNPACK16STATE *>(n)->position; }
int32_t getframe16l(SFILTERNODE *n) { return reinterpret_cast<UNPACK16LSTATE *>(n)->position; }
int32_t getframexa(SFILTERNODE *n) { return reinterpret_cast<UNPACKXASTATE *>(n)->position; }
int32_t getframexal(SFILTERNODE *n) { return reinterpret_cast<UNPACKXALSTATE *>(n)->position; }

// Clearing the pointer means that a second call deletes null, which does nothing. The same goes
// for a node whose decoder could not be allocated.
void restorexa(SFILTERNODE *n) {
    UNPACKXASTATE *s = reinterpret_cast<UNPACKXASTATE *>(n);
    delete s->decoder;
    s->decoder = nullptr;
}
void restorexal(SFILTERNODE *n) {
    UNPACKXALSTATE *s = reinterpret_cast<UNPACKXALSTATE *>(n);
    delete s->decoder;
    s->decoder = nullptr;
}
void restorexap(SFILTERNODE *n) {
    UNPACKXAPSTATE *s = reinterpret_cast<UNPACKXAPSTATE *>(n);
    delete s->decoder;
    s->decoder = nullptr;
}

}  // namespace

// ---- 16-bit PCM ----

int32_t SFILTER_unpackfinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACK16STATE *s = reinterpret_cast<UNPACK16STATE *>(node);
    node->process = SFILTER_unpackf;
    s->data = static_cast<const uint8_t *>(p->data);
    s->position = 0;
    s->end = fit16(p);
    s->decode = p->decode;
    p->getframe = getframe16;
    return 0;
}

// The slice in which the sound ends is filled up with zeros and still returns 1; -1 comes at the
// next call, so the last frames are not lost. With decode 0 the position moves on while out stays
// unwritten, apart from the zeros after the end.
int32_t SFILTER_unpackf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACK16STATE *s = reinterpret_cast<UNPACK16STATE *>(node);
    if (s->position >= s->end) return -1;
    const int32_t old = s->position;
    // The sum is taken in 64 bits because a position near the top of int32_t plus frames would
    // overflow.
    const int64_t next = int64_t(old) + frames;
    if (next >= s->end) {
        const int32_t n = s->end - old;
        if (s->decode) s16tof(n, s->data + 2 * old, out);
        zeros(out + n, frames - n);
        s->position = s->end;
    } else {
        if (s->decode) s16tof(frames, s->data + 2 * old, out);
        s->position = static_cast<int32_t>(next);
    }
    return 1;
}

int32_t SFILTER_unpacklfinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACK16LSTATE *s = reinterpret_cast<UNPACK16LSTATE *>(node);
    node->process = SFILTER_unpacklf;
    s->data = static_cast<const uint8_t *>(p->data);
    s->position = 0;
    s->loopstart = p->loopstart;
    s->loopend = p->loopend;
    // Null data mark a sound with no usable loop: its process function then gives silence and does
    // not end.
    if (!fitloop(fit16(p), &s->loopstart, &s->loopend)) s->data = nullptr;
    s->decode = p->decode;
    p->getframe = getframe16l;
    return 0;
}

// The position starts at 0, so what lies before loopstart is heard once. With a loop of 100..199,
// position 190 and 32 frames, 10 frames are taken up to the inclusive end and 22 from 100 on,
// which leaves position 122.
int32_t SFILTER_unpacklf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACK16LSTATE *s = reinterpret_cast<UNPACK16LSTATE *>(node);
    if (!s->data) {
        zeros(out, frames);
        return 1;
    }
    int32_t done = 0;
    while (done < frames) {
        int32_t chunk = s->loopend - s->position + 1;
        if (chunk > frames - done) chunk = frames - done;
        if (s->decode) s16tof(chunk, s->data + 2 * s->position, out + done);
        s->position += chunk;
        done += chunk;
        if (s->position > s->loopend) s->position = s->loopstart;
    }
    return 1;
}

int32_t SFILTER_unpackpfinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACK16PSTATE *s = reinterpret_cast<UNPACK16PSTATE *>(node);
    node->process = SFILTER_unpackpf;
    s->packet = nullptr;
    // Below position, so the first call asks for a packet at once.
    s->frames = -1;
    s->position = 0;
    s->handle = -1;
    s->consumed = 0;
    s->decode = static_cast<uint8_t>(p->decode);
    s->channel = static_cast<uint8_t>(SNDDRV_getsamplechan(p->voice));
    // The player is found when the first packet is asked for: the voice
    // belongs to it only once its start has succeeded.
    p->getframe = nullptr;
    return 0;
}

int32_t SFILTER_unpackpf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACK16PSTATE *s = reinterpret_cast<UNPACK16PSTATE *>(node);
    const int32_t voice = MIXI_voiceof(node);
    if (s->handle < 0) s->handle = packethandle(voice);
    // Frames used by the last call are given back only now, before the next packet is asked for.
    if (s->consumed > 0) {
        SNDPKTPLAYI_freeframes(s->handle, s->channel, s->consumed);
        s->consumed = 0;
    }
    int32_t got = 0;
    while (got < frames) {
        if (s->position >= s->frames) {
            int32_t n = 0, aux = 0;
            const void *pkt = s->handle >= 0 ? SNDPKTPLAYI_get(s->handle, s->channel, &n, &aux) : nullptr;
            // With nothing read yet the call returns 0; otherwise the rest of the slice is
            // silence. consumed leaves that filling out, so the player gets back exactly the
            // frames it supplied.
            if (!pkt) {
                if (got == 0) return 0;
                zeros(out + got, frames - got);
                break;
            }
            s->packet = static_cast<const uint8_t *>(pkt);
            s->frames = n > 0 ? n : 0;
            s->position = 0;
            continue;
        }
        int32_t take = s->frames - s->position;
        if (take > frames - got) take = frames - got;
        if (s->packet == NOPACKETDATA) zeros(out + got, take);
        else if (s->decode) s16tof(take, s->packet + 2 * s->position, out + got);
        s->position += take;
        got += take;
        s->consumed += take;
    }
    return s->consumed;
}

// ---- ZVXA ----

int32_t SFILTER_unpackxafinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACKXASTATE *s = reinterpret_cast<UNPACKXASTATE *>(node);
    node->process = SFILTER_unpackxaf;
    node->restore = restorexa;
    s->data = static_cast<const uint8_t *>(p->data);
    s->length = fitxa(p);
    s->position = 0;
    s->decoder = new SND::CZVXABLKDecf;
    if (!s->decoder) return -1;
    // Without data the length is 0, and process returns -1 before it touches the decoder.
    if (s->data) s->decoder->Feed(s->data, s->length * 4, s->length);
    p->getframe = getframexa;
    return 0;
}

int32_t SFILTER_unpackxaf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACKXASTATE *s = reinterpret_cast<UNPACKXASTATE *>(node);
    if (s->position >= s->length) return -1;
    const int32_t d = s->decoder->Decode(&out, frames);
    s->position += d;
    if (d >= frames) return d;
    // Decode leaves out where it was, so the gap begins at out + d.
    zeros(out + d, frames - d);
    return frames;
}

int32_t SFILTER_unpackxalfinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACKXALSTATE *s = reinterpret_cast<UNPACKXALSTATE *>(node);
    node->process = SFILTER_unpackxalf;
    node->restore = restorexal;
    s->data = static_cast<const uint8_t *>(p->data);
    s->length = fitxa(p);
    s->position = 0;
    s->saved = 0;
    s->fed = 0;
    s->loopstart = p->loopstart;
    s->loopend = p->loopend;
    if (!fitloop(s->length, &s->loopstart, &s->loopend)) s->data = nullptr;
    s->decoder = new SND::CZVXABLKDecf;
    if (!s->decoder) return -1;
    p->getframe = getframexal;
    return 0;
}

int32_t SFILTER_unpackxalf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACKXALSTATE *s = reinterpret_cast<UNPACKXALSTATE *>(node);
    // A looped sound never ends by its position: a request that ends on the
    // loop end wraps at the next call.
    if (!s->data) {
        zeros(out, frames);
        return frames > 0 ? frames : 0;
    }
    // Decoding can only start on a block, so the loop is entered at l0, the block start at or
    // before loopstart. For a loop of 100..999, l0 is 84: the first feed covers 0..83, the second
    // 84..999, and each later pass feeds 84..999 again and drops its first 16 frames.
    const int32_t l0 = s->loopstart / ZVXA_BLOCKFRAMES * ZVXA_BLOCKFRAMES;
    if (!s->fed) {
        s->decoder->Feed(s->data, l0 * 4, l0);
        s->fed = 1;
    }
    if (frames <= 0) return 0;
    int32_t got = 0;
    for (int32_t wraps = 0; got < frames; wraps++) {
        float *at = out + got;
        const int32_t d = s->decoder->Decode(&at, frames - got);
        got += d;
        s->position += d;
        if (got >= frames) break;
        // In the first round d may well be 0: the call before used the feed up exactly, or l0 is 0
        // and the first feed was empty. Only a second empty round gives up.
        if (wraps > 0 && d == 0) {
            // A loop that yields nothing cannot fill the request.
            zeros(out + got, frames - got);
            return frames;
        }
        s->position = l0;
        const int32_t count = s->loopend - l0 + 1;
        // Decode came back short, so the old span is used up and Feed accepts this one.
        s->decoder->Feed(s->data + l0 / ZVXA_BLOCKFRAMES * ZVXA_BLOCKBYTES, count * 4, count);
        if (s->saved) {
            s->decoder->SetState(s->loopstate);
            float scratch[ZVXA_BLOCKFRAMES];
            float *sp = scratch;
            // The frames from l0 to loopstart - 1 are not part of the loop. They are fewer than a
            // block, so scratch holds them, and position ends on loopstart.
            s->position += s->decoder->Decode(&sp, s->loopstart - l0);
        } else {
            // First arrival at l0. The loop's first block has to be decoded from this same state
            // on each pass, because the samples at the loop end would predict something else.
            s->loopstate = s->decoder->GetState();
            s->saved = 1;
        }
    }
    return got;
}

// Plans only within the span now fed, so a looped sound plans no further than its loop end, and
// before its first feed it plans nothing. Packet sounds get 0 and decode on request.
int32_t MIXI_xaplan(SFILTERNODE *node, int32_t samples, SND::XAAHEAD *a) {
    if (node->process == SFILTER_unpackxaf) {
        UNPACKXASTATE *s = reinterpret_cast<UNPACKXASTATE *>(node);
        return s->position < s->length ? s->decoder->Plan(a, samples) : 0;
    }
    if (node->process == SFILTER_unpackxalf) {
        UNPACKXALSTATE *s = reinterpret_cast<UNPACKXALSTATE *>(node);
        return s->data && s->fed ? s->decoder->Plan(a, samples) : 0;
    }
    return 0;
}

int32_t SFILTER_unpackxapfinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACKXAPSTATE *s = reinterpret_cast<UNPACKXAPSTATE *>(node);
    node->process = SFILTER_unpackxapf;
    node->restore = restorexap;
    s->packet = nullptr;
    s->frames = 0;
    s->position = 0;
    s->handle = -1;
    s->consumed = 0;
    s->channel = static_cast<uint8_t>(SNDDRV_getsamplechan(p->voice));
    s->decoder = new SND::CZVXABLKDecf;
    if (!s->decoder) return -1;
    p->getframe = nullptr;
    return 0;
}

int32_t SFILTER_unpackxapf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACKXAPSTATE *s = reinterpret_cast<UNPACKXAPSTATE *>(node);
    if (frames < 1) return 0;
    if (s->handle < 0) s->handle = packethandle(MIXI_voiceof(node));
    if (s->consumed > 0) {
        SNDPKTPLAYI_freeframes(s->handle, s->channel, s->consumed);
        s->consumed = 0;
    }
    int32_t got = 0;
    while (got < frames) {
        int32_t d = 0;
        if (s->packet == NOPACKETDATA) {
            d = s->frames - s->position;
            if (d > frames - got) d = frames - got;
            zeros(out + got, d);
            s->position += d;
        } else {
            float *at = out + got;
            // Before the first packet nothing is fed, so this returns 0 and the first packet is
            // fetched below.
            d = s->decoder->Decode(&at, frames - got);
        }
        got += d;
        s->consumed += d;
        if (got >= frames) break;
        int32_t n = 0, aux = 0;
        const void *pkt = s->handle >= 0 ? SNDPKTPLAYI_get(s->handle, s->channel, &n, &aux) : nullptr;
        if (!pkt) {
            // consumed was cleared above, so it is positive only if this call got frames from a
            // packet. The slice is then filled with silence; otherwise 0 is returned.
            if (s->consumed > 0) {
                zeros(out + got, frames - got);
                got = frames;
            }
            break;
        }
        s->packet = static_cast<const uint8_t *>(pkt);
        s->frames = n > 0 ? n : 0;
        s->position = 0;
        if (s->packet != NOPACKETDATA) {
            // A packet opens with the two earlier samples as signed little-endian 16-bit values,
            // so it decodes without the packet before it; bytes 0x34 0x12 give 4660. The blocks
            // follow at h + 4.
            const uint8_t *h = s->packet;
            s->decoder->SetState({static_cast<float>(static_cast<int16_t>(h[0] | h[1] << 8)),
                                  static_cast<float>(static_cast<int16_t>(h[2] | h[3] << 8))});
            s->decoder->Feed(h + 4, s->frames * 4, s->frames);
        }
    }
    return got;
}

// Each format takes three neighbouring slots in the order once through, looped, packets. The size
// given must be that of the state its init function casts the node to.
void MIXI_initunpack16() {
    MIXI_setunpacker(3, SFILTER_unpackfinit, sizeof(UNPACK16STATE));
    MIXI_setunpacker(4, SFILTER_unpacklfinit, sizeof(UNPACK16LSTATE));
    MIXI_setunpacker(5, SFILTER_unpackpfinit, sizeof(UNPACK16PSTATE));
}

void MIXI_initunpackxa() {
    MIXI_setunpacker(6, SFILTER_unpackxafinit, sizeof(UNPACKXASTATE));
    MIXI_setunpacker(7, SFILTER_unpackxalfinit, sizeof(UNPACKXALSTATE));
    MIXI_setunpacker(8, SFILTER_unpackxapfinit, sizeof(UNPACKXAPSTATE));
}
