/*
 * Serialises animation channels into little-endian byte blocks. Each builder starts an empty
 * vector, appends fixed fields, then tables and sample data, and returns the vector; nothing is
 * shared between calls. Every block except the delta store opens with a type number and checksum,
 * and the delta and key channels carry a 32-bit store value where that data would otherwise be
 * inline. Padding is computed from the block's own start, so the order of appends determines the
 * layout. Counts are narrowed to their field width, so lists must fit it.
 */
#include "tools/lib/animchannels.h"

#include <algorithm>
#include <cstring>

namespace {
// Shifting bytes out low first makes the result independent of host byte order: 0x1234 becomes 34
// 12. put32 and putFloat build on this.
void put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t> &out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v));
    put16(out, static_cast<uint16_t>(v >> 16));
}
// Copies the bit pattern, so the float's exact value survives, including negative zero.
void putFloat(std::vector<uint8_t> &out, float f) {
    uint32_t v;
    memcpy(&v, &f, 4);
    put32(out, v);
}
void header(std::vector<uint8_t> &out, uint16_t type, uint16_t checksum) {
    put16(out, type);
    put16(out, checksum);
}
// Adds zero to three bytes; a size of 10 grows to 12, while 12 stays as it is.
void align4(std::vector<uint8_t> &out) {
    while (out.size() % 4) out.push_back(0);
}
}  // namespace

std::vector<uint8_t> ANIMCHANNELS_rawLinear(uint16_t checksum, const std::vector<uint16_t> &indices,
                                            const std::vector<std::vector<float>> &frames) {
    std::vector<uint8_t> out;
    header(out, 2, checksum);
    put16(out, static_cast<uint16_t>(indices.size()));
    put16(out, static_cast<uint16_t>(frames.size()));
    for (uint16_t i : indices) put16(out, i);
    align4(out);
    // Values pair with indices by position. A short frame is filled with zeros and surplus values
    // are dropped, so every frame occupies the same number of bytes.
    for (const auto &frame : frames)
        for (size_t i = 0; i < indices.size(); ++i) putFloat(out, i < frame.size() ? frame[i] : 0.0f);
    return out;
}

std::vector<uint8_t> ANIMCHANNELS_compound(uint16_t checksum, uint32_t attributes, uint16_t length,
                                           const std::vector<uint32_t> &channels) {
    std::vector<uint8_t> out;
    header(out, 15, checksum);
    put32(out, attributes);
    put16(out, static_cast<uint16_t>(channels.size()));
    put16(out, length);
    for (uint32_t c : channels) put32(out, c);
    return out;
}

// Packs encoding into bits 13-15, size code into bits 11-12 and offset below them. Encoding 3,
// size code 1, offset 5 gives 0x6805. The offset is not masked, so it must stay under 2048 to keep
// clear of the size code.
uint16_t ANIMCHANNELS_stateDescriptor(const STATEFIELD &f) {
    return static_cast<uint16_t>((f.encoding & 7) << 13 | (f.sizeCode & 3) << 11 | f.offset);
}

std::vector<uint8_t> ANIMCHANNELS_rawState(uint16_t checksum, uint16_t length, const std::vector<STATEFIELD> &fields,
                                           const std::vector<STATEKEY> &keys, uint8_t keySize) {
    std::vector<uint8_t> out;
    header(out, 16, checksum);
    put16(out, length);
    put16(out, static_cast<uint16_t>(keys.size()));
    out.push_back(static_cast<uint8_t>(fields.size()));
    out.push_back(keySize);
    for (const STATEFIELD &f : fields) put16(out, ANIMCHANNELS_stateDescriptor(f));
    align4(out);
    for (const STATEKEY &key : keys) {
        std::vector<uint8_t> packed;
        // The time takes the first four bytes of the key, so field data starts at byte 4 and
        // keySize has to count the time too.
        putFloat(packed, key.time);
        size_t at = packed.size();
        unsigned int bit = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            uint32_t v = i < key.values.size() ? key.values[i] : 0;
            // Keeps at least four writable bytes at the cursor, enough for the widest case below.
            // The slack is cut off by the final resize.
            if (packed.size() <= at + 4) packed.resize(at + 5, 0);
            switch (fields[i].encoding) {
                case 0:
                case 1:
                case 2: {
                    // Encodings 0, 1 and 2 are 1, 2 and 4 bits wide and fill a byte from the top
                    // down. A 1-bit field followed by a 2-bit field lands in bit 7, then bits 6-5.
                    unsigned int width = 1u << fields[i].encoding;
                    bit += width;
                    packed[at] |= static_cast<uint8_t>((v & ((1u << width) - 1)) << (8 - bit));
                    break;
                }
                case 3: packed[at++] = static_cast<uint8_t>(v); break;
                case 4: memcpy(&packed[at], &v, 2); at += 2; break;
                case 5: memcpy(&packed[at], &v, 4); at += 4; break;
                default: break;
            }
            if (bit >= 8) {
                ++at;
                bit = 0;
            }
        }
        // The key ends at the larger of keySize and the bytes used, counting a partly filled byte
        // as one. Three bits after the time use 5 bytes, so a keySize of 8 adds three zeros.
        packed.resize(keySize > at + (bit ? 1 : 0) ? keySize : at + (bit ? 1 : 0));
        out.insert(out.end(), packed.begin(), packed.end());
    }
    return out;
}

std::vector<uint8_t> ANIMCHANNELS_deltaFloat(int components, uint16_t checksum, uint32_t indices, uint32_t keyTimes,
                                             uint8_t shift, const std::vector<DELTAFLOATTRACK> &tracks,
                                             const std::vector<std::vector<uint16_t>> &codes,
                                             const std::vector<uint16_t> &constantIndices,
                                             const std::vector<float> &constantValues) {
    std::vector<uint8_t> out;
    header(out, components == 1 ? 21 : 20, checksum);
    put32(out, indices);
    put32(out, keyTimes);
    put16(out, static_cast<uint16_t>(codes.size()));
    put16(out, static_cast<uint16_t>(tracks.size()));
    out.push_back(shift);
    out.push_back(static_cast<uint8_t>(constantIndices.size()));
    put16(out, 0);
    // Each track stores all components of one property before the next, so its four arrays need at
    // least that many components.
    for (const DELTAFLOATTRACK &t : tracks) {
        for (int c = 0; c < components; ++c) putFloat(out, t.minimum[c]);
        for (int c = 0; c < components; ++c) putFloat(out, t.range[c]);
        for (int c = 0; c < components; ++c) put16(out, t.base[c]);
        for (int c = 0; c < components; ++c) put16(out, t.span[c]);
    }
    size_t values = tracks.size() * components;
    for (size_t k = 0; k < codes.size(); ++k) {
        // One row in every 2^shift is written with 16-bit codes and the rest with 8-bit codes.
        // With shift 2, rows 0, 4 and 8 are full. For three values, rows 1-3 take 9 bytes, so a
        // pad byte precedes row 4.
        bool full = (k & ((1u << shift) - 1)) == 0;
        if (full && k > 0 && (out.size() % 2)) out.push_back(0);  // groups end on an even size
        for (size_t v = 0; v < values; ++v) {
            uint16_t code = v < codes[k].size() ? codes[k][v] : 0;
            if (full)
                put16(out, code);
            else
                out.push_back(static_cast<uint8_t>(code));
        }
    }
    // The last group may end on an odd size, and the 16-bit constant indices need an even start.
    if (out.size() % 2) out.push_back(0);
    for (uint16_t i : constantIndices) put16(out, i);
    align4(out);
    for (float v : constantValues) putFloat(out, v);
    return out;
}

std::vector<uint8_t> ANIMCHANNELS_deltaStore(uint8_t width, const std::vector<DELTAVALUE> &values,
                                             const std::vector<std::vector<uint16_t>> &rows) {
    std::vector<uint8_t> out;
    put16(out, static_cast<uint16_t>(values.size()));
    out.push_back(width);
    out.push_back(0);
    for (const DELTAVALUE &v : values) {
        putFloat(out, v.offset);
        putFloat(out, v.scale);
        putFloat(out, v.start);
    }
    for (const auto &row : rows) {
        // Missing codes read as zero, which also covers the look-ahead to i + 1 in the 4-bit case.
        auto code = [&](size_t i) -> uint16_t { return i < row.size() ? row[i] : 0; };
        for (size_t i = 0; i < values.size(); ++i) {
            if (width == 4) {
                // The even-numbered value goes in the low nibble and its successor in the high
                // one, so codes 1, 2, 3 become 0x21 0x03.
                if (i % 2 == 0) out.push_back(static_cast<uint8_t>((code(i) & 0xF) | (code(i + 1) & 0xF) << 4));
                // With an odd value count, a longer row would leak its extra code into the high
                // nibble; clearing it keeps that half zero.
                if (i % 2 == 0 && i + 1 == values.size()) out.back() &= 0xF;
            } else if (width == 8) {
                out.push_back(static_cast<uint8_t>(code(i)));
            } else {
                put16(out, code(i));
            }
        }
    }
    align4(out);
    return out;
}

std::vector<uint8_t> ANIMCHANNELS_deltaChannel(uint16_t type, uint16_t checksum, uint32_t store, uint16_t frames,
                                               const std::vector<uint16_t> &indices) {
    std::vector<uint8_t> out;
    header(out, type, checksum);
    put32(out, store);
    put16(out, frames);
    // No index count is written, so a reader must know it from elsewhere; padding makes the block
    // length alone ambiguous.
    for (uint16_t i : indices) put16(out, i);
    align4(out);
    return out;
}

std::vector<uint8_t> ANIMCHANNELS_keyChannel(uint16_t type, uint16_t checksum, uint32_t store, uint32_t keyTimes,
                                             uint16_t keys, const std::vector<uint16_t> &indices) {
    std::vector<uint8_t> out;
    header(out, type, checksum);
    put32(out, store);
    put32(out, keyTimes);
    put16(out, keys);
    for (uint16_t i : indices) put16(out, i);
    align4(out);
    return out;
}

std::vector<uint8_t> ANIMCHANNELS_rawPose(uint16_t checksum, const std::vector<std::vector<uint32_t>> &bones,
                                         const std::vector<std::vector<float>> &frames) {
    // The signature lists, per bone, the number of kinds and then the kinds. Bones {0, 1} and {0}
    // give 2, 0, 1, 1, 0 and 4 + 3 + 4 = 11 floats per frame.
    std::vector<uint32_t> signature;
    uint32_t floats = 0;
    for (const auto &kinds : bones) {
        signature.push_back(static_cast<uint32_t>(kinds.size()));
        for (uint32_t k : kinds) {
            signature.push_back(k);
            floats += k == 0 ? 4 : 3;
        }
    }
    std::vector<uint8_t> out;
    header(out, 0, checksum);
    put32(out, static_cast<uint32_t>(signature.size()));
    put32(out, floats);
    put32(out, static_cast<uint32_t>(frames.size()));
    // The signature appears twice in a row, but the word count written above covers a single copy.
    for (int copy = 0; copy < 2; ++copy)
        for (uint32_t w : signature) put32(out, w);
    for (const auto &frame : frames)
        for (uint32_t i = 0; i < floats; ++i) putFloat(out, i < frame.size() ? frame[i] : 0.0f);
    return out;
}

// Events are taken by value, so sorting leaves the caller's list alone. The stable sort keeps
// events with equal times in their given order.
std::vector<uint8_t> ANIMCHANNELS_events(uint16_t checksum, std::vector<ANIMEVENT> events) {
    std::stable_sort(events.begin(), events.end(),
                     [](const ANIMEVENT &a, const ANIMEVENT &b) { return a.time < b.time; });
    std::vector<uint8_t> out;
    header(out, 1, checksum);
    put32(out, static_cast<uint32_t>(events.size()));
    for (const ANIMEVENT &e : events) {
        put32(out, e.kind);
        putFloat(out, e.time);
        out.insert(out.end(), e.payload, e.payload + 8);
    }
    return out;
}

std::vector<uint8_t> ANIMCHANNELS_phase(uint16_t checksum, const ANIMPHASE &p) {
    std::vector<uint8_t> out;
    header(out, 14, checksum);
    put16(out, p.frames);
    put16(out, p.startFrame);
    // The interval is rounded down to 1, 2, 4 or 8 and marked by one of bits 3-6; 5 counts as 4
    // and sets bit 5. A cyclic phase with that interval and no stored start gives 0x22.
    uint8_t intervalBit = p.interval >= 8 ? 6 : (p.interval >= 4 ? 5 : (p.interval >= 2 ? 4 : 3));
    out.push_back(static_cast<uint8_t>((p.startAsStored ? 1 : 0) | (p.cyclic ? 2 : 0) | 1 << intervalBit));
    out.push_back(static_cast<uint8_t>(p.steps.size()));
    // At least two step bytes are written, zero-filled if needed, while the count above keeps the
    // real number. With up to two steps the samples therefore begin at byte 12.
    for (size_t i = 0; i < std::max<size_t>(p.steps.size(), 2); ++i) out.push_back(i < p.steps.size() ? p.steps[i] : 0);
    out.insert(out.end(), p.samples.begin(), p.samples.end());
    return out;
}

// Maps -180..180 degrees onto 0..255, adding a half so that truncation rounds to nearest: 90 gives
// 191.75 and stores 191. Angles outside the range are clamped, not wrapped, so 190 becomes 255.
uint8_t ANIMCHANNELS_phaseSample(float degrees) {
    float q = (degrees + 180.0f) / 1.4117647f + 0.5f;
    return static_cast<uint8_t>(q < 0 ? 0 : (q > 255 ? 255 : q));
}
