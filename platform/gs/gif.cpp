#include "platform/gs/gif.h"

#include <cstring>
#include <initializer_list>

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
};

Path paths[4];

bool valid(int32_t path) { return path >= GIF_PATH1 && path <= GIF_PATH3; }

// The data may lie between the allocator's blocks, whose headers a sanitizer
// build poisons: it is read as the hardware reads it.
__attribute__((no_sanitize("address"))) void readQuad(const uint8_t *p, uint64_t &lo, uint64_t &hi) {
    uint8_t q[16];
    for (int32_t i = 0; i < 16; i++) q[i] = p[i];
    std::memcpy(&lo, q, 8);
    std::memcpy(&hi, q + 8, 8);
}

// n bytes at p into out, as readQuad reads them.
__attribute__((no_sanitize("address"))) void readBytes(const uint8_t *p, uint8_t *out, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) out[i] = p[i];
}

void endTag(Path &p) {
    p.busy = false;
    if (p.eop) p.packets++;
}

void startTag(Path &p, uint64_t lo, uint64_t hi) {
    p.nloop = static_cast<uint32_t>(lo & 0x7FFF);
    p.eop = (lo >> 15 & 1) != 0;
    p.flg = static_cast<uint32_t>(lo >> 58 & 3);
    if (p.flg == 3) p.flg = GIF_FLG_IMAGE;
    p.nreg = static_cast<uint32_t>(lo >> 60);
    if (p.nreg == 0) p.nreg = 16;
    p.regs = hi;
    p.reg = 0;
    p.words = static_cast<uint64_t>(p.nloop) * p.nreg;
    if (p.flg == GIF_FLG_PACKED && (lo >> 46 & 1)) GS_writereg(GSREG_PRIM, lo >> 47 & 0x7FF);
    p.busy = p.nloop > 0;
    if (!p.busy) endTag(p);
}

uint32_t descriptor(const Path &p) { return static_cast<uint32_t>(p.regs >> (p.reg * 4) & 0xF); }

void packed(uint32_t d, uint64_t lo, uint64_t hi) {
    const uint64_t x = lo & 0xFFFF, y = lo >> 32 & 0xFFFF;
    const bool adc = (hi >> 47 & 1) != 0;
    switch (d) {
        case GIF_PRIM: GS_writereg(GSREG_PRIM, lo & 0x7FF); break;
        case GIF_RGBAQ:
            GS_writereg(GSREG_RGBAQ, (lo & 0xFF) | (lo >> 32 & 0xFF) << 8 | (hi & 0xFF) << 16 |
                                         (hi >> 32 & 0xFF) << 24 |
                                         static_cast<uint64_t>(GS_regs()->Q) << 32);
            break;
        case GIF_ST:
            GS_writereg(GSREG_ST, lo);
            GS_setq(static_cast<uint32_t>(hi));
            break;
        case GIF_UV: GS_writereg(GSREG_UV, (lo & 0x3FFF) | (lo >> 32 & 0x3FFF) << 16); break;
        case GIF_XYZF2:
        case GIF_XYZF3:
            GS_writereg(d == GIF_XYZF3 || adc ? GSREG_XYZF3 : GSREG_XYZF2,
                        x | y << 16 | (hi >> 4 & 0xFFFFFF) << 32 | (hi >> 36 & 0xFF) << 56);
            break;
        case GIF_XYZ2:
        case GIF_XYZ3:
            GS_writereg(d == GIF_XYZ3 || adc ? GSREG_XYZ3 : GSREG_XYZ2, x | y << 16 | (hi & 0xFFFFFFFF) << 32);
            break;
        case GIF_TEX0_1:
        case GIF_TEX0_2:
        case GIF_CLAMP_1:
        case GIF_CLAMP_2: GS_writereg(d, lo); break;
        case GIF_FOG: GS_writereg(GSREG_FOG, (hi >> 36 & 0xFF) << 56); break;
        case GIF_AD: GS_writereg(static_cast<uint32_t>(hi & 0xFF), lo); break;
        default: break;  // NOP and the reserved descriptor
    }
}

// REGLIST: the descriptor is the register's address; A+D, NOP and the
// reserved descriptor write nothing.
void reglist(uint32_t d, uint64_t value) {
    if (d <= GIF_XYZ3 && d != 0xB) GS_writereg(d, value);
}

void nextReg(Path &p) {
    if (++p.reg == p.nreg) p.reg = 0;
}

void data(Path &p, uint64_t lo, uint64_t hi) {
    switch (p.flg) {
        case GIF_FLG_PACKED:
            packed(descriptor(p), lo, hi);
            nextReg(p);
            if (p.reg == 0 && --p.nloop == 0) endTag(p);
            return;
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

uint32_t GIF_send(int32_t path, const void *bytes, uint32_t qwc) {
    if (!valid(path) || (!bytes && qwc > 0)) return 0;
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
        uint64_t lo, hi;
        readQuad(q, lo, hi);
        if (p.busy)
            data(p, lo, hi);
        else
            startTag(p, lo, hi);
    }
    return qwc;
}

uint32_t GIF_packets(int32_t path) { return valid(path) ? paths[path].packets : 0; }
int32_t GIF_busy(int32_t path) { return valid(path) && paths[path].busy; }
void GIF_reset() { std::memset(paths, 0, sizeof paths); }
void GIF_resetpath(int32_t path) {
    if (valid(path)) paths[path] = Path{false, 0, 0, 0, false, 0, 0, 0, paths[path].packets};
}
