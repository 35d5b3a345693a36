#include "platform/gs/gif.h"

#include <cstring>
#include <initializer_list>

#include "platform/gs/gsfront.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"

namespace {

struct Path {
    bool busy;         // inside a tag's data
    uint32_t flg;      // GIF_FLG_*, 3 acting as IMAGE
    uint32_t nreg;     // 1 to 16
    uint64_t regs;     // the descriptors, 4 bits each
    bool eop;
    uint32_t nloop;    // PACKED and IMAGE: loops left
    uint32_t reg;      // PACKED and REGLIST: the next descriptor
    uint64_t words;    // REGLIST: register values left
    uint32_t packets;
    bool ad;           // PACKED: an A+D descriptor is in the list
};

// The consuming side's parsers: the front thread's while data is queued
// (gsfront.h), the calling thread's otherwise.
Path paths[4];
// The calling side's view of the tag structure while data is queued: kept
// by a scan of every quadword it queues, so that GIF_busy and GIF_packets
// answer at once and exactly as the consuming parsers will.
Path shadow[4];
bool queued;  // the last data went to the queue: the shadow tells

bool valid(int32_t path) { return path >= GIF_PATH1 && path <= GIF_PATH3; }

// The data may lie between the allocator's blocks, whose headers a sanitizer
// build poisons: it is read as the hardware reads it.
__attribute__((no_sanitize("address"))) inline void readWords(const uint8_t *p, uint32_t w[4]) {
    for (int32_t i = 0; i < 4; i++) __builtin_memcpy(&w[i], p + i * 4, 4);
}

__attribute__((no_sanitize("address"))) void readQuad(const uint8_t *p, uint64_t &lo, uint64_t &hi) {
    uint32_t w[4];
    readWords(p, w);
    lo = w[0] | static_cast<uint64_t>(w[1]) << 32;
    hi = w[2] | static_cast<uint64_t>(w[3]) << 32;
}

// n bytes at p into out, as readQuad reads them.
__attribute__((no_sanitize("address"))) void readBytes(const uint8_t *p, uint8_t *out, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) out[i] = p[i];
}

void endTag(Path &p) {
    p.busy = false;
    if (p.eop) p.packets++;
}

// A tag's fields into the path's parser state, the data not begun.
void readTag(Path &p, uint64_t lo, uint64_t hi) {
    p.nloop = static_cast<uint32_t>(lo & 0x7FFF);
    p.eop = (lo >> 15 & 1) != 0;
    p.flg = static_cast<uint32_t>(lo >> 58 & 3);
    if (p.flg == 3) p.flg = GIF_FLG_IMAGE;
    p.nreg = static_cast<uint32_t>(lo >> 60);
    if (p.nreg == 0) p.nreg = 16;
    p.regs = hi;
    p.reg = 0;
    p.words = static_cast<uint64_t>(p.nloop) * p.nreg;
    p.ad = false;
}

void startTag(Path &p, uint64_t lo, uint64_t hi) {
    readTag(p, lo, hi);
    if (p.flg == GIF_FLG_PACKED && (lo >> 46 & 1)) GS_writeregbeside(GSREG_PRIM, lo >> 47 & 0x7FF);
    p.busy = p.nloop > 0;
    if (!p.busy) endTag(p);
}

uint32_t descriptor(const Path &p) { return static_cast<uint32_t>(p.regs >> (p.reg * 4) & 0xF); }

// A quadword of PACKED data for descriptor d, as its four 32-bit words
// (w[0] the lowest): each register's value is put together from the words
// it takes, so that no 64-bit value is built in memory, and only for the
// descriptor that takes it.
[[gnu::always_inline]] inline void packed(uint32_t d, const uint32_t w[4]) {
    const uint64_t lo = w[0] | static_cast<uint64_t>(w[1]) << 32;
    auto xy = [w] { return (w[0] & 0xFFFFu) | (w[1] & 0xFFFFu) << 16; };
    auto adc = [w] { return (w[3] >> 15 & 1u) != 0; };
    switch (d) {
        case GIF_PRIM: GS_writeregbeside(GSREG_PRIM, w[0] & 0x7FFu); break;
        case GIF_RGBAQ: {
            const uint32_t rgba = (w[0] & 0xFFu) | (w[1] & 0xFFu) << 8 | (w[2] & 0xFFu) << 16 | (w[3] & 0xFFu) << 24;
            GS_writeregbeside(GSREG_RGBAQ, rgba | static_cast<uint64_t>(GS_regsbeside()->Q) << 32);
            break;
        }
        case GIF_ST:
            GS_writeregbeside(GSREG_ST, lo);
            GS_setq(w[2]);
            break;
        case GIF_UV: GS_writeregbeside(GSREG_UV, (w[0] & 0x3FFFu) | (w[1] & 0x3FFFu) << 16); break;
        case GIF_XYZF2:
        case GIF_XYZF3: {
            const uint32_t zf = (w[2] >> 4 & 0xFFFFFFu) | (w[3] >> 4 & 0xFFu) << 24;
            GS_writeregbeside(d == GIF_XYZF3 || adc() ? GSREG_XYZF3 : GSREG_XYZF2, xy() | static_cast<uint64_t>(zf) << 32);
            break;
        }
        case GIF_XYZ2:
        case GIF_XYZ3:
            GS_writeregbeside(d == GIF_XYZ3 || adc() ? GSREG_XYZ3 : GSREG_XYZ2, xy() | static_cast<uint64_t>(w[2]) << 32);
            break;
        case GIF_TEX0_1:
        case GIF_TEX0_2:
        case GIF_CLAMP_1:
        case GIF_CLAMP_2: GS_writeregbeside(d, lo); break;
        case GIF_FOG: GS_writeregbeside(GSREG_FOG, static_cast<uint64_t>(w[3] >> 4 & 0xFFu) << 56); break;
        case GIF_AD: GS_writeregbeside(w[2] & 0xFFu, lo); break;
        default: break;  // NOP and the reserved descriptor
    }
}

// PACKED data from q, at most qwc quadwords: register writes one after
// another down the descriptor list from p.reg, until the data runs out or
// the tag ends; returns the quadwords taken.  D holds the descriptors
// (32 bits when there are at most 8, so the list steps by one shift of a
// register word).
template <class D>
uint32_t packedRun(Path &p, const uint8_t *q, uint32_t qwc) {
    const uint32_t nreg = p.nreg;
    const D regs = static_cast<D>(p.regs);
    uint32_t reg = p.reg, nloop = p.nloop, at = 0;
    D left = regs >> (reg * 4);  // the descriptors from reg on
    while (at < qwc) {
        uint32_t w[4];
        readWords(q, w);
        packed(static_cast<uint32_t>(left) & 0xFu, w);
        at++, q += 16;
        left >>= 4;
        if (++reg == nreg) {
            reg = 0, left = regs;
            if (--nloop == 0) break;
        }
    }
    p.reg = reg, p.nloop = nloop;
    return at;
}

// A tag of one descriptor: every quadword writes the same register, so the
// list needs no stepping (the library's A+D packets).
uint32_t packedOne(Path &p, const uint8_t *q, uint32_t qwc) {
    const uint32_t d = static_cast<uint32_t>(p.regs) & 0xFu;
    const uint32_t n = p.nloop < qwc ? p.nloop : qwc;
    uint32_t w[4];
    if (d == GIF_AD) {
        for (uint32_t k = 0; k < n; k++, q += 16) {
            readWords(q, w);
            GS_writeregbeside(w[2] & 0xFFu, w[0] | static_cast<uint64_t>(w[1]) << 32);
        }
    } else {
        for (uint32_t k = 0; k < n; k++, q += 16) {
            readWords(q, w);
            packed(d, w);
        }
    }
    p.nloop -= n;
    return n;
}

// REGLIST: the descriptor is the register's address; A+D, NOP and the
// reserved descriptor write nothing.
void reglist(uint32_t d, uint64_t value) {
    if (d <= GIF_XYZ3 && d != 0xB) GS_writeregbeside(d, value);
}

void nextReg(Path &p) {
    if (++p.reg == p.nreg) p.reg = 0;
}

void data(Path &p, uint64_t lo, uint64_t hi) {
    switch (p.flg) {
        case GIF_FLG_REGLIST:
            // Two values a quadword; an odd count leaves the last upper half
            // unused.
            for (uint64_t v : {lo, hi}) {
                if (p.words == 0) break;
                reglist(descriptor(p), v);
                nextReg(p);
                p.words--;
            }
            if (p.words == 0) endTag(p);
            return;
        default: {
            uint8_t bytes[16];
            std::memcpy(bytes, &lo, 8);
            std::memcpy(bytes + 8, &hi, 8);
            GSXFER_image(bytes, 16);
            if (--p.nloop == 0) endTag(p);
            return;
        }
    }
}

}  // namespace

namespace {

// The GIF's consumption of a path's data: the register writes, uploads and
// everything they set off.
uint32_t consume(int32_t path, const void *bytes, uint32_t qwc) {
    Path &p = paths[path];
    const uint8_t *q = static_cast<const uint8_t *>(bytes);
    for (uint32_t i = 0; i < qwc; i++, q += 16) {
        if (p.busy && p.flg == GIF_FLG_IMAGE) {
            // Pixels go to the transfer many quadwords at a time; when
            // nothing is drawn they are counted, not read.
            // An upload that repeats one kept is compared where it lies.
            constexpr uint32_t MOST = 64 * 16;
            const uint32_t n = p.nloop < qwc - i ? p.nloop : qwc - i;
            if (!GS_drawing()) {
                GSXFER_skip(n * 16);
            } else {
                for (uint32_t at = GSXFER_matching() ? GSXFER_match(q, n * 16) : 0; at < n * 16;) {
                    const uint32_t m = n * 16 - at < MOST ? n * 16 - at : MOST;
                    uint8_t pixels[MOST];
                    readBytes(q + at, pixels, m);
                    GSXFER_image(pixels, m);
                    at += m;
                }
            }
            p.nloop -= n;
            if (p.nloop == 0) endTag(p);
            i += n - 1, q += 16 * (n - 1);
            continue;
        }
        if (p.busy && p.flg == GIF_FLG_PACKED) {
            const uint32_t n = p.nreg == 1 ? packedOne(p, q, qwc - i)
                               : p.nreg <= 8 ? packedRun<uint32_t>(p, q, qwc - i)
                                             : packedRun<uint64_t>(p, q, qwc - i);
            if (p.nloop == 0) endTag(p);
            i += n - 1, q += 16 * (n - 1);
            continue;
        }
        uint64_t lo, hi;
        readQuad(q, lo, hi);
        if (p.busy)
            data(p, lo, hi);
        else
            startTag(p, lo, hi);
    }
    return qwc;
}

// Registers whose writes the emulated program can see at once: SIGNAL and
// LABEL (SIGLBLID, CSR SIGNAL), FINISH (CSR FINISH), and TRXDIR starting a
// local-to-host transfer (the read-back it sets up, and drawing turned on
// by it).
bool visible(uint64_t lo, uint32_t reg) {
    return reg == GSREG_SIGNAL || reg == GSREG_FINISH || reg == GSREG_LABEL || (reg == GSREG_TRXDIR && (lo & 3u) == 1);
}

// The calling side's walk of qwc quadwords of a path's data, as consume
// walks it, without any of its effects: the tag structure only, with the
// A+D quadwords' register numbers (the data of other descriptors, REGLIST
// values and IMAGE data are skipped by count).  Returns whether an A+D
// write makes a visible register change.
bool scan(Path &p, const uint8_t *q, uint32_t qwc) {
    bool seen = false;
    for (uint32_t i = 0; i < qwc;) {
        const uint32_t left = qwc - i;
        if (!p.busy) {
            uint64_t lo, hi;
            readQuad(q + i * 16, lo, hi);
            readTag(p, lo, hi);
            for (uint32_t k = 0; k < p.nreg && p.flg == GIF_FLG_PACKED; k++) p.ad |= (hi >> (k * 4) & 0xF) == GIF_AD;
            p.busy = p.nloop > 0;
            if (!p.busy) endTag(p);
            i++;
            continue;
        }
        uint32_t n;
        if (p.flg == GIF_FLG_IMAGE) {
            n = p.nloop < left ? p.nloop : left;
            p.nloop -= n;
            if (p.nloop == 0) endTag(p);
        } else if (p.flg == GIF_FLG_REGLIST) {
            const uint64_t quads = (p.words + 1) / 2;
            n = quads < left ? static_cast<uint32_t>(quads) : left;
            p.words -= p.words < 2ull * n ? p.words : 2ull * n;
            if (p.words == 0) endTag(p);
        } else if (!p.ad) {
            const uint64_t quads = static_cast<uint64_t>(p.nloop) * p.nreg - p.reg;
            n = quads < left ? static_cast<uint32_t>(quads) : left;
            const uint32_t at = p.reg + n;
            p.nloop -= at / p.nreg, p.reg = at % p.nreg;
            if (p.nloop == 0) endTag(p);
        } else {
            // One quadword at a time down the list, looking at the A+D ones.
            n = 0;
            while (n < left) {
                if (descriptor(p) == GIF_AD) {
                    uint32_t w[4];
                    readWords(q + (i + n) * 16, w);
                    seen |= visible(w[0], w[2] & 0xFFu);
                }
                n++;
                if (++p.reg == p.nreg) {
                    p.reg = 0;
                    if (--p.nloop == 0) break;
                }
            }
            if (p.nloop == 0) endTag(p);
        }
        i += n;
    }
    return seen;
}

}  // namespace

uint32_t GIF_send(int32_t path, const void *bytes, uint32_t qwc) {
    if (!valid(path) || (!bytes && qwc > 0)) return 0;
    // Queued only while pictures are drawn: with drawing or primitives off,
    // the sender asks the GS's state about every batch (GS_unseen).
    if (!GSFRONT_queueing() || !GS_drawing() || !GS_primitives()) {
        if (queued) GSFRONT_sync(), queued = false;
        return consume(path, bytes, qwc);
    }
    if (!queued) {
        static_assert(sizeof shadow == sizeof paths);
        std::memcpy(shadow, paths, sizeof paths);
        // A PACKED tag begun in place: the scan looks at its A+D quadwords too.
        for (Path &s : shadow)
            for (uint32_t k = 0; k < s.nreg && s.busy && s.flg == GIF_FLG_PACKED; k++) s.ad |= (s.regs >> (k * 4) & 0xF) == GIF_AD;
        queued = true;
        GSFRONT_setconsumer(consume);
    }
    const uint8_t *q = static_cast<const uint8_t *>(bytes);
    for (uint32_t left = qwc; left > 0;) {
        const uint32_t n = left < GSFRONT_MOSTQ ? left : GSFRONT_MOSTQ;
        const bool seen = scan(shadow[path], GSFRONT_copy(path, q, n), n);
        GSFRONT_post();
        // What the program can see is there when the send returns.
        if (seen) GSFRONT_sync();
        q += n * 16, left -= n;
    }
    return qwc;
}

uint32_t GIF_packets(int32_t path) { return valid(path) ? (queued ? shadow : paths)[path].packets : 0; }
int32_t GIF_busy(int32_t path) { return valid(path) && (queued ? shadow : paths)[path].busy; }
void GIF_reset() {
    GSFRONT_sync();
    std::memset(paths, 0, sizeof paths);
    std::memset(shadow, 0, sizeof shadow);
}
void GIF_resetpath(int32_t path) {
    if (!valid(path)) return;
    GSFRONT_sync();
    paths[path] = Path{false, 0, 0, 0, false, 0, 0, 0, paths[path].packets, false};
    shadow[path] = paths[path];
}

