// Compressed-block headers and the refpack coder and decoder.
#include "core/refpack.h"

#include <cstring>

#include "core/mem.h"

int32_t REFmaxback = 16384;
int32_t REFhashsize = 7331;
int32_t REFquick = 0;
int32_t *REFhashtbl = nullptr;
int32_t *REFlinktbl = nullptr;
UNBZIP2FN unbzip2ptr = nullptr;

namespace {

constexpr uint32_t UNKNOWN = 0xFFFFFFFFu;  // a length nobody gave
constexpr int32_t MAXMATCH = 1028;
constexpr int32_t MAXRUN = 112;

uint32_t bound(int32_t length) { return length < 0 ? UNKNOWN : static_cast<uint32_t>(length); }

// Reads the header's unpacked size; returns the header length, or 0 when the
// source is too short for it.
uint32_t readheader(const uint8_t *s, uint32_t sourceLength, uint32_t *size) {
    if (sourceLength < 2) return 0;
    const uint32_t width = (s[0] & 0x80) ? 4 : 3;
    const uint32_t at = 2 + ((s[0] & 1) ? width : 0);
    if (sourceLength < at || sourceLength - at < width) return 0;
    uint32_t v = 0;
    for (uint32_t i = 0; i < width; i++) v = (v << 8) | s[at + i];
    *size = v;
    return at + width;
}

bool knownmethod(uint8_t b0) {
    switch (b0 & 0xFE) {
    case 0x10: case 0x18: case 0x1A: case 0x30: case 0x32: case 0x34: case 0x46:
    case 0x90: case 0x98: case 0x9A: case 0xB0: case 0xB2: case 0xB4: case 0xC6:
        return true;
    case 0x1E: case 0x9E:
        return unbzip2ptr != nullptr;
    default:
        return false;
    }
}

// Literals.  Unpacking in place puts the source in the tail of the
// destination, so the two may overlap: only short runs that do not are
// copied by hand.
inline void copyliterals(uint8_t *d, const uint8_t *s, uint32_t n) {
    if (n <= 3 && (d + n <= s || s + n <= d)) {
        for (uint32_t i = 0; i < n; i++) d[i] = s[i];
    } else {
        memmove(d, s, n);
    }
}

// A copy of len bytes from dist bytes back, exactly as a byte-by-byte copy
// would make it: with dist of at least the block size every block reads
// bytes that are already final, so the run moves in blocks, overlapping
// itself or not.  With room given (bytes after the run that the stream has
// yet to write and that hold no unread source) the last block may run over
// the end of the run.
template <uint32_t Block>
inline void blocks(uint8_t *d, const uint8_t *from, uint32_t len) {
    for (uint32_t i = 0; i < len; i += Block) {
        uint8_t v[Block];
        memcpy(v, from + i, Block);
        memcpy(d + i, v, Block);
    }
}

inline void copyback(uint8_t *d, uint32_t dist, uint32_t len, bool room) {
    const uint8_t *from = d - dist;
    if (room && dist >= 16) {
        blocks<16>(d, from, len);
    } else if (room && dist >= 8) {
        blocks<8>(d, from, len);
    } else if (room && dist >= 4) {
        blocks<4>(d, from, len);
    } else if (dist == 1) {
        memset(d, *from, len);
    } else if (dist >= len) {
        memcpy(d, from, len);
    } else {
        for (uint32_t i = 0; i < len; i++) d[i] = from[i];  // repeats its own output
    }
}

// Runs the commands from src[pos] to the end command, writing at most cap
// bytes to dst (nothing without Write) and reading below srclen only.
// Returns the bytes produced and the position after the end command in *end,
// or -1 for a damaged stream.  Apart says that the source lies wholly outside
// the destination; else (unpacking in place) only bytes the reader has left
// behind may be overwritten early.
template <bool Write, bool Apart>
int32_t commandsT(uint8_t *dst, uint32_t cap, const uint8_t *src, uint32_t srclen, uint32_t pos, uint32_t *end) {
    uint32_t out = 0;
    const uint64_t d0 = reinterpret_cast<uintptr_t>(dst), s0 = reinterpret_cast<uintptr_t>(src);
    // Whether n bytes from the output position may be written with the
    // reader at pos.
    auto writable = [&](uint32_t n) { return cap - out >= n && (Apart || d0 + out + n <= s0 + pos); };
    for (;;) {
        if (pos >= srclen) return -1;
        const uint8_t *c = src + pos;
        const uint32_t b0 = c[0];
        uint32_t lit, len, dist;
        if (b0 < 0x80) {
            if (srclen - pos < 2) return -1;
            lit = b0 & 3;
            len = ((b0 & 0x1C) >> 2) + 3;
            dist = ((b0 & 0x60) << 3) + c[1] + 1;
            pos += 2;
        } else if (b0 < 0xC0) {
            if (srclen - pos < 3) return -1;
            lit = c[1] >> 6;
            len = (b0 & 0x3F) + 4;
            dist = ((c[1] & 0x3Fu) << 8) + c[2] + 1;
            pos += 3;
        } else if (b0 < 0xE0) {
            if (srclen - pos < 4) return -1;
            lit = b0 & 3;
            len = ((b0 & 0x0C) << 6) + c[3] + 5;
            dist = ((b0 & 0x10) << 12) + (static_cast<uint32_t>(c[1]) << 8) + c[2] + 1;
            pos += 4;
        } else {
            lit = b0 < 0xFC ? ((b0 & 0x1F) + 1) * 4 : (b0 & 3);
            len = dist = 0;
            pos += 1;
        }
        if (lit > srclen - pos || lit > cap - out) return -1;
        if (Write && lit) {
            // Literals move in whole words or blocks when the bytes after
            // them may be read and overwritten.
            const bool known = srclen != UNKNOWN;
            if (lit <= 3 && known && srclen - pos >= 4 && writable(4))
                memcpy(dst + out, src + pos, 4);
            else if (known && srclen - pos >= lit + 16 && writable(lit + 16))
                blocks<16>(dst + out, src + pos, lit);
            else
                copyliterals(dst + out, src + pos, lit);
        }
        pos += lit;
        out += lit;
        if (len == 0) {
            if (b0 >= 0xFC) break;
            continue;
        }
        if (dist > out || len > cap - out) return -1;
        if (Write) copyback(dst + out, dist, len, writable(len + 16));
        out += len;
    }
    *end = pos;
    return static_cast<int32_t>(out);
}

int32_t runcommands(uint8_t *dst, uint32_t cap, const uint8_t *src, uint32_t srclen, uint32_t pos,
                    uint32_t *end) {
    if (!dst) return commandsT<false, true>(dst, cap, src, srclen, pos, end);
    const uint64_t d0 = reinterpret_cast<uintptr_t>(dst), s0 = reinterpret_cast<uintptr_t>(src);
    if (s0 >= d0 + cap || (srclen != UNKNOWN && s0 + srclen <= d0))
        return commandsT<true, true>(dst, cap, src, srclen, pos, end);
    return commandsT<true, false>(dst, cap, src, srclen, pos, end);
}

inline uint32_t hashat(const uint8_t *b) {
    const uint32_t h = ((static_cast<uint32_t>(b[0]) << 16) | (~b[2] & 0xFFu)) ^ ((b[1] ^ 0xAAu) << 8);
    return h % static_cast<uint32_t>(REFhashsize);
}

// Collects the coder's output, or only counts it without a destination.
struct Output {
    uint8_t *dst;
    int32_t count;
    void byte(uint32_t v) {
        if (dst) dst[count] = static_cast<uint8_t>(v);
        count++;
    }
    void bytes(const uint8_t *s, int32_t n) {
        if (dst && n > 0) memcpy(dst + count, s, n);
        count += n;
    }
};

// Emits literal runs while 4 or more literals are pending; returns the new
// start of the pending literals.
int32_t flushruns(Output &o, const uint8_t *b, int32_t start, int32_t end) {
    while (end - start >= 4) {
        int32_t run = (end - start) & ~3;
        if (run > MAXRUN) run = MAXRUN;
        o.byte(0xE0 + run / 4 - 1);
        o.bytes(b + start, run);
        start += run;
    }
    return start;
}

}  // namespace

int32_t matchlen(const void *a, const void *b, int32_t limit) {
    const uint8_t *x = static_cast<const uint8_t *>(a);
    const uint8_t *y = static_cast<const uint8_t *>(b);
    int32_t n = 0;
    while (limit - n >= 4) {
        uint32_t u, v;
        memcpy(&u, x + n, 4);
        memcpy(&v, y + n, 4);
        if (u != v) return n + (__builtin_ctz(u ^ v) >> 3);  // little-endian: lowest byte first
        n += 4;
    }
    while (n < limit && x[n] == y[n]) n++;
    return n;
}

int32_t REF_decodebound(void *destination, int32_t capacity, const void *source, int32_t sourceLength,
                        int32_t *used) {
    if (used) *used = 0;
    if (!source) return 0;
    const uint8_t *src = static_cast<const uint8_t *>(source);
    const uint32_t srclen = bound(sourceLength);
    uint32_t size = 0;
    const uint32_t start = readheader(src, srclen, &size);
    if (start == 0 || size > 0x7FFFFFFFu) return 0;
    if (capacity >= 0 && size > static_cast<uint32_t>(capacity)) return 0;
    uint32_t end = 0;
    const int32_t out = runcommands(static_cast<uint8_t *>(destination), size, src, srclen, start, &end);
    if (out < 0 || static_cast<uint32_t>(out) != size) return 0;
    if (used) *used = static_cast<int32_t>(end);
    return static_cast<int32_t>(size);
}

int32_t REF_decode(void *destination, const void *source, int32_t *used) {
    // Without a destination only an empty block can be unpacked.
    return REF_decodebound(destination, destination ? -1 : 0, source, -1, used);
}

int32_t REF_unpacksize(const void *source, int32_t sourceLength) {
    if (!source) return 0;
    const uint8_t *s = static_cast<const uint8_t *>(source);
    const uint32_t srclen = bound(sourceLength);
    if (srclen < 2 || s[1] != 0xFB || !knownmethod(s[0])) return 0;
    uint32_t size = 0;
    if (readheader(s, srclen, &size) == 0 || size > 0x7FFFFFFFu) return 0;
    return static_cast<int32_t>(size);
}

int32_t unpacksizez(const void *source) { return REF_unpacksize(source, -1); }
int32_t unpacksize(const void *source) { return REF_unpacksize(source, -1); }

int32_t REF_unpack(const void *source, int32_t sourceLength, void *destination, int32_t capacity) {
    if (!source) return 0;
    if (!destination) capacity = 0;  // only an empty block unpacks to nowhere
    const uint8_t *s = static_cast<const uint8_t *>(source);
    if (bound(sourceLength) < 2 || s[1] != 0xFB) return 0;
    switch (s[0] & 0xFE) {
    case 0x10:
    case 0x90:
        return REF_decodebound(destination, capacity, source, sourceLength, nullptr);
    case 0x1E:
    case 0x9E: {
        if (!unbzip2ptr || !destination) return 0;
        const int32_t size = REF_unpacksize(source, sourceLength);
        if (size == 0 || (capacity >= 0 && size > capacity)) return 0;
        return unbzip2ptr(source, destination);
    }
    default:
        return 0;
    }
}

int32_t unpackz(const void *source, void *destination) { return REF_unpack(source, -1, destination, -1); }
int32_t unpack(const void *source, void *destination) { return REF_unpack(source, -1, destination, -1); }

int32_t sizerefpack(const void *source, int32_t *packed) {
    if (packed) *packed = 0;
    if (!source) return 0;
    if (packed) return REF_decodebound(nullptr, -1, source, -1, packed);
    uint32_t size = 0;
    if (readheader(static_cast<const uint8_t *>(source), UNKNOWN, &size) == 0 || size > 0x7FFFFFFFu) return 0;
    return static_cast<int32_t>(size);
}

int32_t refcompress(const void *source, int32_t length, void *destination, int32_t /*window*/, int32_t quick) {
    if (length < 0) return 0;
    int32_t *hashtbl = REFhashtbl;
    int32_t *linktbl = REFlinktbl;
    int32_t *ownhash = nullptr;
    int32_t *ownlink = nullptr;
    if (!hashtbl) hashtbl = ownhash = static_cast<int32_t *>(MEM_alloc("REFhashtbl", REFhashsize * 4, 0));
    if (!linktbl) linktbl = ownlink = static_cast<int32_t *>(MEM_alloc("REFlinktbl", REFmaxback * 4, 0));
    if (!hashtbl || !linktbl) {
        MEM_free(ownhash);
        MEM_free(ownlink);
        return 0;
    }
    for (int32_t i = 0; i < REFhashsize; i++) hashtbl[i] = -1;

    const uint8_t *b = static_cast<const uint8_t *>(source);
    const int32_t mask = REFmaxback - 1;
    Output o{static_cast<uint8_t *>(destination), 0};
    auto insert = [&](int32_t q) {
        const uint32_t h = hashat(b + q);
        linktbl[q & mask] = hashtbl[h];
        hashtbl[h] = q;
    };

    int32_t p = 0;
    int32_t literals = 0;  // start of the pending literals
    int32_t remaining = length - 4;
    while (remaining >= 0) {
        const int32_t maxlen = remaining < MAXMATCH ? remaining : MAXMATCH;
        const int32_t winstart = p + 1 - REFmaxback > 0 ? p + 1 - REFmaxback : 0;
        int32_t bestlen = 2, bestcost = 2, bestd = 0;
        // Candidates come nearest first; once the best reaches the maximum no
        // later one can be longer, so the walk stops there.
        for (int32_t c = hashtbl[hashat(b + p)]; c >= winstart && bestlen < maxlen; c = linktbl[c & mask]) {
            if (b[c + bestlen] != b[p + bestlen]) continue;
            const int32_t len = matchlen(b + c, b + p, maxlen);
            if (len <= bestlen) continue;
            const int32_t d = p - c - 1;
            const int32_t cost = (d < 1024 && len < 11) ? 2 : (d < 16384 && len <= 67) ? 3 : 4;
            if (len - cost > bestlen - bestcost) {
                bestlen = len;
                bestcost = cost;
                bestd = d;
            }
        }
        if (bestcost >= bestlen || remaining < 4) {
            insert(p);
            p++;
            remaining--;
            continue;
        }
        literals = flushruns(o, b, literals, p);
        const uint32_t n = p - literals;  // 0-3 literals ride with the match
        const uint32_t d = bestd;
        const uint32_t len = bestlen;
        if (bestcost == 2) {
            o.byte(((d >> 8) << 5) + ((len - 3) << 2) + n);
            o.byte(d & 0xFF);
        } else if (bestcost == 3) {
            o.byte(0x80 + len - 4);
            o.byte((n << 6) + (d >> 8));
            o.byte(d & 0xFF);
        } else {
            o.byte(0xC0 + ((d >> 16) << 4) + (((len - 5) >> 8) << 2) + n);
            o.byte((d >> 8) & 0xFF);
            o.byte(d & 0xFF);
            o.byte((len - 5) & 0xFF);
        }
        o.bytes(b + literals, n);
        if (quick) {
            insert(p);
        } else {
            for (int32_t q = p; q < p + bestlen; q++) insert(q);
        }
        p += bestlen;
        remaining -= bestlen;
        literals = p;
    }
    literals = flushruns(o, b, literals, length);
    o.byte(0xFC + (length - literals));
    o.bytes(b + literals, length - literals);

    MEM_free(ownhash);
    MEM_free(ownlink);
    return o.count;
}

int32_t REF_encode(const void *source, int32_t length, void *destination) {
    if (length < 0) return 0;
    uint8_t *d = static_cast<uint8_t *>(destination);
    const int32_t header = length > 0xFFFFFF ? 6 : 5;
    if (d) {
        const uint32_t n = static_cast<uint32_t>(length);
        if (header == 6) {
            d[0] = 0x90;
            d[1] = 0xFB;
            d[2] = static_cast<uint8_t>(n >> 24);
        } else {
            d[0] = 0x10;
            d[1] = 0xFB;
        }
        d[header - 3] = static_cast<uint8_t>(n >> 16);
        d[header - 2] = static_cast<uint8_t>(n >> 8);
        d[header - 1] = static_cast<uint8_t>(n);
    }
    const int32_t body = refcompress(source, length, d ? d + header : nullptr, REFmaxback, REFquick);
    return body == 0 ? 0 : header + body;
}

int32_t refpack(const void *source, int32_t length, void *destination, int32_t flag) {
    return REF_encode(source, length, flag ? destination : nullptr);
}
