#include "platform/gs/gsxfer.h"
#include "platform/gs/gsfront.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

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

// Uploads kept to be recognised when they come again: the rectangle, the
// bytes that filled it and the seal taken once they were written.  A
// later upload of the same bytes into the same rectangle, whose pages
// nothing has written since, would write what is there already: its data
// is compared as it comes and written only from the first byte that
// differs (the bytes before it written then, in order).
struct Upload {
    Rect r{};
    uint32_t lo = 0, hi = 0;
    uint64_t seal = 0;
    std::vector<uint8_t> bytes;
    uint64_t used = 0;  // when it was last matched or made (the oldest goes first)
};

constexpr size_t UPLOADS_KEPT = 256;
constexpr size_t UPLOAD_BYTES_KEPT = 8u << 20;

// Made on first use on the host heap (the program's statics keep their size).
struct Uploads {
    std::vector<Upload> kept;
    size_t keptBytes = 0;
    uint64_t uses = 0;
    // The transfer under way: matching a kept upload (its index and the
    // bytes matched so far), or being recorded as it is written.
    int32_t matching = -1;
    uint32_t matched = 0;
    bool recording = false;
    std::vector<uint8_t> incoming;
    uint32_t skipped = 0;
};
Uploads *uploads = nullptr;

Uploads &U() {
    if (!uploads) uploads = new Uploads;
    return *uploads;
}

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

namespace {

// The bytes of the stream consumed up to the rectangle's end, written
// (drawn: as with drawing on).
void write(const uint8_t *bytes, uint32_t count, bool drawn);

// The transfer stops matching: the bytes it matched are its own so far,
// written now as they would have been (from a copy: writing may drop
// kept uploads), recorded when it goes on being recorded.
void unmatch(bool record) {
    Uploads &u = U();
    if (u.matching < 0) return;
    const Upload &k = u.kept[static_cast<size_t>(u.matching)];
    const std::vector<uint8_t> prefix(k.bytes.begin(), k.bytes.begin() + u.matched);
    u.matching = -1, u.matched = 0;
    u.recording = record;
    u.incoming.clear();
    write(prefix.data(), static_cast<uint32_t>(prefix.size()), true);
}

// A write from elsewhere is about to reach the rectangle's pages while the
// transfer is under way: what it has matched goes to memory first, and
// what is being recorded no longer describes the pages.
void interrupted() {
    Uploads &u = U();
    unmatch(false);
    u.recording = false;
    u.incoming.clear();
    GSMEM_watch(0, 0, nullptr);
}

// The bytes from the first block a rectangle's pixels lie in to the end
// of its last (every pixel of a block lies in it: one pixel of each
// block the rectangle crosses names them all).
void blockSpan(const Rect &r, uint32_t &lo, uint32_t &hi) {
    const uint32_t bw = static_cast<uint32_t>(GSMEM_blockwidth(r.psm));
    const uint32_t bh = static_cast<uint32_t>(GSMEM_blockheight(r.psm));
    const uint32_t shift = r.psm == GSMEM_PSMT4 ? 1 : 0;
    uint32_t first = ~0u, last = 0;
    for (uint32_t by = r.y / bh * bh; by < r.y + r.h; by += bh)
        for (uint32_t bx = r.x / bw * bw; bx < r.x + r.w; bx += bw) {
            const uint32_t b = (GSMEM_address(r.psm, r.base, r.width, bx, by) >> shift) / GSMEM_BLOCKBYTES;
            first = std::min(first, b), last = std::max(last, b);
        }
    lo = first * GSMEM_BLOCKBYTES, hi = (last + 1) * GSMEM_BLOCKBYTES;
}

void keep(Uploads &u) {
    const uint64_t seal = GSMEM_seal();
    for (size_t i = 0; i < u.kept.size(); i++)
        if (same(u.kept[i].r, xfer.r)) {
            u.keptBytes -= u.kept[i].bytes.size();
            u.kept.erase(u.kept.begin() + static_cast<ptrdiff_t>(i));
            break;
        }
    if (u.incoming.size() > UPLOAD_BYTES_KEPT) return;
    while (!u.kept.empty() && (u.kept.size() >= UPLOADS_KEPT || u.keptBytes + u.incoming.size() > UPLOAD_BYTES_KEPT)) {
        size_t oldest = 0;
        for (size_t i = 1; i < u.kept.size(); i++)
            if (u.kept[i].used < u.kept[oldest].used) oldest = i;
        u.keptBytes -= u.kept[oldest].bytes.size();
        u.kept.erase(u.kept.begin() + static_cast<ptrdiff_t>(oldest));
    }
    Upload k;
    k.r = xfer.r, k.seal = seal, k.used = ++u.uses;
    blockSpan(k.r, k.lo, k.hi);
    k.bytes.swap(u.incoming);
    u.keptBytes += k.bytes.size();
    u.kept.push_back(std::move(k));
}

void write(const uint8_t *bytes, uint32_t count, bool drawn) {
    Uploads &u = U();
    // The transfer's own writes do not interrupt it.
    GSMEM_watch(0, 0, nullptr);
    const uint8_t *const from = bytes;
    if (!drawn) {
        pass(count), count = 0;
        u.recording = false;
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
    if (u.recording) u.incoming.insert(u.incoming.end(), from, from + i);
    if (done()) {
        xfer.direction = 3;
        if (u.recording) keep(u);
        u.recording = false;
        u.incoming.clear();
        return;
    }
    if (u.recording) GSMEM_watch(xfer.lo, xfer.hi, interrupted);
}

// The bytes of a kept upload the data goes on matching from the start:
// the whole count when it matches to its end (or to the rectangle's end,
// the transfer then over unwritten); else the matched part, after which
// the transfer goes on being written.
__attribute__((no_sanitize("address"))) uint32_t match(const uint8_t *bytes, uint32_t count) {
    Uploads &u = U();
    Upload &k = u.kept[static_cast<size_t>(u.matching)];
    const uint32_t left = static_cast<uint32_t>(k.bytes.size()) - u.matched;
    const uint32_t n = std::min(count, left);
    const uint8_t *want = k.bytes.data() + u.matched;
    uint32_t i = 0;
    for (uint64_t a, b; i + 8 <= n; i += 8) {
        std::memcpy(&a, bytes + i, 8), std::memcpy(&b, want + i, 8);
        if (a != b) break;
    }
    while (i < n && bytes[i] == want[i]) i++;
    u.matched += i;
    if (u.matched == k.bytes.size()) {
        // Every byte as kept: memory holds what the transfer would write.
        k.used = ++u.uses;
        u.matching = -1, u.matched = 0;
        u.skipped++;
        xfer.direction = 3;
        GSMEM_watch(0, 0, nullptr);
        return count;
    }
    if (i == count) return count;
    unmatch(true);  // writes the matched bytes and records from here on
    return i;
}

}  // namespace

namespace {

// The transfer under way ends: one still matching writes what it matched
// (a write ending early leaves what the bytes so far wrote), and nothing
// is recorded.
void endTransfer() {
    if (uploads) interrupted();
}

}  // namespace

void GSXFER_start(uint32_t direction) {
    const GSREGS &g = *GS_regsbeside();
    endTransfer();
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
    if (direction == 0 && GS_drawing()) {
        Uploads &u = U();
        for (size_t i = 0; i < u.kept.size(); i++) {
            const Upload &k = u.kept[i];
            if (same(k.r, r) && GSMEM_untouched(k.lo, k.hi, k.seal)) {
                // Nothing is written (and nothing waited for) while the data
                // matches; a write from elsewhere into the pages first lands
                // what has matched.
                u.matching = static_cast<int32_t>(i), u.matched = 0;
                GSMEM_watch(xfer.lo, xfer.hi, interrupted);
                return;
            }
        }
        u.recording = true;
        u.incoming.clear();
    }
    if (direction == 1 || GSRASTER_touches(xfer.lo, xfer.hi)) GSMEM_settle();
    if (direction == 0 && uploads && uploads->recording) GSMEM_watch(xfer.lo, xfer.hi, interrupted);
}

void GSXFER_skip(uint32_t count) {
    if (xfer.direction != 0) return;
    interrupted();
    pass(count);
    if (done()) xfer.direction = 3;
}

void GSXFER_image(const uint8_t *bytes, uint32_t count) {
    if (xfer.direction != 0) return;
    Uploads &u = U();
    if (u.matching >= 0) {
        if (!GS_drawing()) {
            interrupted();
        } else {
            const uint32_t used = match(bytes, count);
            bytes += used, count -= used;
            if (count == 0 || xfer.direction != 0) return;
        }
    }
    write(bytes, count, GS_drawing() != 0);
}

uint32_t GSXFER_matching() { return xfer.direction == 0 && uploads && uploads->matching >= 0; }

uint32_t GSXFER_match(const void *bytes, uint32_t count) {
    if (!GSXFER_matching() || !GS_drawing()) return 0;
    return match(static_cast<const uint8_t *>(bytes), count);
}

uint32_t GSXFER_skipped() {
    GSFRONT_sync();
    return uploads ? uploads->skipped : 0;
}

uint64_t GSXFER_pending() {
    GSFRONT_sync();
    if (xfer.direction != 1) return 0;
    const uint64_t left = static_cast<uint64_t>(xfer.r.h - xfer.cy) * xfer.r.w - xfer.cx;
    return (left * static_cast<uint32_t>(GSMEM_transferbits(xfer.r.psm)) + 7) / 8;
}

uint32_t GSXFER_give(void *data, uint32_t qwc) {
    GSFRONT_sync();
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

void GSXFER_reset() {
    endTransfer();
    xfer = Transfer{};
}
