#include "platform/gs/gsxfer.h"

#include <algorithm>
#include <cstring>

#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/raster.h"
#include "platform/gs/vif1/vif1.h"

namespace {

struct Rect {
    uint32_t psm, base, width, x, y, w, h;
};

struct Transfer {
    int32_t direction = 3;  // 0 host to local, 1 local to host, 3 none
    Rect r{};
    uint32_t cx = 0, cy = 0;  // the next pixel, relative to the rectangle
    uint32_t acc = 0, have = 0;  // host to local: bytes of a pixel so far
    uint32_t lo = 0, hi = 0;     // a bound on the bytes the rectangle lies in
};

Transfer xfer;

Rect source(const GSREGS &g) {
    return {static_cast<uint32_t>(g.BITBLTBUF >> 24 & 0x3F), static_cast<uint32_t>(g.BITBLTBUF & 0x3FFF),
            static_cast<uint32_t>(g.BITBLTBUF >> 16 & 0x3F), static_cast<uint32_t>(g.TRXPOS & 0x7FF),
            static_cast<uint32_t>(g.TRXPOS >> 16 & 0x7FF), static_cast<uint32_t>(g.TRXREG & 0xFFF),
            static_cast<uint32_t>(g.TRXREG >> 32 & 0xFFF)};
}

Rect destination(const GSREGS &g) {
    Rect r = source(g);
    r.psm = static_cast<uint32_t>(g.BITBLTBUF >> 56 & 0x3F);
    r.base = static_cast<uint32_t>(g.BITBLTBUF >> 32 & 0x3FFF);
    r.width = static_cast<uint32_t>(g.BITBLTBUF >> 48 & 0x3F);
    r.x = static_cast<uint32_t>(g.TRXPOS >> 32 & 0x7FF);
    r.y = static_cast<uint32_t>(g.TRXPOS >> 48 & 0x7FF);
    return r;
}

// A rectangle the GS may touch: a known mode, inside local memory.
bool usable(const Rect &r, const char *what) {
    if (!GSMEM_valid(r.psm)) {
        GS_fail("%s: pixel mode 0x%02X is not a storage mode", what, r.psm);
        return false;
    }
    if (!GSMEM_rectfits(r.psm, r.base, r.width, r.x, r.y, r.w, r.h)) {
        GS_fail("%s: %ux%u at (%u, %u), block %u, width %u reaches past local memory", what, r.w, r.h, r.x, r.y,
                r.base, r.width);
        return false;
    }
    return true;
}

bool done() { return xfer.cy >= xfer.r.h; }

// A bound on the end of the bytes a rectangle's pixels lie in (pages of
// the 8- and 4-bit modes are 128 pixels wide, their widths in pairs).
uint32_t pagesEnd(const Rect &r) {
    const uint32_t ph = static_cast<uint32_t>(GSMEM_pageheight(r.psm));
    const uint32_t pw = static_cast<uint32_t>(GSMEM_pagewidth(r.psm));
    const uint32_t perRow = std::max(pw == 128 ? (r.width + 1) / 2 : r.width, 1u);
    // Columns past the buffer's width run on into the pages after the row.
    const uint32_t last = std::max(perRow, (r.x + r.w - 1) / pw + 1);
    return r.base * GSMEM_BLOCKBYTES + ((r.y + r.h - 1) / ph * perRow + last) * GSMEM_PAGEBYTES;
}

void advance() {
    if (++xfer.cx == xfer.r.w) xfer.cx = 0, xfer.cy++;
}

// Drawing off: count bytes of the stream through the rectangle unwritten.
void pass(uint32_t count) {
    const uint32_t bits = static_cast<uint32_t>(GSMEM_transferbits(xfer.r.psm));
    const uint32_t bytes = xfer.have + count;  // the callers hand at most a GIF tag's data
    const uint32_t pixels = bits == 4 ? bytes * 2 : bytes / (bits / 8);
    xfer.have = bits == 4 ? 0 : bytes % (bits / 8);
    const uint32_t at = xfer.cy * xfer.r.w + xfer.cx, end = xfer.r.h * xfer.r.w;
    const uint32_t to = pixels < end - at ? at + pixels : end;
    xfer.cy = to / xfer.r.w, xfer.cx = to % xfer.r.w;
}

void put(uint32_t value) {
    if (done()) return;  // past the rectangle: dropped
    const Rect &r = xfer.r;
    GSMEM_writebeside(r.psm, r.base, r.width, r.x + xfer.cx, r.y + xfer.cy, value);
    advance();
}

uint32_t get() {
    const Rect &r = xfer.r;
    const uint32_t v = GSMEM_read(r.psm, r.base, r.width, r.x + xfer.cx, r.y + xfer.cy);
    advance();
    return v;
}

bool same(const Rect &a, const Rect &b) {
    return a.psm == b.psm && a.base == b.base && a.width == b.width && a.x == b.x && a.y == b.y && a.w == b.w &&
           a.h == b.h;
}

void copyLocal(const Rect &from, const Rect &to) {
    // A rectangle copied onto itself writes back every value it reads, in
    // the order it reads them: nothing changes, and the up to four million
    // pixels need not be walked.
    if (same(from, to)) return;
    for (uint32_t y = 0; y < from.h; y++)
        for (uint32_t x = 0; x < from.w; x++)
            GSMEM_write(to.psm, to.base, to.width, to.x + x, to.y + y,
                        GSMEM_read(from.psm, from.base, from.width, from.x + x, from.y + y));
}

// Read-back writes main memory as the hardware does, wherever the list put
// it (the DMA controller has checked the range).
__attribute__((no_sanitize("address"))) void store(uint8_t *out, const uint8_t *bytes, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) out[i] = bytes[i];
}

}  // namespace

void GSXFER_start(uint32_t direction) {
    const GSREGS &g = *GS_regs();
    xfer = Transfer{};
    if (direction == 3) return;
    const Rect from = source(g), to = destination(g);
    const Rect &r = direction == 1 ? from : to;
    // An empty rectangle moves nothing.
    if (r.w == 0 || r.h == 0) return;
    const char *what = direction == 0 ? "host-to-local transfer" : direction == 1 ? "local-to-host transfer"
                                                                                 : "local-to-local transfer";
    if (!usable(r, what)) return;
    if (direction == 2) {
        if (usable(from, what) && GS_drawing()) copyLocal(from, to);
        return;
    }
    xfer.direction = static_cast<int32_t>(direction);
    xfer.r = r;
    // Drawing still queued finishes first unless it leaves the rectangle's
    // pages alone (an upload of a texture it does not read).
    xfer.lo = r.base * GSMEM_BLOCKBYTES, xfer.hi = pagesEnd(r);
    if (direction == 1 || GSRASTER_touches(xfer.lo, xfer.hi)) GSMEM_settle();
}

void GSXFER_skip(uint32_t count) {
    if (xfer.direction != 0) return;
    pass(count);
    if (done()) xfer.direction = 3;
}

void GSXFER_image(const uint8_t *bytes, uint32_t count) {
    if (xfer.direction != 0) return;
    if (!GS_drawing()) {
        pass(count), count = 0;
    } else if (GSRASTER_touches(xfer.lo, xfer.hi)) {
        // Primitives queued since the transfer began that touch its pages
        // are drawn before the rest of its data lands.
        GSMEM_settle();
    }
    const int32_t bits = GSMEM_transferbits(xfer.r.psm);
    const Rect &r = xfer.r;
    // The bytes of one pixel (a byte of two 4-bit pixels) as they come.
    auto one = [&](uint8_t b) {
        if (bits == 4) {
            put(b & 0xFu);
            put(b >> 4);
            return;
        }
        xfer.acc |= static_cast<uint32_t>(b) << (8 * xfer.have);
        if (++xfer.have == static_cast<uint32_t>(bits / 8)) {
            put(xfer.acc);
            xfer.acc = 0;
            xfer.have = 0;
        }
    };
    uint32_t i = 0;
    while (i < count && !done()) {
        // The whole pixels left in the row go in one piece; a pixel begun
        // in an earlier call, or one straddling the row's end, byte by byte.
        const uint32_t room = r.w - xfer.cx;
        const uint32_t whole = bits == 4 ? std::min(count - i, room / 2) * 2 : std::min((count - i) / (bits / 8), room);
        if (xfer.have != 0 || whole == 0) {
            one(bytes[i++]);
            continue;
        }
        // Four whole rows of 4-bit pixels from a row a multiple of 4: each
        // byte of memory they share goes once.
        if (r.psm == GSMEM_PSMT4 && xfer.cx == 0 && ((r.y + xfer.cy) & 3u) == 0 && (r.x & 7u) == 0 && (r.w & 7u) == 0 &&
            r.x + r.w <= 2048 && xfer.cy + 4 <= r.h && count - i >= r.w * 2) {
            GSMEM_writerows4(r.base, r.width, r.x, r.y + xfer.cy, r.w, bytes + i);
            i += r.w * 2;
            xfer.cy += 4;
            continue;
        }
        GSMEM_writerow(r.psm, r.base, r.width, r.x + xfer.cx, r.y + xfer.cy, whole, bytes + i);
        i += bits == 4 ? whole / 2 : whole * static_cast<uint32_t>(bits / 8);
        xfer.cx += whole;
        if (xfer.cx == r.w) xfer.cx = 0, xfer.cy++;
    }
    if (done()) xfer.direction = 3;
}

uint64_t GSXFER_pending() {
    if (xfer.direction != 1) return 0;
    const uint64_t left = static_cast<uint64_t>(xfer.r.h - xfer.cy) * xfer.r.w - xfer.cx;
    return (left * static_cast<uint32_t>(GSMEM_transferbits(xfer.r.psm)) + 7) / 8;
}

uint32_t GSXFER_give(void *data, uint32_t qwc) {
    // The bus and VIF1's FIFO must both run towards the host.
    if (xfer.direction != 1 || !(GS_privileged(GS_BUSDIR) & 1u) || !VIF1_towardshost()) return 0;
    const uint32_t bits = static_cast<uint32_t>(GSMEM_transferbits(xfer.r.psm));
    uint8_t *out = static_cast<uint8_t *>(data);
    uint32_t given = 0;
    // The rectangle as a byte stream: a pixel may straddle two quadwords (or
    // two reads); the last quadword is padded with 0.
    while (given < qwc && (xfer.have > 0 || !done())) {
        uint8_t q[16] = {};
        for (uint32_t b = 0; b < 16 && (xfer.have > 0 || !done()); b++) {
            if (bits == 4) {
                const uint32_t lo = get();
                q[b] = static_cast<uint8_t>(lo | (done() ? 0 : get()) << 4);
                continue;
            }
            if (xfer.have == 0) xfer.acc = get(), xfer.have = bits / 8;
            q[b] = static_cast<uint8_t>(xfer.acc);
            xfer.acc >>= 8;
            xfer.have--;
        }
        store(out + given * 16, q, 16);
        given++;
    }
    if (done() && xfer.have == 0) xfer.direction = 3;
    return given;
}

void GSXFER_reset() { xfer = Transfer{}; }
