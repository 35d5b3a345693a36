#include "platform/gs/display/readout.h"
#include "platform/gs/gsfront.h"

#include <cstring>
#include <mutex>

#include "platform/gs/gsmem.h"
#include "platform/gs/raster.h"

namespace {

// Five bits of a 16-bit pixel's channel widened to eight (the top three
// repeated below).
struct WIDE5 {
    uint8_t of[32];
    constexpr WIDE5() : of() {
        for (uint32_t i = 0; i < 32; i++) of[i] = static_cast<uint8_t>(i << 3 | i >> 2);
    }
};
constexpr WIDE5 wide5;

void widen16(uint32_t v, uint8_t *rgb) {
    rgb[0] = wide5.of[v & 31u], rgb[1] = wide5.of[v >> 5 & 31u], rgb[2] = wide5.of[v >> 10 & 31u];
}

// Copies no longer held, kept for the next blanks: as many as the frame
// files in flight may hold, so that a run allocates none after its start.
constexpr size_t SPARE = 16;
struct Spares {
    std::mutex lock;
    std::vector<GSHELD *> free;
};
Spares &S() {
    static Spares *spares = new Spares;  // never destroyed: file workers may drop copies late
    return *spares;
}
void giveBack(GSHELD *held) {
    Spares &s = S();
    {
        std::lock_guard<std::mutex> hold(s.lock);
        if (s.free.size() < SPARE) {
            s.free.push_back(held);
            return;
        }
    }
    delete held;
}

}  // namespace

void GSDISPLAY_torgb(uint32_t psm, uint32_t v, uint8_t *rgb) {
    if (psm == GSMEM_PSMCT16 || psm == GSMEM_PSMCT16S) {
        widen16(v, rgb);
        return;
    }
    for (int32_t c = 0; c < 3; c++) rgb[c] = static_cast<uint8_t>(v >> (8 * c));
}

uint32_t GSADDRESSES::row(const GSLAYOUT &l, uint32_t y) const {
    return GSMEM_address(l.psm, l.fbp * 32, l.fbw, l.dbx, l.dby + y);
}

GSADDRESSES::GSADDRESSES(const GSLAYOUT &l) {
    const uint32_t columns = l.width < 2048 - l.dbx ? l.width : 2048 - l.dbx;
    col.resize(columns);
    const uint32_t first = GSMEM_address(l.psm, l.fbp * 32, l.fbw, l.dbx, 0);
    for (uint32_t x = 0; x < columns; x++) col[x] = GSMEM_address(l.psm, l.fbp * 32, l.fbw, l.dbx + x, 0) - first;
    rows = l.height < 2048 - l.dby ? l.height : 2048 - l.dby;
}

void GSREADOUT_convert(const GSLAYOUT &l, const uint8_t *mem, uint32_t lo, GSFRAME *frame) {
    frame->width = static_cast<int32_t>(l.width);
    frame->height = static_cast<int32_t>(l.height);
    frame->rgb.assign(static_cast<size_t>(l.width) * l.height * 3, 0);
    if (!l.on) return;
    const GSADDRESSES at(l);
    const uint32_t bytes = GSMEM_storagebits(l.psm) / 8;
    const bool sixteen = l.psm == GSMEM_PSMCT16 || l.psm == GSMEM_PSMCT16S;
    const uint32_t columns = static_cast<uint32_t>(at.col.size());
    uint32_t cmax = 0;
    for (uint32_t c : at.col) cmax = c > cmax ? c : cmax;
    for (uint32_t y = 0; y < at.rows; y++) {
        const uint32_t row = at.row(l, y);
        uint8_t *p = frame->rgb.data() + static_cast<size_t>(y) * l.width * 3;
        if (columns > 0 && row <= GSMEM_BYTES - bytes - cmax) {
            // The whole row lies in memory.
            const uint8_t *m = mem + (row - lo);
            const uint32_t *col = at.col.data();
            if (sixteen) {
                for (uint32_t x = 0; x < columns; x++, p += 3) {
                    const uint8_t *q = m + col[x];
                    widen16(static_cast<uint32_t>(q[0]) | static_cast<uint32_t>(q[1]) << 8, p);
                }
            } else {
                for (uint32_t x = 0; x < columns; x++, p += 3) std::memcpy(p, m + col[x], 3);
            }
            continue;
        }
        for (uint32_t x = 0; x < columns; x++, p += 3) {
            const uint32_t a = row + at.col[x];
            if (a > GSMEM_BYTES - bytes) continue;  // past the end of memory: black
            const uint8_t *m = mem + (a - lo);
            if (sixteen) {
                widen16(static_cast<uint32_t>(m[0]) | static_cast<uint32_t>(m[1]) << 8, p);
            } else {
                p[0] = m[0];
                p[1] = m[1];
                p[2] = m[2];
            }
        }
    }
}

std::shared_ptr<const GSHELD> GSREADOUT_hold(const GSLAYOUT &l) {
    GSFRONT_sync();
    GSHELD *held = nullptr;
    {
        Spares &s = S();
        std::lock_guard<std::mutex> hold(s.lock);
        if (!s.free.empty()) held = s.free.back(), s.free.pop_back();
    }
    if (!held) held = new GSHELD;
    std::shared_ptr<GSHELD> h(held, giveBack);
    h->layout = l;
    h->lo = 0;
    h->bytes.clear();
    if (!l.on) return h;
    const GSADDRESSES at(l);
    const uint32_t bytes = GSMEM_storagebits(l.psm) / 8;
    uint32_t lo = 0xFFFFFFFFu, hi = 0;
    uint32_t cmin = 0xFFFFFFFFu, cmax = 0;
    for (uint32_t c : at.col) cmin = c < cmin ? c : cmin, cmax = c > cmax ? c : cmax;
    for (uint32_t y = 0; y < at.rows && !at.col.empty(); y++) {
        const uint32_t row = at.row(l, y);
        lo = row + cmin < lo ? row + cmin : lo;
        hi = row + cmax + bytes > hi ? row + cmax + bytes : hi;
    }
    if (hi > GSMEM_BYTES) hi = GSMEM_BYTES;
    if (lo >= hi) return h;
    h->lo = lo;
    // The picture is most often the front buffer while the next one is
    // being drawn into the back buffer: drawing that writes none of these
    // bytes goes on on the band threads instead of being finished here
    // first, and the copy is the same either way.
    if (GSRASTER_touches(lo, hi)) GSMEM_settle();
    const uint8_t *mem = GSMEM_bytesbeside();
    h->bytes.assign(mem + lo, mem + hi);
    return h;
}

int32_t GSREADOUT_same(const GSHELD &a, const GSHELD &b) {
    const GSLAYOUT &x = a.layout, &y = b.layout;
    return x.on == y.on && x.psm == y.psm && x.fbp == y.fbp && x.fbw == y.fbw && x.dbx == y.dbx && x.dby == y.dby &&
           x.width == y.width && x.height == y.height && a.lo == b.lo && a.bytes == b.bytes;
}
