/*
 * Builds two unrelated kinds of crowd data in memory, storing numbers little-endian at fixed
 * places in buffers sized beforehand. The image builder checks its levels, fills the fixed part,
 * then appends the curves and notes where each one landed. The sequence builder flattens nested
 * lists into a catalogue and an index of offsets into it. Input that breaks a checked limit throws
 * std::invalid_argument.
 */
#include "tools/lib/crdwriter.h"

#include <cstring>
#include <map>
#include <string>

namespace {

// Overwrites bytes in place, lowest first; the vector must already reach at + bytes.
void put(std::vector<uint8_t> &b, size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

void level(int32_t v, const char *what) {
    if (v < 0 || v > 511) throw std::invalid_argument(std::string("crowd data: level out of 0..511: ") + what);
}

}  // namespace

std::vector<uint8_t> CRDWRITER_build(const CRDDESC &d) {
    if (d.tracks.size() > 8) throw std::invalid_argument("crowd data: more than 8 tracks");
    level(d.low, "low");
    level(d.high, "high");
    for (const CRDEVENTDESC &e : d.events)
        if (e.defined) level(e.ceiling, "ceiling");
    // The fixed part ends at 328 + 8 * 4 = 360, where the first curve starts. Bytes not set below
    // stay 0.
    std::vector<uint8_t> b(360, 0);
    std::memcpy(b.data(), "CRDl", 4);
    b[4] = static_cast<uint8_t>(d.version);
    b[6] = static_cast<uint8_t>(d.startEvent);
    b[7] = static_cast<uint8_t>(d.controlShare);
    put(b, 8, static_cast<uint16_t>(d.low), 2);
    put(b, 10, static_cast<uint16_t>(d.lowSpread), 2);
    put(b, 12, static_cast<uint32_t>(d.fall), 4);
    put(b, 16, static_cast<uint32_t>(d.fallSpread), 4);
    put(b, 20, static_cast<uint16_t>(d.high), 2);
    put(b, 22, static_cast<uint16_t>(d.highSpread), 2);
    put(b, 24, static_cast<uint32_t>(d.rise), 4);
    put(b, 28, static_cast<uint32_t>(d.riseSpread), 4);
    for (int t = 0; t < 8; t++) b[32 + t] = static_cast<uint8_t>(t < static_cast<int>(d.tracks.size()) ? d.tracks[t].patch : -1);
    for (int e = 0; e < 16; e++) {
        const CRDEVENTDESC &ev = d.events[e];
        const size_t at = 40 + 16 * e;
        b[at] = static_cast<uint8_t>(ev.defined);
        b[at + 1] = static_cast<uint8_t>(ev.patch);
        put(b, at + 4, static_cast<uint16_t>(ev.increase), 2);
        put(b, at + 6, static_cast<uint16_t>(ev.ceiling), 2);
        put(b, at + 8, static_cast<uint32_t>(ev.attackStep), 4);
        put(b, at + 12, static_cast<uint32_t>(ev.release), 4);
    }
    // Maps a curve's whole content to its place in the image, so a repeated curve gets the earlier
    // place. An empty curve becomes 512 zeros first and so also matches one given as zeros.
    std::map<std::vector<int8_t>, size_t> placed;
    auto curve = [&](const std::vector<int8_t> &c) -> size_t {
        const std::vector<int8_t> v = c.empty() ? std::vector<int8_t>(512, 0) : c;
        if (v.size() != 512) throw std::invalid_argument("crowd data: a curve must hold 512 values");
        auto it = placed.find(v);
        if (it != placed.end()) return it->second;
        const size_t at = b.size();
        b.insert(b.end(), reinterpret_cast<const uint8_t *>(v.data()), reinterpret_cast<const uint8_t *>(v.data()) + 512);
        placed[v] = at;
        return at;
    };
    for (int t = 0; t < 8; t++) {
        const bool has = t < static_cast<int>(d.tracks.size());
        const size_t vol = curve(has ? d.tracks[t].volume : std::vector<int8_t>{});
        const size_t pit = curve(has ? d.tracks[t].pitch : std::vector<int8_t>{});
        // With no tracks, all sixteen entries share the curve at 360: volume entry 0 holds 360 -
        // 296 = 64, entry 1 holds 60, and pitch entry 0 holds 32.
        put(b, 296 + 4 * t, static_cast<uint32_t>(vol - (296 + 4 * t)), 4);
        put(b, 328 + 4 * t, static_cast<uint32_t>(pit - (328 + 4 * t)), 4);
    }
    return b;
}

CRDSEQUENCES CRDWRITER_sequences(const std::vector<std::vector<std::vector<uint8_t>>> &variantsPerId) {
    if (variantsPerId.size() > 0xFFFF) throw std::invalid_argument("crowd index: too many ids");
    CRDSEQUENCES out;
    const size_t n = variantsPerId.size();
    size_t variants = 0;
    for (const auto &v : variantsPerId) variants += v.size();
    if (variants > 0xFFFF) throw std::invalid_argument("crowd index: too many variants");
    // Two ids with 2 and 1 variants take 8 + 4 + 12 = 24 bytes: first numbers 0, 2, 3 at 6, 8 and
    // 10, then catalogue offsets at 12, 16 and 20.
    out.index.assign(8 + 2 * n + 4 * variants, 0);
    put(out.index, 0, static_cast<uint32_t>(n), 2);
    size_t first = 0, var = 0;
    for (size_t id = 0; id < n; id++) {
        put(out.index, 6 + 2 * id, static_cast<uint32_t>(first), 2);
        for (const auto &seq : variantsPerId[id]) {
            if (out.catalogue.size() + seq.size() > 0xFFFFFFFFu) throw std::invalid_argument("crowd catalogue too large");
            put(out.index, 8 + 2 * n + 4 * var, static_cast<uint32_t>(out.catalogue.size()), 4);
            out.catalogue.insert(out.catalogue.end(), seq.begin(), seq.end());
            var++;
        }
        first += variantsPerId[id].size();
    }
    // The closing entry lets a reader get any id's variant count as the next first number minus
    // its own; an id without variants gives 0.
    put(out.index, 6 + 2 * n, static_cast<uint32_t>(first), 2);
    return out;
}
